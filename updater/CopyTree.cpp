#include "CopyTree.h"

#include "FileSystem.h"
#include "Path.h"

#include <set>

namespace {

// The destination files that a move has written. Their source files are deleted at its end, so
// none of them may be written over by a later copy of the same move: two source names that the
// destination takes for one (names equal but for letter case, a name equal to another file's
// short name) must not cost the first file. Paths are looked up only when a copy meets a file
// that is there already, so a move into a new folder asks nothing more per file.
class WrittenFiles {
public:
	void Add(const String& path) { pending_.push_back(path); }

	// Whether the file of index is one of them. The index alone is enough: a move writes only
	// into folders of one volume, since it never enters a link below its destination.
	bool Holds(unsigned long long index)
	{
		for(const String& path : pending_) {
			unsigned long long written;
			if(GetFileIndex(path, &written))
				indexes_.insert(written);
		}
		pending_.clear();
		return indexes_.count(index) != 0;
	}

private:
	std::vector<String> pending_;
	std::set<unsigned long long> indexes_;
};

struct Walk {
	FileIdentity source;       // the top source folder: never written into
	FileIdentity destination;  // the top destination folder: never copied from
	CopiedTree* copied;        // a move's record; null for a copy
	WrittenFiles* written;     // a move's; null for a copy
};

// Makes the destination folder and tells whether the copy may write into it. A destination
// that is the source itself (met at the top, or deeper when the destination holds the source)
// is passed over like one that can't be made: a copy onto itself would only overwrite what it
// is about to read. Below its top, a move passes over links too: behind one may lie a folder
// that the move writes anyway, or a folder of the source, whose files the move would overwrite
// before it reads them.
bool OpenDestination(const Walk& walk, const String& destination, bool top)
{
	// A folder made just now is neither a link nor the source, which was there before.
	bool made = DirectoryCreate(destination);
	if(!DirectoryExists(destination))
		return false;
	if(made)
		return true;
	if(walk.written && !top && IsFolderLink(destination))
		return false;
	return !LeadsTo(destination, walk.source);
}

// A move's file copy. It writes onto no file that holds bytes that it must keep: one that it has
// written itself, a link whose bytes lie elsewhere (perhaps in the source), or a file with other
// names (perhaps in the source). Such a source file fails to copy and so stays where it is.
bool MoveFileCopy(const Walk& walk, const String& from, const String& to)
{
	if(FileCopyNew(from, to)) {
		walk.written->Add(to);
		return true;
	}
	FileTarget target = GetFileTarget(to);
	if(target.file && (target.link || target.names != 1 || walk.written->Holds(target.index)))
		return false;
	if(!FileReplace(from, to, target))
		return false;
	walk.written->Add(to);
	return true;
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
			bool copied = walk.written ? MoveFileCopy(walk, from, to) : FileCopy(from, to);
			if(copied && record)
				walk.copied->files.push_back(from);
			continue;
		}
		// Folders named with a leading full stop (".", ".." and the tools' own folders) stay
		// behind, and so does the destination when it lies in the source: copying it would
		// copy the copy's own output into itself, deeper each time.
		if(name[0] == '.' || LeadsTo(from, walk.destination))
			continue;
		if(OpenDestination(walk, to, false))
			CopyEntries(walk, from, to, record);
	}
	if(record)
		walk.copied->folders.push_back(source);
}

}

void CopyTree(const String& source, const String& destination, CopiedTree* copied)
{
	WrittenFiles written;
	Walk walk = {GetFileIdentity(source), FileIdentity(), copied, copied ? &written : nullptr};
	if(!OpenDestination(walk, destination, true))
		return;
	walk.destination = GetFileIdentity(destination);
	CopyEntries(walk, source, destination, true);
}
