// Moves whose source files meet one destination file, or whose destination reaches elsewhere
// through a link: two source names that Windows takes for one file, a link to another
// destination folder or into the source, a destination file that shares its bytes with a source
// file through a hard link. A move may leave such files in the source, but no content may be
// lost, and it never writes onto a file of the source. A copy job still copies through links.
#include "Jobs.h"

#include "TestSupport.h"
#include "host.h"
#include "trees.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

// Each content of before at exactly one place after: in the source under its own path, or in
// the destination under its own path. Gives what isn't so, one line each.
std::wstring SplitBetween(const Tree& before, const Tree& sourceAfter, const Tree& destinationAfter)
{
	std::wstring out;
	for(const auto& file : before.files) {
		auto inSource = sourceAfter.files.find(file.first), inDestination = destinationAfter.files.find(file.first);
		bool source = inSource != sourceAfter.files.end() && inSource->second == file.second;
		bool destination = inDestination != destinationAfter.files.end() && inDestination->second == file.second;
		if(source == destination)
			out += file.first + (source ? L" in both\n" : L" in neither\n");
	}
	for(const auto& file : destinationAfter.files)
		if(!before.files.count(file.first))
			out += file.first + L" came from nowhere\n";
	return out;
}

class SharedNames : public testing::Test {
protected:
	void TearDown() override
	{
		// Wine would remove the target of a link rather than the link.
		if(hostLinks)
			RemoveOnHost(dir.Path());
	}

	void Link(const std::wstring& link, const std::wstring& target)
	{
		if(UnixPath(link).empty())
			GTEST_SKIP() << "links to folders can be made only through Wine's host here";
		hostLinks = true;
		ASSERT_TRUE(MakeHostLink(link, target)) << U(link);
	}

	ScratchDir dir{L"shared-names"};
	std::wstring source = dir / L"source", destination = dir / L"destination";
	bool hostLinks = false;
};

// The host's file system keeps letter case apart; Windows programs there see two files, but a
// name of either leads to the one that the copy has just made in the destination.
TEST_F(SharedNames, NamesEqualButForCaseLeaveTheSecondInTheSource)
{
	for(const auto& pair : {std::make_pair(L"A.txt", L"a.txt"), std::make_pair(L"\u00c9t\u00e9.txt", L"\u00e9t\u00e9.txt"),
	                        std::make_pair(L"\u0424\u0430\u0439\u043b", L"\u0444\u0430\u0439\u043b")}) {
		SCOPED_TRACE(U(pair.first));
		ScratchDir here(L"case-twins");
		Tree tree;
		tree.files = {{pair.first, "UPPER"}, {pair.second, "lower"}, {L"other.txt", "other"}};
		Lay(here / L"source", tree);
		Tree laid = Read(here / L"source");
		if(laid.files.size() != 3)
			GTEST_SKIP() << "this file system doesn't keep letter case apart";

		RunJob(JobMove, U(here / L"source"), U(here / L"destination"));

		Tree sourceAfter = Read(here / L"source"), destinationAfter = Read(here / L"destination");
		EXPECT_EQ(SplitBetween(tree, sourceAfter, destinationAfter), L"");
		EXPECT_EQ(sourceAfter.files.size(), 1u) << U(Describe(sourceAfter));
		EXPECT_EQ(destinationAfter.files.size(), 2u) << U(Describe(destinationAfter));
	}
}

// Wine gives a long name a hashed short name such as LONG~LMQ.TXT; Windows gives short names on
// most system drives. A file of the source that bears the short name of another file's copy
// would land on that copy.
TEST_F(SharedNames, ANameEqualToAnotherFilesShortNameLandsOnNoCopy)
{
	std::wstring probe = dir / L"probe\\longfilename.txt";
	WriteBytes(probe, "");
	std::wstring shortName = ShortNameAt(probe);
	if(shortName.empty() || shortName == L"longfilename.txt")
		GTEST_SKIP() << "this drive gives no short names";
	Tree tree;
	tree.files = {{L"longfilename.txt", "LONG"}, {shortName, "SHORT"}};
	Lay(source, tree);
	ASSERT_EQ(Describe(Read(source)), Describe(tree));

	RunJob(JobMove, U(source), U(destination));

	// Which of the two arrives depends on the order of the listing: the short name first, both
	// arrive; the long name first, the short name's file stays.
	Tree sourceAfter = Read(source), destinationAfter = Read(destination);
	EXPECT_EQ(SplitBetween(tree, sourceAfter, destinationAfter), L"");
	EXPECT_EQ(destinationAfter.files.count(L"longfilename.txt"), 1u);
	EXPECT_LE(sourceAfter.files.size(), 1u);
	EXPECT_EQ(sourceAfter.files.count(L"longfilename.txt"), 0u);
}

TEST_F(SharedNames, ALinkToAnotherDestinationFolderIsNotEntered)
{
	Tree tree;
	tree.files = {{L"x\\f.txt", "X"}, {L"y\\f.txt", "Y"}};
	Lay(source, tree);
	MakeDirs(destination + L"\\y");
	Link(destination + L"\\x", destination + L"\\y");

	RunJob(JobMove, U(source), U(destination));

	Tree sourceLeft;
	sourceLeft.files = {{L"x\\f.txt", "X"}};
	sourceLeft.folders = {L"x"};
	Tree arrived;
	arrived.files = {{L"y\\f.txt", "Y"}};
	arrived.folders = {L"y"};
	arrived.links = {L"x"};
	EXPECT_EQ(Describe(Read(source)), Describe(sourceLeft));
	EXPECT_EQ(Describe(Read(destination)), Describe(arrived));
}

TEST_F(SharedNames, ALinkIntoTheSourceIsNotEntered)
{
	Tree tree;
	tree.files = {{L"x\\f.txt", "X"}, {L"y\\f.txt", "Y"}};
	Lay(source, tree);
	MakeDirs(destination);
	Link(destination + L"\\x", source + L"\\y");

	RunJob(JobMove, U(source), U(destination));

	Tree sourceLeft;
	sourceLeft.files = {{L"x\\f.txt", "X"}};
	sourceLeft.folders = {L"x"};
	EXPECT_EQ(Describe(Read(source)), Describe(sourceLeft));
	std::string y;
	EXPECT_TRUE(ReadBytes(destination + L"\\y\\f.txt", &y));
	EXPECT_EQ(y, "Y");
}

TEST_F(SharedNames, ADestinationFileWithAHardLinkIntoTheSourceIsNotWrittenOnto)
{
	Tree tree;
	tree.files = {{L"a.txt", "AAA"}, {L"b.txt", "BBB"}};
	Lay(source, tree);
	MakeDirs(destination);
	ASSERT_TRUE(CreateHardLinkW((destination + L"\\a.txt").c_str(), (source + L"\\b.txt").c_str(), NULL));

	RunJob(JobMove, U(source), U(destination));

	Tree sourceLeft;
	sourceLeft.files = {{L"a.txt", "AAA"}};
	Tree arrived;
	arrived.files = {{L"a.txt", "BBB"}, {L"b.txt", "BBB"}};
	EXPECT_EQ(Describe(Read(source)), Describe(sourceLeft));
	EXPECT_EQ(Describe(Read(destination)), Describe(arrived));
}

// A copy deletes nothing, so what it writes through a link costs no source file: it copies
// through links like through every folder.
TEST_F(SharedNames, ACopyJobStillWritesThroughALink)
{
	Tree tree;
	tree.files = {{L"x\\f.txt", "X"}};
	tree.folders = {L"x"};
	Lay(source, tree);
	MakeDirs(destination + L"\\y");
	Link(destination + L"\\x", destination + L"\\y");

	RunJob(JobCopy, U(source), U(destination));

	std::string y;
	EXPECT_TRUE(ReadBytes(destination + L"\\y\\f.txt", &y));
	EXPECT_EQ(y, "X");
	EXPECT_EQ(Describe(Read(source)), Describe(tree));
}

}
