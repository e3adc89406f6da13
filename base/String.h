#pragma once
// Text is held as UTF-8 everywhere. Both programs run with the UTF-8 active code page, so the
// ANSI system calls carry these bytes unchanged; the wide calls get them converted (Charset.h).
#include <string>
#include <vector>

using String = std::string;
