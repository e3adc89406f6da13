#include "Panic.h"

#include "App.h"
#include "Charset.h"
#include "Path.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {
bool s_messageBox = false;

String UserName()
{
	wchar_t name[256];
	DWORD size = 256;
	return GetUserNameW(name, &size) ? FromUtf16(name) : String();
}

String Now()
{
	SYSTEMTIME t;
	GetLocalTime(&t);
	char text[32];
	snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth, t.wDay,
	         t.wHour, t.wMinute, t.wSecond);
	return text;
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
