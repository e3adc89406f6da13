// The elevated restart's start-and-wait, run in this process on a stand-in that records how it
// was started and ends with the exit code that the test chose.
#include "Elevate.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace ts;

namespace {

struct Outcome {
	int result = -1;
	std::vector<std::wstring> dialogs;  // titles of the windows shown while it ran
};

std::wstring WindowTitle(HWND window)
{
	wchar_t text[512];
	int n = GetWindowTextW(window, text, 512);
	return std::wstring(text, n > 0 ? n : 0);
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM param)
{
	DWORD owner = 0;
	GetWindowThreadProcessId(window, &owner);
	wchar_t cls[64];
	if(owner == GetCurrentProcessId() && IsWindowVisible(window) && GetClassNameW(window, cls, 64) &&
	   std::wstring(cls) == L"#32770")
		reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
	return TRUE;
}

// Runs the start-and-wait on a thread of its own and, like a user, closes every dialog that
// appears meanwhile: the shell reports a failed start in one.
Outcome RunWatched(const std::wstring& exe)
{
	Outcome outcome;
	HANDLE done = CreateEventW(NULL, TRUE, FALSE, NULL);
	std::thread worker([&] {
		outcome.result = RunElevatedAndWait(U(exe));
		SetEvent(done);
	});
	std::vector<HWND> seen;
	DWORD start = GetTickCount();
	while(WaitForSingleObject(done, 50) == WAIT_TIMEOUT && GetTickCount() - start < 120000) {
		std::vector<HWND> dialogs;
		EnumWindows(CollectDialog, (LPARAM)&dialogs);
		for(HWND dialog : dialogs) {
			if(std::find(seen.begin(), seen.end(), dialog) != seen.end())
				continue;
			seen.push_back(dialog);
			outcome.dialogs.push_back(WindowTitle(dialog));
			PostMessageW(dialog, WM_COMMAND, IDOK, 0);
		}
	}
	worker.join();
	CloseHandle(done);
	return outcome;
}

TEST(RestartTest, ChildExitCodeIsPassedOnWhole)
{
	struct Case {
		const char* name;
		const char* folder;
		const char* code;  // what the stand-in ends with
		DWORD expected;
	};
	const Case cases[] = {
		{"normal end", "app", "0", 0},
		{"a code of its own", "app", "7", 7},
		{"all 32 bits", "app", "0xC0000005", 0xC0000005},
		{"folder outside ASCII", u8"Prüfung – 日本", "7", 7},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(c.name);
		ScratchDir dir(L"restart");
		std::wstring folder = dir / W(c.folder);
		std::wstring child = Join(folder, L"child.exe");
		ASSERT_TRUE(CopyInto(BinFile(L"javaw.exe"), child));
		ASSERT_TRUE(WriteBytes(Join(folder, L"child.code"), c.code));

		Outcome run = RunWatched(child);
		EXPECT_EQ((DWORD)run.result, c.expected);
		EXPECT_TRUE(run.dialogs.empty());
		// The record is written just before the child ends: present at once, so it was awaited.
		StartRecord record = ReadStartRecord(Join(folder, L"child.record"));
		ASSERT_TRUE(record.present);
		EXPECT_EQ(record.exe, child);
		EXPECT_TRUE(record.args.empty());
	}
}

TEST(RestartTest, FailedStartGivesOne)
{
	ScratchDir dir(L"restart");
	Outcome run = RunWatched(dir / L"missing\\updater.exe");
	EXPECT_EQ(run.result, 1);
	// The shell's own report of the failure is left on: the user learns why nothing started.
	EXPECT_EQ(run.dialogs.size(), 1u);
}

} // namespace
