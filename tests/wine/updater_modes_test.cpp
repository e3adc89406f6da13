// The real updater.exe run with each kind of first argument: which mode runs, the exit code,
// whether it restarted itself, how often the jobs ran, and that it writes nothing on standard
// output or standard error.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>

using namespace ts;

namespace {

// The program file of every process that joins a job. Counting the processes of the job alone
// would not do: Wine starts its desktop process (explorer.exe) inside the job of the first
// program that needs it.
class JobWatch {
public:
	explicit JobWatch(HANDLE job) : port_(CreateIoCompletionPort(INVALID_HANDLE_VALUE, NULL, 0, 1))
	{
		JOBOBJECT_ASSOCIATE_COMPLETION_PORT association = {NULL, port_};
		SetInformationJobObject(job, JobObjectAssociateCompletionPortInformation, &association, sizeof association);
		listener_ = std::thread([this] { Listen(); });
	}
	~JobWatch()
	{
		PostQueuedCompletionStatus(port_, 0, kStop, NULL);
		listener_.join();
		CloseHandle(port_);
		CloseHandle(flushed_);
	}
	// Process id -> program file. Call once the job is empty, when every process has been announced.
	std::map<DWORD, std::wstring> Images()
	{
		PostQueuedCompletionStatus(port_, 0, kFlush, NULL);
		WaitForSingleObject(flushed_, 60000);
		std::lock_guard<std::mutex> lock(mutex_);
		return images_;
	}

private:
	static const ULONG_PTR kStop = 1, kFlush = 2;

	void Listen()
	{
		for(;;) {
			DWORD message = 0;
			ULONG_PTR key = 0;
			OVERLAPPED* data = NULL;
			if(!GetQueuedCompletionStatus(port_, &message, &key, &data, INFINITE) || key == kStop)
				return;
			if(key == kFlush)
				SetEvent(flushed_);
			else if(message == JOB_OBJECT_MSG_NEW_PROCESS) {
				DWORD pid = (DWORD)(ULONG_PTR)data;
				std::wstring image = ImageOf(pid);
				std::lock_guard<std::mutex> lock(mutex_);
				images_[pid] = image;
			}
		}
	}

	// Wine knows a new process's program file only once the process has begun to run, so this
	// asks again until it does.
	static std::wstring ImageOf(DWORD pid)
	{
		HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
		if(!process)
			return L"?";
		std::wstring name = L"?";
		for(int attempt = 0; attempt < 1000; attempt++) {
			wchar_t image[MAX_PATH * 4];
			DWORD size = MAX_PATH * 4;
			if(QueryFullProcessImageNameW(process, 0, image, &size)) {
				name.assign(image, size);
				break;
			}
			Sleep(5);
		}
		CloseHandle(process);
		return name;
	}

	HANDLE port_;
	HANDLE flushed_ = CreateEventW(NULL, FALSE, FALSE, NULL);
	std::thread listener_;
	std::mutex mutex_;
	std::map<DWORD, std::wstring> images_;
};

struct Outcome {
	DWORD exitCode = ~0u;
	DWORD updaters = 0;  // processes of updater.exe: the one started and its restarted copies
	std::string out, err;
};

class UpdaterModesTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// The script modes must find no page-layout application.
		for(const wchar_t* progId : {L"InDesign.Application.CS4", L"InDesign.Application.CS5"})
			DeleteRegTree(HKEY_CLASSES_ROOT, progId);
		// A plain name without "Upd.", so that the shortcut repair looks for no shortcut.
		ASSERT_TRUE(CopyInto(BinFile(L"updater.exe"), updater_));
		ASSERT_TRUE(MakeDirs(cwd_));
	}

	Outcome Start(const std::wstring& arguments)
	{
		Outcome run;
		TrackedProcess process;
		std::wstring line = Quote(updater_) + (arguments.empty() ? L"" : L" " + arguments);
		if(!process.Start(updater_, line, cwd_, true)) {
			ADD_FAILURE() << "the updater did not start";
			return run;
		}
		JobWatch watch(process.Job());
		process.ReadOutput(&run.out, &run.err);
		EXPECT_TRUE(process.Wait(120000)) << "the updater did not end";
		EXPECT_TRUE(process.WaitForJob(120000)) << "a process that the updater started did not end";
		run.exitCode = process.ExitCode();
		std::map<DWORD, std::wstring> images = watch.Images();
		images[process.Pid()] = updater_;
		for(const auto& image : images)
			if(image.second == updater_)
				run.updaters++;
		return run;
	}

	ScratchDir dir_{L"modes"};
	std::wstring app_ = dir_ / W(u8"Prüfung 日本");
	std::wstring updater_ = Join(app_, L"updater.exe");
	std::wstring cwd_ = dir_ / L"cwd";
};

TEST_F(UpdaterModesTest, FirstArgumentChoosesTheMode)
{
	// Without a page-layout application a script run ends with 10; the restarted copy runs the
	// jobs mode and ends with 0, so a restart shows as a second updater process.
	const DWORD kNoServer = 10;
	struct Case {
		const char* name;
		std::wstring arguments;  // the command line after the program
		DWORD exitCode;
		DWORD updaters;
		int jobRuns;  // how often the jobs of jobs.dat ran, in all the updater processes together
		bool jobFile;
	};
	const Case cases[] = {
		{"no argument, no job file", L"", 0, 1, 0, false},
		{"no argument", L"", 0, 1, 1, true},
		{"cl with further arguments", L"cl cs4 x", 0, 1, 0, true},
		{"cs4", L"cs4", kNoServer, 1, 0, true},
		{"cs5", L"cs5", kNoServer, 1, 0, true},
		{"only the first argument counts", L"cs4 cl", kNoServer, 1, 0, true},
		{"capitals", L"CS4", 0, 2, 1, true},
		{"mixed case", L"Cl", 0, 2, 1, true},
		{"blank after, inside the argument", L"\"cs4 \"", 0, 2, 1, true},
		{"blank before, inside the argument", L"\" cl\"", 0, 2, 1, true},
		{"behind a dash", L"-cs5", 0, 2, 1, true},
		{"behind a slash", L"/cl", 0, 2, 1, true},
		{"a part of one", L"cs", 0, 2, 1, true},
		{"further letters", L"cs45", 0, 2, 1, true},
		{"empty argument", L"\"\"", 0, 2, 1, true},
		// A file "cs4" lies in the current folder: a wildcard must not be expanded into it.
		{"wildcard", L"cs?", 0, 2, 1, true},
	};
	ASSERT_TRUE(WriteBytes(Join(cwd_, L"cs4"), ""));
	// Two copies whose outcome tells how often they ran: "b" gets a's file on the first run, and
	// on the second the file that the first run brought from "c" into "a".
	const std::wstring a = dir_ / L"a", b = dir_ / L"b", c = dir_ / L"c";
	const std::string jobs = "JOB:COPY\r\nSOURCE:" + U(a) + "\r\nDESTINATION:" + U(b) + "\r\nJOB:END\r\n"
	                         "JOB:COPY\r\nSOURCE:" + U(c) + "\r\nDESTINATION:" + U(a) + "\r\nJOB:END\r\n";
	auto jobRuns = [&] {
		std::string copied;
		if(!ReadBytes(Join(b, L"f.txt"), &copied))
			return 0;
		return copied == "from a" ? 1 : copied == "from c" ? 2 : -1;
	};
	for(const Case& mode : cases) {
		SCOPED_TRACE(mode.name);
		RemoveTree(a);
		RemoveTree(b);
		ASSERT_TRUE(WriteBytes(Join(a, L"f.txt"), "from a"));
		ASSERT_TRUE(WriteBytes(Join(c, L"f.txt"), "from c"));
		DeleteFileW(Join(app_, L"jobs.dat").c_str());
		if(mode.jobFile) {
			ASSERT_TRUE(WriteBytes(Join(app_, L"jobs.dat"), jobs));
		}
		Outcome run = Start(mode.arguments);
		EXPECT_EQ(run.exitCode, mode.exitCode);
		EXPECT_EQ(run.updaters, mode.updaters);
		EXPECT_EQ(run.out, "");
		EXPECT_EQ(run.err, "");
		EXPECT_EQ(jobRuns(), mode.jobRuns);
		if(mode.jobFile) {
			std::string left;
			EXPECT_TRUE(ReadBytes(Join(app_, L"jobs.dat"), &left));
			EXPECT_EQ(left, jobs);
		}
	}
}

TEST_F(UpdaterModesTest, ExportTranslationSwitchAnywhereEndsBeforeAnyMode)
{
	struct Case {
		std::wstring arguments;
		const wchar_t* file;
	};
	// Without the switch these would run a script (10) or restart (a second process).
	const Case cases[] = {
		{L"--export-tr", L"all.tr"},
		{L"cs4 --export-tr", L"all.tr"},
		{L"restart --export-tr de-DE", L"de-DE.tr"},
	};
	for(const Case& c : cases) {
		SCOPED_TRACE(U(c.arguments));
		std::wstring file = Join(app_, c.file);
		DeleteFileW(file.c_str());
		Outcome run = Start(c.arguments);
		EXPECT_EQ(run.exitCode, 0u);
		EXPECT_EQ(run.updaters, 1u);
		EXPECT_EQ(run.out + run.err, "");
		EXPECT_TRUE(IsFile(file));
	}
}

} // namespace
