#pragma once
// Shortcut repair: the application's shortcuts are rewritten to start the launcher.

// Takes the shortcut name from the updater's own file name and rewrites every shortcut of that
// name; always 0.
int CheckLinks();
