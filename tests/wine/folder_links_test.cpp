// Links to folders inside the trees of the delete and move jobs: what lies behind a link is
// outside the job's folder and must survive. Links are made as junctions or, failing that, as
// symbolic links; a system that can make neither (Wine 8) skips these tests.
#include "Jobs.h"

#include "TestSupport.h"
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

bool IsLinkTo(const std::wstring& link, const std::wstring& file)
{
	DWORD attributes = GetFileAttributesW(link.c_str());
	return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
	       IsFile(Join(link, file));
}

// A link at link to the folder target, which holds the file "outside.txt"; false when this
// system can't make one that works.
bool MakeFolderLink(const std::wstring& link, const std::wstring& target)
{
	if(MakeJunction(link, target) && IsLinkTo(link, L"outside.txt"))
		return true;
	RemoveDirectoryW(link.c_str());
	// Unprivileged creation (developer mode) where the system knows the flag.
	return CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY | 0x2) &&
	       IsLinkTo(link, L"outside.txt");
}

// A source folder with a file of its own and a link to a folder outside it.
class FolderLinks : public testing::Test {
protected:
	void SetUp() override
	{
		outsideTree.files = {{L"outside.txt", "outside"}, {L"sub\\deeper.txt", "deeper"}};
		Lay(outside, outsideTree);
		Tree own;
		own.files = {{L"own.txt", "own"}};
		Lay(source, own);
		if(!MakeFolderLink(link, outside))
			GTEST_SKIP() << "this system can't make a junction or symbolic link to a folder";
	}

	ScratchDir dir{L"links"};
	std::wstring source = dir / L"source", outside = dir / L"outside", link = source + L"\\link";
	Tree outsideTree;
};

TEST_F(FolderLinks, DeleteJobNeverEntersALink)
{
	RunJob(JobDelete, U(source), "");

	EXPECT_EQ(Describe(Read(outside)), Describe(outsideTree));
	EXPECT_FALSE(IsFile(source + L"\\own.txt"));
}

TEST_F(FolderLinks, DeleteJobOnALinkRemovesOnlyTheLink)
{
	RunJob(JobDelete, U(link), "");

	EXPECT_EQ(Describe(Read(outside)), Describe(outsideTree));
}

// The copy goes through the link, as it goes through every folder; the move's deletion doesn't.
TEST_F(FolderLinks, MoveCopiesThroughALinkButDeletesNothingBehindIt)
{
	RunJob(JobMove, U(source), U(dir / L"destination"));

	EXPECT_EQ(Describe(Read(outside)), Describe(outsideTree));
	Tree expected;
	expected.files = {{L"own.txt", "own"}, {L"link\\outside.txt", "outside"}, {L"link\\sub\\deeper.txt", "deeper"}};
	expected.folders = {L"link", L"link\\sub"};
	EXPECT_EQ(Describe(Read(dir / L"destination")), Describe(expected));
	EXPECT_FALSE(IsFile(source + L"\\own.txt"));
}

}
