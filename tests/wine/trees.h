#pragma once
// Folder trees of the job tests: laid out from a list, read back whole, compared, and the faults
// that a job meets on real machines.
#include <windows.h>

#include <map>
#include <set>
#include <string>

namespace ts {

// Paths relative to the tree's root, as the system spells them.
struct Tree {
	std::map<std::wstring, std::string> files;  // path -> content
	std::set<std::wstring> folders;
	std::set<std::wstring> links;  // links to folders: read, never entered
};

// Writes the files and makes the folders (with the folders above them) under root. Files whose
// names Windows takes for each other (equal but for letter case, a short name) are laid too,
// where the host's file system can hold them. Links aren't made.
void Lay(const std::wstring& root, const Tree& tree);

// Everything under root, hidden entries and dot-folders included, links to folders as links;
// empty for a missing root.
Tree Read(const std::wstring& root);

// Files of before that have neither their path and content in sourceAfter nor in destAfter,
// and folders of before (written with a trailing backslash) that neither has, one per line;
// empty when nothing was lost.
std::wstring LostFiles(const Tree& before, const Tree& sourceAfter, const Tree& destAfter);

std::wstring Describe(const Tree& tree);

// A file opened without any sharing for as long as this lives: no one else can read, write or
// delete it.
class HeldOpen {
public:
	explicit HeldOpen(const std::wstring& path);
	~HeldOpen();
	HeldOpen(const HeldOpen&) = delete;
	HeldOpen& operator=(const HeldOpen&) = delete;
	bool Held() const { return file_ != INVALID_HANDLE_VALUE; }

private:
	HANDLE file_;
};

void AddAttributes(const std::wstring& path, DWORD attributes);

// The short (8.3) name that the file at path has; empty when it can't be read.
std::wstring ShortNameAt(const std::wstring& path);

}
