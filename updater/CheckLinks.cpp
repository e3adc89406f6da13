/*
 * Finds the shortcuts named after the updater's own file and rewrites each; always 0.
 */
#include "Links.h"

#include "LinkRules.h"

#include "App.h"

int CheckLinks()
{
	String baseName = LinkBaseName(GetExeFilePath());
	if(baseName.empty())
		return 0;
	for(const String& path : PathListEntries(CollectLinks(baseName + ".lnk")))
		FixLink(path);
	return 0;
}
