// The layer's registry read against the real registry of the Wine prefix.
#include "Registry.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

const wchar_t kKey[] = L"SOFTWARE\\LumbrixTests\\Registry";

class RegistryRead : public ::testing::Test {
protected:
	void SetUp() override { Clear(); }
	void TearDown() override { Clear(); }
	static void Clear()
	{
		DeleteRegTree(HKEY_LOCAL_MACHINE, L"SOFTWARE\\LumbrixTests", KEY_WOW64_32KEY);
		DeleteRegTree(HKEY_LOCAL_MACHINE, L"SOFTWARE\\LumbrixTests", KEY_WOW64_64KEY);
	}
	static String Read(const char* value) { return GetWinRegString(value, "SOFTWARE\\LumbrixTests\\Registry", HKEY_LOCAL_MACHINE); }
};

// Stores the first size bytes of the buffer through the ANSI call, which adds a NUL of its own
// when the byte after them is 0.
bool SetAnsiValue(const char* name, DWORD type, const std::string& buffer, DWORD size)
{
	HKEY key;
	if(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\LumbrixTests\\Registry", 0, NULL, 0, KEY_WRITE, NULL, &key, NULL) !=
	   ERROR_SUCCESS)
		return false;
	LONG result = RegSetValueExA(key, name, 0, type, (const BYTE*)buffer.data(), size);
	RegCloseKey(key);
	return result == ERROR_SUCCESS;
}

// The value's data as the registry holds it, every NUL included.
std::wstring Stored(const wchar_t* name)
{
	HKEY key;
	if(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
		return L"(no key)";
	std::wstring data(64, L'\0');
	DWORD size = DWORD(data.size() * sizeof(wchar_t));
	LONG result = RegQueryValueExW(key, name, NULL, NULL, (BYTE*)&data[0], &size);
	RegCloseKey(key);
	if(result != ERROR_SUCCESS)
		return L"(no value)";
	data.resize(size / sizeof(wchar_t));
	return data;
}

TEST_F(RegistryRead, ValueTypes)
{
	const BYTE binary[] = {'C', ':', '\\', 0, 'j', 0xFF};
	const DWORD number = 0x00636261;  // "abc" and a NUL, little endian
	ASSERT_TRUE(SetRegString(HKEY_LOCAL_MACHINE, kKey, L"sz", L"C:\\Java\\jre"));
	ASSERT_TRUE(SetRegString(HKEY_LOCAL_MACHINE, kKey, L"empty", L""));
	ASSERT_TRUE(SetRegString(HKEY_LOCAL_MACHINE, kKey, L"expand", L"%SystemRoot%\\java", 0, REG_EXPAND_SZ));
	ASSERT_TRUE(SetRegString(HKEY_LOCAL_MACHINE, kKey, L"accented", W(u8"C:\\Jävä\\日本")));
	ASSERT_TRUE(SetRegValue(HKEY_LOCAL_MACHINE, kKey, L"binary", REG_BINARY, binary, sizeof binary));
	ASSERT_TRUE(SetRegValue(HKEY_LOCAL_MACHINE, kKey, L"dword", REG_DWORD, &number, sizeof number));

	EXPECT_EQ(Read("sz"), "C:\\Java\\jre");
	EXPECT_EQ(Read("empty"), "");
	EXPECT_EQ(Read("expand"), "%SystemRoot%\\java");
	EXPECT_EQ(Read("accented"), u8"C:\\Jävä\\日本");
	EXPECT_EQ(Read("binary"), String((const char*)binary, sizeof binary));
	EXPECT_EQ(Read("dword"), String("abc\0", 4));
	EXPECT_EQ(Read("missing"), "");
	EXPECT_EQ(GetWinRegString("sz", "SOFTWARE\\LumbrixTests\\Missing", HKEY_LOCAL_MACHINE), "");
}

TEST_F(RegistryRead, OnlyATerminatingNulIsDropped)
{
	struct Case {
		const char* name;
		DWORD type;
		std::string buffer;   // what the ANSI call is given...
		DWORD size;           // ...and how much of it it stores
		std::wstring stored;  // what the registry then holds
		String read;
	};
	// Each buffer goes on past the stored bytes with a byte other than 0, so that the ANSI call
	// stores them as they are.
	const Case cases[] = {
		{"terminated", REG_SZ, std::string("C:\\jre\0X", 8), 7, std::wstring(L"C:\\jre\0", 7), "C:\\jre"},
		{"unterminated", REG_SZ, "C:\\jreX", 6, L"C:\\jre", "C:\\jre"},
		{"unterminated, expandable", REG_EXPAND_SZ, "%J%\\jreX", 7, L"%J%\\jre", "%J%\\jre"},
		{"two NULs", REG_SZ, std::string("C:\\jre\0\0X", 9), 8, std::wstring(L"C:\\jre\0\0", 8),
		 String("C:\\jre\0", 7)},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ASSERT_TRUE(SetAnsiValue(c.name, c.type, c.buffer, c.size));
		ASSERT_EQ(U(Stored(W(c.name).c_str())), U(c.stored));
		EXPECT_EQ(Read(c.name), c.read);
	}
}

TEST_F(RegistryRead, ThirtyTwoBitViewOnly)
{
	ASSERT_TRUE(SetRegString(HKEY_LOCAL_MACHINE, kKey, L"wide", L"64", KEY_WOW64_64KEY));
	EXPECT_EQ(Read("wide"), "");
	ASSERT_TRUE(SetRegString(HKEY_LOCAL_MACHINE, kKey, L"wide", L"32", KEY_WOW64_32KEY));
	EXPECT_EQ(Read("wide"), "32");
}

TEST_F(RegistryRead, KeyPathWithTrailingBackslashNamesTheKeyItself)
{
	ASSERT_TRUE(SetRegString(HKEY_LOCAL_MACHINE, kKey, L"JavaHome", L"C:\\jre"));
	EXPECT_EQ(GetWinRegString("JavaHome", "SOFTWARE\\LumbrixTests\\Registry\\", HKEY_LOCAL_MACHINE), "C:\\jre");
}

} // namespace
