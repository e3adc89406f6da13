/*
 * Walks a folder tree through the ANSI find calls, going into the subfolders that pass the dot
 * rule and appending each exact name match to one path list shared by every level.
 */
#include "SearchFile.h"

#include "LinkRules.h"

#include <windows.h>

namespace {

// One folder's listing, open from its first entry until it is destroyed.
class Listing {
public:
	explicit Listing(const String& pattern) : handle_(FindFirstFileA(pattern.c_str(), &entry_)) {}
	~Listing()
	{
		if(handle_ != INVALID_HANDLE_VALUE)
			FindClose(handle_);
	}
	Listing(const Listing&) = delete;
	Listing& operator=(const Listing&) = delete;

	bool HasEntry() const { return handle_ != INVALID_HANDLE_VALUE; }
	const WIN32_FIND_DATAA& Entry() const { return entry_; }
	// Any failure ends the listing as its end does.
	bool Next() { return FindNextFileA(handle_, &entry_) != 0; }

private:
	WIN32_FIND_DATAA entry_;
	HANDLE handle_;
};

void SearchFolder(const String& name, const String& folder, String& foundFiles)
{
	String prefix = SearchPrefix(folder);
	// The "*" pattern lists every entry, so subfolders are seen whatever the wanted name is.
	Listing listing(prefix + "*");
	if(!listing.HasEntry())
		return;
	do {
		const WIN32_FIND_DATAA& entry = listing.Entry();
		String listed = entry.cFileName;
		// A folder with the wanted name is never a match; folders only lead the search deeper.
		if(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
			// This also passes over "." and "..", which would otherwise send the search round
			// forever.
			if(SearchEnters(listed))
				SearchFolder(name, prefix + listed, foundFiles);
		}
		else if(listed == name)
			foundFiles += prefix + name + ";";
	} while(listing.Next());
}

}

String SearchFile(const String& name, const String& folder)
{
	String foundFiles;
	SearchFolder(name, folder, foundFiles);
	return foundFiles;
}
