/*
 * Makes and inspects shortcut files through the shell's COM link object, an IShellLinkW seen as an
 * IPersistFile. Each public call opens its own COM scope with Com and a fresh link object, then
 * either sets every property and saves, or loads and reads every property back. ExpectRewritten
 * compares two such reads and checks the saved show command in the raw bytes. The remaining
 * helpers push back a file's write time, snapshot its bytes and time, and hold a file so that
 * writing it must fail.
 */
#include "LinkFiles.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

#include <shlobj.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

namespace ts {

namespace {

// COM is uninitialized only when initialization succeeded, S_FALSE for an already initialized
// thread included, which keeps the calls balanced.
struct Com {
	HRESULT hr = CoInitialize(NULL);
	~Com()
	{
		if(SUCCEEDED(hr))
			CoUninitialize();
	}
};

// Gives a null pointer when creation fails; callers test for it before use.
ComPtr<IShellLinkW> NewLink()
{
	ComPtr<IShellLinkW> link;
	CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link));
	return link;
}

// Takes the getter as a member pointer so that one routine serves arguments, working directory and
// description. The 70000-character buffer is far larger than MAX_PATH, and it is cut at the first
// zero. The getter's result is not checked, so an untouched buffer gives an empty text.
std::wstring Text(HRESULT (STDMETHODCALLTYPE IShellLinkW::*get)(LPWSTR, int), IShellLinkW* link)
{
	std::wstring text(70000, L'\0');
	(link->*get)(&text[0], (int)text.size());
	text.resize(wcslen(text.c_str()));
	return text;
}

// The show command that the file's shell link header holds: its 32-bit field at offset 0x3C, or
// -1 when the file is too short for one.
int SavedShowCommand(const std::wstring& path)
{
	std::string bytes;
	const size_t kOffset = 0x3C;
	// An unreadable or too short file gives -1, which matches no show command, so the comparison
	// in ExpectRewritten fails.
	if(!ReadBytes(path, &bytes) || bytes.size() < kOffset + 4)
		return -1;
	INT32 show = 0;
	// memcpy reads the field whatever its alignment in the buffer.
	memcpy(&show, bytes.data() + kOffset, sizeof show);
	return show;
}

} // namespace

bool WriteLink(const std::wstring& path, const LinkProps& props)
{
	Com com;
	ComPtr<IShellLinkW> link = NewLink();
	ComPtr<IPersistFile> file;
	// Without the IPersistFile interface nothing could be saved or loaded.
	if(!link || FAILED(link.As(&file)))
		return false;
	link->SetPath(props.target.c_str());
	link->SetArguments(props.arguments.c_str());
	link->SetWorkingDirectory(props.workingDirectory.c_str());
	link->SetDescription(props.description.c_str());
	link->SetIconLocation(props.iconPath.c_str(), props.iconIndex);
	link->SetHotkey(props.hotkey);
	link->SetShowCmd(props.showCommand);
	// Folders are made only when the path holds a backslash.
	size_t sep = path.find_last_of(L'\\');
	if(sep != std::wstring::npos)
		MakeDirs(path.substr(0, sep));
	// TRUE makes the saved file the object's current file.
	return SUCCEEDED(file->Save(path.c_str(), TRUE));
}

HRESULT ReadLink(const std::wstring& path, LinkProps* props)
{
	Com com;
	*props = LinkProps();
	ComPtr<IShellLinkW> link = NewLink();
	ComPtr<IPersistFile> file;
	if(!link || FAILED(link.As(&file)))
		return E_FAIL;
	// The load result is kept, but reading goes on, so the properties show what the object holds
	// even after a failed load.
	HRESULT loaded = file->Load(path.c_str(), STGM_READ);
	PIDLIST_ABSOLUTE items = NULL;
	wchar_t target[MAX_PATH * 4] = {};
	// The target comes from the item list through SHGetPathFromIDListW, not from GetPath, and the
	// list is freed with CoTaskMemFree. Without a list the target stays empty.
	if(SUCCEEDED(link->GetIDList(&items)) && items) {
		SHGetPathFromIDListW(items, target);
		CoTaskMemFree(items);
	}
	props->target = target;
	props->arguments = Text(&IShellLinkW::GetArguments, link.Get());
	props->workingDirectory = Text(&IShellLinkW::GetWorkingDirectory, link.Get());
	props->description = Text(&IShellLinkW::GetDescription, link.Get());
	wchar_t icon[MAX_PATH * 4] = {};
	link->GetIconLocation(icon, MAX_PATH * 4, &props->iconIndex);
	props->iconPath = icon;
	link->GetHotkey(&props->hotkey);
	link->GetShowCmd(&props->showCommand);
	return loaded;
}

std::wstring RawTarget(const std::wstring& path)
{
	Com com;
	ComPtr<IShellLinkW> link = NewLink();
	ComPtr<IPersistFile> file;
	wchar_t target[MAX_PATH * 4] = {};
	// Any failing step leaves the zeroed buffer, so the result is empty.
	if(link && SUCCEEDED(link.As(&file)) && SUCCEEDED(file->Load(path.c_str(), STGM_READ)))
		link->GetPath(target, MAX_PATH * 4, NULL, SLGP_RAWPATH);
	return target;
}

LinkProps JavaLink(const std::wstring& javaw, const std::wstring& arguments, const std::wstring& workingDirectory)
{
	LinkProps props;
	props.target = javaw;
	props.arguments = arguments;
	props.workingDirectory = workingDirectory;
	props.description = L"Starts the application \u00e4 \u65e5";
	props.iconPath = Join(workingDirectory, L"app.ico");
	props.iconIndex = 3;
	// Low byte is the virtual key 'L', high byte the Ctrl+Alt modifiers. Together with the index,
	// description and icon, none of these is a default, so a rewrite that drops one shows up.
	props.hotkey = MAKEWORD('L', HOTKEYF_CONTROL | HOTKEYF_ALT);
	// Deliberately not the default SW_SHOWNORMAL, so keeping it proves something.
	props.showCommand = SW_SHOWMINNOACTIVE;
	return props;
}

std::wstring PutLauncher(const std::wstring& folder)
{
	std::wstring launcher = Join(folder, L"Lumbrix.exe");
	// EXPECT rather than ASSERT, so a failed copy is reported but the path is still returned.
	EXPECT_TRUE(CopyInto(BinFile(L"Lumbrix.exe"), launcher));
	return launcher;
}

void ExpectRewritten(const std::wstring& path, const LinkProps& before, const std::wstring& launcher,
                     const std::wstring& arguments)
{
	LinkProps after;
	// An ASSERT in a void helper returns only from this helper, not from the test.
	ASSERT_EQ(ReadLink(path, &after), S_OK) << U(path);
	EXPECT_EQ(U(after.target), U(launcher)) << U(path);
	EXPECT_EQ(U(after.arguments), U(arguments)) << U(path);
	EXPECT_EQ(U(after.workingDirectory), U(before.workingDirectory)) << U(path);
	EXPECT_EQ(U(after.description), U(before.description)) << U(path);
	EXPECT_EQ(U(after.iconPath), U(before.iconPath)) << U(path);
	EXPECT_EQ(after.iconIndex, before.iconIndex) << U(path);
	EXPECT_EQ(after.hotkey, before.hotkey) << U(path);
	// Wine's link object loads every show command as 1 (normal), though it saves the one that it
	// holds, so two reads always agree. What counts is that the rewrite saves the show command
	// that its load gave: the file's own on Windows; under Wine 1, which still shows a rewrite
	// that sets another one.
	EXPECT_EQ(SavedShowCommand(path), before.showCommand) << U(path);
}

bool Age(const std::wstring& path)
{
	// FILE_WRITE_ATTRIBUTES is enough for SetFileTime, and both sharing flags keep the open from
	// failing beside other handles.
	HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
	                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
	if(file == INVALID_HANDLE_VALUE)
		return false;
	// A fixed time long past; only the last-write time is set, while creation and access times are
	// left alone.
	SYSTEMTIME old = {2001, 2, 0, 3, 4, 5, 6, 0};
	FILETIME time;
	SystemTimeToFileTime(&old, &time);
	BOOL ok = SetFileTime(file, NULL, NULL, &time);
	CloseHandle(file);
	return ok != 0;
}

FileState StateOf(const std::wstring& path)
{
	FileState state;
	WIN32_FILE_ATTRIBUTE_DATA data;
	// A missing or unreadable file gives present false, empty bytes and time 0, so two such states
	// compare equal.
	if(!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) || !ReadBytes(path, &state.bytes))
		return state;
	state.present = true;
	// The two 32-bit halves are joined into one 64-bit value.
	state.written = (ULONGLONG)data.ftLastWriteTime.dwHighDateTime << 32 | data.ftLastWriteTime.dwLowDateTime;
	return state;
}

WriteBlock::WriteBlock(const std::wstring& path) : path_(path)
{
	// First marked read-only, then opened with read sharing only, so no other handle can open the
	// file for writing while this one lives; Held reports whether the open worked.
	SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
	handle_ = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
}

WriteBlock::~WriteBlock()
{
	if(handle_ != INVALID_HANDLE_VALUE)
		CloseHandle(handle_);
	// Closing comes first, then normal attributes are set, so later runs and scratch cleanup can
	// write and remove the file again.
	SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace ts
