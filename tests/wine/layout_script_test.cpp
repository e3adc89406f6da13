// The page-layout script run against a stand-in automation server (tests/standins/layout_server),
// registered under the application's two class names with a local server in the prefix's
// registry: through the real updater.exe for the result codes and the call it makes, and in this
// process for what it leaves behind in the calling thread.
#include "LayoutScript.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <thread>

using namespace ts;

namespace {

const wchar_t kCs4[] = L"InDesign.Application.CS4";
const wchar_t kCs5[] = L"InDesign.Application.CS5";
const wchar_t kCs4Class[] = L"{5C1E7A42-0D3B-4F6A-9E21-7B8C4D2A1F04}";
const wchar_t kCs5Class[] = L"{5C1E7A42-0D3B-4F6A-9E21-7B8C4D2A1F05}";

void Unregister()
{
	for(const wchar_t* key : {kCs4, kCs5})
		DeleteRegTree(HKEY_CLASSES_ROOT, key);
	for(const wchar_t* clsid : {kCs4Class, kCs5Class})
		DeleteRegTree(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + clsid);
}

// The class name points at the class identifier, whose local server is the program with the
// identifier as its argument.
void Register(const wchar_t* progId, const wchar_t* clsid, const std::wstring& server)
{
	ASSERT_TRUE(SetRegString(HKEY_CLASSES_ROOT, std::wstring(progId) + L"\\CLSID", L"", clsid));
	ASSERT_TRUE(SetRegString(HKEY_CLASSES_ROOT, std::wstring(L"CLSID\\") + clsid + L"\\LocalServer32", L"",
	                         Quote(server) + L" " + clsid));
}

// The lines that the stand-in records for a full run of doScript.
std::string FullRecord(const wchar_t* clsid, const std::wstring& script)
{
	return "clsid: " + U(clsid) + "\n"
	       "getids: name=doScript count=1 lcid=0x0400 riid=null\n"
	       "invoke: dispid=4711 riid=null lcid=0x0800 flags=1 args=2 named=0\n"
	       "arg0: VT_I4 1246973031\n"
	       "arg1: VT_BSTR " + U(script) + "\n"
	       "released: yes\n";
}

class LayoutScriptTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		Unregister();
		ASSERT_TRUE(CopyInto(BinFile(L"layout_server.exe"), server_));
		ASSERT_TRUE(CopyInto(BinFile(L"updater.exe"), updater_));
	}
	void TearDown() override { Unregister(); }

	void RegisterBoth()
	{
		Register(kCs4, kCs4Class, server_);
		Register(kCs5, kCs5Class, server_);
	}

	void Configure(const std::string& config)
	{
		DeleteFileW(record_.c_str());
		ASSERT_TRUE(WriteBytes(serverDir_ + L"\\layout_server.cfg", config));
	}

	// The stand-in's record; empty when no server wrote one within the time.
	std::string Record(DWORD timeoutMs)
	{
		std::string record;
		if(WaitForFile(record_, timeoutMs))
			ReadBytes(record_, &record);
		return record;
	}

	ScratchDir dir_{L"layout"};
	std::wstring serverDir_ = dir_ / L"server";
	std::wstring server_ = Join(serverDir_, L"layout_server.exe");
	std::wstring record_ = Join(serverDir_, L"layout_server.record");
	std::wstring app_ = dir_ / W(u8"Prüfung – Äpfel 日本");
	std::wstring updater_ = Join(app_, L"updater.exe");
};

TEST_F(LayoutScriptTest, ResultCodesOfTheUpdater)
{
	enum Registration { Cs4Only, Cs5Only, MissingServer, Both };
	struct Case {
		const char* name;
		const wchar_t* argument;
		Registration registration;
		const char* config;
		DWORD exitCode;
		std::string record;  // empty: no server may run
	};
	// No script lies beside the updater: its path is passed all the same.
	std::wstring cs4Script = Join(app_, L"cs4_idml.jsx");
	std::wstring cs5Script = Join(app_, L"cs5_idml.jsx");
	const Case cases[] = {
		{"cs4 not registered", L"cs4", Cs5Only, "", 10, ""},
		{"cs5 not registered", L"cs5", Cs4Only, "", 10, ""},
		{"server can't start", L"cs4", MissingServer, "", 11, ""},
		{"server gives no IDispatch", L"cs4", Both, "dispatch=none\n", 11,
		 "clsid: " + U(kCs4Class) + "\nreleased: yes\n"},
		{"no doScript", L"cs5", Both, "names=none\n", 12,
		 "clsid: " + U(kCs5Class) + "\ngetids: name=doScript count=1 lcid=0x0400 riid=null\nreleased: yes\n"},
		{"doScript fails", L"cs4", Both, "invoke=0x80004005\n", 13, FullRecord(kCs4Class, cs4Script)},
		{"doScript gives S_FALSE", L"cs5", Both, "invoke=1\n", 0, FullRecord(kCs5Class, cs5Script)},
		{"doScript succeeds", L"cs4", Both, "invoke=0\n", 0, FullRecord(kCs4Class, cs4Script)},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Unregister();
		if(c.registration == Both)
			RegisterBoth();
		if(c.registration == Cs4Only)
			Register(kCs4, kCs4Class, server_);
		if(c.registration == Cs5Only)
			Register(kCs5, kCs5Class, server_);
		if(c.registration == MissingServer)
			Register(kCs4, kCs4Class, dir_ / L"nowhere\\layout_server.exe");
		Configure(c.config);

		TrackedProcess process;
		ASSERT_TRUE(process.Start(updater_, Quote(updater_) + L" " + c.argument, dir_.Path()));
		ASSERT_TRUE(process.Wait(120000));
		EXPECT_EQ(process.ExitCode(), c.exitCode);
		EXPECT_EQ(Record(c.record.empty() ? 0 : 60000), c.record);
	}
}

// In this process the script lies beside the test program.
TEST_F(LayoutScriptTest, AnyVersionButZeroIsCs5)
{
	RegisterBoth();
	for(int version : {1, 2, -1}) {
		SCOPED_TRACE(version);
		Configure("");
		EXPECT_EQ(RunLayoutScript(version), 0);
		EXPECT_EQ(Record(60000), FullRecord(kCs5Class, BinFile(L"cs5_idml.jsx")));
	}
}

// The caller's apartment outlives the run, so an interface that the run kept would keep the
// server's object referenced; and the caller's COM is left as it was found.
TEST_F(LayoutScriptTest, ReleasesEverythingInsideTheCallersApartment)
{
	struct Case {
		const char* config;
		int result;
	};
	const Case cases[] = {
		{"names=none\n", 12},
		{"invoke=0x80020003\n", 13},
		{"invoke=0\n", 0},
	};
	RegisterBoth();
	for(const Case& c : cases) {
		SCOPED_TRACE(c.config);
		Configure(c.config);
		ASSERT_EQ(CoInitialize(NULL), S_OK);
		EXPECT_EQ(RunLayoutScript(0), c.result);
		// The server ends and writes its record once the last reference is gone.
		std::string record = Record(30000);
		EXPECT_NE(record.find("released: yes\n"), std::string::npos) << record;
		EXPECT_EQ(CoInitialize(NULL), S_FALSE) << "the run ended the caller's apartment";
		CoUninitialize();
		CoUninitialize();
		EXPECT_EQ(CoInitialize(NULL), S_OK) << "the run left COM initialised once more";
		CoUninitialize();
	}
}

// In a thread that is a multithreaded apartment CoInitialize fails; the run still works there
// and must not end the caller's apartment.
TEST_F(LayoutScriptTest, KeepsTheCallersMultithreadedApartment)
{
	RegisterBoth();
	Configure("");
	std::thread caller([&] {
		ASSERT_EQ(CoInitializeEx(NULL, COINIT_MULTITHREADED), S_OK);
		EXPECT_EQ(RunLayoutScript(0), 0);
		EXPECT_EQ(CoInitializeEx(NULL, COINIT_MULTITHREADED), S_FALSE) << "the run ended the caller's apartment";
		CoUninitialize();
		CoUninitialize();
	});
	caller.join();
	EXPECT_EQ(Record(60000), FullRecord(kCs4Class, BinFile(L"cs4_idml.jsx")));
}

} // namespace
