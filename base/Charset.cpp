/*
 * Conversions between UTF-8, UTF-16 and the ANSI code page, each in two passes: a call without a
 * buffer gives the needed length, then a second call fills a text of that length.
 */
#include "Charset.h"

#include <windows.h>

static std::wstring ToWide(UINT codepage, const String& text)
{
	// An empty input returns early: the system calls fail on a length of zero.
	if(text.empty())
		return std::wstring();
	int n = MultiByteToWideChar(codepage, 0, text.data(), (int)text.size(), NULL, 0);
	std::wstring out(n, L'\0');
	// A failed size query gives 0, and the result stays empty.
	if(n > 0)
		MultiByteToWideChar(codepage, 0, text.data(), (int)text.size(), &out[0], n);
	return out;
}

std::wstring ToUtf16(const String& text)
{
	return ToWide(CP_UTF8, text);
}

String FromUtf16(const std::wstring& text)
{
	if(text.empty())
		return String();
	int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), NULL, 0, NULL, NULL);
	String out(n, '\0');
	if(n > 0)
		WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), &out[0], n, NULL, NULL);
	return out;
}

String FromUtf16(const wchar_t* text)
{
	return text ? FromUtf16(std::wstring(text)) : String();
}

String FromSystemCharset(const String& text)
{
	// Otherwise the text goes ANSI to UTF-16 to UTF-8.
	if(GetACP() == CP_UTF8)
		return text;
	return FromUtf16(ToWide(CP_ACP, text));
}
