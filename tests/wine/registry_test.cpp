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

TEST_F(RegistryRead, ValueTypes)
{
	const BYTE binary[] = {'C', ':', '\\', 0, 'j', 0xFF};
	const DWORD number = 0x00636261;  // "abc" and a NUL, little endian
	const char unterminated[] = {'C', ':', '\\', 'j', 'r', 'e'};
	ASSERT_TRUE(SetRegString(HKEY_LOCAL_MACHINE, kKey, L"sz", L"C:\\Java\\jre"));
	ASSERT_TRUE(SetRegString(HKEY_LOCAL_MACHINE, kKey, L"empty", L""));
	ASSERT_TRUE(SetRegString(HKEY_LOCAL_MACHINE, kKey, L"expand", L"%SystemRoot%\\java", 0, REG_EXPAND_SZ));
	ASSERT_TRUE(SetRegString(HKEY_LOCAL_MACHINE, kKey, L"accented", W(u8"C:\\Jävä\\日本")));
	ASSERT_TRUE(SetRegValue(HKEY_LOCAL_MACHINE, kKey, L"binary", REG_BINARY, binary, sizeof binary));
	ASSERT_TRUE(SetRegValue(HKEY_LOCAL_MACHINE, kKey, L"dword", REG_DWORD, &number, sizeof number));
	HKEY key;
	ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\LumbrixTests\\Registry", 0, KEY_WRITE, &key), ERROR_SUCCESS);
	RegSetValueExA(key, "unterminated", 0, REG_SZ, (const BYTE*)unterminated, sizeof unterminated);
	RegCloseKey(key);

	EXPECT_EQ(Read("sz"), "C:\\Java\\jre");
	EXPECT_EQ(Read("empty"), "");
	EXPECT_EQ(Read("expand"), "%SystemRoot%\\java");
	EXPECT_EQ(Read("accented"), u8"C:\\Jävä\\日本");
	EXPECT_EQ(Read("binary"), String((const char*)binary, sizeof binary));
	EXPECT_EQ(Read("dword"), String("abc\0", 4));
	EXPECT_EQ(Read("unterminated"), "C:\\jre");
	EXPECT_EQ(Read("missing"), "");
	EXPECT_EQ(GetWinRegString("sz", "SOFTWARE\\LumbrixTests\\Missing", HKEY_LOCAL_MACHINE), "");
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
