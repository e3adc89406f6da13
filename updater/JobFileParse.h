#pragma once
// Reading the job file's text: lines and records. No system calls here.
#include "Jobs.h"

struct Job {
	int type = JobNone;
	String source;
	String destination;
};

// Every byte from 0x00 to 0x1F ends a line; empty lines vanish and nothing is trimmed. A last
// line without a line end counts like any other.
std::vector<String> SplitJobLines(const String& text);

// The records that a "JOB:END" line closes, in file order, each with the values set since the
// previous "JOB:END". Tags are matched byte for byte; other lines are skipped; values of a
// record that no "JOB:END" closes are dropped.
std::vector<Job> ReadJobs(const std::vector<String>& lines);
