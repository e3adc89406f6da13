// The shortcut rewrite on real shortcut files in scratch folders, written and read back through
// the shell's link object.
#include "LinkFiles.h"
#include "TestSupport.h"

#include "Links.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

class FixLinkTest : public ::testing::Test {
protected:
	// Members are built in declaration order with dir first, so javaw and app can be formed from
	// it; the launcher is laid in the body once app's path is set.
	FixLinkTest() : dir(L"fixlink"), javaw(dir / L"jre\\bin\\javaw.exe"), app(dir / L"App")
	{
		// The shortcuts target this two-byte file.
		WriteBytes(javaw, "MZ");
		launcher = PutLauncher(app);
	}

	// Writes the application's shortcut and gives what it reads back as.
	LinkProps Plant(const std::wstring& path, const std::wstring& arguments, const std::wstring& workingDirectory)
	{
		EXPECT_TRUE(WriteLink(path, JavaLink(javaw, arguments, workingDirectory))) << U(path);
		// The properties as read back from disk are what ExpectRewritten later compares with.
		LinkProps before;
		EXPECT_EQ(ReadLink(path, &before), S_OK) << U(path);
		EXPECT_TRUE(Age(path));
		return before;
	}

	void ExpectNotWritten(const std::wstring& path, const std::wstring& arguments, const std::wstring& workingDirectory)
	{
		Plant(path, arguments, workingDirectory);
		FileState before = StateOf(path);
		FixLink(U(path));
		// The shortcut file must be exactly as planted, meaning FixLink wrote nothing.
		EXPECT_TRUE(StateOf(path) == before) << U(arguments) << " in " << U(workingDirectory);
	}

	ScratchDir dir;
	std::wstring javaw, app, launcher;
};

TEST_F(FixLinkTest, StartsTheLauncherWithWhatFollowedJar)
{
	struct Case {
		const wchar_t* arguments;
		const wchar_t* rewritten;
	};
	// The rewrite finds the first lower-case "-jar", drops everything before it, the match itself
	// and one more character of any kind, and keeps the rest. For "-jarfile=C:\\App\\app.jar" the
	// match is at 0, so 4 + 1 = 5 characters go and "ile=C:\\App\\app.jar" is left; in "-cp
	// C:\\my-jars -jar x.jar" the first match is inside "my-jars", so only its "s" goes as well.
	const Case cases[] = {
		{L"-jar \"C:\\App\\app.jar\"", L"\"C:\\App\\app.jar\""},
		{L"-jar \"C:\\App\\app.jar\" -big 1 \"two words\"", L"\"C:\\App\\app.jar\" -big 1 \"two words\""},
		{L"-Xmx512m -Dlog=\"a b\" -jar \"C:\\App\\app.jar\"", L"\"C:\\App\\app.jar\""},
		{L"-jar\"C:\\App\\app.jar\"", L"C:\\App\\app.jar\""},
		{L"-jar", L""},
		{L"-jar ", L""},
		{L"-jar  \"C:\\App\\app.jar\"", L" \"C:\\App\\app.jar\""},
		{L"-jarfile=C:\\App\\app.jar", L"ile=C:\\App\\app.jar"},
		{L"-cp C:\\my-jars -jar x.jar", L" -jar x.jar"},
		{L"-jar \"C:\\A-JAR\\app.jar\"", L"\"C:\\A-JAR\\app.jar\""},
	};
	int n = 0;
	for(const Case& c : cases) {
		std::wstring path = dir / (L"case" + std::to_wstring(n++) + L".lnk");
		LinkProps before = Plant(path, c.arguments, app);
		FixLink(U(path));
		ExpectRewritten(path, before, launcher, c.rewritten);
	}
}

// Even when the target already is the launcher, the arguments are cut again in the same way.
TEST_F(FixLinkTest, ATargetThatIsAlreadyTheLauncherIsRewrittenLikeAnyOther)
{
	std::wstring path = dir / L"app.lnk";
	LinkProps props = JavaLink(launcher, L"-jar \"C:\\App\\app.jar\"", app);
	ASSERT_TRUE(WriteLink(path, props));
	LinkProps before;
	ASSERT_EQ(ReadLink(path, &before), S_OK);
	FixLink(U(path));
	ExpectRewritten(path, before, launcher, L"\"C:\\App\\app.jar\"");
}

TEST_F(FixLinkTest, NotWrittenWithoutJarOrWithoutTheLauncher)
{
	std::wstring noLauncher = dir / L"NoLauncher";
	MakeDirs(noLauncher);
	std::wstring launcherFolder = dir / L"FolderLauncher";
	// Here a folder, not a file, carries the launcher's name.
	MakeDirs(launcherFolder + L"\\Lumbrix.exe");
	struct Case {
		const wchar_t* arguments;
		std::wstring workingDirectory;
	};
	// Upper- or mixed-case "-JAR", no "-jar" at all, and a working directory with no launcher
	// file, one that is missing, or one with a folder in the launcher's place each leave the
	// shortcut untouched.
	const Case cases[] = {
		{L"-JAR \"C:\\App\\app.jar\"", app},
		{L"-Jar \"C:\\App\\app.jar\"", app},
		{L"\"C:\\App\\app.jar\"", app},
		{L"", app},
		{L"-jar \"C:\\App\\app.jar\"", noLauncher},
		{L"-jar \"C:\\App\\app.jar\"", dir / L"Missing"},
		{L"-jar \"C:\\App\\app.jar\"", launcherFolder},
	};
	int n = 0;
	for(const Case& c : cases)
		ExpectNotWritten(dir / (L"case" + std::to_wstring(n++) + L".lnk"), c.arguments, c.workingDirectory);
}

TEST_F(FixLinkTest, ASecondPassLeavesAConvertedShortcutAlone)
{
	std::wstring path = dir / L"app.lnk";
	Plant(path, L"-jar \"C:\\App\\app.jar\" -x", app);
	FixLink(U(path));
	ASSERT_TRUE(Age(path));
	// The converted arguments "\"C:\\App\\app.jar\" -x" hold no "-jar", so the second pass has
	// nothing to cut.
	FileState converted = StateOf(path);
	FixLink(U(path));
	EXPECT_TRUE(StateOf(path) == converted);

	// Text after the first "-jar" that holds another one is cut there on the next pass.
	std::wstring twice = dir / L"twice.lnk";
	LinkProps before = Plant(twice, L"-jar \"C:\\x-jar\\app.jar\"", app);
	FixLink(U(twice));
	ExpectRewritten(twice, before, launcher, L"\"C:\\x-jar\\app.jar\"");
	FixLink(U(twice));
	// The second pass matches "-jar" inside "x-jar", drops it together with the backslash after
	// it, and keeps "app.jar\"".
	ExpectRewritten(twice, before, launcher, L"app.jar\"");
}

TEST_F(FixLinkTest, AWorkingDirectoryEndingInABackslashGetsNoSecondOne)
{
	std::wstring path = dir / L"app.lnk";
	LinkProps before = Plant(path, L"-jar \"C:\\App\\app.jar\"", app + L"\\");
	FixLink(U(path));
	ExpectRewritten(path, before, launcher, L"\"C:\\App\\app.jar\"");
	// The launcher is named with a single backslash between the directory and Lumbrix.exe.
	EXPECT_EQ(U(RawTarget(path)), U(launcher));
}

TEST_F(FixLinkTest, AShortcutThatCantBeWrittenStaysAsItWas)
{
	std::wstring path = dir / L"app.lnk";
	Plant(path, L"-jar \"C:\\App\\app.jar\"", app);
	FileState before = StateOf(path);
	{
		WriteBlock block(path);
		ASSERT_TRUE(block.Held());
		// FixLink runs while the block is held; once the block is released the file must still be
		// as it was.
		FixLink(U(path));
	}
	EXPECT_TRUE(StateOf(path) == before);
}

TEST_F(FixLinkTest, AShortcutThatDoesntLoadIsNeverSaved)
{
	// A shortcut cut off inside its icon location: the link object has read the arguments and
	// the working directory when the load fails, and saving it would drop the rest.
	std::wstring path = dir / L"app.lnk";
	Plant(path, L"-jar \"C:\\App\\app.jar\"", app);
	std::string bytes;
	ASSERT_TRUE(ReadBytes(path, &bytes));
	std::wstring icon = JavaLink(javaw, L"", app).iconPath;
	// Takes the icon path as its raw UTF-16 bytes, since wchar_t is two bytes on Windows, so it
	// can be found among the file's bytes.
	std::string iconUtf16((const char*)icon.c_str(), icon.size() * sizeof(wchar_t));
	size_t cut = bytes.rfind(iconUtf16);
	ASSERT_NE(cut, std::string::npos);
	// Keeps 10 bytes of the icon path, which is five UTF-16 characters, so the file ends partway
	// through it.
	ASSERT_TRUE(WriteBytes(path, bytes.substr(0, cut + 10)));
	LinkProps halfRead;
	// The load must fail yet still have filled in the arguments and working directory; this is the
	// case where saving would drop the rest of the file.
	ASSERT_TRUE(FAILED(ReadLink(path, &halfRead)));
	ASSERT_EQ(U(halfRead.arguments), "-jar \"C:\\App\\app.jar\"");
	ASSERT_EQ(U(halfRead.workingDirectory), U(app));
	ASSERT_TRUE(Age(path));
	FileState before = StateOf(path);
	FixLink(U(path));
	EXPECT_TRUE(StateOf(path) == before);

	// Nor is one that isn't there, or isn't a shortcut at all.
	FixLink(U(dir / L"missing.lnk"));
	// FixLink must not create a shortcut that is missing.
	EXPECT_FALSE(IsFile(dir / L"missing.lnk"));
	std::wstring text = dir / L"text.lnk";
	// A plain text file with a .lnk name and "-jar" in it.
	WriteBytes(text, "-jar \"C:\\App\\app.jar\"");
	ASSERT_TRUE(Age(text));
	FileState textBefore = StateOf(text);
	FixLink(U(text));
	EXPECT_TRUE(StateOf(text) == textBefore);
}

TEST_F(FixLinkTest, AWorkingDirectoryWithNoRoomForTheLauncherLeavesTheShortcut)
{
	// The launcher path "<directory>\Lumbrix.exe" has 259 characters of room.
	const size_t fits = 259 - 12;
	// Leaves room for at least one 'w' after the scratch path and its backslash.
	ASSERT_LT(dir.Path().size() + 1, fits);
	// The scratch path, a backslash and the run of 'w's add up to 247 characters.
	std::wstring longest = dir / std::wstring(fits - dir.Path().size() - 1, L'w');
	std::wstring tooLong = longest + L"w";
	std::wstring launcherLongest = PutLauncher(longest);
	// The too-long folder also holds a launcher, so only its length can stop the rewrite.
	PutLauncher(tooLong);
	ASSERT_TRUE(IsFile(tooLong + L"\\Lumbrix.exe"));

	std::wstring path = dir / L"longest.lnk";
	LinkProps before = Plant(path, L"-jar \"C:\\App\\app.jar\"", longest);
	FixLink(U(path));
	ExpectRewritten(path, before, launcherLongest, L"\"C:\\App\\app.jar\"");

	ExpectNotWritten(dir / L"toolong.lnk", L"-jar \"C:\\App\\app.jar\"", tooLong);
}

TEST_F(FixLinkTest, AShortcutPathWithNoRoomLeavesEveryShortcut)
{
	// The wide path has room for 259 characters and the terminating zero. Cut to that room, the
	// longer path would name the other shortcut.
	std::wstring folder = dir / L"long";
	const size_t fits = 259;
	// The folder, a backslash, the run of 's's and ".lnk" add up to 259 characters; tooLong has
	// 260, and its first 259 are exactly longest.
	std::wstring longest = folder + L"\\" + std::wstring(fits - folder.size() - 1 - 4, L's') + L".lnk";
	std::wstring tooLong = longest + L"x";
	ASSERT_EQ(longest.size(), fits);
	LinkProps before = Plant(longest, L"-jar \"C:\\App\\app.jar\"", app);
	FileState longestBefore = StateOf(longest);

	ExpectNotWritten(tooLong, L"-jar \"C:\\App\\app.jar\"", app);
	EXPECT_TRUE(StateOf(longest) == longestBefore);

	FixLink(U(longest));
	ExpectRewritten(longest, before, launcher, L"\"C:\\App\\app.jar\"");
}

TEST_F(FixLinkTest, LongArgumentsAreKeptWhole)
{
	// The 300 'a's plus the 700 'b's put the kept text well past a thousand characters.
	std::wstring archive = L"\"C:\\" + std::wstring(300, L'a') + L"\\app.jar\"";
	std::wstring wideLetters;
	for(int i = 0; i < 120; i++)
		wideLetters += L"\u65e5";  // 120 characters, 360 bytes of UTF-8
	const std::wstring cases[] = {archive + L" " + std::wstring(700, L'b'), L"\"C:\\" + wideLetters + L"\\app.jar\""};
	int n = 0;
	for(const std::wstring& after : cases) {
		std::wstring path = dir / (L"case" + std::to_wstring(n++) + L".lnk");
		// "-Xmx1g -jar " is dropped, and exactly the text after it must remain.
		LinkProps before = Plant(path, L"-Xmx1g -jar " + after, app);
		FixLink(U(path));
		ExpectRewritten(path, before, launcher, after);
	}
}

TEST_F(FixLinkTest, NamesOutsideAsciiAreCarriedWhole)
{
	// Non-ASCII characters appear in the working directory, in the shortcut's folder and name, and
	// in the arguments.
	std::wstring folder = dir / L"\u00c4pfel \u00fc \u65e5\u672c";
	std::wstring launcherHere = PutLauncher(folder);
	std::wstring path = dir / L"Men\u00fc \u00df\\\u00c4pp \u65e5.lnk";
	LinkProps before = Plant(path, L"-jar \"C:\\\u00c4pfel\\\u65e5\u672c.jar\" \u00e9", folder);
	FixLink(U(path));
	ExpectRewritten(path, before, launcherHere, L"\"C:\\\u00c4pfel\\\u65e5\u672c.jar\" \u00e9");
}

} // namespace
