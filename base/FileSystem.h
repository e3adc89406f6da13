#pragma once
// File operations on UTF-8 paths, through the wide-character system calls.
#include "String.h"

// True only for an existing file: false for a folder and for a missing path. Letter case
// doesn't matter (the file system's own matching); wildcards match nothing.
bool FileExists(const String& path);

// The file's bytes, or the empty text when it can't be opened or read.
String LoadFile(const String& path);

// Creates or replaces the file with the bytes; false on any failure.
bool SaveFile(const String& path, const String& data);
