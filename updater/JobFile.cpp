#include "JobFile.h"

#include "FileSystem.h"
#include "JobFileParse.h"

// The whole file is read and split before the first job runs, so a job that deletes or
// replaces the job file changes none of the jobs after it.
void RunJobFile(const String& path)
{
	String text;
	if(FileExists(path))
		text = LoadFile(path);
	for(const Job& job : ReadJobs(SplitJobLines(text)))
		RunJob(job.type, job.source, job.destination);
}
