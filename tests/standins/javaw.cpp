// Stands in for the Java runtime's javaw.exe: records how it was started into "javaw.record"
// beside itself, and ends.
//
//   exe: <its own path>
//   cwd: <current directory>
//   cmdline: <the whole command line>
//   arg: <each argument after the program name, as the Windows rules split them>
//   started: <the system time when it began, in 100 ns units since 1601>
#include <windows.h>
#include <shellapi.h>

#include <string>

static std::string Utf8(const std::wstring& w)
{
	if(w.empty())
		return std::string();
	int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), (int)w.size(), NULL, 0, NULL, NULL);
	std::string s(n, '\0');
	WideCharToMultiByte(CP_UTF8, 0, w.data(), (int)w.size(), &s[0], n, NULL, NULL);
	return s;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
	FILETIME now;
	GetSystemTimePreciseAsFileTime(&now);
	wchar_t exe[4096];
	DWORD n = GetModuleFileNameW(NULL, exe, 4096);
	std::wstring self(exe, n);
	wchar_t cwd[4096];
	DWORD c = GetCurrentDirectoryW(4096, cwd);

	std::string record = "exe: " + Utf8(self) + "\n";
	record += "cwd: " + Utf8(std::wstring(cwd, c)) + "\n";
	record += "cmdline: " + Utf8(GetCommandLineW()) + "\n";
	int argc = 0;
	wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
	for(int i = 1; argv && i < argc; i++)
		record += "arg: " + Utf8(argv[i]) + "\n";
	LocalFree(argv);
	record += "started: " + std::to_string((unsigned long long)now.dwHighDateTime << 32 | now.dwLowDateTime) + "\n";

	// Written under another name first, so that a reader never sees half a record.
	std::wstring folder = self.substr(0, self.find_last_of(L'\\'));
	std::wstring temp = folder + L"\\javaw.record.tmp";
	std::wstring final = folder + L"\\javaw.record";
	HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
	if(file == INVALID_HANDLE_VALUE)
		return 3;
	DWORD written;
	WriteFile(file, record.data(), (DWORD)record.size(), &written, NULL);
	CloseHandle(file);
	MoveFileExW(temp.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING);
	return 0;
}
