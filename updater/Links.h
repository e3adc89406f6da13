#pragma once
// Shortcut repair: the application's shortcuts are rewritten to start the launcher.
#include "String.h"

// Takes the shortcut name from the updater's own file name and rewrites every shortcut of that
// name; always 0.
int CheckLinks();

// The current path of a shell special folder (a CSIDL value), or the empty text when it can't be
// had whole.
String GetSpecialFolder(int csidl);

// A path list of the shortcut files named `name`: directly on the user's desktop, directly in the
// user's quick-launch folder, then anywhere under the user's and all users' start menus.
String CollectLinks(const String& name);

// Rewrites the shortcut at the path to start the launcher in its working directory, when its
// arguments hold "-jar" and that launcher exists. Everything else the shortcut holds is kept.
void FixLink(const String& path);
