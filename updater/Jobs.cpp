#include "Jobs.h"

#include "CopyTree.h"
#include "FileSystem.h"

// A move deletes only what arrived: a source file goes only when its own copy succeeded, and a
// source folder only when that has left it empty. Whatever the copy passed over or failed on
// (a file in use, a folder that couldn't be made in the destination, a folder named with a
// leading full stop, the destination itself inside the source) stays in the source, so after
// a move every file is in the destination or still in the source.
static void MoveTree(const String& source, const String& destination)
{
	CopiedTree copied;
	CopyTree(source, destination, &copied);
	if(!DirectoryExists(destination))
		return;
	for(const String& file : copied.files)
		FileDelete(file);
	for(const String& folder : copied.folders)
		DirectoryDelete(folder);
}

void RunJob(int type, const String& source, const String& destination)
{
	if(source.empty())
		return;
	switch(type) {
	case JobCopy:
		CopyTree(source, destination);
		break;
	case JobMove:
		MoveTree(source, destination);
		break;
	case JobDelete:
		DeleteFolderDeep(source);
		break;
	default:
		break;
	}
}
