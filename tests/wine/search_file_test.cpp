// The recursive file search over real folder trees in scratch folders.
#include "TestSupport.h"

#include "SearchFile.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

class SearchFileTest : public ::testing::Test {
protected:
	SearchFileTest() : dir(L"search"), top(U(dir.Path())) {}

	void Plant(const std::wstring& relative) { ASSERT_TRUE(WriteBytes(dir / relative, "L")); }

	// The names of a folder's entries in the order in which the platform lists them.
	std::vector<std::wstring> Listed(const std::wstring& folder)
	{
		std::vector<std::wstring> names;
		WIN32_FIND_DATAW entry;
		HANDLE find = FindFirstFileW(Join(folder, L"*").c_str(), &entry);
		if(find == INVALID_HANDLE_VALUE)
			return names;
		do
			names.push_back(entry.cFileName);
		while(FindNextFileW(find, &entry));
		FindClose(find);
		return names;
	}

	// Every folder of the tree can be opened for deletion with no sharing only when no listing
	// of it is open any more.
	void ExpectNoListingOpen(const std::wstring& folder)
	{
		HANDLE handle = CreateFileW(folder.c_str(), DELETE | FILE_LIST_DIRECTORY, 0, NULL, OPEN_EXISTING,
		                            FILE_FLAG_BACKUP_SEMANTICS, NULL);
		EXPECT_NE(handle, INVALID_HANDLE_VALUE) << U(folder) << " is still open, error " << GetLastError();
		if(handle != INVALID_HANDLE_VALUE)
			CloseHandle(handle);
		for(const std::wstring& name : Listed(folder))
			if(name != L"." && name != L".." && IsFolder(Join(folder, name)))
				ExpectNoListingOpen(Join(folder, name));
	}

	ScratchDir dir;
	String top;
};

TEST_F(SearchFileTest, DepthFirstInListingOrder)
{
	Plant(L"0sub\\Lx.lnk");
	Plant(L"Lx.lnk");
	Plant(L"zsub\\deeper\\Lx.lnk");
	Plant(L"zsub\\Lx.lnk");
	std::vector<std::wstring> order = Listed(dir.Path());
	ASSERT_EQ(order, std::vector<std::wstring>({L".", L"..", L"0sub", L"Lx.lnk", L"zsub"}))
	    << "the platform lists in another order; the expectation below assumes this one";
	ASSERT_EQ(Listed(dir / L"zsub"), std::vector<std::wstring>({L".", L"..", L"deeper", L"Lx.lnk"}));

	EXPECT_EQ(SearchFile("Lx.lnk", top), top + "\\0sub\\Lx.lnk;" + top + "\\Lx.lnk;" + top + "\\zsub\\deeper\\Lx.lnk;" +
	                                         top + "\\zsub\\Lx.lnk;");
	ExpectNoListingOpen(dir.Path());
}

TEST_F(SearchFileTest, OnlyFilesOfExactlyTheName)
{
	// One folder each: the file system itself matches names in any letter case.
	int n = 0;
	for(const wchar_t* name : {L"lx.lnk", L"LX.LNK", L"Lx.lnk.bak", L"xLx.lnk", L"Lx.ln"})
		Plant(L"case" + std::to_wstring(n++) + L"\\" + name);
	// A folder of that name is entered but is no match itself.
	Plant(L"Lx.lnk\\Lx.lnk");
	// Folders that begin with a dot are never entered; files that do are compared like others.
	Plant(L".hidden\\Lx.lnk");
	Plant(L"..x\\Lx.lnk");
	Plant(L".Lx.lnk");
	Plant(L"b\\.Lx.lnk");
	// Hidden and system files count.
	Plant(L"c\\Lx.lnk");
	SetFileAttributesW((dir / L"c\\Lx.lnk").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);

	EXPECT_EQ(SearchFile("Lx.lnk", top), top + "\\c\\Lx.lnk;" + top + "\\Lx.lnk\\Lx.lnk;");
	EXPECT_EQ(SearchFile("lx.lnk", top), top + "\\case0\\lx.lnk;");
	EXPECT_EQ(SearchFile(".Lx.lnk", top), top + "\\.Lx.lnk;" + top + "\\b\\.Lx.lnk;");
	for(const char* name : {"*.lnk", "L?.lnk", "*", "Lx.*", "", "Lx"})
		EXPECT_EQ(SearchFile(name, top), "") << name;
	ExpectNoListingOpen(dir.Path());
}

TEST_F(SearchFileTest, TheFolderGetsOneBackslash)
{
	Plant(L"Lx.lnk");
	EXPECT_EQ(SearchFile("Lx.lnk", top + "\\"), top + "\\Lx.lnk;");
	EXPECT_EQ(SearchFile("Lx.lnk", top + "/"), top + "/\\Lx.lnk;");
}

TEST_F(SearchFileTest, AnEmptyFolderIsTheCurrentOne)
{
	Plant(L"Lx.lnk");
	Plant(L"sub\\Lx.lnk");
	wchar_t previous[MAX_PATH * 4];
	GetCurrentDirectoryW(MAX_PATH * 4, previous);
	ASSERT_TRUE(SetCurrentDirectoryW(dir.Path().c_str()));
	String found = SearchFile("Lx.lnk", "");
	SetCurrentDirectoryW(previous);
	EXPECT_EQ(found, "Lx.lnk;sub\\Lx.lnk;");
}

TEST_F(SearchFileTest, NothingFromAMissingFolderOrAFile)
{
	Plant(L"Lx.lnk");
	EXPECT_EQ(SearchFile("Lx.lnk", top + "\\missing"), "");
	EXPECT_EQ(SearchFile("Lx.lnk", top + "\\Lx.lnk"), "");
	EXPECT_EQ(SearchFile("Lx.lnk", "Q:\\no drive"), "");
	ExpectNoListingOpen(dir.Path());
}

TEST_F(SearchFileTest, EachCallListsOnlyItsOwnFolder)
{
	Plant(L"one\\Lx.lnk");
	Plant(L"two\\x\\Lx.lnk");
	EXPECT_EQ(SearchFile("Lx.lnk", top + "\\one"), top + "\\one\\Lx.lnk;");
	EXPECT_EQ(SearchFile("Lx.lnk", top + "\\two"), top + "\\two\\x\\Lx.lnk;");
	EXPECT_EQ(SearchFile("Lx.lnk", top + "\\two"), SearchFile("Lx.lnk", top + "\\two"));
}

TEST_F(SearchFileTest, NamesOutsideAscii)
{
	Plant(L"\u00c4pfel \u65e5\u672c\\\u00dc\u00e9 \u00e4pp.lnk");
	Plant(L"\u00c4pfel \u65e5\u672c\\klein\\\u00fc\u00e9 \u00e4pp.lnk");
	String folder = top + u8"\\Äpfel 日本";
	EXPECT_EQ(SearchFile(u8"Üé äpp.lnk", top), folder + u8"\\Üé äpp.lnk;");
	EXPECT_EQ(SearchFile(u8"Üé äpp.lnk", folder), folder + u8"\\Üé äpp.lnk;");
}

} // namespace
