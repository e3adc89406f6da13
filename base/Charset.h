#pragma once
#include "String.h"

// UTF-8 to UTF-16 and back. Invalid UTF-8 becomes U+FFFD rather than failing the whole text.
std::wstring ToUtf16(const String& text);
String FromUtf16(const std::wstring& text);
String FromUtf16(const wchar_t* text);

// Text in the ANSI code page to UTF-8. The programs run with UTF-8 as that code page, so this
// changes nothing there; on a Windows that ignores the manifest it converts.
String FromSystemCharset(const String& text);
