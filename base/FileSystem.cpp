#include "FileSystem.h"

#include "Charset.h"

#include <windows.h>

bool FileExists(const String& path)
{
	DWORD attributes = GetFileAttributesW(ToUtf16(path).c_str());
	return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

String LoadFile(const String& path)
{
	HANDLE file = CreateFileW(ToUtf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
	                          NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
	if(file == INVALID_HANDLE_VALUE)
		return String();
	String data;
	char buffer[65536];
	DWORD got = 0;
	bool ok = true;
	while((ok = ReadFile(file, buffer, sizeof buffer, &got, NULL)) && got > 0)
		data.append(buffer, got);
	CloseHandle(file);
	return ok ? data : String();
}

bool SaveFile(const String& path, const String& data)
{
	HANDLE file = CreateFileW(ToUtf16(path).c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
	                          FILE_ATTRIBUTE_NORMAL, NULL);
	if(file == INVALID_HANDLE_VALUE)
		return false;
	DWORD written = 0;
	bool ok = WriteFile(file, data.data(), (DWORD)data.size(), &written, NULL) && written == data.size();
	return CloseHandle(file) && ok;
}
