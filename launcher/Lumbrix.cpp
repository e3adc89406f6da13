#include "Lumbrix.h"

#include "JarParameters.h"

#include "App.h"
#include "Charset.h"
#include "Path.h"
#include "Prompt.h"
#include "Registry.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>

namespace {
const char kRuntimeKey[] = "SOFTWARE\\JavaSoft\\Java Runtime Environment";
const char kDevelopmentKitKey[] = "SOFTWARE\\JavaSoft\\Java Development Kit";

// The home folder that a Java installer registered under the key for its current version. The
// key path gets its backslash also when no version is registered.
String JavaHome(const String& key)
{
	String version = GetWinRegString("CurrentVersion", key, HKEY_LOCAL_MACHINE);
	return GetWinRegString("JavaHome", key + "\\" + version, HKEY_LOCAL_MACHINE);
}
}

Lumbrix::Lumbrix()
{
	SetAppName("Lumbrix II");
	const std::vector<String>& args = CommandLine();
	String message;

	String home = JavaHome(kRuntimeKey);
	if(home.empty())
		home = JavaHome(kDevelopmentKitKey);

	if(!home.empty())
		home = AppendFileName(home, "bin");
	else
		message = "Java missing !!!";

	if(!args.empty()) {
		// Without a home folder the bare name is started: the shell may still find a javaw.
		String file = AppendFileName(home, "javaw.exe");
		String parameters = JarParameters(args[0]);
		ShellExecuteW(NULL, L"open", ToUtf16(file).c_str(), ToUtf16(parameters).c_str(), NULL, SW_SHOWNORMAL);
	}
	else if(message.empty())
		message = "Argument missing !!!";

	if(!message.empty())
		PromptOK(message);

	exit(0);
}
