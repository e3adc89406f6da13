// The text rules of shortcut repair.
#include "LinkRules.h"

#include <gtest/gtest.h>

namespace {

// The base name is the file-name part (after the last backslash, slash or colon) up to its first
// "Upd.", matched case-sensitively. Without such text, or with nothing before it ("Upd.exe"), the
// result is empty. An "Upd." in a folder name is never seen, even behind a forward slash.
TEST(LinkBaseName, TextBeforeTheFirstUpdDotOfTheFileName)
{
	struct Case {
		const char* exePath;
		const char* baseName;
	};
	const Case cases[] = {
		{"C:\\Apps\\FooUpd.exe", "Foo"},
		{"FooUpd.exe", "Foo"},
		{"C:\\Apps\\AUpd.Upd.exe", "A"},
		{"C:\\Apps\\Foo Upd.exe", "Foo "},
		{"C:\\Apps\\ FooUpd.exe", " Foo"},
		{"C:\\Apps\\FooUpdate.exe", ""},
		{"C:\\Apps\\Fooupd.exe", ""},
		{"C:\\Apps\\FOOUPD.EXE", ""},
		{"C:\\Apps\\Upd.exe", ""},
		{"D:\\Upd.tools\\Foo.exe", ""},
		{"D:\\BarUpd.tools/Foo.exe", ""},
		{"C:FooUpd.exe", "Foo"},
		{u8"C:\\Äpfel\\ÄpfelUpd.exe", u8"Äpfel"},
		{"", ""},
	};
	for(const Case& c : cases)
		EXPECT_EQ(LinkBaseName(c.exePath), c.baseName) << c.exePath;
}

// Items are split at ';', and a final ';' only ends the last item. Empty pieces at the front or
// between stay, and repeats are not merged.
TEST(PathListEntries, FrontToBackWithEmptyPiecesAndRepeats)
{
	using List = std::vector<String>;
	EXPECT_EQ(PathListEntries(""), List());
	EXPECT_EQ(PathListEntries("C:\\a.lnk;"), List({"C:\\a.lnk"}));
	EXPECT_EQ(PathListEntries("C:\\a.lnk;D:\\b c\\a.lnk;"), List({"C:\\a.lnk", "D:\\b c\\a.lnk"}));
	EXPECT_EQ(PathListEntries("x;x;"), List({"x", "x"}));
	EXPECT_EQ(PathListEntries(";x;"), List({"", "x"}));
	EXPECT_EQ(PathListEntries(";"), List({""}));
	EXPECT_EQ(PathListEntries("x;;y;"), List({"x", "", "y"}));
	EXPECT_EQ(PathListEntries("x;y"), List({"x", "y"}));
}

// HoldsJar is true wherever "-jar" occurs, case-sensitively, even inside a path such as "my-jars".
// ArgumentsAfterJar drops everything up to the first occurrence plus exactly one more character,
// whatever it is. So "-jar\"…" loses its opening quote, "-jarfile=x.jar" keeps "ile=x.jar", and
// "-jar  a" keeps one blank.
TEST(ArgumentsAfterJar, CutAfterTheFirstJarAndOneMoreCharacter)
{
	struct Case {
		const char* arguments;
		bool holdsJar;
		const char* after;
	};
	const Case cases[] = {
		{"-jar \"C:\\App\\app.jar\"", true, "\"C:\\App\\app.jar\""},
		{"-jar \"C:\\App\\app.jar\" -big 1", true, "\"C:\\App\\app.jar\" -big 1"},
		{"-Xmx512m -Dx=1 -jar app.jar", true, "app.jar"},
		{"-jar\"C:\\App\\app.jar\"", true, "C:\\App\\app.jar\""},
		{"-jar", true, ""},
		{"-jar ", true, ""},
		{"-jarx", true, ""},
		{"-jar  a", true, " a"},
		{"-JAR app.jar", false, ""},
		{"-Jar app.jar", false, ""},
		{"-jarfile=x.jar run", true, "ile=x.jar run"},
		{"C:\\my-jars\\run -jar a.jar", true, "\\run -jar a.jar"},
		{"-jar \"C:\\x-jar\\a.jar\"", true, "\"C:\\x-jar\\a.jar\""},
		{"app.jar", false, ""},
		{"", false, ""},
		{u8"-jar \"C:\\Äpfel\\日本.jar\"", true, u8"\"C:\\Äpfel\\日本.jar\""},
	};
	for(const Case& c : cases) {
		EXPECT_EQ(HoldsJar(c.arguments), c.holdsJar) << c.arguments;
		EXPECT_EQ(ArgumentsAfterJar(c.arguments), c.after) << c.arguments;
	}
}

// The cases expect "\Lumbrix.exe" (12 bytes) to be added, or "Lumbrix.exe" after a trailing
// backslash; a slash gets no such treatment. When the result would exceed 259 bytes, it is empty.
TEST(LauncherPath, AppendedAsItIsWithinTheTargetsRoom)
{
	EXPECT_EQ(LauncherPath("C:\\App"), "C:\\App\\Lumbrix.exe");
	EXPECT_EQ(LauncherPath("C:\\App\\"), "C:\\App\\Lumbrix.exe");
	EXPECT_EQ(LauncherPath("C:\\"), "C:\\Lumbrix.exe");
	EXPECT_EQ(LauncherPath(""), "\\Lumbrix.exe");
	EXPECT_EQ(LauncherPath("C:/App/"), "C:/App/\\Lumbrix.exe");

	// 259 bytes in all is the most that fits beside the terminating zero.
	String longest = "C:\\" + String(259 - 3 - 12, 'd');
	// longest is 3 + 244 = 247 bytes, so with 12 added it is exactly 259; one more 'd' makes 260,
	// which gives empty.
	EXPECT_EQ(LauncherPath(longest), longest + "\\Lumbrix.exe");
	EXPECT_EQ(LauncherPath(longest + "d"), "");
	// With its own trailing backslash the folder is 248 bytes and only "Lumbrix.exe" (11) follows,
	// giving 259 again.
	EXPECT_EQ(LauncherPath(longest + "\\"), longest + "\\Lumbrix.exe");
	EXPECT_EQ(LauncherPath(longest + "d\\"), "");
	EXPECT_EQ(LauncherPath(String(1000, 'd')), "");
	// The room counts bytes: three-byte letters fill it three times as fast.
	String wide;
	for(int i = 0; i < 82; i++)
		wide += u8"日";
	EXPECT_EQ(LauncherPath(wide), wide + "\\Lumbrix.exe");  // 246 + 12 bytes
	// 83 letters of three bytes make 249 bytes, and with 12 added that is 261, past the room.
	EXPECT_EQ(LauncherPath(wide + u8"日"), "");
}

TEST(IsWholeText, ACutTextIsNeverTakenForWhole)
{
	// A text that reached within a character of the room may have been cut in front of one.
	EXPECT_TRUE(IsWholeText(0, 260));
	// A length counts as whole only with at least five bytes to spare: 255 of 260 passes, 256
	// fails.
	EXPECT_TRUE(IsWholeText(255, 260));
	EXPECT_FALSE(IsWholeText(256, 260));
	EXPECT_FALSE(IsWholeText(259, 260));
	EXPECT_FALSE(IsWholeText(260, 260));
}

// A backslash is added only when the text does not already end in one; a trailing slash doesn't
// count, and empty stays empty.
TEST(SearchPrefix, OneBackslashUnlessThereIsOne)
{
	EXPECT_EQ(SearchPrefix("C:\\Menu"), "C:\\Menu\\");
	EXPECT_EQ(SearchPrefix("C:\\"), "C:\\");
	EXPECT_EQ(SearchPrefix("C:/Menu/"), "C:/Menu/\\");
	EXPECT_EQ(SearchPrefix(""), "");
}

// Any name starting with a dot, "." and ".." included, and the empty name are never descended
// into; dots elsewhere are fine.
TEST(SearchEnters, NoFolderWhoseNameBeginsWithADot)
{
	EXPECT_TRUE(SearchEnters("Programs"));
	EXPECT_TRUE(SearchEnters("a.b"));
	EXPECT_TRUE(SearchEnters("Foo.lnk"));
	EXPECT_FALSE(SearchEnters("."));
	EXPECT_FALSE(SearchEnters(".."));
	EXPECT_FALSE(SearchEnters(".git"));
	EXPECT_FALSE(SearchEnters("...x"));
	EXPECT_FALSE(SearchEnters(""));
}

} // namespace
