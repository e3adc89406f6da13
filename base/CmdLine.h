#pragma once
// The GUI entry's split of the command line into arguments; no system calls here.
#include "String.h"

// Bytes 0x01 to 0x20 separate arguments. An argument that begins with a double quote runs to
// the next double quote that is not doubled ("" inside stands for one "), or to the end; text
// right after its closing quote begins the next argument. Elsewhere a quote and a backslash are
// ordinary characters.
std::vector<String> SplitCmdLine(const String& text);
