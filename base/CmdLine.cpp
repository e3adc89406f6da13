/*
 * Splits a command line in one forward pass, skipping separator runs, then reading one argument
 * either quoted or bare.
 */
#include "CmdLine.h"

static bool IsSeparator(char c)
{
	unsigned char b = (unsigned char)c;
	// Byte 0x00 is not a separator, so an embedded NUL stays in its argument.
	return b >= 0x01 && b <= 0x20;
}

std::vector<String> SplitCmdLine(const String& text)
{
	std::vector<String> args;
	size_t i = 0;
	const size_t n = text.size();
	for(;;) {
		while(i < n && IsSeparator(text[i]))
			i++;
		if(i >= n)
			break;
		String arg;
		if(text[i] == '"') {
			i++;
			while(i < n) {
				if(text[i] == '"') {
					// "a""b" gives a"b.
					if(i + 1 < n && text[i + 1] == '"') {
						arg += '"';
						i += 2;
						continue;
					}
					i++;
					break;
				}
				arg += text[i++];
			}
		}
		else
			while(i < n && !IsSeparator(text[i]))
				arg += text[i++];
		// An empty pair of quotes still yields an empty argument.
		args.push_back(arg);
	}
	return args;
}
