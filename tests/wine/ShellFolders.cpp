/*
 * Finds the prefix's shell folders through SHGetFolderPathW and tracks the paths that a test
 * places in them, so those can be removed afterwards. Planted refuses a path that already exists,
 * so cleanup touches only what the test made, and it removes paths in reverse order of claiming.
 */
#include "ShellFolders.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <shlobj.h>

namespace ts {

std::wstring ShellFolder(int csidl)
{
	wchar_t path[MAX_PATH] = {};
	// Any result but S_OK, S_FALSE included, gives an empty path.
	if(SHGetFolderPathW(NULL, csidl, NULL, SHGFP_TYPE_CURRENT, path) != S_OK)
		return std::wstring();
	return path;
}

ShellFolders UserShellFolders()
{
	ShellFolders folders;
	folders.desktop = ShellFolder(CSIDL_DESKTOP);
	folders.quickLaunch = Join(ShellFolder(CSIDL_APPDATA), L"Microsoft\\Internet Explorer\\Quick Launch");
	folders.startMenu = ShellFolder(CSIDL_STARTMENU);
	folders.commonStartMenu = ShellFolder(CSIDL_COMMON_STARTMENU);
	MakeDirs(folders.quickLaunch);
	for(const std::wstring* folder : {&folders.desktop, &folders.quickLaunch, &folders.startMenu, &folders.commonStartMenu})
		EXPECT_TRUE(IsFolder(*folder)) << U(*folder);
	return folders;
}

Planted::~Planted()
{
	// Reverse order, so later claims, which may lie inside earlier ones, go first.
	for(auto it = owned_.rbegin(); it != owned_.rend(); ++it)
		RemoveTree(*it);
}

bool Planted::Own(const std::wstring& owned)
{
	// What was there before is not the test's to change or remove.
	if(IsFile(owned) || IsFolder(owned)) {
		ADD_FAILURE() << U(owned) << " was there before the test";
		return false;
	}
	owned_.push_back(owned);
	return true;
}

std::wstring Planted::File(const std::wstring& owned, const std::wstring& inside)
{
	std::wstring path = inside.empty() ? owned : Join(owned, inside);
	// Writes only when the claim succeeds; the path is returned either way.
	if(Own(owned)) {
		EXPECT_TRUE(WriteBytes(path, "L")) << U(path);
	}
	return path;
}

} // namespace ts
