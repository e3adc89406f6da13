#include "Links.h"

// Stand-in until shortcut repair exists: repairs nothing.
int CheckLinks()
{
	return 0;
}
