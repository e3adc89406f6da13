#include "TestSupport.h"

#include <atomic>

namespace ts {

std::wstring W(const std::string& utf8)
{
	if(utf8.empty())
		return std::wstring();
	// The first call, with no buffer, returns the length in wide characters; since the length is
	// given explicitly, no terminating zero is counted or written.
	int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), NULL, 0);
	std::wstring out(n, L'\0');
	MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), &out[0], n);
	return out;
}

std::string U(const std::wstring& wide)
{
	if(wide.empty())
		return std::string();
	int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), NULL, 0, NULL, NULL);
	std::string out(n, '\0');
	WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), &out[0], n, NULL, NULL);
	return out;
}

std::wstring BinDir()
{
	wchar_t path[MAX_PATH * 4];
	DWORD n = GetModuleFileNameW(NULL, path, MAX_PATH * 4);
	std::wstring p(path, n);
	// Gives the folder of the running test binary without a trailing backslash.
	return p.substr(0, p.find_last_of(L'\\'));
}

std::wstring BinFile(const std::wstring& name)
{
	return Join(BinDir(), name);
}

std::wstring Join(const std::wstring& folder, const std::wstring& name)
{
	// Avoids a doubled separator: Join("C:\\", "a") gives "C:\\a", and Join("", "a") gives "a".
	if(folder.empty() || folder.back() == L'\\')
		return folder + name;
	return folder + L'\\' + name;
}

ScratchDir::ScratchDir(const std::wstring& tag)
{
	// The process id and the counter keep scratch folders apart, both within one process and
	// between parallel test processes, for example "C:\\lumbrix-tests\\bench-launch-1234-1".
	static std::atomic<int> counter{0};
	path_ = L"C:\\lumbrix-tests\\" + tag + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
	        std::to_wstring(++counter);
	// Clears leftovers from an earlier process that had the same id.
	RemoveTree(path_);
	MakeDirs(path_);
}

ScratchDir::~ScratchDir()
{
	RemoveTree(path_);
}

bool MakeDirs(const std::wstring& path)
{
	if(path.empty() || IsFolder(path))
		return true;
	size_t sep = path.find_last_of(L'\\');
	// sep > 2 stops the recursion at the drive: for "C:\\a\\b" it recurses on "C:\\a", where sep
	// is 2, so "C:" itself is never created.
	if(sep != std::wstring::npos && sep > 2 && !MakeDirs(path.substr(0, sep)))
		return false;
	// ERROR_ALREADY_EXISTS counts as success, as when another process made the folder in the
	// meantime.
	return CreateDirectoryW(path.c_str(), NULL) || GetLastError() == ERROR_ALREADY_EXISTS;
}

void RemoveTree(const std::wstring& path)
{
	DWORD attributes = GetFileAttributesW(path.c_str());
	if(attributes == INVALID_FILE_ATTRIBUTES)
		return;
	// Clears the read-only attribute so that DeleteFileW and RemoveDirectoryW can proceed.
	SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
	if(!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
		DeleteFileW(path.c_str());
		return;
	}
	// A junction or link is not descended into: only the link is removed, and its target's
	// contents stay.
	if(!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
		WIN32_FIND_DATAW entry;
		HANDLE find = FindFirstFileW(Join(path, L"*").c_str(), &entry);
		if(find != INVALID_HANDLE_VALUE) {
			do {
				std::wstring name = entry.cFileName;
				if(name != L"." && name != L"..")
					RemoveTree(Join(path, name));
			} while(FindNextFileW(find, &entry));
			FindClose(find);
		}
	}
	RemoveDirectoryW(path.c_str());
}

bool WriteBytes(const std::wstring& path, const std::string& data)
{
	size_t sep = path.find_last_of(L'\\');
	if(sep != std::wstring::npos)
		MakeDirs(path.substr(0, sep));
	HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
	if(file == INVALID_HANDLE_VALUE)
		return false;
	DWORD written = 0;
	BOOL ok = WriteFile(file, data.data(), (DWORD)data.size(), &written, NULL);
	CloseHandle(file);
	// A short write counts as a failure.
	return ok && written == data.size();
}

bool ReadBytes(const std::wstring& path, std::string* data)
{
	// The wide sharing lets a file be read while a writer still holds it open or is renaming it.
	HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
	                          NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
	if(file == INVALID_HANDLE_VALUE)
		return false;
	data->clear();
	char buffer[65536];
	DWORD got;
	while(ReadFile(file, buffer, sizeof buffer, &got, NULL) && got > 0)
		data->append(buffer, got);
	CloseHandle(file);
	return true;
}

bool IsFile(const std::wstring& path)
{
	DWORD a = GetFileAttributesW(path.c_str());
	return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const std::wstring& path)
{
	DWORD a = GetFileAttributesW(path.c_str());
	return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool CopyInto(const std::wstring& from, const std::wstring& to)
{
	size_t sep = to.find_last_of(L'\\');
	if(sep != std::wstring::npos)
		MakeDirs(to.substr(0, sep));
	return CopyFileW(from.c_str(), to.c_str(), FALSE) != 0;
}

bool WaitForFile(const std::wstring& path, DWORD timeoutMs)
{
	DWORD start = GetTickCount();
	while(!IsFile(path)) {
		// The unsigned subtraction still works across a GetTickCount wrap. With 20 ms polls, a
		// 30000 ms timeout allows about 1500 checks.
		if(GetTickCount() - start > timeoutMs)
			return false;
		Sleep(20);
	}
	return true;
}

TrackedProcess::~TrackedProcess()
{
	if(process_) {
		// The process is killed only if it is still running; TerminateJobObject then ends any
		// descendants left in the job.
		if(WaitForSingleObject(process_, 0) == WAIT_TIMEOUT)
			TerminateProcess(process_, 1);
		CloseHandle(process_);
	}
	if(job_) {
		TerminateJobObject(job_, 1);
		CloseHandle(job_);
	}
	for(HANDLE pipe : {outRead_, errRead_})
		if(pipe)
			CloseHandle(pipe);
}

bool TrackedProcess::Start(const std::wstring& exe, const std::wstring& commandLine, const std::wstring& cwd,
                           bool captureOutput)
{
	job_ = CreateJobObjectW(NULL, NULL);
	if(!job_)
		return false;
	STARTUPINFOW si = {};
	si.cb = sizeof si;
	HANDLE outWrite = NULL, errWrite = NULL;
	if(captureOutput) {
		// Large pipes, so that reading one to its end never waits on a writer stuck on the other.
		SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
		if(!CreatePipe(&outRead_, &outWrite, &inherit, 1 << 20) || !CreatePipe(&errRead_, &errWrite, &inherit, 1 << 20))
			return false;
		// Only the writing ends are to be inherited by the child.
		SetHandleInformation(outRead_, HANDLE_FLAG_INHERIT, 0);
		SetHandleInformation(errRead_, HANDLE_FLAG_INHERIT, 0);
		si.dwFlags = STARTF_USESTDHANDLES;
		si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
		si.hStdOutput = outWrite;
		si.hStdError = errWrite;
	}
	PROCESS_INFORMATION pi = {};
	std::wstring line = commandLine;
	// Handles are inherited only when output is captured. The child starts suspended so that it is
	// in the job before it can start children of its own; a child started earlier would escape the
	// job and its counts.
	BOOL started = CreateProcessW(exe.c_str(), &line[0], NULL, NULL, captureOutput, CREATE_SUSPENDED, NULL,
	                              cwd.empty() ? NULL : cwd.c_str(), &si, &pi);
	// Only the child keeps the writing ends, so the pipes end when it does.
	if(outWrite)
		CloseHandle(outWrite);
	if(errWrite)
		CloseHandle(errWrite);
	if(!started)
		return false;
	AssignProcessToJobObject(job_, pi.hProcess);
	ResumeThread(pi.hThread);
	CloseHandle(pi.hThread);
	process_ = pi.hProcess;
	pid_ = pi.dwProcessId;
	return true;
}

bool TrackedProcess::Wait(DWORD timeoutMs)
{
	return WaitForSingleObject(process_, timeoutMs) == WAIT_OBJECT_0;
}

DWORD TrackedProcess::ExitCode() const
{
	// ~0u remains if the query fails; while the process still runs, the code is STILL_ACTIVE.
	DWORD code = ~0u;
	GetExitCodeProcess(process_, &code);
	return code;
}

static JOBOBJECT_BASIC_ACCOUNTING_INFORMATION Accounting(HANDLE job)
{
	JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info = {};
	QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info, NULL);
	return info;
}

DWORD TrackedProcess::TotalProcesses() const
{
	// Counts every process that has been in the job, including those that have already ended.
	return Accounting(job_).TotalProcesses;
}

DWORD TrackedProcess::ActiveProcesses() const
{
	return Accounting(job_).ActiveProcesses;
}

bool TrackedProcess::WaitForJob(DWORD timeoutMs)
{
	DWORD start = GetTickCount();
	// Waits until the child and every descendant that stayed in the job have ended, not just the
	// child.
	while(ActiveProcesses() > 0) {
		if(GetTickCount() - start > timeoutMs)
			return false;
		Sleep(20);
	}
	return true;
}

void TrackedProcess::ReadOutput(std::string* out, std::string* err)
{
	for(HANDLE pipe : {outRead_, errRead_}) {
		std::string& text = pipe == outRead_ ? *out : *err;
		text.clear();
		char buffer[4096];
		DWORD got;
		// ReadFile fails once every holder of the writing end has ended, which ends the loop;
		// until then it blocks.
		while(pipe && ReadFile(pipe, buffer, sizeof buffer, &got, NULL) && got > 0)
			text.append(buffer, got);
	}
}

DWORD RunProgram(const std::wstring& exe, const std::wstring& arguments, const std::wstring& cwd, DWORD timeoutMs)
{
	TrackedProcess p;
	// The command line starts with the quoted program path, which child parsers take as argument
	// zero. ~0u means either a failed start or a timeout; on a timeout the destructor kills the
	// child.
	if(!p.Start(exe, Quote(exe) + (arguments.empty() ? L"" : L" " + arguments), cwd))
		return ~0u;
	if(!p.Wait(timeoutMs))
		return ~0u;
	return p.ExitCode();
}

StartRecord ReadStartRecord(const std::wstring& path)
{
	StartRecord r;
	std::string data;
	if(!ReadBytes(path, &data))
		return r;
	// A readable but empty file still counts as present.
	r.present = true;
	size_t pos = 0;
	while(pos < data.size()) {
		size_t end = data.find('\n', pos);
		std::string line = data.substr(pos, end - pos);
		// A last line without '\n' moves pos to the end, which ends the loop.
		pos = end == std::string::npos ? data.size() : end + 1;
		size_t colon = line.find(": ");
		std::string key = line.substr(0, colon);
		// The split is at the first ": ", so "cmdline: a: b" gives the value "a: b"; keys such as
		// "started" are ignored.
		std::wstring value = W(line.substr(colon + 2));
		if(key == "exe")
			r.exe = value;
		else if(key == "cwd")
			r.cwd = value;
		else if(key == "cmdline")
			r.cmdline = value;
		else if(key == "arg")
			r.args.push_back(value);
	}
	return r;
}

std::wstring Quote(const std::wstring& arg)
{
	std::wstring out = L"\"";
	size_t backslashes = 0;
	for(wchar_t c : arg) {
		if(c == L'\\') {
			backslashes++;
			continue;
		}
		// A run of backslashes before a quote is doubled and one more is added to escape the
		// quote: `a\"` becomes `a\\\"`. A run before any other character stays as it is.
		out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
		backslashes = 0;
		out += c;
	}
	// Trailing backslashes are doubled because the closing quote follows: `C:\dir\` ends as
	// `C:\dir\\"`.
	out.append(2 * backslashes, L'\\');
	return out + L"\"";
}

bool SetRegValue(HKEY root, const std::wstring& key, const std::wstring& name, DWORD type,
                 const void* data, DWORD size, REGSAM view)
{
	HKEY k;
	// view, such as KEY_WOW64_64KEY, selects the registry view; missing keys along the path are
	// created.
	if(RegCreateKeyExW(root, key.c_str(), 0, NULL, 0, KEY_WRITE | view, NULL, &k, NULL) != ERROR_SUCCESS)
		return false;
	LONG r = RegSetValueExW(k, name.c_str(), 0, type, (const BYTE*)data, size);
	RegCloseKey(k);
	return r == ERROR_SUCCESS;
}

bool SetRegString(HKEY root, const std::wstring& key, const std::wstring& name, const std::wstring& value,
                  REGSAM view, DWORD type)
{
	// The size includes the terminating zero, as REG_SZ data carries it.
	return SetRegValue(root, key, name, type, value.c_str(), DWORD((value.size() + 1) * sizeof(wchar_t)), view);
}

void DeleteRegTree(HKEY root, const std::wstring& key, REGSAM view)
{
	HKEY k;
	if(RegOpenKeyExW(root, key.c_str(), 0, KEY_ALL_ACCESS | view, &k) != ERROR_SUCCESS)
		return;
	std::vector<std::wstring> children;
	wchar_t name[256];
	// All child names are collected before any is deleted, since deleting during the enumeration
	// would shift the indexes.
	for(DWORD i = 0;; i++) {
		DWORD size = 256;
		if(RegEnumKeyExW(k, i, name, &size, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
			break;
		children.push_back(name);
	}
	for(const std::wstring& child : children)
		DeleteRegTree(root, key + L"\\" + child, view);
	RegCloseKey(k);
	// The key is deleted last, because RegDeleteKeyExW cannot remove a key that still has subkeys.
	RegDeleteKeyExW(root, key.c_str(), view, 0);
}

} // namespace ts
