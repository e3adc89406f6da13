#pragma once
// The updater's operations, one header each; this one is the main body.

// Chooses the mode from the first argument, runs it and sets the exit code.
void UpdaterMain();
