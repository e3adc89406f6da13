#pragma once
#include "String.h"

// Beeps, then shows a modal window titled with the application name: the information icon, the
// text and one "OK" button. Returns when the user dismisses it.
void PromptOK(const String& text);
