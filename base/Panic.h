#pragma once
#include "String.h"

// Where a fatal error is shown besides the log: a message box (GUI programs) or standard error.
void SetPanicBox(bool messageBox);

// Logs the message into the executable's ".log" file, shows it, and aborts the process.
[[noreturn]] void Panic(const String& message);
