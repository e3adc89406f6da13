#include "Elevate.h"

#include "App.h"

#include <windows.h>
#include <shellapi.h>

namespace {
// The started process's handle belongs to us until the exit code has been read.
class ProcessHandle {
public:
	explicit ProcessHandle(HANDLE handle) : handle_(handle) {}
	~ProcessHandle()
	{
		if(handle_)
			CloseHandle(handle_);
	}
	ProcessHandle(const ProcessHandle&) = delete;
	ProcessHandle& operator=(const ProcessHandle&) = delete;
	HANDLE Get() const { return handle_; }

private:
	HANDLE handle_;
};
}

int RunElevatedAndWait(const String& exe)
{
	SHELLEXECUTEINFOA info = {};
	info.cbSize = sizeof info;
	// No SEE_MASK_FLAG_NO_UI: when the start fails, the shell tells the user why.
	info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
	info.hwnd = NULL;
	info.lpVerb = "runas";
	// The bytes go to the ANSI call unchanged; with the UTF-8 code page of the manifest they are
	// read as UTF-8, so a path outside ASCII arrives intact.
	info.lpFile = exe.c_str();
	info.lpParameters = "";
	info.lpDirectory = NULL;
	info.nShow = SW_SHOWNORMAL;
	if(!ShellExecuteExA(&info))
		return 1;
	// A start that gives no handle leaves nothing to wait for, and the exit code read fails.
	ProcessHandle process(info.hProcess);
	WaitForSingleObject(process.Get(), INFINITE);
	DWORD code = 0;
	if(!GetExitCodeProcess(process.Get(), &code))
		return 2;
	return (int)code;
}

int RestartElevated()
{
	return RunElevatedAndWait(GetExeFilePath());
}
