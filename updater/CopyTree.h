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
// destination when that lies inside the source.
// When copied is given, the copy is a move's: it gets what arrived, and the copy writes onto no
// file that this copy has written already, no link, no file with hard links, and into no link
// to a folder below the destination, so that every source file that it lists has its own bytes
// in a destination file that no source file shares.
void CopyTree(const String& source, const String& destination, CopiedTree* copied = nullptr);
