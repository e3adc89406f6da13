// The layer's pure text rules: path join and split, the GUI command-line split.
#include "CmdLine.h"
#include "Path.h"

#include <gtest/gtest.h>

namespace {

// The cases expect one backslash at the joint only when neither side has one there; two that meet
// both stay ("C:\jre\" + "\bin" keeps both), an empty folder adds none, and an empty name still
// gets one after a folder.
TEST(AppendFileName, OneBackslashBetweenFolderAndName)
{
	struct Case {
		const char* folder;
		const char* name;
		const char* joined;
	};
	const Case cases[] = {
		{"C:\\jre", "bin", "C:\\jre\\bin"},
		{"C:\\jre\\", "bin", "C:\\jre\\bin"},
		{"C:\\", "jobs.dat", "C:\\jobs.dat"},
		{"C:\\jre", "\\bin", "C:\\jre\\bin"},
		{"C:\\jre\\", "\\bin", "C:\\jre\\\\bin"},
		{"", "javaw.exe", "javaw.exe"},
		{"C:/jre/", "bin", "C:/jre/\\bin"},   // only the backslash counts
		{"C:\\jre", "", "C:\\jre\\"},
		{"", "", ""},
	};
	for(const Case& c : cases)
		EXPECT_EQ(AppendFileName(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

// The split falls at the last backslash, slash or colon. The folder keeps that separator only for
// a drive root ("C:\" or "C:"), and a dot in a folder name ("Upd.tools") plays no part.
TEST(GetFileNameAndFolder, SplitAtLastBackslashSlashOrColon)
{
	struct Case {
		const char* path;
		const char* folder;
		const char* name;
	};
	const Case cases[] = {
		{"C:\\Apps\\FooUpd.exe", "C:\\Apps", "FooUpd.exe"},
		{"C:\\FooUpd.exe", "C:\\", "FooUpd.exe"},
		{"C:FooUpd.exe", "C:", "FooUpd.exe"},
		{"D:\\Upd.tools\\Foo.exe", "D:\\Upd.tools", "Foo.exe"},
		{"C:/a/b.exe", "C:/a", "b.exe"},
		{"plain.exe", "", "plain.exe"},
		{"C:\\dir\\", "C:\\dir", ""},
	};
	for(const Case& c : cases) {
		EXPECT_EQ(GetFileFolder(c.path), c.folder) << c.path;
		EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
	}
}

// Only the last dot of the file name itself counts. A dot in a folder name is passed over, and a
// name without one simply gets the extension appended.
TEST(ForceExt, ReplacesOnlyTheFileNamesExtension)
{
	EXPECT_EQ(ForceExt("C:\\a\\Lumbrix.exe", ".log"), "C:\\a\\Lumbrix.log");
	EXPECT_EQ(ForceExt("C:\\a.b\\updater", ".log"), "C:\\a.b\\updater.log");
	EXPECT_EQ(ForceExt("C:\\a\\x.tar.gz", ".log"), "C:\\a\\x.tar.log");
}

// The cases expect blanks and every byte below 0x20 to separate items, while 0x7F stays. A quote
// opens only at an item's start and the closing quote ends the item, so "a"b gives two items.
// Inside quotes a doubled quote is one literal quote and a tab is kept; a missing closing quote
// runs to the end.
TEST(SplitCmdLine, FollowsTheEntrysRule)
{
	using Args = std::vector<String>;
	struct Case {
		String line;
		Args args;
	};
	const Case cases[] = {
		{"", {}},
		{"   \t ", {}},
		{"app.jar", {"app.jar"}},
		{"  a.jar   b  c ", {"a.jar", "b", "c"}},
		{"\"C:\\My Apps\\app.jar\" x", {"C:\\My Apps\\app.jar", "x"}},
		{"\"\"", {""}},
		{"\"\" x", {"", "x"}},
		{"\"a\"b", {"a", "b"}},
		{"\"a\"\"b\"", {"a\"b"}},
		{"\"a\"\"\"", {"a\""}},
		{"\"unterminated arg", {"unterminated arg"}},
		{"a\"b c", {"a\"b", "c"}},              // a quote inside an argument is ordinary
		{"\"C:\\dir\\\" x", {"C:\\dir\\", "x"}},   // a backslash has no special meaning
		{"a\x01" "b\x1f" "c\x7f", {"a", "b", "c\x7f"}},
		{"a\rb\nc", {"a", "b", "c"}},
		{"\"x\ty\"", {"x\ty"}},
		{u8"\"C:\\Prüfung\\日本\\app.jar\"", {u8"C:\\Prüfung\\日本\\app.jar"}},
	};
	for(const Case& c : cases)
		EXPECT_EQ(SplitCmdLine(c.line), c.args) << "[" << c.line << "]";
}

} // namespace
