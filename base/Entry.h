#pragma once
// Program entries: start-up, the guarded main body, and the exit code.

// The GUI entry: splits the ANSI command line (text after the program name, may be null) by
// SplitCmdLine, runs the common start-up and the main body under the guard, returns the exit code.
int GuiEntry(void* instance, const char* cmdLine, void (*mainBody)());

// The console entry: English (United States), the arguments after the program name, the common
// start-up and the main body under the guard; returns the exit code.
int ConsoleEntry(int argc, char** argv, void (*mainBody)());

// The instance handle that the GUI entry was given.
void* GuiInstance();
