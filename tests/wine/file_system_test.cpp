// The platform layer's folder operations that the jobs rely on, where their rules go beyond
// the system call underneath.
#include "FileSystem.h"

#include "TestSupport.h"
#include "trees.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

// Tries the letters from Z down to D and returns the first root that GetDriveTypeW reports as
// having no root directory; C is never tried, and the result is empty if every letter is in use,
// which the test asserts against.
std::wstring UnknownDriveRoot()
{
	for(wchar_t letter = L'Z'; letter > L'C'; --letter) {
		std::wstring root = std::wstring(1, letter) + L":\\";
		if(GetDriveTypeW(root.c_str()) == DRIVE_NO_ROOT_DIR)
			return root;
	}
	return std::wstring();
}

TEST(DirectoryExists, ListsThePathExactlyAsWritten)
{
	ScratchDir dir(L"exists");
	std::wstring folder = dir / L"Folder \u00e9t\u00e9 long";
	MakeDirs(folder);
	WriteBytes(dir / L"file.txt", "file");
	wchar_t shortName[MAX_PATH];
	ASSERT_GT(GetShortPathNameW(folder.c_str(), shortName, MAX_PATH), 0u);
	ASSERT_NE(std::wstring(shortName), folder);  // the last component in its 8.3 spelling
	std::wstring unknownRoot = UnknownDriveRoot();
	ASSERT_FALSE(unknownRoot.empty());

	struct Case {
		std::wstring path;
		bool exists;
	};
	// Letter case makes no difference, but a trailing backslash, the 8.3 spelling, a wildcard, a
	// file and the empty path all give false, so the path is checked as written and not resolved.
	const Case cases[] = {
		{L"C:\\", true},
		{unknownRoot, false},
		{folder, true},
		{dir / L"FOLDER \u00c9T\u00c9 LONG", true},
		{folder + L"\\", false},
		{shortName, false},
		{dir / L"Folder*", false},
		{dir / L"file.txt", false},
		{dir / L"missing", false},
		{L"", false},
	};
	for(const Case& c : cases)
		EXPECT_EQ(DirectoryExists(U(c.path)), c.exists) << U(c.path);
}

TEST(DirectoryCreate, MakesOneLevelOnly)
{
	ScratchDir dir(L"create");
	EXPECT_TRUE(DirectoryCreate(U(dir / L"one")));
	// A folder that already exists counts as a failure.
	EXPECT_FALSE(DirectoryCreate(U(dir / L"one")));
	// With "two" missing the call fails and leaves no "two" behind.
	EXPECT_FALSE(DirectoryCreate(U(dir / L"two\\three")));
	EXPECT_FALSE(IsFolder(dir / L"two"));
}

// The quick test gives what comparing the two identities gives, for every spelling of a path.
TEST(LeadsTo, AgreesWithComparingIdentities)
{
	ScratchDir dir(L"leads-to");
	std::wstring folder = dir / L"Folder \u00e9t\u00e9 long";
	MakeDirs(folder + L"\\sub");
	MakeDirs(dir / L"other");
	WriteBytes(dir / L"file.txt", "file");
	wchar_t shortName[MAX_PATH];
	ASSERT_GT(GetShortPathNameW(folder.c_str(), shortName, MAX_PATH), 0u);
	FileIdentity id = GetFileIdentity(U(folder));
	// Every case below is compared against this identity, so it must have been read.
	ASSERT_TRUE(id.known);

	struct Case {
		std::wstring path;
		bool leads;
	};
	// Unlike DirectoryExists, the 8.3 spelling, a detour through "sub\\.." and a trailing
	// backslash all reach the folder here.
	const Case cases[] = {
		{folder, true},
		{dir / L"FOLDER \u00c9T\u00c9 LONG", true},
		{shortName, true},
		{folder + L"\\sub\\..", true},
		{folder + L"\\", true},
		{folder + L"\\sub", false},
		{dir / L"other", false},
		{dir.Path(), false},
		{dir / L"file.txt", false},
		{dir / L"missing", false},
		{L"", false},
	};
	for(const Case& c : cases) {
		EXPECT_EQ(LeadsTo(U(c.path), id), c.leads) << U(c.path);
		EXPECT_EQ(LeadsTo(U(c.path), id), SameFile(GetFileIdentity(U(c.path)), id)) << U(c.path);
	}
	// An identity taken from a missing path matches nothing, not even an existing folder.
	EXPECT_FALSE(LeadsTo(U(folder), GetFileIdentity(U(dir / L"missing"))));
}

TEST(DeleteFolderDeep, TellsWhetherTheFolderWent)
{
	ScratchDir dir(L"deep-delete");
	Tree tree;
	// The ".x" folder shows that folders whose names start with a full stop are deleted too.
	tree.files = {{L"a\\b\\c.txt", "c"}, {L".x\\y.txt", "y"}};
	Lay(dir / L"gone", tree);
	Lay(dir / L"stays", tree);
	// One read-only file deep inside "stays" makes the deep delete stop partway, so the call
	// reports false for that folder.
	SetFileAttributesW((dir / L"stays\\a\\b\\c.txt").c_str(), FILE_ATTRIBUTE_READONLY);
	WriteBytes(dir / L"file.txt", "file");

	EXPECT_TRUE(DeleteFolderDeep(U(dir / L"gone")));
	EXPECT_FALSE(IsFolder(dir / L"gone"));
	EXPECT_FALSE(DeleteFolderDeep(U(dir / L"stays")));
	EXPECT_FALSE(DeleteFolderDeep(U(dir / L"file.txt")));
	EXPECT_TRUE(IsFile(dir / L"file.txt"));
	EXPECT_FALSE(DeleteFolderDeep(U(dir / L"missing")));
}

}
