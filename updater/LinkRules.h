#pragma once
// The text rules of shortcut repair; no system calls here.
#include "String.h"

// The name of the application's shortcuts without ".lnk": the updater's file name (the text after
// the path's last backslash, slash or colon) in front of its first "Upd.", case-sensitive and
// untrimmed. Empty when the file name holds no "Upd." or begins with it.
String LinkBaseName(const String& exePath);

// The entries of a path list, front to back, each the text in front of its ";". Empty pieces are
// kept; a last piece without ";" counts as an entry too.
std::vector<String> PathListEntries(const String& list);

// Whether the arguments hold "-jar", case-sensitive, also inside a longer word.
bool HoldsJar(const String& arguments);

// What a shortcut that started the archive through Java keeps as its arguments: the text after
// the first "-jar" and the one character that follows it; empty when nothing follows.
String ArgumentsAfterJar(const String& arguments);

// The launcher in the shortcut's working directory: "\Lumbrix.exe" appended, with no second
// backslash behind a directory that ends with one (a doubled backslash in a link's target makes
// the shell resolve it to another file, or to none). An empty directory gives the launcher in the
// current drive's root. Empty when the whole path doesn't fit in MAX_PATH - 1 bytes, the room that
// a shortcut's target has.
String LauncherPath(const String& workingDirectory);

// A text that an ANSI call wrote into a buffer of `room` bytes (terminating zero included). Such
// calls cut a text that doesn't fit, possibly in front of a character of up to four bytes, so
// only a text that leaves that much room unused is surely whole.
bool IsWholeText(size_t length, size_t room);

// The search's prefix of a folder: the folder and one backslash, none added when the folder is
// empty or already ends with one (a folder ending in "/" still gets it).
String SearchPrefix(const String& folder);

// Whether the search goes into a listed folder: never into one whose name begins with ".".
bool SearchEnters(const String& folderName);
