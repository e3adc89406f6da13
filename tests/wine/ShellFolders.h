#pragma once
// The prefix's own shell folders, where shortcut repair looks, and files planted in them for one
// test. Tests that use these take the lock "shell_folders".
#include <string>
#include <vector>

namespace ts {

struct ShellFolders {
	std::wstring desktop;
	std::wstring quickLaunch;  // made when the prefix has none
	std::wstring startMenu;
	std::wstring commonStartMenu;
};
ShellFolders UserShellFolders();

// The current path of a shell folder (a CSIDL value), through the wide call; empty when none.
std::wstring ShellFolder(int csidl);

// Files and folders that a test put into shared places, removed again when this ends.
class Planted {
public:
	Planted() = default;
	~Planted();
	Planted(const Planted&) = delete;
	Planted& operator=(const Planted&) = delete;

	// `owned` (a file or a folder of the test's own) is removed at the end. False, and a
	// failure, when it was there before.
	bool Own(const std::wstring& owned);
	// A small file at the path inside `owned`, or at `owned` itself when the path is empty.
	std::wstring File(const std::wstring& owned, const std::wstring& inside = std::wstring());

private:
	std::vector<std::wstring> owned_;
};

} // namespace ts
