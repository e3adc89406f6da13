// The job file's text: how it is cut into lines and which records the lines make.
#include "JobFileParse.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<String>;

// Every byte below 0x20, NUL included, ends a line, and a run of them yields no empty lines.
// Blanks are kept, and 0x7F and higher bytes pass through, so both valid and invalid UTF-8
// survive. String(…, 8) is needed so the literal keeps its NUL.
TEST(SplitJobLines, EveryControlByteEndsALineAndEmptyLinesVanish)
{
	struct Case {
		String text;
		Lines lines;
	};
	const Case cases[] = {
		{"", {}},
		{String("\r\n\n\r\t\x01\x1f\0", 8), {}},
		{"A\r\nB\r\n", {"A", "B"}},
		{"A\nB", {"A", "B"}},
		{"A\rB\r", {"A", "B"}},
		{"\n\n\r\nA\r\n\r\n\r\nB\n\n", {"A", "B"}},
		{"A\tB", {"A", "B"}},
		{String("A\0B", 3), {"A", "B"}},
		{"A\x1f" "B\x01" "C", {"A", "B", "C"}},
		{"  A B  \n", {"  A B  "}},                  // nothing trimmed
		{"x\x7fy", {"x\x7fy"}},                      // 0x7F is no control byte here
		{"C:\\Z\xc3\xbcrich\\\x80\xff", {"C:\\Z\xc3\xbcrich\\\x80\xff"}},
	};
	for(const Case& c : cases)
		EXPECT_EQ(SplitJobLines(c.text), c.lines) << testing::PrintToString(c.text);
}

// Flattens a parse into one comparable string. "1|a|;" is one job of type 1 with source "a" and an
// empty destination; the cases give type 1 to COPY, 2 to MOVE, 3 to DELETE and 0 to a record
// without a type line.
String Describe(const std::vector<Job>& jobs)
{
	String out;
	for(const Job& job : jobs)
		out += std::to_string(job.type) + "|" + job.source + "|" + job.destination + ";";
	return out;
}

String Jobs(const String& text)
{
	return Describe(ReadJobs(SplitJobLines(text)));
}

// The same eleven lines ended by CRLF, LF or CR alone must give the same three jobs, since line
// ends only split.
TEST(ReadJobs, SameRecordsWhateverTheLineEnds)
{
	const char* records[] = {"JOB:COPY", "SOURCE:C:\\a", "DESTINATION:C:\\b", "JOB:END",
	                         "JOB:MOVE", "SOURCE:C:\\c", "DESTINATION:D:\\d", "JOB:END",
	                         "JOB:DELETE", "SOURCE:C:\\e", "JOB:END"};
	for(const char* end : {"\r\n", "\n", "\r"}) {
		String text;
		for(const char* line : records)
			text += String(line) + end;
		EXPECT_EQ(Jobs(text), "1|C:\\a|C:\\b;2|C:\\c|D:\\d;3|C:\\e|;") << testing::PrintToString(end);
	}
}

// The cases expect tags to count only as exact, case-sensitive whole lines. A value is everything
// after the tag's colon to the line end, and a later line overwrites an earlier one. A job is
// emitted only at "JOB:END", after which all fields reset. A leading byte-order mark therefore
// makes the first type line unknown, and a tab after "SOURCE:" leaves the value empty.
TEST(ReadJobs, LineKindsAndRecordValues)
{
	struct Case {
		const char* what;
		String text;
		String jobs;
	};
	const Case cases[] = {
		{"end followed by a blank is no end", "JOB:COPY\nSOURCE:a\nJOB:END \n", ""},
		{"record stays open past a bad end", "JOB:COPY\nSOURCE:a\nJOB:END \nJOB:END", "1|a|;"},
		{"tags are case-sensitive", "job:copy\nSource:x\nSOURCE:a\ndestination:y\nJOB:END", "0|a|;"},
		{"blank before a tag", " JOB:COPY\n SOURCE:a\nJOB:END", "0||;"},
		{"whole-line tags only", "JOB:COPYX\nJOB:COPY \nSOURCES:x\nJOB:END", "0||;"},
		{"last value wins", "JOB:COPY\nJOB:DELETE\nSOURCE:a\nSOURCE:b\nDESTINATION:c\nDESTINATION:d\nJOB:END",
		 "3|b|d;"},
		{"nothing carries over", "JOB:COPY\nSOURCE:a\nDESTINATION:b\nJOB:END\nJOB:MOVE\nJOB:END", "1|a|b;2||;"},
		{"unterminated last record never runs", "JOB:COPY\nSOURCE:a\nJOB:END\nJOB:MOVE\nSOURCE:b\nDESTINATION:c\n",
		 "1|a|;"},
		{"no end at all", "JOB:COPY\nSOURCE:a\nDESTINATION:b\n", ""},
		{"end without a line end runs", "JOB:DELETE\r\nSOURCE:a\r\nJOB:END", "3|a|;"},
		{"end without a type", "SOURCE:a\nDESTINATION:b\nJOB:END\nJOB:COPY\nJOB:END", "0|a|b;1||;"},
		{"a byte-order mark is part of the first line", "\xEF\xBB\xBFJOB:COPY\nSOURCE:a\nDESTINATION:b\nJOB:END\n"
		 "JOB:DELETE\nSOURCE:c\nJOB:END", "0|a|b;3|c|;"},
		{"any order, other lines between", "DESTINATION:d\nremark\nSOURCE:s\n[x]\nJOB:COPY\nJOB:END", "1|s|d;"},
		{"tab cuts the value off", "JOB:COPY\nSOURCE:\tC:\\a\nJOB:END", "1||;"},
		{"NUL ends a line", String("JOB:MOVE\0SOURCE:a\0DESTINATION:b\0JOB:END", 39), "2|a|b;"},
		{"blanks, quotes and later colons stay",
		 "JOB:COPY\nSOURCE: C:\\a b \nDESTINATION:\"D:\\x:y\"\nJOB:END", "1| C:\\a b |\"D:\\x:y\";"},
		{"bare tags give empty values", "JOB:COPY\nSOURCE:a\nDESTINATION:b\nSOURCE:\nDESTINATION:\nJOB:END", "1||;"},
		{"bytes above 0x7F stay in the path",
		 "JOB:COPY\nSOURCE:C:\\Z\xc3\xbcrich\\\x80\xff\nDESTINATION:C:\\\xce\xa9\nJOB:END",
		 "1|C:\\Z\xc3\xbcrich\\\x80\xff|C:\\\xce\xa9;"},
		{"empty file", "", ""},
		{"control bytes only", "\r\n\t\n", ""},
	};
	for(const Case& c : cases)
		EXPECT_EQ(Jobs(c.text), c.jobs) << c.what;
}

}
