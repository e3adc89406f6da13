#pragma once
// The two exceptions that the entry's guard knows. The programs' own code throws neither.
#include "String.h"

// An error that nothing can mend: the guard reports it as fatal and aborts.
struct Exc : String {
	Exc() = default;
	explicit Exc(const String& text) : String(text) {}
};

// Ends the main body quietly; the entry then returns the exit code.
struct ExitExc {};
