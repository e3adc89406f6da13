#pragma once
// Path texts; no system calls here.
#include "String.h"

// Folder, one backslash, name. No backslash is added when the folder is empty, already ends
// with one, or the name begins with one. Only the backslash counts as a separator here.
String AppendFileName(const String& folder, const String& name);

// The text after the last backslash, slash or colon.
String GetFileName(const String& path);

// The text before the last backslash, slash or colon; a drive keeps its colon and a drive root
// its backslash ("C:\x.exe" gives "C:\").
String GetFileFolder(const String& path);

// The path with the extension of its file name replaced (or added when it has none).
String ForceExt(const String& path, const String& ext);

// Exactly a drive letter's root: three characters, the second a colon, the third a backslash.
bool IsDriveRoot(const String& path);
