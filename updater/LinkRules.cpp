/*
 * Text rules of shortcut repair: the shortcut name, splitting the path list, rewriting arguments,
 * building the launcher path and choosing which folders the search enters.
 */
#include "LinkRules.h"

#include "Path.h"

namespace {
const char kJar[] = "-jar";
const size_t kJarCut = 5;  // "-jar" and the character after it
const char kLauncher[] = "Lumbrix.exe";
const size_t kTargetRoom = 260;  // MAX_PATH, terminating zero included
const size_t kLongestCharacter = 4;  // bytes of one character in UTF-8
}

String LinkBaseName(const String& exePath)
{
	String name = GetFileName(exePath);
	size_t upd = name.find("Upd.");
	return upd == String::npos ? String() : name.substr(0, upd);
}

std::vector<String> PathListEntries(const String& list)
{
	std::vector<String> entries;
	size_t pos = 0;
	while(pos < list.size()) {
		size_t end = list.find(';', pos);
		if(end == String::npos)
			end = list.size();
		entries.push_back(list.substr(pos, end - pos));
		// Stepping past the ";" means a trailing ";" adds no empty entry, while ";;" keeps one
		// between them.
		pos = end + 1;
	}
	return entries;
}

bool HoldsJar(const String& arguments)
{
	return arguments.find(kJar) != String::npos;
}

String ArgumentsAfterJar(const String& arguments)
{
	size_t jar = arguments.find(kJar);
	// Example: "-jar app.jar x" cuts five bytes and gives "app.jar x"; "-jar" alone, or "-jar "
	// with one byte after, gives empty.
	if(jar == String::npos || jar + kJarCut >= arguments.size())
		return String();
	return arguments.substr(jar + kJarCut);
}

String LauncherPath(const String& workingDirectory)
{
	bool separated = !workingDirectory.empty() && workingDirectory.back() == '\\';
	String path = workingDirectory + (separated ? "" : "\\") + kLauncher;
	return path.size() < kTargetRoom ? path : String();
}

bool IsWholeText(size_t length, size_t room)
{
	// With room 260, a text of at most 255 bytes counts as whole: 255 + 4 < 260.
	return length + kLongestCharacter < room;
}

String SearchPrefix(const String& folder)
{
	return AppendFileName(folder, String());
}

bool SearchEnters(const String& folderName)
{
	return !folderName.empty() && folderName[0] != '.';
}
