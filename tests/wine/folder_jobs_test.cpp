// The copy, move and delete jobs on real folder trees on drive C: of the prefix, faults made for
// real: files held open without sharing, read-only files, destinations that can't be made or
// that lie inside the source. After every move no file may be lost.
#include "Jobs.h"

#include "TestSupport.h"
#include "trees.h"

#include <gtest/gtest.h>

using namespace ts;

namespace {

const std::wstring kZurich = L"Z\u00fcrich \u03a9";  // a folder name outside ASCII

// Converts both paths with U before calling RunJob; each test reads the trees right after this
// call, so it relies on the job having finished by the time it returns.
void Job(int type, const std::wstring& source, const std::wstring& destination)
{
	RunJob(type, U(source), U(destination));
}

// Holds files at three depths, a non-ASCII folder, a folder with a full stop inside its name, a
// file with a leading full stop, and two empty folders.
Tree SampleTree()
{
	Tree tree;
	tree.files = {
		{L"a.txt", "a"},
		{L"sub\\b.txt", "b"},
		{L"sub\\deep\\c.txt", "c"},
		{kZurich + L"\\\u00e9t\u00e9.txt", "\xc3\xa9t\xc3\xa9"},
		{L"a.b\\dotted.txt", "dotted"},
		{L".profile", "dot-file"},
	};
	// Folders are listed separately so that the empty ones, "empty" and "sub\\empty too", are
	// compared as well.
	tree.folders = {L"sub", L"sub\\deep", L"empty", kZurich, L"a.b", L"sub\\empty too"};
	return tree;
}

TEST(CopyJob, MergesIntoTheDestination)
{
	ScratchDir dir(L"copy-merge");
	std::wstring source = dir / L"source", destination = dir / kZurich;
	Tree tree = SampleTree();
	tree.files[L"hidden.txt"] = "hidden";
	Lay(source, tree);
	// The hidden attribute on a source file doesn't stop it from being copied.
	AddAttributes(source + L"\\hidden.txt", FILE_ATTRIBUTE_HIDDEN);
	Tree old;
	// "a.txt" and "sub\\b.txt" clash with the source; the other entries exist only in the
	// destination.
	old.files = {{L"a.txt", "old a"}, {L"other.txt", "other"}, {L"sub\\b.txt", "old b"}, {L"sub\\keep.txt", "keep"}};
	old.folders = {L"sub", L"mine"};
	Lay(destination, old);

	Job(JobCopy, source, destination);

	// Source files replace the clashing ones, destination-only files and folders stay, and the
	// source is left unchanged.
	Tree expected = tree;
	expected.files[L"other.txt"] = "other";
	expected.files[L"sub\\keep.txt"] = "keep";
	expected.folders.insert(L"mine");
	EXPECT_EQ(Describe(Read(destination)), Describe(expected));
	EXPECT_EQ(Describe(Read(source)), Describe(tree));
}

TEST(CopyJob, FoldersNamedWithALeadingFullStopStayBehind)
{
	ScratchDir dir(L"copy-dots");
	Tree tree;
	// Folders whose names begin with a full stop are skipped at any depth, along with everything
	// they hold. Files that start with one, "..ä" included, and folders with a full stop later in
	// the name are still copied.
	tree.files = {{L".git\\config", "git"}, {L".hidden.txt", "dot"}, {L"sub\\.svn\\entries", "svn"},
	              {L"sub\\x.y\\z.txt", "z"}, {L"..\u00e4", "dots in a file name"}};
	Lay(dir / L"source", tree);

	Job(JobCopy, dir / L"source", dir / L"destination");

	Tree expected;
	expected.files = {{L".hidden.txt", "dot"}, {L"sub\\x.y\\z.txt", "z"}, {L"..\u00e4", "dots in a file name"}};
	expected.folders = {L"sub", L"sub\\x.y"};
	EXPECT_EQ(Describe(Read(dir / L"destination")), Describe(expected));
}

TEST(CopyJob, DestinationFileThatCantBeReplacedKeepsItsContent)
{
	ScratchDir dir(L"copy-kept");
	std::wstring source = dir / L"source", destination = dir / L"destination";
	Tree tree;
	tree.files = {{L"read-only.txt", "new"}, {L"hidden.txt", "new"}, {L"in use.txt", "new"}, {L"free.txt", "new"},
	              {L"sub\\after.txt", "new"}};
	Lay(source, tree);
	Tree old;
	old.files = {{L"read-only.txt", "old"}, {L"hidden.txt", "old"}, {L"in use.txt", "old"}};
	Lay(destination, old);
	// Read-only, hidden and held-open destination files are not replaced; the job carries on and
	// copies the rest, "sub\\after.txt" included.
	AddAttributes(destination + L"\\read-only.txt", FILE_ATTRIBUTE_READONLY);
	AddAttributes(destination + L"\\hidden.txt", FILE_ATTRIBUTE_HIDDEN);
	{
		HeldOpen held(destination + L"\\in use.txt");
		ASSERT_TRUE(held.Held());
		Job(JobCopy, source, destination);
	}

	Tree expected;
	expected.files = {{L"read-only.txt", "old"}, {L"hidden.txt", "old"}, {L"in use.txt", "old"}, {L"free.txt", "new"},
	                  {L"sub\\after.txt", "new"}};
	expected.folders = {L"sub"};
	EXPECT_EQ(Describe(Read(destination)), Describe(expected));
}

TEST(CopyJob, SourceWithATrailingBackslashIsTheSameFolder)
{
	ScratchDir dir(L"copy-slash");
	Lay(dir / L"source", SampleTree());
	// The result must be the same as without the backslash: the destination matches the source
	// tree.
	Job(JobCopy, dir / L"source\\", dir / L"destination");
	EXPECT_EQ(Describe(Read(dir / L"destination")), Describe(Read(dir / L"source")));
}

// Each file goes straight into the root; the test's own file name keeps the root tidy.
TEST(CopyJob, DriveRootIsADestination)
{
	ScratchDir dir(L"copy-root");
	// The process id keeps this name apart from other runs that write to the same root.
	std::wstring name = L"lumbrix-root-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
	Tree tree;
	tree.files = {{name, "in the root"}};
	Lay(dir / L"source", tree);

	Job(JobCopy, dir / L"source", L"C:\\");

	std::string content;
	EXPECT_TRUE(ReadBytes(L"C:\\" + name, &content));
	EXPECT_EQ(content, "in the root");
	// Removes the file from the root again so nothing is left there.
	DeleteFileW((L"C:\\" + name).c_str());
}

// The destination can't be used: nothing is copied, and a move leaves the source as it was.
TEST(CopyAndMoveJobs, DestinationThatCantBeUsedGetsNothing)
{
	struct Case {
		const wchar_t* what;
		std::wstring destination;   // under the scratch folder unless it is empty
		bool createdEmpty;          // the folder is made, but nothing goes into it
	};
	// A trailing backslash on the destination makes the job create the folder and then stop; a
	// missing parent, a file in the way or an empty path gives nothing at all.
	const Case cases[] = {
		{L"parent missing", L"missing\\deeper\\destination", false},
		{L"names a file", L"a file", false},
		{L"trailing backslash", L"slashed\\", true},
		{L"empty path", L"", false},
	};
	for(int type : {JobCopy, JobMove})
		for(const Case& c : cases) {
			SCOPED_TRACE(std::wstring(c.what) + (type == JobCopy ? L", copy" : L", move"));
			ScratchDir dir(L"unusable");
			Lay(dir / L"source", SampleTree());
			WriteBytes(dir / L"a file", "file");
			// The whole scratch folder, source included, is compared, so a move that removed
			// anything from the source fails here.
			Tree before = Read(dir.Path());

			// An empty Case path stays empty instead of becoming the scratch folder itself.
			Job(type, dir / L"source", c.destination.empty() ? std::wstring() : dir / c.destination);

			Tree expected = before;
			if(c.createdEmpty)
				expected.folders.insert(L"slashed");
			EXPECT_EQ(Describe(Read(dir.Path())), Describe(expected));
		}
}

// A source that isn't a folder: the destination folder is made, nothing goes into it, and no
// job removes a file that was named as its source.
TEST(Jobs, SourceThatIsNoFolder)
{
	for(int type : {JobCopy, JobMove, JobDelete})
		for(const wchar_t* source : {L"a file", L"missing"}) {
			SCOPED_TRACE(std::wstring(source) + L", type " + std::to_wstring(type));
			ScratchDir dir(L"no-folder");
			WriteBytes(dir / L"a file", "file");

			Job(type, dir / source, dir / L"destination");

			Tree expected;
			expected.files = {{L"a file", "file"}};
			// Copy and move make the destination folder while delete makes nothing, and "a file"
			// is left in every case.
			if(type != JobDelete)
				expected.folders = {L"destination"};
			EXPECT_EQ(Describe(Read(dir.Path())), Describe(expected));
		}
}

TEST(Jobs, EmptySourceOrUnknownTypeChangesNothing)
{
	ScratchDir dir(L"nothing");
	Lay(dir / L"source", SampleTree());
	Tree before = Read(dir.Path());
	// An empty source does nothing with any type, including the unknown values 4 and -1.
	for(int type : {(int)JobNone, (int)JobCopy, (int)JobMove, (int)JobDelete, 4, -1})
		Job(type, L"", dir / L"destination");
	// With a real source, JobNone or a type outside the known ones changes nothing and doesn't
	// even make the destination.
	for(int type : {(int)JobNone, 4, -1, 0x101})
		Job(type, dir / L"source", dir / L"destination");
	EXPECT_EQ(Describe(Read(dir.Path())), Describe(before));
}

TEST(CopyJob, DestinationInsideTheSourceGetsOneCopy)
{
	ScratchDir dir(L"copy-inside");
	std::wstring source = dir / kZurich;
	Tree tree = SampleTree();
	Lay(source, tree);

	Job(JobCopy, source, source + L"\\sub\\copy");

	// Exactly one copy lands in sub\\copy; the files that copy creates are not copied into it
	// again, so no "sub\\copy\\sub\\copy" appears.
	Tree expected = tree;
	for(const auto& file : tree.files)
		expected.files[L"sub\\copy\\" + file.first] = file.second;
	expected.folders.insert(L"sub\\copy");
	for(const std::wstring& folder : tree.folders)
		expected.folders.insert(L"sub\\copy\\" + folder);
	EXPECT_EQ(Describe(Read(source)), Describe(expected));
}

// Spelt differently each time, the destination is the source itself: nothing may change, least
// of all by a move.
TEST(CopyAndMoveJobs, DestinationThatIsTheSourceChangesNothing)
{
	ScratchDir dir(L"onto-itself");
	std::wstring source = dir / L"Source";
	Lay(source, SampleTree());
	Tree before = Read(dir.Path());
	wchar_t shortDir[MAX_PATH];
	ASSERT_GT(GetShortPathNameW(dir.Path().c_str(), shortDir, MAX_PATH), 0u);
	ASSERT_NE(std::wstring(shortDir), dir.Path());  // the 8.3 spelling of the folder above
	for(int type : {JobCopy, JobMove})
		for(const std::wstring& destination : {source, dir / L"SOURCE", Join(shortDir, L"Source"),
		                                       source + L"\\sub\\..", source + L"\\."}) {
			SCOPED_TRACE(destination);
			Job(type, source, destination);
			EXPECT_EQ(Describe(Read(dir.Path())), Describe(before));
		}
}

TEST(MoveJob, MovesTheWholeTree)
{
	ScratchDir dir(L"move");
	std::wstring source = dir / kZurich, destination = dir / L"destination";
	Tree tree = SampleTree();
	Lay(source, tree);
	Tree old;
	old.files = {{L"a.txt", "old"}, {L"mine.txt", "mine"}};
	Lay(destination, old);

	Job(JobMove, source, destination);

	// The source's "a.txt" replaces the destination's old one, "mine.txt" stays, and the source
	// folder is removed.
	Tree expected = tree;
	expected.files[L"mine.txt"] = "mine";
	EXPECT_EQ(Describe(Read(destination)), Describe(expected));
	EXPECT_FALSE(IsFolder(source));
}

// Every way in which part of a move can fail, in one tree. What failed stays in the source,
// with the folders above it; everything else is moved.
TEST(MoveJob, WhatCantBeMovedStaysInTheSource)
{
	ScratchDir dir(L"move-faults");
	std::wstring source = dir / L"source", destination = dir / L"destination";
	Tree tree;
	tree.files = {
		{L"a.txt", "a"},
		{L"in use.txt", "held open by the test"},
		{L"sub\\read-only.txt", "read-only"},
		{L"sub\\ok.txt", "ok"},
		{L".svn\\entries", "dot-folder"},
		{L"blocked\\x.txt", "its folder can't be made in the destination"},
		{L"blocked\\deeper\\y.txt", "nor this one's"},
		{L"deep\\deeper\\f.txt", "f"},
		{kZurich + L"\\target in use.txt", "the destination file is held open"},
	};
	tree.folders = {L"empty", L"sub", L"deep", L"deep\\deeper", kZurich};
	Lay(source, tree);
	AddAttributes(source + L"\\sub\\read-only.txt", FILE_ATTRIBUTE_READONLY);
	Tree old;
	// A file named "blocked" in the destination keeps a folder of that name from being made, and
	// the held "target in use.txt" can't be replaced.
	old.files = {{L"blocked", "a file where the folder would go"}, {kZurich + L"\\target in use.txt", "old"}};
	Lay(destination, old);
	Tree before = Read(source);
	{
		HeldOpen heldSource(source + L"\\in use.txt");
		HeldOpen heldTarget(destination + L"\\" + kZurich + L"\\target in use.txt");
		ASSERT_TRUE(heldSource.Held() && heldTarget.Held());
		Job(JobMove, source, destination);
	}

	Tree sourceAfter = Read(source), destinationAfter = Read(destination);
	// LostFiles compares the tree from before with both trees after, and it must report nothing.
	EXPECT_EQ(LostFiles(before, sourceAfter, destinationAfter), L"");
	Tree stays;
	// What stays behind is the held file, the dot folder, everything under "blocked", the file
	// whose target is held, and the read-only file, which is copied but not removed and so appears
	// in both trees. The folders above each kept file stay too.
	stays.files = {
		{L"in use.txt", "held open by the test"},
		{L"sub\\read-only.txt", "read-only"},
		{L".svn\\entries", "dot-folder"},
		{L"blocked\\x.txt", "its folder can't be made in the destination"},
		{L"blocked\\deeper\\y.txt", "nor this one's"},
		{kZurich + L"\\target in use.txt", "the destination file is held open"},
	};
	stays.folders = {L"sub", L".svn", L"blocked", L"blocked\\deeper", kZurich};
	EXPECT_EQ(Describe(sourceAfter), Describe(stays));
	Tree arrived;
	arrived.files = {
		{L"a.txt", "a"},
		{L"sub\\read-only.txt", "read-only"},
		{L"sub\\ok.txt", "ok"},
		{L"deep\\deeper\\f.txt", "f"},
		{L"blocked", "a file where the folder would go"},
		{kZurich + L"\\target in use.txt", "old"},
	};
	// "empty" and the other folders are made in the destination, even those such as kZurich and
	// "sub" that also stay in the source.
	arrived.folders = {L"empty", L"sub", L"deep", L"deep\\deeper", kZurich};
	EXPECT_EQ(Describe(destinationAfter), Describe(arrived));
}

TEST(MoveJob, DestinationInsideTheSource)
{
	ScratchDir dir(L"move-inside");
	std::wstring source = dir / L"source";
	Tree tree = SampleTree();
	Lay(source, tree);
	Tree before = Read(source);

	// The destination lies inside the source; it must end up holding the whole tree, while the
	// source keeps nothing but it.
	Job(JobMove, source, source + L"\\moved");

	Tree sourceAfter = Read(source), destinationAfter = Read(source + L"\\moved");
	EXPECT_EQ(LostFiles(before, sourceAfter, destinationAfter), L"");
	EXPECT_EQ(Describe(destinationAfter), Describe(tree));
	Tree left;  // the source holds the destination and nothing else
	for(const auto& file : tree.files)
		left.files[L"moved\\" + file.first] = file.second;
	left.folders.insert(L"moved");
	for(const std::wstring& folder : tree.folders)
		left.folders.insert(L"moved\\" + folder);
	EXPECT_EQ(Describe(sourceAfter), Describe(left));
}

// The destination holds the source, which holds a folder of the source's own name: the copy of
// that folder would land on the source itself and overwrite what the move is about to delete.
TEST(MoveJob, DestinationThatHoldsTheSource)
{
	ScratchDir dir(L"move-outer");
	std::wstring source = dir / L"source";
	Tree tree;
	tree.files = {{L"f.txt", "outer"}, {L"source\\f.txt", "inner"}, {L"g.txt", "g"}};
	Lay(source, tree);
	Tree before = Read(source);

	Job(JobMove, source, dir.Path());

	Tree sourceAfter = Read(source), destinationAfter = Read(dir.Path());
	EXPECT_EQ(LostFiles(before, sourceAfter, destinationAfter), L"");
	Tree expected;
	// f.txt and g.txt move up into the scratch folder, while the inner "source" folder, whose move
	// would land on the source itself, stays where it was with its file.
	expected.files = {{L"f.txt", "outer"}, {L"g.txt", "g"}, {L"source\\source\\f.txt", "inner"}};
	expected.folders = {L"source", L"source\\source"};
	EXPECT_EQ(Describe(destinationAfter), Describe(expected));
}

TEST(DeleteJob, RemovesTheFolderWithEverythingInIt)
{
	ScratchDir dir(L"delete");
	std::wstring source = dir / kZurich;
	Tree tree = SampleTree();
	// A dot folder and a hidden file are removed like any others.
	tree.files[L".git\\HEAD"] = "dot-folder";
	tree.files[L"sub\\hidden.txt"] = "hidden";
	Lay(source, tree);
	AddAttributes(source + L"\\sub\\hidden.txt", FILE_ATTRIBUTE_HIDDEN);
	WriteBytes(dir / L"beside.txt", "stays");

	// A delete does not use the destination argument, and "ignored" is never made.
	Job(JobDelete, source, dir / L"ignored");

	Tree expected;
	expected.files = {{L"beside.txt", "stays"}};
	EXPECT_EQ(Describe(Read(dir.Path())), Describe(expected));
}

// One file can't be deleted: exactly it and the folders above it stay.
TEST(DeleteJob, LeavesExactlyWhatCantBeDeleted)
{
	for(bool readOnly : {true, false}) {
		SCOPED_TRACE(readOnly ? "read-only file" : "file held open");
		ScratchDir dir(L"delete-faults");
		std::wstring source = dir / L"source";
		Tree tree = SampleTree();
		// stuck.txt sits two folders down, so the test can check that those two folders survive
		// and nothing else does.
		tree.files[L"sub\\deep\\stuck.txt"] = "stuck";
		Lay(source, tree);
		std::wstring stuck = source + L"\\sub\\deep\\stuck.txt";
		if(readOnly)
			AddAttributes(stuck, FILE_ATTRIBUTE_READONLY);
		{
			HeldOpen held(readOnly ? std::wstring() : stuck);
			Job(JobDelete, source, L"");
		}

		Tree expected;
		// Only the stuck file, "sub" and "sub\\deep" remain; every other file and folder is
		// removed, the source's empty folders included.
		expected.files = {{L"sub\\deep\\stuck.txt", "stuck"}};
		expected.folders = {L"sub", L"sub\\deep"};
		EXPECT_EQ(Describe(Read(source)), Describe(expected));
	}
}

}
