#include "Elevate.h"

// Stand-in until the elevated restart exists: reports a failed start.
int RestartElevated()
{
	return 1;
}
