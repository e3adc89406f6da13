#include "JobFile.h"

// Stand-in until the job file is read: runs no job.
void RunJobFile(const String&)
{
}
