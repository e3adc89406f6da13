// The layer's console entry and its guard, watched from outside through a probe program.
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

struct Output {
	// Stays ~0u when the process can't be started, a value that no case expects.
	DWORD exitCode = ~0u;
	std::string out, err;
};

// Runs the program with standard output and standard error on pipes of their own.
Output RunCaptured(const std::wstring& exe, const std::wstring& arguments)
{
	Output result;
	SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
	HANDLE outRead, outWrite, errRead, errWrite;
	CreatePipe(&outRead, &outWrite, &inherit, 0);
	CreatePipe(&errRead, &errWrite, &inherit, 0);
	// Only the write ends go to the child; the read ends stay with the test.
	SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
	SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
	STARTUPINFOW si = {};
	si.cb = sizeof si;
	si.dwFlags = STARTF_USESTDHANDLES;
	// STARTF_USESTDHANDLES takes all three handles, so standard input is passed through from the
	// test process.
	si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
	si.hStdOutput = outWrite;
	si.hStdError = errWrite;
	PROCESS_INFORMATION pi = {};
	std::wstring line = Quote(exe) + L" " + arguments;
	BOOL started = CreateProcessW(exe.c_str(), &line[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
	// The parent's copies of the write ends must be closed before reading, or ReadFile would never
	// see the end of the pipe after the child exits.
	CloseHandle(outWrite);
	CloseHandle(errWrite);
	if(started) {
		// Standard output is read to its end first, then standard error.
		for(HANDLE pipe : {outRead, errRead}) {
			std::string& text = pipe == outRead ? result.out : result.err;
			char buffer[4096];
			DWORD got;
			while(ReadFile(pipe, buffer, sizeof buffer, &got, NULL) && got > 0)
				text.append(buffer, got);
		}
		// Waits at most 60 seconds, and the exit code is read after that either way.
		WaitForSingleObject(pi.hProcess, 60000);
		GetExitCodeProcess(pi.hProcess, &result.exitCode);
		CloseHandle(pi.hProcess);
		CloseHandle(pi.hThread);
	}
	CloseHandle(outRead);
	CloseHandle(errRead);
	return result;
}

class GuardTest : public ::testing::Test {
protected:
	// Copies guard_probe.exe from BinFile into the scratch folder, where the tests look for its
	// log under the name in log_.
	void SetUp() override { ASSERT_TRUE(CopyInto(BinFile(L"guard_probe.exe"), probe_)); }
	// It is declared before probe_ and log_, so it is built first and both paths can be formed
	// from it.
	ScratchDir dir_{L"guard"};
	std::wstring probe_ = dir_ / L"guard_probe.exe";
	std::wstring log_ = dir_ / L"guard_probe.log";
};

TEST_F(GuardTest, FatalErrorIsLoggedReportedAndAborts)
{
	struct Case {
		const wchar_t* argument;
		const char* message;
	};
	const Case cases[] = {
		{L"exc", "probe failure"},
		{L"alloc", "std::bad_alloc"},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(U(c.argument));
		// Each case starts with no log, so the log read below belongs to this run.
		DeleteFileW(log_.c_str());
		Output run = RunCaptured(probe_, c.argument);
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(run.err, std::string(c.message) + "\r\n");  // text mode: a Windows line end
		EXPECT_EQ(run.exitCode, 3u);  // abort()
		std::string log;
		ASSERT_TRUE(ReadBytes(log_, &log));
		// rfind from position 0 finds the text only at the start, so the log must begin with "* ",
		// the probe's path and a space.
		EXPECT_EQ(log.rfind("* " + U(probe_) + " ", 0), 0u) << log;
		EXPECT_NE(log.find("****************** PANIC: " + std::string(c.message) + "\r\n"), std::string::npos) << log;
	}
}

TEST_F(GuardTest, QuietEndsKeepTheExitCode)
{
	struct Case {
		const wchar_t* argument;
		DWORD exitCode;
	};
	const Case cases[] = {
		{L"exit", 5},
		{L"normal", 4},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(U(c.argument));
		Output run = RunCaptured(probe_, c.argument);
		EXPECT_EQ(run.exitCode, c.exitCode);
		EXPECT_EQ(run.out + run.err, "");
		// A quiet end writes no log file at all.
		EXPECT_FALSE(IsFile(log_));
	}
}

} // namespace
