#pragma once
// Helpers of the tests that run inside Wine: files and folders on the prefix's drive C:,
// processes, the registry. Tests work with wide paths; texts in files are UTF-8.
#include <windows.h>

#include <string>
#include <vector>

namespace ts {

std::wstring W(const std::string& utf8);
std::string U(const std::wstring& wide);

// The folder of the running test program; the programs under test and the stand-ins lie there.
std::wstring BinDir();
std::wstring BinFile(const std::wstring& name);

std::wstring Join(const std::wstring& folder, const std::wstring& name);

// A fresh folder under C:\lumbrix-tests, removed again (read-only files included) at the end.
class ScratchDir {
public:
	explicit ScratchDir(const std::wstring& tag);
	~ScratchDir();
	ScratchDir(const ScratchDir&) = delete;
	ScratchDir& operator=(const ScratchDir&) = delete;
	const std::wstring& Path() const { return path_; }
	std::wstring operator/(const std::wstring& name) const { return Join(path_, name); }

private:
	std::wstring path_;
};

bool MakeDirs(const std::wstring& path);
void RemoveTree(const std::wstring& path);
bool WriteBytes(const std::wstring& path, const std::string& data);  // makes the folders above
bool ReadBytes(const std::wstring& path, std::string* data);
bool IsFile(const std::wstring& path);
bool IsFolder(const std::wstring& path);
bool CopyInto(const std::wstring& from, const std::wstring& to);     // makes the folders above

// Polls until the file exists or the time is up.
bool WaitForFile(const std::wstring& path, DWORD timeoutMs);

// A process started suspended inside a job object, so that every process that it starts in turn
// is counted too.
class TrackedProcess {
public:
	TrackedProcess() = default;
	~TrackedProcess();
	TrackedProcess(const TrackedProcess&) = delete;
	TrackedProcess& operator=(const TrackedProcess&) = delete;

	// commandLine holds the program as its first item. With captureOutput, standard output and
	// standard error go to pipes of their own (standard input stays the test's).
	bool Start(const std::wstring& exe, const std::wstring& commandLine, const std::wstring& cwd,
	           bool captureOutput = false);
	// Waits for the process itself; false on timeout.
	bool Wait(DWORD timeoutMs);
	DWORD ExitCode() const;
	DWORD Pid() const { return pid_; }
	HANDLE Handle() const { return process_; }
	HANDLE Job() const { return job_; }
	// How many processes have ever belonged to the job, and how many are alive.
	DWORD TotalProcesses() const;
	DWORD ActiveProcesses() const;
	// Waits until no process of the job is left; false on timeout.
	bool WaitForJob(DWORD timeoutMs);
	// What a captured process wrote. Reads each pipe to its end, so it returns once the process
	// and everything that inherited the pipes has ended.
	void ReadOutput(std::string* out, std::string* err);

private:
	HANDLE job_ = NULL;
	HANDLE process_ = NULL;
	DWORD pid_ = 0;
	HANDLE outRead_ = NULL;
	HANDLE errRead_ = NULL;
};

// Runs a program to its end; gives its exit code, or ~0u when it can't start or times out.
DWORD RunProgram(const std::wstring& exe, const std::wstring& arguments, const std::wstring& cwd,
                 DWORD timeoutMs = 120000);

// What the recording stand-in (tests/standins/recorder.cpp) wrote into "<name>.record".
struct StartRecord {
	bool present = false;
	std::wstring exe, cwd, cmdline;
	std::vector<std::wstring> args;
};
StartRecord ReadStartRecord(const std::wstring& path);

// A command-line item quoted by the Windows rules.
std::wstring Quote(const std::wstring& arg);

// Registry of HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER. view is 0 (the program's own, here the
// 32-bit one), KEY_WOW64_32KEY or KEY_WOW64_64KEY.
bool SetRegValue(HKEY root, const std::wstring& key, const std::wstring& name, DWORD type,
                 const void* data, DWORD size, REGSAM view = 0);
bool SetRegString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& value,
                  REGSAM view = 0, DWORD type = REG_SZ);
void DeleteRegTree(HKEY root, const std::wstring& key, REGSAM view = 0);

} // namespace ts
