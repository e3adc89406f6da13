#pragma once
// The recursive folder copy of the copy and move jobs.
#include "String.h"

// What one copy carried over, so that a move deletes no more than that: each source file whose
// own copy succeeded, and each source folder that the copy went through, deeper ones first. A
// link to a folder is copied through, but neither it nor anything behind it is listed, so that
// a move never deletes outside its source.
struct CopiedTree {
	std::vector<String> files;
	std::vector<String> folders;
};

// Merges the source folder's tree into the destination folder. The destination is created one
// level deep and nothing happens unless it exists then. Files of the same name are replaced,
// other files and folders of the destination stay; subfolders whose names begin with "." are
// passed over. The copy never writes into the source folder and never copies from the
// destination when that lies inside the source. When copied is given, it gets what arrived.
void CopyTree(const String& source, const String& destination, CopiedTree* copied = nullptr);
