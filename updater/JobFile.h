#pragma once
// The job file "jobs.dat": read whole, split into lines, each closed record run in file order.
#include "String.h"

// Runs the jobs of the job file at the path; a missing or unreadable file runs none.
void RunJobFile(const String& path);
