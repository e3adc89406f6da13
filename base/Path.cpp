/*
 * Text helpers on backslash paths. NameStart finds where the file name begins, and GetFileName,
 * GetFileFolder and ForceExt all split the path there.
 */
#include "Path.h"

String AppendFileName(const String& folder, const String& name)
{
	if(folder.empty() || folder.back() == '\\' || (!name.empty() && name.front() == '\\'))
		return folder + name;
	return folder + '\\' + name;
}

static size_t NameStart(const String& path)
{
	// Slash, backslash and colon all end the folder part; "C:x" gives a start of 2.
	size_t sep = path.find_last_of("\\/:");
	return sep == String::npos ? 0 : sep + 1;
}

String GetFileName(const String& path)
{
	return path.substr(NameStart(path));
}

String GetFileFolder(const String& path)
{
	size_t start = NameStart(path);
	if(start == 0)
		return String();
	// "C:\x.exe" gives "C:\" and "C:x" gives "C:"; otherwise the separator is dropped, so "a\b"
	// gives "a".
	if((start == 3 && path[1] == ':') || path[start - 1] == ':')
		return path.substr(0, start);
	return path.substr(0, start - 1);
}

String ForceExt(const String& path, const String& ext)
{
	size_t start = NameStart(path);
	size_t dot = path.rfind('.');
	// A dot before the name start belongs to a folder, so "a.b\c" with ".log" gives "a.b\c.log".
	if(dot != String::npos && dot >= start)
		return path.substr(0, dot) + ext;
	return path + ext;
}

bool IsDriveRoot(const String& path)
{
	return path.size() == 3 && path[1] == ':' && path[2] == '\\';
}
