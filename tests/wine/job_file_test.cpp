// The job file read from disk and run: by the job-file step itself, and end to end by the real
// updater.exe started without arguments beside a "jobs.dat".
#include "JobFile.h"

#include "TestSupport.h"
#include "trees.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

const std::wstring kZurich = L"Z\u00fcrich \u03a9";

Tree Sample()
{
	Tree tree;
	tree.files = {{L"a.txt", "a"}, {kZurich + L"\\b.txt", "b"}};
	tree.folders = {kZurich, L"empty"};
	return tree;
}

// The first job deletes the folder that holds the job file; the jobs after it still run.
TEST(JobFile, IsReadWholeBeforeTheFirstJob)
{
	ScratchDir dir(L"jobfile-gone");
	Lay(dir / L"source", Sample());
	std::wstring jobs = dir / L"app\\jobs.dat";
	WriteBytes(jobs, "JOB:DELETE\nSOURCE:" + U(dir / L"app") + "\nJOB:END\n"
	                 "JOB:COPY\nSOURCE:" + U(dir / L"source") + "\nDESTINATION:" + U(dir / L"copy") + "\nJOB:END\n");

	RunJobFile(U(jobs));

	EXPECT_FALSE(IsFolder(dir / L"app"));
	EXPECT_EQ(Describe(Read(dir / L"copy")), Describe(Sample()));
}

TEST(JobFile, MissingOrAFolderRunsNothing)
{
	ScratchDir dir(L"jobfile-none");
	Lay(dir / L"source", Sample());
	Tree folderNamedJobs;
	folderNamedJobs.files = {{L"JOB", "JOB:DELETE\nSOURCE:" + U(dir / L"source") + "\nJOB:END\n"}};
	Lay(dir / L"jobs.dat", folderNamedJobs);
	Tree before = Read(dir.Path());

	RunJobFile(U(dir / L"missing\\jobs.dat"));
	RunJobFile(U(dir / L"jobs.dat"));

	EXPECT_EQ(Describe(Read(dir.Path())), Describe(before));
}

// The updater in a folder of its own, its jobs in UTF-8 with CR LF line ends, one of them with
// relative paths, which the current directory resolves, not the updater's folder.
TEST(UpdaterWithoutArguments, RunsTheJobsBesideItAndEndsWithZero)
{
	ScratchDir dir(L"updater-jobs");
	std::wstring app = dir / (L"app " + kZurich), work = dir / L"work";
	ASSERT_TRUE(CopyInto(BinFile(L"updater.exe"), app + L"\\updater.exe"));
	Lay(dir / L"copy from", Sample());
	Lay(dir / (L"move from " + kZurich), Sample());
	Lay(dir / L"delete me", Sample());
	Lay(work + L"\\relative from", Sample());
	std::string jobs =
	    "JOB:COPY\r\nSOURCE:" + U(dir / L"copy from") + "\r\nDESTINATION:" + U(dir / (L"copied " + kZurich)) + "\r\nJOB:END\r\n"
	    "\r\n"
	    "JOB:MOVE\r\nSOURCE:" + U(dir / (L"move from " + kZurich)) + "\r\nDESTINATION:" + U(dir / L"moved") + "\r\nJOB:END\r\n"
	    "JOB:DELETE\r\nSOURCE:" + U(dir / L"delete me") + "\r\nJOB:END\r\n"
	    "JOB:COPY\r\nSOURCE:relative from\r\nDESTINATION:relative to\r\nJOB:END\r\n"
	    "JOB:DELETE\r\nSOURCE:" + U(dir / L"copy from") + "\r\n";  // never closed: never runs
	ASSERT_TRUE(WriteBytes(app + L"\\jobs.dat", jobs));

	EXPECT_EQ(RunProgram(app + L"\\updater.exe", L"", work), 0u);

	EXPECT_EQ(Describe(Read(dir / (L"copied " + kZurich))), Describe(Sample()));
	EXPECT_EQ(Describe(Read(dir / L"copy from")), Describe(Sample()));
	EXPECT_EQ(Describe(Read(dir / L"moved")), Describe(Sample()));
	EXPECT_FALSE(IsFolder(dir / (L"move from " + kZurich)));
	EXPECT_FALSE(IsFolder(dir / L"delete me"));
	EXPECT_EQ(Describe(Read(work + L"\\relative to")), Describe(Sample()));
	EXPECT_FALSE(IsFolder(app + L"\\relative to"));
	std::string kept;
	EXPECT_TRUE(ReadBytes(app + L"\\jobs.dat", &kept));
	EXPECT_EQ(kept, jobs);
}

}
