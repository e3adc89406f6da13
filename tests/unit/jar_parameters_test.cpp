/*
 * Checks how the Java arguments are built. JarParameters puts "-jar" before the archive path in
 * quotes, and QuoteArgument escapes quotes and the backslashes in front of them, so that any path
 * comes back as one item. On Windows, CommandLineToArgvW parses every built line to prove that
 * round trip.
 */
#include "JarParameters.h"

#include <gtest/gtest.h>

namespace {

TEST(JarParameters, OrdinaryPathsAreOnlyQuoted)
{
	EXPECT_EQ(JarParameters("C:\\Program Files\\App\\app.jar"), "-jar \"C:\\Program Files\\App\\app.jar\"");
	EXPECT_EQ(JarParameters("app.jar"), "-jar \"app.jar\"");
	EXPECT_EQ(JarParameters(""), "-jar \"\"");
	EXPECT_EQ(JarParameters("\\\\server\\share\\a b\\app.jar"), "-jar \"\\\\server\\share\\a b\\app.jar\"");
	EXPECT_EQ(JarParameters(u8"C:\\Äpfel\\日本\\app.jar"), u8"-jar \"C:\\Äpfel\\日本\\app.jar\"");
}

// Each quote gets a backslash, and backslashes directly before a quote or before the closing quote
// are doubled, so "C:\dir\" becomes "C:\dir\\" in quotes. Backslashes elsewhere, as in a\b, stay
// single.
TEST(QuoteArgument, QuotesAndClosingBackslashesCantBreakOut)
{
	struct Case {
		const char* arg;
		const char* quoted;
	};
	const Case cases[] = {
		{"a\"b", "\"a\\\"b\""},
		{"C:\\dir\\", "\"C:\\dir\\\\\""},
		{"C:\\dir\\\\", "\"C:\\dir\\\\\\\\\""},
		{"a\\\"b", "\"a\\\\\\\"b\""},
		{"\" -Devil=1 \"", "\"\\\" -Devil=1 \\\"\""},
		{"a\\b", "\"a\\b\""},
	};
	for(const Case& c : cases)
		EXPECT_EQ(QuoteArgument(c.arg), c.quoted) << c.arg;
}

} // namespace

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

namespace {

// Two calls: the first gets the UTF-16 length, the second fills a string of exactly that size.
// Empty input gives length 0 and an empty result.
std::wstring Wide(const String& s)
{
	int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), (int)s.size(), NULL, 0);
	std::wstring w(n, L'\0');
	MultiByteToWideChar(CP_UTF8, 0, s.data(), (int)s.size(), &w[0], n);
	return w;
}

// The system's own parser, which follows the rules that javaw's follows, gets the argument back.
TEST(QuoteArgument, SystemParserGetsTheArgumentBack)
{
	const char* const args[] = {
		"", "plain", "with blank", "a\"b", "\"", "\"\"", "\\", "\\\\", "C:\\dir\\", "a\\\"b", "\\\"\\\"",
		"tab\there", "end\\\\\"", "\" -Devil=1 \"", u8"C:\\Äpfel \"日本\"\\",
	};
	for(const char* arg : args) {
		// The "javaw.exe " prefix fills argv[0], so argc 3 proves that "-jar" and the path came
		// back as exactly two items.
		std::wstring line = L"javaw.exe " + Wide(JarParameters(arg));
		int argc = 0;
		wchar_t** argv = CommandLineToArgvW(line.c_str(), &argc);
		ASSERT_NE(argv, nullptr);
		ASSERT_EQ(argc, 3) << arg;
		EXPECT_EQ(std::wstring(argv[1]), L"-jar");
		EXPECT_EQ(std::wstring(argv[2]), Wide(arg)) << arg;
		LocalFree(argv);
	}
}

} // namespace
#endif
