// Where shortcut repair looks: the prefix's own desktop, quick-launch folder and start menus.
#include "ShellFolders.h"
#include "TestSupport.h"

#include "Links.h"

#include <gtest/gtest.h>
#include <shlobj.h>

using namespace ts;

namespace {

TEST(GetSpecialFolder, TheCurrentUsersFolders)
{
	for(int csidl : {CSIDL_DESKTOP, CSIDL_APPDATA, CSIDL_STARTMENU, CSIDL_COMMON_STARTMENU}) {
		std::wstring expected = ShellFolder(csidl);
		ASSERT_FALSE(expected.empty()) << csidl;
		EXPECT_EQ(GetSpecialFolder(csidl), U(expected)) << csidl;
	}
	EXPECT_EQ(GetSpecialFolder(0x7f), "");
}

class CollectLinksTest : public ::testing::Test {
protected:
	ShellFolders folders = UserShellFolders();
	Planted planted;
};

TEST_F(CollectLinksTest, DesktopThenQuickLaunchThenBothStartMenus)
{
	std::wstring common = planted.File(Join(folders.commonStartMenu, L"LxOrder.lnk"));
	std::wstring start = planted.File(Join(folders.startMenu, L"LxOrder"), L"Deep\\LxOrder.lnk");
	std::wstring quick = planted.File(Join(folders.quickLaunch, L"LxOrder.lnk"));
	std::wstring desktop = planted.File(Join(folders.desktop, L"LxOrder.lnk"));
	EXPECT_EQ(CollectLinks("LxOrder.lnk"), U(desktop + L";" + quick + L";" + start + L";" + common + L";"));

	EXPECT_EQ(CollectLinks("LxNowhere.lnk"), "");
}

TEST_F(CollectLinksTest, LetterCaseCountsOnlyInTheStartMenus)
{
	planted.File(Join(folders.desktop, L"lxcase.lnk"));
	planted.File(Join(folders.quickLaunch, L"LXCASE.LNK"));
	planted.File(Join(folders.startMenu, L"LxCaseDir"), L"lxcase.lnk");
	std::wstring common = planted.File(Join(folders.commonStartMenu, L"LxCaseDir"), L"LxCase.lnk");
	// The paths found by the existence test carry the name as asked for.
	EXPECT_EQ(CollectLinks("LxCase.lnk"), U(Join(folders.desktop, L"LxCase.lnk") + L";" +
	                                        Join(folders.quickLaunch, L"LxCase.lnk") + L";" + common + L";"));
}

TEST_F(CollectLinksTest, OnlyFilesDirectlyOnTheDesktopAndInQuickLaunch)
{
	// Folders of the name, subfolders and the all users' desktop don't count there.
	planted.File(Join(folders.desktop, L"LxDir.lnk"), L"LxDir.lnk");
	planted.File(Join(folders.desktop, L"LxSub"), L"LxDir.lnk");
	planted.File(Join(folders.quickLaunch, L"LxDir.lnk"), L"LxDir.lnk");
	planted.File(Join(ShellFolder(CSIDL_COMMON_DESKTOPDIRECTORY), L"LxDir.lnk"));
	// In the start menus a folder of the name is entered, one that begins with a dot is not.
	std::wstring inFolder = planted.File(Join(folders.startMenu, L"LxDir.lnk"), L"LxDir.lnk");
	planted.File(Join(folders.commonStartMenu, L".LxDot"), L"LxDir.lnk");
	EXPECT_EQ(CollectLinks("LxDir.lnk"), U(inFolder + L";"));
}

TEST_F(CollectLinksTest, FoldersWithLettersOutsideAscii)
{
	std::wstring start = planted.File(Join(folders.startMenu, L"Lx\u00c4pfel \u00dc \u65e5\u672c"), L"Lx\u00c4pp \u00e9.lnk");
	std::wstring desktop = planted.File(Join(folders.desktop, L"Lx\u00c4pp \u00e9.lnk"));
	EXPECT_EQ(CollectLinks(u8"LxÄpp é.lnk"), U(desktop + L";" + start + L";"));
}

} // namespace
