/*
 * Builds javaw's parameters. QuoteArgument escapes backslashes and quotes by the Windows argument
 * rules, so `a\"b` becomes `"a\\\"b"`.
 */
#include "JarParameters.h"

String QuoteArgument(const String& arg)
{
	String out = "\"";
	size_t backslashes = 0;
	for(char c : arg) {
		if(c == '\\') {
			backslashes++;
			continue;
		}
		if(c == '"')
			out.append(2 * backslashes + 1, '\\');
		else
			out.append(backslashes, '\\');
		backslashes = 0;
		out += c;
	}
	out.append(2 * backslashes, '\\');
	out += '"';
	return out;
}

String JarParameters(const String& archive)
{
	return "-jar " + QuoteArgument(archive);
}
