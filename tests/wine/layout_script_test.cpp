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

// Which of the application's classes are registered, and with which server.
enum Registration { Cs4Only, Cs5Only, Cs4MissingServer, Both };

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

	void Arrange(Registration registration)
	{
		Unregister();
		if(registration == Cs4Only || registration == Both)
			Register(kCs4, kCs4Class, server_);
		if(registration == Cs5Only || registration == Both)
			Register(kCs5, kCs5Class, server_);
		if(registration == Cs4MissingServer)
			Register(kCs4, kCs4Class, dir_ / L"nowhere\\layout_server.exe");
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
		{"server can't start", L"cs4", Cs4MissingServer, "", 11, ""},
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
		Arrange(c.registration);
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
	Arrange(Both);
	for(int version : {1, 2, -1}) {
		SCOPED_TRACE(version);
		Configure("");
		EXPECT_EQ(RunLayoutScript(version), 0);
		EXPECT_EQ(Record(60000), FullRecord(kCs5Class, BinFile(L"cs5_idml.jsx")));
	}
}

// Every result leaves the calling thread's COM as the run found it: ended again when the thread
// had none, and still open once when the caller had its own apartment. That apartment outlives
// the run, so an interface that the run kept would keep the server's object referenced.
TEST_F(LayoutScriptTest, LeavesTheCallersComAsItFoundIt)
{
	struct Case {
		const char* name;
		Registration registration;
		const char* config;
		int result;
		bool serverRuns;
	};
	const Case cases[] = {
		{"not registered", Cs5Only, "", 10, false},
		{"server can't start", Cs4MissingServer, "", 11, false},
		{"server gives no IDispatch", Both, "dispatch=none\n", 11, true},
		{"no doScript", Both, "names=none\n", 12, true},
		{"doScript fails", Both, "invoke=0x80020003\n", 13, true},
		{"doScript succeeds", Both, "invoke=0\n", 0, true},
	};
	for(const Case& c : cases) {
		for(bool callersApartment : {false, true}) {
			std::string what = std::string(c.name) + (callersApartment ? ", in the caller's apartment" : ", without COM");
			SCOPED_TRACE(what);
			Arrange(c.registration);
			Configure(c.config);
			// A thread of its own, so that nothing that an earlier case left can hide this one.
			std::thread caller([&] {
				SCOPED_TRACE(what);
				if(callersApartment) {
					ASSERT_EQ(CoInitialize(NULL), S_OK);
				}
				EXPECT_EQ(RunLayoutScript(0), c.result);
				if(c.serverRuns) {
					// The server ends and writes its record once the last reference is gone.
					std::string record = Record(30000);
					EXPECT_NE(record.find("released: yes\n"), std::string::npos) << record;
				}
				if(callersApartment) {
					EXPECT_EQ(CoInitialize(NULL), S_FALSE) << "the run ended the caller's apartment";
					CoUninitialize();
					CoUninitialize();
				}
				EXPECT_EQ(CoInitialize(NULL), S_OK) << "the run left COM initialised";
				CoUninitialize();
			});
			caller.join();
		}
	}
}

// In a thread that is a multithreaded apartment CoInitialize fails; the run still works there
// and must not end the caller's apartment.
TEST_F(LayoutScriptTest, KeepsTheCallersMultithreadedApartment)
{
	Arrange(Both);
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
