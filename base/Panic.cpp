#include "Panic.h"

#include "App.h"
#include "Charset.h"
#include "Path.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

// What escapes the entry's guard ends up here through std::terminate. The library's default
// handler would demangle the exception's type name for a message nobody sees, and that links a
// whole demangler into both executables; aborting is all that is left to do.
namespace __gnu_cxx {
void __verbose_terminate_handler()
{
	abort();
}
}

namespace {
bool s_messageBox = false;

String UserName()
{
	wchar_t name[256];
	DWORD size = 256;
	return GetUserNameW(name, &size) ? FromUtf16(name) : String();
}

String Digits(unsigned value, int width)
{
	String text(width, '0');
	for(int i = width - 1; i >= 0; i--, value /= 10)
		text[i] = char('0' + value % 10);
	return text;
}

// Formatted by hand: the C library's formatted printing would add tens of KB to the executables.
String Now()
{
	SYSTEMTIME t;
	GetLocalTime(&t);
	return Digits(t.wYear, 4) + "-" + Digits(t.wMonth, 2) + "-" + Digits(t.wDay, 2) + " " +
	       Digits(t.wHour, 2) + ":" + Digits(t.wMinute, 2) + ":" + Digits(t.wSecond, 2);
}

void WriteLog(const String& message)
{
	String exe = GetExeFilePath();
	HANDLE file = CreateFileW(ToUtf16(ForceExt(exe, ".log")).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
	                          NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
	if(file == INVALID_HANDLE_VALUE)
		return;
	String text = "* " + exe + " " + Now() + ", user: " + UserName() + "\r\n\r\n" +
	              "****************** PANIC: " + message + "\r\n";
	DWORD written;
	WriteFile(file, text.data(), (DWORD)text.size(), &written, NULL);
	CloseHandle(file);
}
}

void SetPanicBox(bool messageBox)
{
	s_messageBox = messageBox;
}

void Panic(const String& message)
{
	WriteLog(message);
	if(s_messageBox)
		MessageBoxW(NULL, ToUtf16(message).c_str(), L"Fatal error",
		            MB_OK | MB_ICONSTOP | MB_TASKMODAL | MB_SETFOREGROUND);
	else {
		fputs((message + "\n").c_str(), stderr);
		fflush(stderr);
	}
	abort();
}
