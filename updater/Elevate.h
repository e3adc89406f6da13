#pragma once
// The updater started once more with administrator rights and no arguments.

// The elevated copy's exit code; 1 when it can't be started, 2 when its exit code can't be read.
int RestartElevated();
