#include "Links.h"

#include "LinkRules.h"
#include "SearchFile.h"

#include "FileSystem.h"
#include "Path.h"

#include <windows.h>
#include <shlobj.h>

#include <cstring>

namespace {
const char kQuickLaunch[] = "Microsoft\\Internet Explorer\\Quick Launch\\";

// A shortcut directly in the folder, looked for in any letter case; the path keeps the name's.
String DirectLink(const String& folder, const String& name)
{
	if(folder.empty())
		return String();
	String path = AppendFileName(folder, name);
	return FileExists(path) ? path + ";" : String();
}
}

String GetSpecialFolder(int csidl)
{
	// The call may cut a path that doesn't fit, even without its terminating zero: the spare byte
	// keeps one, and a cut path counts as none.
	char path[MAX_PATH + 1] = {};
	if(SHGetFolderPathA(NULL, csidl, NULL, SHGFP_TYPE_CURRENT, path) != S_OK || !IsWholeText(strlen(path), MAX_PATH))
		return String();
	return path;
}

String CollectLinks(const String& name)
{
	String desktop = GetSpecialFolder(CSIDL_DESKTOP);
	String appData = GetSpecialFolder(CSIDL_APPDATA);
	String startMenu = GetSpecialFolder(CSIDL_STARTMENU);
	String commonStartMenu = GetSpecialFolder(CSIDL_COMMON_STARTMENU);

	String links = DirectLink(desktop, name);
	links += DirectLink(appData.empty() ? String() : AppendFileName(appData, kQuickLaunch), name);
	if(!startMenu.empty())
		links += SearchFile(name, startMenu);
	if(!commonStartMenu.empty())
		links += SearchFile(name, commonStartMenu);
	return links;
}
