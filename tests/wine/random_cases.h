#pragma once
// Random cases of the copy and move jobs: a whole scratch folder laid out from a seed (the
// source tree, what lies beside it, the destination), with the faults that jobs meet on real
// machines. The same seed and case number give the same case on every run and toolchain.
#include "trees.h"

#include <cstdint>

namespace ts {

enum DestinationKind {
	DestNew,             // a folder that doesn't exist yet
	DestExisting,        // a folder with files of its own, some of the source's names among them
	DestInsideNew,       // a new folder somewhere inside the source
	DestInsideExisting,  // a folder of the source itself
	DestSame,            // the source, spelt in one of several ways
	DestParentMissing,   // a folder two levels below the nearest existing one
	DestHoldsSource,     // the folder that holds the source
};

// Paths are relative to the case's root folder; the empty path is the root itself.
struct JobCase {
	int type = 0;  // JobCopy or JobMove
	DestinationKind kind = DestNew;
	std::wstring source;
	std::wstring sourceSpelling;  // as the job gets it
	std::wstring destination;     // the folder that the destination path leads to
	std::wstring destinationSpelling;
	Tree tree;  // the whole root before the job; its links are made by the case's runner
	std::set<std::wstring> readOnly, hidden, held;
	// Source files and folders that meet something in the destination which a move may not write
	// onto or into: a second name that Windows takes for the same file (equal but for letter
	// case, or another file's short name), a destination file with a hard link to another
	// source file, a destination link. A move may leave them in the source.
	std::set<std::wstring> shared;
	std::map<std::wstring, std::wstring> links;      // folder link -> the folder it leads to
	std::map<std::wstring, std::wstring> hardLinks;  // destination file -> source file it is a name of
};

JobCase MakeCase(uint32_t seed, int number);

// Whether Windows takes the two paths for one, letter case aside.
bool SameIgnoringCase(const std::wstring& a, const std::wstring& b);
// The name with the letter case of each letter turned (ASCII, Latin-1, Greek, Cyrillic).
std::wstring TurnCase(const std::wstring& name);
// The short name that the prefix's drive gives a file of this name; the name itself where it
// gives none.
std::wstring ShortNameOf(const std::wstring& name);

// What the case does, and its tree with sizes and faults, for replaying a failure by hand.
std::wstring Describe(const JobCase& c);

// The folder that holds path (empty for a name alone), and the name.
std::wstring Parent(const std::wstring& path);
std::wstring Name(const std::wstring& path);
// Whether path is folder or lies inside it.
bool Under(const std::wstring& path, const std::wstring& folder);
bool StrictlyUnder(const std::wstring& path, const std::wstring& folder);
// The path of name inside folder; the folder itself for an empty name.
std::wstring Inside(const std::wstring& folder, const std::wstring& name);

}
