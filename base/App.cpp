/*
 * Process-wide settings live in file-local statics behind plain setters and getters, with no
 * locking. GetAppName falls back to the executable's file name when no name was set. The folder
 * and file helpers all derive from GetExeFilePath, which asks the system for the module path in a
 * buffer that grows until the path fits.
 */
#include "App.h"

#include "Charset.h"
#include "Path.h"

#include <windows.h>

namespace {
std::vector<String> s_args;
int s_exitCode = 0;
String s_appName;
String s_language;
}

const std::vector<String>& CommandLine() { return s_args; }
void SetCommandLine(const std::vector<String>& args) { s_args = args; }

void SetExitCode(int code) { s_exitCode = code; }
int GetExitCode() { return s_exitCode; }

void SetAppName(const String& name) { s_appName = name; }

String GetAppName()
{
	// An unset name gives the executable's name, e.g. "C:\Tools\prog.exe" gives "prog.exe".
	return s_appName.empty() ? GetFileName(GetExeFilePath()) : s_appName;
}

void SetLanguage(const String& code) { s_language = code; }
String GetLanguage() { return s_language; }

String GetExeFilePath()
{
	// The path may be longer than MAX_PATH; grow until it fits.
	std::wstring buffer(MAX_PATH, L'\0');
	for(;;) {
		DWORD n = GetModuleFileNameW(NULL, &buffer[0], (DWORD)buffer.size());
		if(n == 0)
			return String();
		// A count equal to the buffer size means the path was cut short, so the buffer doubles
		// (260, 520, ...) and the call repeats.
		if(n < buffer.size()) {
			// The count leaves out the terminating null, so the resize drops it.
			buffer.resize(n);
			return FromUtf16(buffer);
		}
		buffer.resize(buffer.size() * 2);
	}
}

String GetExeFolder()
{
	return GetFileFolder(GetExeFilePath());
}

String GetExeDirFile(const String& name)
{
	return AppendFileName(GetExeFolder(), name);
}
