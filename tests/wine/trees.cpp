/*
 * Lays out, reads back and compares the folder trees of the job tests. Lay makes every folder
 * first, then writes each file, sending any file whose path already answers to an entry to a
 * numbered placeholder that the host renames afterwards. Read walks a tree depth first and records
 * folder links without entering them. LostFiles checks each original file and folder against the
 * source and destination trees after a job, and HeldOpen keeps a file open, unshared, until it is
 * destroyed.
 */
#include "trees.h"

#include "TestSupport.h"
#include "host.h"

namespace ts {

void Lay(const std::wstring& root, const Tree& tree)
{
	MakeDirs(root);
	for(const std::wstring& folder : tree.folders)
		MakeDirs(Join(root, folder));
	// A name that Windows takes for a file laid already (equal but for letter case, or equal to
	// its short name) can't be created through Windows: such a file is written under a name of
	// its own and renamed by the host.
	std::string renames;
	int placeholders = 0;
	for(const auto& file : tree.files) {
		std::wstring path = Join(root, file.first);
		// A file is written directly only when no entry answers to its path yet. Because files is
		// a sorted map, "A.txt" is laid before "a.txt", so "a.txt" then finds "A.txt" and goes to
		// a placeholder.
		if(GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
			WriteBytes(path, file.second);
			continue;
		}
		// The placeholder sits in the target's own folder, so the host's mv only renames it, and
		// the counter keeps two placeholders in one folder apart.
		std::wstring placeholder = Join(path.substr(0, path.find_last_of(L'\\')),
		                                L"lay~placeholder " + std::to_wstring(++placeholders));
		WriteBytes(placeholder, file.second);
		renames += "mv -T " + ShellQuote(UnixPath(placeholder)) + " " + ShellQuote(UnixPath(path)) + "\n";
	}
	// All renames go to the host in one script, once every placeholder has been written.
	if(!renames.empty())
		RunHostScript(renames);
}

static void ReadInto(const std::wstring& root, const std::wstring& relative, Tree* tree)
{
	WIN32_FIND_DATAW entry;
	HANDLE find = FindFirstFileW(Join(Join(root, relative), L"*").c_str(), &entry);
	if(find == INVALID_HANDLE_VALUE)
		return;
	do {
		std::wstring name = entry.cFileName;
		if(name == L"." || name == L"..")
			continue;
		std::wstring path = Join(relative, name);
		// A folder that is also a reparse point is recorded as a link and never entered, so a link
		// back into the tree can't make the walk recur.
		if((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
			tree->links.insert(path);
		else if(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
			tree->folders.insert(path);
			ReadInto(root, path, tree);
		}
		else
			ReadBytes(Join(root, path), &tree->files[path]);
	} while(FindNextFileW(find, &entry));
	FindClose(find);
}

Tree Read(const std::wstring& root)
{
	Tree tree;
	ReadInto(root, L"", &tree);
	return tree;
}

static bool Holds(const Tree& tree, const std::wstring& path, const std::string& content)
{
	auto it = tree.files.find(path);
	return it != tree.files.end() && it->second == content;
}

std::wstring LostFiles(const Tree& before, const Tree& sourceAfter, const Tree& destAfter)
{
	std::wstring lost;
	// A file counts as kept when either tree holds it at the same relative path with the same
	// content. A file kept with changed content is reported lost.
	for(const auto& file : before.files)
		if(!Holds(sourceAfter, file.first, file.second) && !Holds(destAfter, file.first, file.second))
			lost += file.first + L"\n";
	for(const std::wstring& folder : before.folders)
		if(!sourceAfter.folders.count(folder) && !destAfter.folders.count(folder))
			lost += folder + L"\\\n";
	return lost;
}

std::wstring Describe(const Tree& tree)
{
	std::wstring out;
	for(const std::wstring& folder : tree.folders)
		out += folder + L"\\\n";
	for(const std::wstring& link : tree.links)
		out += link + L" (link)\n";
	for(const auto& file : tree.files)
		out += file.first + L" = " + W(file.second) + L"\n";
	return out;
}

HeldOpen::HeldOpen(const std::wstring& path)
    : file_(CreateFileW(path.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL))
{
}

HeldOpen::~HeldOpen()
{
	if(file_ != INVALID_HANDLE_VALUE)
		CloseHandle(file_);
}

std::wstring ShortNameAt(const std::wstring& path)
{
	wchar_t buffer[MAX_PATH];
	DWORD got = GetShortPathNameW(path.c_str(), buffer, MAX_PATH);
	// A result of MAX_PATH or more is the size the call would need, so a name too long for the
	// buffer gives an empty result, just as a failure does.
	if(got == 0 || got >= MAX_PATH)
		return std::wstring();
	std::wstring shortPath(buffer, got);
	// With no backslash, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
	// string.
	return shortPath.substr(shortPath.find_last_of(L'\\') + 1);
}

void AddAttributes(const std::wstring& path, DWORD attributes)
{
	SetFileAttributesW(path.c_str(), GetFileAttributesW(path.c_str()) | attributes);
}

}
