#include "Links.h"

#include "LinkRules.h"

#include "FileSystem.h"

#include <windows.h>
#include <shlobj.h>
#include <wrl/client.h>

#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

// The calls' own room for a working directory; longer ones can't take the launcher behind them.
const int kDirectoryRoom = MAX_PATH;
// Room for any arguments that a shortcut file can hold: its texts are counted in 16 bits, and
// one UTF-16 unit takes at most three bytes of UTF-8. Arguments cut short would be saved so.
const int kArgumentsRoom = 65535 * 3 + 1;

// COM for this thread while the object lives; uninitialised only when this initialised it.
class ComApartment {
public:
	ComApartment() : initialised_(SUCCEEDED(CoInitialize(NULL))) {}
	~ComApartment()
	{
		if(initialised_)
			CoUninitialize();
	}
	ComApartment(const ComApartment&) = delete;
	ComApartment& operator=(const ComApartment&) = delete;

private:
	bool initialised_;
};

typedef HRESULT (STDMETHODCALLTYPE IShellLinkA::*LinkTextGetter)(LPSTR, int);

// A text of the link, false when it can't be read or may have been cut to the room.
bool ReadLinkText(IShellLinkA* link, LinkTextGetter get, int room, String& text)
{
	// One byte past the room stays zero: some implementations fill the room without one.
	std::vector<char> buffer(room + 1, '\0');
	if(FAILED((link->*get)(buffer.data(), room)))
		return false;
	text = buffer.data();
	return IsWholeText(text.size(), room);
}

}

void FixLink(const String& path)
{
	// A path too long for the room is not cut short: that would load and save another file.
	wchar_t widePath[MAX_PATH];
	if(MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, widePath, MAX_PATH) == 0)
		return;

	ComApartment com;
	ComPtr<IShellLinkA> link;
	if(FAILED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
	                           IID_PPV_ARGS(&link))))
		return;
	ComPtr<IPersistFile> file;
	if(FAILED(link.As(&file)))
		return;
	// Saving a link that didn't load would overwrite the user's shortcut with an empty one.
	if(FAILED(file->Load(widePath, STGM_READ)))
		return;

	String workingDirectory, arguments;
	if(!ReadLinkText(link.Get(), &IShellLinkA::GetWorkingDirectory, kDirectoryRoom, workingDirectory) ||
	   !ReadLinkText(link.Get(), &IShellLinkA::GetArguments, kArgumentsRoom, arguments))
		return;
	if(!HoldsJar(arguments))
		return;
	String launcher = LauncherPath(workingDirectory);
	if(launcher.empty() || !FileExists(launcher))
		return;
	// A link with new arguments but the old target would start Java without the archive.
	if(FAILED(link->SetArguments(ArgumentsAfterJar(arguments).c_str())) || FAILED(link->SetPath(launcher.c_str())))
		return;
	file->Save(widePath, TRUE);
}
