/*
 * Keeps a per-language table of the layer's texts and their translations in one function-local
 * map. ParseTranslationFile fills the table from "[language]" sections and "text=translation"
 * lines. t_ looks a text up under the current language, and FormatTranslationFile writes the texts
 * of kTexts back in that format. LoadTranslations and ExportTranslation connect these to the ".tr"
 * files beside the executable. Section names are lower-cased, so "[de-DE]" and "[de-de]" fill one
 * language, and a later line for the same text overwrites an earlier one.
 */
#include "Translate.h"

#include "App.h"
#include "FileSystem.h"
#include "Path.h"

#include <map>

namespace {
// Every text of the layer that goes through the table.
const char* const kTexts[] = {"OK"};

// Only ASCII 'A'–'Z' change, so UTF-8 bytes stay as they are: "de-DE" becomes "de-de".
String Lower(String text)
{
	for(char& c : text)
		if(c >= 'A' && c <= 'Z')
			c = char(c - 'A' + 'a');
	return text;
}

// language (lower case) -> text -> translation
std::map<String, std::map<String, String>>& Table()
{
	// The map is built on the first call, so it is ready even when the first use comes from
	// another static initializer.
	static std::map<String, std::map<String, String>> table;
	return table;
}

String Trim(const String& line)
{
	size_t b = line.find_first_not_of(" \t\r");
	size_t e = line.find_last_not_of(" \t\r");
	// When b is npos the line holds only blanks; otherwise e >= b, so "  OK=Ja \r" gives "OK=Ja".
	return b == String::npos ? String() : line.substr(b, e - b + 1);
}
}

String t_(const char* text)
{
	auto lang = Table().find(Lower(GetLanguage()));
	if(lang != Table().end()) {
		auto entry = lang->second.find(text);
		// An empty translation, such as an exported line left unfilled, falls back to the text
		// itself.
		if(entry != lang->second.end() && !entry->second.empty())
			return entry->second;
	}
	return text;
}

void ParseTranslationFile(const String& text)
{
	String section;
	size_t pos = 0;
	// The loop runs while pos <= size, so a last line without '\n' is still read; a trailing '\n'
	// only yields an empty line, which is skipped.
	while(pos <= text.size()) {
		size_t end = text.find('\n', pos);
		if(end == String::npos)
			end = text.size();
		String line = Trim(text.substr(pos, end - pos));
		pos = end + 1;
		if(line.empty() || line[0] == ';')
			continue;
		// Lines before the first section are ignored. Only the whole line is trimmed, so "OK = Ja"
		// stores the key "OK " and the value " Ja".
		if(line.front() == '[' && line.back() == ']')
			section = Lower(Trim(line.substr(1, line.size() - 2)));
		else if(!section.empty()) {
			size_t eq = line.find('=');
			// eq > 0 rejects a line with an empty text, such as "=Ja".
			if(eq != String::npos && eq > 0)
				Table()[section][line.substr(0, eq)] = line.substr(eq + 1);
		}
	}
}

String FormatTranslationFile(const String& language)
{
	std::vector<String> languages;
	if(Lower(language) == "all") {
		for(const auto& lang : Table())
			languages.push_back(lang.first);
		// The current language gets a section even when no file holds it yet, so there is always
		// one to fill in.
		if(!Table().count(Lower(GetLanguage())))
			languages.push_back(Lower(GetLanguage()));
	}
	else
		languages.push_back(Lower(language));
	String out = "; Translations of " + GetFileName(GetExeFilePath()) +
	             ": a [language] section, then one line \"text=translation\" for each text.\r\n";
	for(const String& lang : languages) {
		out += "\r\n[" + lang + "]\r\n";
		for(const char* text : kTexts) {
			String translation;
			auto l = Table().find(lang);
			if(l != Table().end() && l->second.count(text))
				translation = l->second.at(text);
			out += String(text) + "=" + translation + "\r\n";
		}
	}
	return out;
}

void LoadTranslations()
{
	String folder = GetExeFolder();
	for(FindFile entry(AppendFileName(folder, "*.tr")); entry; entry.Next())
		if(!entry.IsFolder())
			ParseTranslationFile(LoadFile(AppendFileName(folder, entry.GetName())));
}

bool ExportTranslation(const String& language)
{
	return SaveFile(GetExeDirFile(language + ".tr"), FormatTranslationFile(language));
}
