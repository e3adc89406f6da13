#pragma once
#include "String.h"

#include <windows.h>

// The text of a registry value through the ANSI calls, or the empty text when the key or the
// value is missing or can't be read. REG_SZ and REG_EXPAND_SZ lose their terminating NUL (and are
// not expanded); data of any other type is taken as its raw bytes.
String GetWinRegString(const String& value, const String& path, HKEY root);
