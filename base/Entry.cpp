#include "Entry.h"

#include "App.h"
#include "Charset.h"
#include "CmdLine.h"
#include "Exc.h"
#include "Panic.h"
#include "Translate.h"

#include <windows.h>

#include <cstdlib>
#include <exception>

namespace {
void* s_instance = nullptr;

// A language code given after "--export-tr" names the file that is written, so it may only be
// 2 to 16 ASCII letters, digits, dashes and underscores ("de-DE", "pt_BR"); anything else is an
// ordinary argument and "all" is exported.
bool IsLanguageCode(const String& text)
{
	if(text.size() < 2 || text.size() > 16)
		return false;
	for(char c : text)
		if(!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
			return false;
	return true;
}

void CommonStartup()
{
	LoadTranslations();
	const std::vector<String>& args = CommandLine();
	for(size_t i = 0; i < args.size(); i++)
		if(args[i] == "--export-tr") {
			String language = i + 1 < args.size() && IsLanguageCode(args[i + 1]) ? args[i + 1] : "all";
			ExportTranslation(language);
			exit(0);
		}
}

void RunGuarded(void (*mainBody)())
{
	try {
		mainBody();
	}
	catch(const ExitExc&) {
	}
	catch(const Exc& e) {
		Panic(e);
	}
	catch(const std::exception& e) {
		Panic(e.what());
	}
}

String UserLanguage()
{
	wchar_t name[LOCALE_NAME_MAX_LENGTH];
	if(LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0))
		return FromUtf16(name);
	return "en-US";
}
}

void* GuiInstance()
{
	return s_instance;
}

int GuiEntry(void* instance, const char* cmdLine, void (*mainBody)())
{
	s_instance = instance;
	SetPanicBox(true);
	String line = cmdLine ? cmdLine : "";
	String converted = FromSystemCharset(line);
	SetCommandLine(SplitCmdLine(converted.empty() ? line : converted));
	SetLanguage(UserLanguage());
	CommonStartup();
	RunGuarded(mainBody);
	// The layer opens no window that could outlive the main body, so there is nothing to close.
	return GetExitCode();
}

int ConsoleEntry(int argc, char** argv, void (*mainBody)())
{
	SetPanicBox(false);
	SetLanguage("en-US");
	std::vector<String> args;
	for(int i = 1; i < argc; i++)
		args.push_back(FromSystemCharset(argv[i]));
	SetCommandLine(args);
	CommonStartup();
	RunGuarded(mainBody);
	return GetExitCode();
}
