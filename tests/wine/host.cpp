/*
 * Lets tests act on the host beneath Wine. Windows paths become host paths through a Wine export
 * of kernel32, and the result is empty where that export is absent. RunHostScript writes a shell
 * script to the temporary folder, starts the host's sh on it and waits for a marker file that the
 * script touches last. MakeHostLink and RemoveOnHost give up when a path has no host form.
 */
#include "host.h"

#include "TestSupport.h"

#include <windows.h>

namespace ts {

namespace {

std::wstring WholeUnixPath(const std::wstring& path)
{
	typedef char*(CDECL * UnixName)(const wchar_t*);
	UnixName unixName = reinterpret_cast<UnixName>(
	    reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
	char* name = unixName ? unixName(path.c_str()) : nullptr;
	std::wstring out = name ? W(name) : std::wstring();
	HeapFree(GetProcessHeap(), 0, name);
	return out;
}

// Wine starts programs of the host, but its handle of one can't be waited for: the script
// leaves a mark when it ends.
bool StartHostProgram(std::wstring command)
{
	STARTUPINFOW startup = {};
	startup.cb = sizeof startup;
	PROCESS_INFORMATION process;
	if(!CreateProcessW(NULL, &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
		return false;
	CloseHandle(process.hThread);
	CloseHandle(process.hProcess);
	return true;
}

}

std::wstring UnixPath(const std::wstring& path)
{
	size_t sep = path.find_last_of(L'\\');
	if(sep == std::wstring::npos)
		return std::wstring();
	std::wstring folder = WholeUnixPath(path.substr(0, sep == 2 ? 3 : sep));
	if(folder.empty())
		return folder;
	if(folder.back() != L'/')
		folder += L'/';
	return folder + path.substr(sep + 1);
}

std::string ShellQuote(const std::wstring& unixPath)
{
	std::string out = "'";
	for(char ch : U(unixPath))
		out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
	return out + "'";
}

bool RunHostScript(const std::string& script)
{
	static int counter = 0;
	wchar_t temp[MAX_PATH];
	GetTempPathW(MAX_PATH, temp);
	// The process id keeps concurrent test processes apart, and the counter keeps successive calls
	// in one process apart.
	std::wstring base = Join(temp, L"lumbrix-host-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
	                                   std::to_wstring(++counter));
	std::wstring file = base + L".sh", done = base + L".done";
	std::wstring unixFile = UnixPath(file), unixDone = UnixPath(done);
	if(unixFile.empty() || unixDone.empty() || !WriteBytes(file, script + "\ntouch " + ShellQuote(unixDone) + "\n"))
		return false;
	bool ended = StartHostProgram(L"Z:\\bin\\sh " + Quote(unixFile)) && WaitForFile(done, 30000);
	DeleteFileW(file.c_str());
	DeleteFileW(done.c_str());
	return ended;
}

bool MakeHostLink(const std::wstring& link, const std::wstring& target)
{
	// The link doesn't exist yet, so only its folder is resolved; the target exists and is
	// resolved whole.
	std::wstring unixLink = UnixPath(link), unixTarget = WholeUnixPath(target);
	if(unixLink.empty() || unixTarget.empty() ||
	   !RunHostScript("ln -s " + ShellQuote(unixTarget) + " " + ShellQuote(unixLink)))
		return false;
	DWORD attributes = GetFileAttributesW(link.c_str());
	return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void RemoveOnHost(const std::wstring& path)
{
	std::wstring unixPath = UnixPath(path);
	if(!unixPath.empty())
		RunHostScript("rm -rf " + ShellQuote(unixPath));
}

}
