// Links to folders inside the trees of the delete and move jobs: what lies behind a link is
// outside the job's folder and must survive, and the jobs leave the links themselves. Links are
// made as junctions or, where the system can't (Wine), as symbolic links of the host's file
// system, which Wine shows as folders with the reparse-point bit; without either the tests skip.
#include "Jobs.h"

#include "TestSupport.h"
#include "host.h"
#include "trees.h"

#include <gtest/gtest.h>
#include <winioctl.h>

using namespace ts;

namespace {

// The mount-point reparse data: substitute name and print name, each ending with a NUL.
bool MakeJunction(const std::wstring& link, const std::wstring& target)
{
	if(!CreateDirectoryW(link.c_str(), NULL))
		return false;
	HANDLE folder = CreateFileW(link.c_str(), GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
	                            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, NULL);
	if(folder == INVALID_HANDLE_VALUE) {
		RemoveDirectoryW(link.c_str());
		return false;
	}
	std::wstring substitute = L"\\??\\" + target;
	std::vector<char> buffer(1024);
	struct MountPoint {
		DWORD tag;
		WORD dataLength, reserved;
		WORD substituteOffset, substituteLength, printOffset, printLength;
		WCHAR names[1];
	}* data = reinterpret_cast<MountPoint*>(buffer.data());
	data->tag = IO_REPARSE_TAG_MOUNT_POINT;
	data->substituteOffset = 0;
	data->substituteLength = (WORD)(substitute.size() * 2);
	data->printOffset = data->substituteLength + 2;
	data->printLength = (WORD)(target.size() * 2);
	memcpy(data->names, substitute.c_str(), data->substituteLength + 2);
	memcpy((char*)data->names + data->printOffset, target.c_str(), data->printLength + 2);
	data->dataLength = (WORD)(8 + data->printOffset + data->printLength + 2);
	DWORD got = 0;
	BOOL ok = DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, data, data->dataLength + 8, NULL, 0, &got, NULL);
	CloseHandle(folder);
	if(!ok)
		RemoveDirectoryW(link.c_str());
	return ok;
}

bool IsFolderLink(const std::wstring& path)
{
	DWORD attributes = GetFileAttributesW(path.c_str());
	return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
	       (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Removing a host link through Wine would remove its target instead; the host's rm removes the
// link itself.
void RemoveHostLink(const std::wstring& link)
{
	std::wstring unixLink = UnixPath(link);
	if(!unixLink.empty())
		RunHostScript("rm -f " + ShellQuote(unixLink));
}

// A source folder with a file of its own, a link to a folder outside it that holds files, and
// a link to an empty folder outside it, which a careless removal of the link would take along.
class FolderLinks : public testing::Test {
protected:
	void SetUp() override
	{
		outsideTree.files = {{L"outside.txt", "outside"}, {L"sub\\deeper.txt", "deeper"}};
		outsideTree.folders = {L"sub"};
		Lay(outside, outsideTree);
		MakeDirs(outsideEmpty);
		Tree own;
		own.files = {{L"own.txt", "own"}};
		Lay(source, own);
		for(const auto& made : {std::make_pair(link, outside), std::make_pair(emptyLink, outsideEmpty)}) {
			if(MakeJunction(made.first, made.second) && IsFolderLink(made.first))
				continue;
			RemoveDirectoryW(made.first.c_str());
			if(UnixPath(made.first).empty())
				GTEST_SKIP() << "this system can make neither a junction nor a host link";
			hostLinks = true;
			ASSERT_TRUE(MakeHostLink(made.first, made.second)) << U(made.first);
		}
	}

	void TearDown() override
	{
		if(hostLinks) {
			RemoveHostLink(link);
			RemoveHostLink(emptyLink);
		}
	}

	// Both outside folders as they were, and both links still leading there.
	void ExpectOutsideUntouched()
	{
		EXPECT_EQ(Describe(Read(outside)), Describe(outsideTree));
		EXPECT_TRUE(IsFolder(outsideEmpty));
		EXPECT_TRUE(IsFolderLink(link));
		EXPECT_TRUE(IsFile(link + L"\\outside.txt"));
		EXPECT_TRUE(IsFolderLink(emptyLink));
	}

	ScratchDir dir{L"links"};
	std::wstring source = dir / L"source", outside = dir / L"outside", outsideEmpty = dir / L"outside empty";
	std::wstring link = source + L"\\link", emptyLink = source + L"\\empty link";
	Tree outsideTree;
	bool hostLinks = false;
};

TEST_F(FolderLinks, DeleteJobLeavesLinksAndWhatIsBehindThem)
{
	RunJob(JobDelete, U(source), "");

	ExpectOutsideUntouched();
	EXPECT_FALSE(IsFile(source + L"\\own.txt"));
}

TEST_F(FolderLinks, DeleteJobOnALinkLeavesIt)
{
	RunJob(JobDelete, U(link), "");
	RunJob(JobDelete, U(emptyLink), "");

	ExpectOutsideUntouched();
}

// The copy goes through the links, as through every folder; the move's deletion doesn't.
TEST_F(FolderLinks, MoveCopiesThroughLinksButDeletesNothingBehindThem)
{
	RunJob(JobMove, U(source), U(dir / L"destination"));

	ExpectOutsideUntouched();
	Tree expected;
	expected.files = {{L"own.txt", "own"}, {L"link\\outside.txt", "outside"}, {L"link\\sub\\deeper.txt", "deeper"}};
	expected.folders = {L"link", L"link\\sub", L"empty link"};
	EXPECT_EQ(Describe(Read(dir / L"destination")), Describe(expected));
	EXPECT_FALSE(IsFile(source + L"\\own.txt"));
}

}
