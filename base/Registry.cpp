#include "Registry.h"

String GetWinRegString(const String& value, const String& path, HKEY root)
{
	HKEY key;
	if(RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
		return String();
	String data;
	DWORD type = 0;
	DWORD size = 0;
	bool ok = RegQueryValueExA(key, value.c_str(), NULL, &type, NULL, &size) == ERROR_SUCCESS;
	if(ok && size > 0) {
		data.resize(size);
		ok = RegQueryValueExA(key, value.c_str(), NULL, &type, (BYTE*)&data[0], &size) == ERROR_SUCCESS;
		// The size query may answer more than the ANSI read gives back.
		if(ok && size < data.size())
			data.resize(size);
	}
	RegCloseKey(key);
	if(!ok)
		return String();
	// Only a terminating NUL is dropped: a value stored without one keeps its last character.
	if((type == REG_SZ || type == REG_EXPAND_SZ) && !data.empty() && data.back() == '\0')
		data.pop_back();
	return data;
}
