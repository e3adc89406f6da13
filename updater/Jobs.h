#pragma once
// The folder jobs of the job file: copy, move and delete of folder trees.
#include "String.h"

enum JobType {
	JobNone = 0,
	JobCopy = 1,
	JobMove = 2,
	JobDelete = 3,
};

// Carries out one job; does nothing for an empty source or an unknown type.
void RunJob(int type, const String& source, const String& destination);
