#include "LayoutScript.h"

// Stand-in until the script run exists: reports that no server is registered.
int RunLayoutScript(int)
{
	return 10;
}
