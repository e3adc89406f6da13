#pragma once
// Shortcut files written and read through the shell's link object, as a user's shell would, the
// application's shortcuts as an installer made them, and the state of a file that shows whether
// it was written.
#include <windows.h>

#include <string>

namespace ts {

struct LinkProps {
	std::wstring target;
	std::wstring arguments;
	std::wstring workingDirectory;
	std::wstring description;
	std::wstring iconPath;
	int iconIndex = 0;
	WORD hotkey = 0;
	int showCommand = SW_SHOWNORMAL;
};

// Writes a new shortcut file with these properties (the folders above are made); the target
// should exist, or the link holds no item list for it.
bool WriteLink(const std::wstring& path, const LinkProps& props);

// Reads a shortcut file back, the target through its item list: the path that the shell starts,
// right also for letters outside ASCII. Gives the load's result; the properties are what the
// link object holds after it, also when it failed.
HRESULT ReadLink(const std::wstring& path, LinkProps* props);

// The target as the link holds it as text, without resolving it.
std::wstring RawTarget(const std::wstring& path);

// The application's shortcut: Java started with the arguments in the working directory, with a
// description, an icon, a hot key and a show command that a rewrite must keep.
LinkProps JavaLink(const std::wstring& javaw, const std::wstring& arguments, const std::wstring& workingDirectory);

// A real launcher (the built Lumbrix.exe) copied into the folder; gives its path.
std::wstring PutLauncher(const std::wstring& folder);

// Checks that the shortcut now starts the launcher with the arguments, that everything else
// reads back as it did before, and that the file holds the show command that was read before.
void ExpectRewritten(const std::wstring& path, const LinkProps& before, const std::wstring& launcher,
                     const std::wstring& arguments);

// A file's bytes and last-write time. Age() sets the time far back first, so that a write that
// happens within the file system's time resolution still shows.
struct FileState {
	bool present = false;
	std::string bytes;
	ULONGLONG written = 0;
	bool operator==(const FileState& other) const
	{
		return present == other.present && bytes == other.bytes && written == other.written;
	}
};
bool Age(const std::wstring& path);
FileState StateOf(const std::wstring& path);

// A file that can't be written while this lives: marked read-only, and held open without write
// sharing, since Wine run by root writes read-only files all the same.
class WriteBlock {
public:
	explicit WriteBlock(const std::wstring& path);
	~WriteBlock();
	WriteBlock(const WriteBlock&) = delete;
	WriteBlock& operator=(const WriteBlock&) = delete;
	bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
	std::wstring path_;
	HANDLE handle_;
};

} // namespace ts
