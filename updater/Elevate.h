#pragma once
// The updater started once more with administrator rights and no arguments.
#include "String.h"

// The elevated copy's exit code; 1 when it can't be started, 2 when its exit code can't be read.
int RestartElevated();

// Starts the executable through the shell's "runas" verb without arguments and waits for it
// without a time limit. Gives its exit code, all 32 bits; 1 when the shell can't start it; 2
// when its exit code can't be read.
int RunElevatedAndWait(const String& exe);
