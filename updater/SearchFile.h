#pragma once
// Every file of one exact name in a folder tree, through the ANSI folder listing.
#include "String.h"

// A path list (each path followed by ";") of every file named exactly `name` (bytes, letter case
// significant, no wildcards) in `folder` and the folders below it, depth first in listing order.
// Folders whose names begin with "." are not entered; a folder never matches. Empty when there
// is none or the folder can't be listed.
String SearchFile(const String& name, const String& folder);
