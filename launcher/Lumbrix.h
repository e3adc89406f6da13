#pragma once
#include "TopWindow.h"

// The launcher's window. It is never opened: its constructor does the launcher's whole work and
// ends the process with exit code 0.
class Lumbrix : public TopWindow {
public:
	Lumbrix();
};
