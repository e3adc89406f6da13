#pragma once
// File operations on UTF-8 paths, through the wide-character system calls. Paths go to the
// system as written: no long-path prefix, no normalising.
#include "String.h"

// True only for an existing file: false for a folder and for a missing path. Letter case
// doesn't matter (the file system's own matching); wildcards match nothing.
bool FileExists(const String& path);

// The file's bytes, or the empty text when it can't be opened or read.
String LoadFile(const String& path);

// Creates or replaces the file with the bytes; false on any failure.
bool SaveFile(const String& path, const String& data);

// Creates the last component of the path only, and only when its parent exists; false when
// the name is taken already.
bool DirectoryCreate(const String& path);

// A drive root ("C:\") exists when the system knows the drive. Any other path exists when a
// listing of exactly that path finds a folder whose long name is the path's last component,
// letter case aside: a trailing backslash, a short 8.3 name or a wildcard finds none.
bool DirectoryExists(const String& path);

// Copies the file, replacing a file of the same name, attributes carried over: FileCopyNew,
// and FileReplace when the name is taken.
bool FileCopy(const String& from, const String& to);
// Copies the file only to a name that nothing holds yet; false when something does.
bool FileCopyNew(const String& from, const String& to);
// What a copy would write onto at a path, as far as a caller that must not write onto certain
// files needs to know.
struct FileTarget {
	bool file = false;           // a file holds the name (false for a folder or nothing)
	bool link = false;           // the name is a reparse point: the bytes lie elsewhere
	bool protectedFile = false;  // read-only or hidden: a copy doesn't replace it
	unsigned long names = 0;     // the file's hard links: above one, other names share its bytes
	unsigned long long index = 0;  // the file's index on its volume, when names isn't 0
};
FileTarget GetFileTarget(const String& path);

// Copies the file onto whatever file holds the name. A destination that is read-only or hidden
// is left as it is and the copy fails, as Windows' own copy promises; the check is made here as
// well because a file system that ignores the attribute for the user (Wine run as root) would
// otherwise overwrite it. target: what GetFileTarget gave for the destination, when known; only
// its attributes are read otherwise.
bool FileReplace(const String& from, const String& to);
bool FileReplace(const String& from, const String& to, const FileTarget& target);
// The index of the file that the path leads to, on its volume; false when it can't be had.
bool GetFileIndex(const String& path, unsigned long long* index);

// Deletes the file without touching its attributes first, so a read-only file stays.
bool FileDelete(const String& path);

// Removes the folder when it is empty.
bool DirectoryDelete(const String& path);

// Deletes the folder with everything in it, depth first, and gives whether the folder itself
// went. Whatever can't be deleted stays, and with it the folders above it. A junction or
// symbolic link to a folder, the given folder included, is left as it is: never entered, and
// not removed either, since a removal can reach the link's target (Wine removes an empty
// target folder instead of the link). So nothing outside the given folder is ever deleted.
bool DeleteFolderDeep(const String& path);

// True for a folder that is a junction or symbolic link (any reparse point).
bool IsFolderLink(const String& path);

// What a path leads to on its volume, whatever spelling, short name or link leads there.
struct FileIdentity {
	bool known = false;
	unsigned long volume = 0;
	unsigned long indexHigh = 0;
	unsigned long indexLow = 0;
};
FileIdentity GetFileIdentity(const String& path);
// False when either is unknown.
bool SameFile(const FileIdentity& a, const FileIdentity& b);
// Whether the path leads to the file of the identity: SameFile(GetFileIdentity(path), id), but
// quick for a file that is another one, which the file index alone tells most of the time.
bool LeadsTo(const String& path, const FileIdentity& id);

// The entries that the system finds for a pattern, one at a time in the system's order, "."
// and ".." included; a pattern that the system refuses gives none.
class FindFile {
public:
	explicit FindFile(const String& pattern);
	~FindFile();
	FindFile(const FindFile&) = delete;
	FindFile& operator=(const FindFile&) = delete;

	explicit operator bool() const { return handle_ != nullptr; }
	void Next();

	// The long name of the entry at hand.
	const String& GetName() const { return name_; }
	bool IsFolder() const;

private:
	void Take(const String& name, unsigned long attributes);
	void Close();

	void* handle_ = nullptr;
	String name_;
	unsigned long attributes_ = 0;
};
