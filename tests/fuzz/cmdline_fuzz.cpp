// The launcher's command-line split on any bytes.
#include "CmdLine.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool IsSeparator(char c)
{
	return (unsigned char)c >= 0x01 && (unsigned char)c <= 0x20;
}

void Check(bool ok)
{
	if(!ok)
		abort();
}

// Every argument written back in quotes, inner quotes doubled.
String Join(const std::vector<String>& args)
{
	String line;
	for(const String& arg : args) {
		line += " \"";
		for(char c : arg)
			line += c == '"' ? String("\"\"") : String(1, c);
		line += '"';
	}
	return line;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	String line((const char*)data, size);
	// The entry's text comes from a C string: it holds no NUL.
	if(line.find('\0') != String::npos)
		return 0;
	std::vector<String> args = SplitCmdLine(line);

	size_t total = 0;
	for(const String& arg : args)
		total += arg.size();
	Check(total <= line.size());

	// Without quotes, an argument never holds a separator, and the arguments are the line's
	// other bytes in order.
	if(line.find('"') == String::npos) {
		String rest;
		for(char c : line)
			if(!IsSeparator(c))
				rest += c;
		String joined;
		for(const String& arg : args) {
			Check(!arg.empty());
			for(char c : arg)
				Check(!IsSeparator(c));
			joined += arg;
		}
		Check(joined == rest);
	}

	// Quoting every argument gives the same arguments back.
	Check(SplitCmdLine(Join(args)) == args);
	return 0;
}
