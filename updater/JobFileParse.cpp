/*
 * Turns the job file's text into lines, then lines into records: tag lines set fields of a record
 * that each JOB:END line closes.
 */
#include "JobFileParse.h"

std::vector<String> SplitJobLines(const String& text)
{
	std::vector<String> lines;
	String line;
	for(char c : text) {
		// Any control byte ends a line, so "A\r\nB" gives "A" and "B" with no empty line between.
		if((unsigned char)c >= 0x20)
			line += c;
		else if(!line.empty()) {
			lines.push_back(line);
			line.clear();
		}
	}
	if(!line.empty())
		lines.push_back(line);
	return lines;
}

static bool StartsWith(const String& line, const String& tag)
{
	return line.compare(0, tag.size(), tag) == 0;
}

std::vector<Job> ReadJobs(const std::vector<String>& lines)
{
	const String source = "SOURCE:", destination = "DESTINATION:";
	std::vector<Job> jobs;
	Job job;
	for(const String& line : lines) {
		if(line == "JOB:COPY")
			job.type = JobCopy;
		else if(line == "JOB:MOVE")
			job.type = JobMove;
		else if(line == "JOB:DELETE")
			job.type = JobDelete;
		else if(StartsWith(line, source))
			job.source = line.substr(source.size());
		else if(StartsWith(line, destination))
			job.destination = line.substr(destination.size());
		else if(line == "JOB:END") {
			jobs.push_back(job);
			// Reset, so no value of a closed record leaks into the next one.
			job = Job();
		}
	}
	return jobs;
}
