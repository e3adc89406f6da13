#pragma once
// The translation table of the layer's own user-interface texts (the prompt's button).
//
// Translation files "*.tr" lie beside the executable, UTF-8 text:
//   ; comment
//   [de-DE]
//   OK=OK
// A section names a language; each line below it gives a text and its translation.
#include "String.h"

// The translation of the text into the current language, or the text itself.
String t_(const char* text);

// Reads every "*.tr" beside the executable.
void LoadTranslations();

// Writes "<language>.tr" beside the executable with every text of the table, each with its
// current translation; "all" writes a section for each language that the loaded files hold, and
// for the current one. Gives false when the file can't be written.
bool ExportTranslation(const String& language);

// The parsing and writing of the file format, without files.
void ParseTranslationFile(const String& text);
String FormatTranslationFile(const String& language);
