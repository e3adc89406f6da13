// The job file's line split and record reading on any bytes.
#include "JobFileParse.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool ok)
{
	if(!ok)
		abort();
}

bool HoldsLineEnd(const String& text)
{
	return std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x20; });
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	String text((const char*)data, size);
	std::vector<String> lines = SplitJobLines(text);

	// Lines are never empty and hold no line end, and together they are the file's other bytes.
	String rest, joined;
	for(char c : text)
		if((unsigned char)c >= 0x20)
			rest += c;
	for(const String& line : lines) {
		Check(!line.empty());
		Check(!HoldsLineEnd(line));
		joined += line;
	}
	Check(joined == rest);

	// Every "JOB:END" closes exactly one record, and a record's values are the last ones set
	// between the previous "JOB:END" and its own: nothing carries over.
	std::vector<Job> jobs = ReadJobs(lines);
	Check(jobs.size() == (size_t)std::count(lines.begin(), lines.end(), String("JOB:END")));
	size_t next = 0;
	int type = JobNone;
	String last[2];
	const String tags[2] = {"SOURCE:", "DESTINATION:"};
	for(const String& line : lines) {
		if(line == "JOB:COPY" || line == "JOB:MOVE" || line == "JOB:DELETE")
			type = line == "JOB:COPY" ? JobCopy : line == "JOB:MOVE" ? JobMove : JobDelete;
		for(int i = 0; i < 2; i++)
			if(line.compare(0, tags[i].size(), tags[i]) == 0)
				last[i] = line.substr(tags[i].size());
		if(line == "JOB:END") {
			const Job& job = jobs[next++];
			Check(job.type == type && job.source == last[0] && job.destination == last[1]);
			type = JobNone;
			last[0].clear();
			last[1].clear();
		}
	}
	return 0;
}
