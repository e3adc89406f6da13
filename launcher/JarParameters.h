#pragma once
// The parameters with which the launcher has javaw start the archive; no system calls here.
#include "String.h"

// The argument in double quotes, so that a command-line parser that follows the Windows rules
// (javaw's does) gets exactly the argument back: backslashes in front of a quote, inner or
// closing, are doubled and an inner quote is escaped. An argument without quotes and without a
// backslash at its end is only put between the quotes.
String QuoteArgument(const String& arg);

// "-jar", a blank, and the archive quoted.
String JarParameters(const String& archive);
