#pragma once
// Process-wide state of a program: arguments, exit code, application name, language, own path.
#include "String.h"

const std::vector<String>& CommandLine();
void SetCommandLine(const std::vector<String>& args);

void SetExitCode(int code);
int GetExitCode();

void SetAppName(const String& name);
String GetAppName();

// A language code such as "en-US"; it selects the section of the translation files.
void SetLanguage(const String& code);
String GetLanguage();

// The full path of the running executable, its folder, and a file beside it.
String GetExeFilePath();
String GetExeFolder();
String GetExeDirFile(const String& name);
