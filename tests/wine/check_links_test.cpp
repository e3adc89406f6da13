// The real updater run with "cl" (and with no argument) under names of its own, repairing
// shortcuts planted in the prefix's desktop, quick-launch folder and start menus.
#include "LinkFiles.h"
#include "ShellFolders.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

const wchar_t kArguments[] = L"-Xmx256m -jar \"C:\\App\\app.jar\" -open x";
const wchar_t kRewritten[] = L"\"C:\\App\\app.jar\" -open x";

class CheckLinksTest : public ::testing::Test {
protected:
	CheckLinksTest() : dir(L"checklinks"), javaw(dir / L"jre\\bin\\javaw.exe"), app(dir / L"App")
	{
		WriteBytes(javaw, "MZ");
		launcher = PutLauncher(app);
	}

	// The application's shortcut at a path that `into` owns (`owned`, or a file inside it).
	std::wstring PlantLink(Planted& into, const std::wstring& owned, const std::wstring& inside = std::wstring(),
	                       const std::wstring& workingDirectory = std::wstring())
	{
		std::wstring path = inside.empty() ? owned : Join(owned, inside);
		if(into.Own(owned)) {
			EXPECT_TRUE(WriteLink(path, JavaLink(javaw, kArguments, workingDirectory.empty() ? app : workingDirectory)));
			EXPECT_TRUE(Age(path));
		}
		return path;
	}

	LinkProps Read(const std::wstring& path)
	{
		LinkProps props;
		EXPECT_EQ(ReadLink(path, &props), S_OK) << U(path);
		return props;
	}

	// A copy of the updater at the path inside the scratch folder, run to its end.
	DWORD RunUpdater(const std::wstring& relative, const std::wstring& arguments)
	{
		std::wstring exe = dir / relative;
		EXPECT_TRUE(CopyInto(BinFile(L"updater.exe"), exe)) << U(exe);
		return RunProgram(exe, arguments, dir.Path());
	}

	ShellFolders folders = UserShellFolders();
	Planted planted;
	ScratchDir dir;
	std::wstring javaw, app, launcher;
};

TEST_F(CheckLinksTest, TheShortcutNameComesFromTheFileNameBeforeUpdDot)
{
	const wchar_t* candidates[] = {L"LxFoo.lnk",    L"LxA.lnk",  L"LxAUpd.lnk", L"LxFoo .lnk", L"LxFooUpdate.lnk",
	                               L"LxFooupd.lnk", L".lnk",     L"Lx.lnk",     L"Upd.lnk"};
	struct Case {
		const wchar_t* exe;
		const wchar_t* repaired;  // null: nothing is repaired
	};
	const Case cases[] = {
		{L"LxFooUpd.exe", L"LxFoo.lnk"},
		{L"in a folder\\LxFooUpd.exe", L"LxFoo.lnk"},
		{L"LxAUpd.Upd.exe", L"LxA.lnk"},
		{L"LxFoo Upd.exe", L"LxFoo .lnk"},
		{L"LxFooUpdate.exe", nullptr},
		{L"LxFooupd.exe", nullptr},
		{L"LXFOOUPD.EXE", nullptr},
		{L"Upd.exe", nullptr},
		{L"LxUpd.tools\\LxFoo.exe", nullptr},
	};
	int n = 0;
	for(const Case& c : cases) {
		SCOPED_TRACE(U(c.exe));
		Planted links;
		for(const wchar_t* name : candidates)
			PlantLink(links, Join(folders.desktop, name));
		EXPECT_EQ(RunUpdater(std::to_wstring(n++) + L"\\" + c.exe, L"cl"), 0u);
		for(const wchar_t* name : candidates) {
			LinkProps after = Read(Join(folders.desktop, name));
			bool repaired = c.repaired && std::wstring(name) == c.repaired;
			EXPECT_EQ(U(after.arguments), U(repaired ? kRewritten : kArguments)) << U(name);
		}
	}
}

TEST_F(CheckLinksTest, RepairsTheShortcutsInAllFourPlaces)
{
	for(const wchar_t* arguments : {L"cl", L"cl more", L""}) {
		SCOPED_TRACE(U(arguments));
		Planted links;
		std::vector<std::wstring> paths = {
		    PlantLink(links, Join(folders.desktop, L"LxApp.lnk")),
		    PlantLink(links, Join(folders.quickLaunch, L"LxApp.lnk")),
		    PlantLink(links, Join(folders.startMenu, L"LxApp"), L"Deeper\\LxApp.lnk"),
		    PlantLink(links, Join(folders.commonStartMenu, L"LxApp.lnk")),
		};
		std::vector<LinkProps> before;
		for(const std::wstring& path : paths)
			before.push_back(Read(path));
		// A shortcut of another name is no concern of the repair.
		std::wstring other = PlantLink(links, Join(folders.desktop, L"LxOther.lnk"));
		FileState otherBefore = StateOf(other);

		EXPECT_EQ(RunUpdater(L"LxAppUpd.exe", arguments), 0u);
		for(size_t i = 0; i < paths.size(); i++)
			ExpectRewritten(paths[i], before[i], launcher, kRewritten);
		EXPECT_TRUE(StateOf(other) == otherBefore);
	}
}

TEST_F(CheckLinksTest, AShortcutThatCantBeWrittenDoesntStopTheOthers)
{
	std::wstring blocked = PlantLink(planted, Join(folders.desktop, L"LxApp.lnk"));
	std::wstring quick = PlantLink(planted, Join(folders.quickLaunch, L"LxApp.lnk"));
	std::wstring start = PlantLink(planted, Join(folders.startMenu, L"LxApp.lnk"));
	LinkProps quickBefore = Read(quick), startBefore = Read(start);
	FileState blockedBefore = StateOf(blocked);
	{
		WriteBlock block(blocked);
		ASSERT_TRUE(block.Held());
		EXPECT_EQ(RunUpdater(L"LxAppUpd.exe", L"cl"), 0u);
	}
	EXPECT_TRUE(StateOf(blocked) == blockedBefore);
	ExpectRewritten(quick, quickBefore, launcher, kRewritten);
	ExpectRewritten(start, startBefore, launcher, kRewritten);

	// The next run finds it writable and repairs it too.
	LinkProps blockedLink = Read(blocked);
	EXPECT_EQ(RunUpdater(L"LxAppUpd.exe", L"cl"), 0u);
	ExpectRewritten(blocked, blockedLink, launcher, kRewritten);
}

TEST_F(CheckLinksTest, NamesOutsideAscii)
{
	std::wstring workingDirectory = dir / L"Pr\u00f3gramme \u00df \u65e5\u672c";
	std::wstring launcherHere = PutLauncher(workingDirectory);
	std::wstring start = PlantLink(planted, Join(folders.startMenu, L"Lx\u00c4pfel \u00dc \u65e5\u672c"),
	                               L"Lx\u00c4pp \u65e5.lnk", workingDirectory);
	std::wstring desktop = PlantLink(planted, Join(folders.desktop, L"Lx\u00c4pp \u65e5.lnk"), L"", workingDirectory);
	LinkProps startBefore = Read(start), desktopBefore = Read(desktop);

	EXPECT_EQ(RunUpdater(L"Lx\u00c4pp \u65e5Upd.exe", L"cl"), 0u);
	ExpectRewritten(start, startBefore, launcherHere, kRewritten);
	ExpectRewritten(desktop, desktopBefore, launcherHere, kRewritten);
}

// The whole road of an update that asks for administrator rights: an unknown first argument
// restarts the updater with "runas" and no arguments, and that copy carries out "jobs.dat" beside
// it before it repairs the shortcuts; the first process passes the copy's exit code on.
TEST_F(CheckLinksTest, RestartedCopyRunsTheJobsAndThenTheRepair)
{
	std::wstring updater = dir / L"Program\\LxAppUpd.exe";
	ASSERT_TRUE(CopyInto(BinFile(L"updater.exe"), updater));
	// The update brings the launcher and a new archive; the shortcut can only be repaired once the
	// launcher has arrived, so the repair must come after the jobs.
	ASSERT_TRUE(DeleteFileW(launcher.c_str()));
	PutLauncher(dir / L"update");
	ASSERT_TRUE(WriteBytes(dir / L"update\\lib\\app.jar", "new archive"));
	ASSERT_TRUE(WriteBytes(dir / L"Program\\jobs.dat", "JOB:COPY\r\nSOURCE:" + U(dir / L"update") +
	                       "\r\nDESTINATION:" + U(app) + "\r\nJOB:END\r\n"));
	std::wstring link = PlantLink(planted, Join(folders.desktop, L"LxApp.lnk"));
	LinkProps before = Read(link);

	EXPECT_EQ(RunProgram(updater, L"--elevate", dir.Path()), 0u);

	std::string copied;
	EXPECT_TRUE(ReadBytes(app + L"\\lib\\app.jar", &copied));
	EXPECT_EQ(copied, "new archive");
	ExpectRewritten(link, before, launcher, kRewritten);
}

} // namespace
