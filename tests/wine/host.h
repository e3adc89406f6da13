#pragma once
// What only the host can do to the prefix's drive C: under Wine: symbolic links, and names that
// Windows takes for another one (equal but for letter case, or equal to another file's short
// name), which no Windows call can create beside each other.
#include <string>

namespace ts {

// The host's path of a Windows path whose folder exists; the last name is taken as written, so
// that it may differ from an existing one in letter case only. Empty outside Wine.
std::wstring UnixPath(const std::wstring& path);

// Runs a host shell script (commands in UTF-8) and waits until it has ended; false when it can't
// start or doesn't end in time.
bool RunHostScript(const std::string& script);

// A host path in single quotes for the shell.
std::string ShellQuote(const std::wstring& unixPath);

// A host symbolic link at link to target (a Windows path), which Wine shows as a folder with
// the reparse-point bit. False outside Wine or when the link didn't appear.
bool MakeHostLink(const std::wstring& link, const std::wstring& target);

// Removes a folder with everything in it through the host, links included (Wine would remove
// the target of a link instead of the link).
void RemoveOnHost(const std::wstring& path);

}
