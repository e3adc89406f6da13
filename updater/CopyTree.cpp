#include "CopyTree.h"

#include "FileSystem.h"
#include "Path.h"

namespace {

struct Walk {
	FileIdentity source;       // the top source folder: never written into
	FileIdentity destination;  // the top destination folder: never copied from
	CopiedTree* copied;
};

// Makes the destination folder and tells whether the copy may write into it. A destination
// that is the source itself (met at the top, or deeper when the destination holds the source)
// is passed over like one that can't be made: a copy onto itself would only overwrite what it
// is about to read.
bool OpenDestination(const String& destination, const FileIdentity& source)
{
	// A folder made just now can't be the source, which was there before: no need to ask.
	bool made = DirectoryCreate(destination);
	return DirectoryExists(destination) && (made || !LeadsTo(destination, source));
}

// record: whether this folder and its content belong to what a move may delete. A link and
// everything behind it don't: its target lies outside the source.
void CopyEntries(const Walk& walk, const String& source, const String& destination, bool record)
{
	record = record && walk.copied && !IsFolderLink(source);
	for(FindFile entry(AppendFileName(source, "*.*")); entry; entry.Next()) {
		const String& name = entry.GetName();
		String from = AppendFileName(source, name);
		String to = AppendFileName(destination, name);
		if(!entry.IsFolder()) {
			if(FileCopy(from, to) && record)
				walk.copied->files.push_back(from);
			continue;
		}
		// Folders named with a leading full stop (".", ".." and the tools' own folders) stay
		// behind, and so does the destination when it lies in the source: copying it would
		// copy the copy's own output into itself, deeper each time.
		if(name[0] == '.' || LeadsTo(from, walk.destination))
			continue;
		if(OpenDestination(to, walk.source))
			CopyEntries(walk, from, to, record);
	}
	if(record)
		walk.copied->folders.push_back(source);
}

}

void CopyTree(const String& source, const String& destination, CopiedTree* copied)
{
	Walk walk = {GetFileIdentity(source), FileIdentity(), copied};
	if(!OpenDestination(destination, walk.source))
		return;
	walk.destination = GetFileIdentity(destination);
	CopyEntries(walk, source, destination, true);
}
