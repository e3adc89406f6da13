#include "FileSystem.h"

#include "Charset.h"
#include "Path.h"

#include <windows.h>
#include <winternl.h>

bool FileExists(const String& path)
{
	DWORD attributes = GetFileAttributesW(ToUtf16(path).c_str());
	return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

String LoadFile(const String& path)
{
	HANDLE file = CreateFileW(ToUtf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
	                          NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
	if(file == INVALID_HANDLE_VALUE)
		return String();
	String data;
	char buffer[65536];
	DWORD got = 0;
	bool ok = true;
	while((ok = ReadFile(file, buffer, sizeof buffer, &got, NULL)) && got > 0)
		data.append(buffer, got);
	CloseHandle(file);
	return ok ? data : String();
}

bool SaveFile(const String& path, const String& data)
{
	HANDLE file = CreateFileW(ToUtf16(path).c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
	                          FILE_ATTRIBUTE_NORMAL, NULL);
	if(file == INVALID_HANDLE_VALUE)
		return false;
	DWORD written = 0;
	bool ok = WriteFile(file, data.data(), (DWORD)data.size(), &written, NULL) && written == data.size();
	return CloseHandle(file) && ok;
}

bool DirectoryCreate(const String& path)
{
	return CreateDirectoryW(ToUtf16(path).c_str(), NULL) != 0;
}

static bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
	return CompareStringOrdinal(a.c_str(), (int)a.size(), b.c_str(), (int)b.size(), TRUE) == CSTR_EQUAL;
}

bool DirectoryExists(const String& path)
{
	if(IsDriveRoot(path) && GetDriveTypeA(path.c_str()) != DRIVE_NO_ROOT_DIR)
		return true;
	std::wstring name = ToUtf16(GetFileName(path));
	for(FindFile entry(path); entry; entry.Next())
		if(entry.IsFolder() && SameNameIgnoringCase(ToUtf16(entry.GetName()), name))
			return true;
	return false;
}

static FileTarget GetTargetAttributes(const String& path);

bool FileCopy(const String& from, const String& to)
{
	return FileCopyNew(from, to) || FileReplace(from, to);
}

bool FileCopyNew(const String& from, const String& to)
{
	// Most files of a copy are new in the destination. Asked to fail on an existing file, Wine's
	// copy looks the missing name up once instead of three times (for the attribute check of the
	// replacement, its own check for a copy onto itself, and the creation); each such lookup lists
	// the folder, and they are most of what a copy of small files costs there.
	return CopyFileW(ToUtf16(from).c_str(), ToUtf16(to).c_str(), TRUE) != 0;
}

bool FileReplace(const String& from, const String& to)
{
	return FileReplace(from, to, GetTargetAttributes(to));
}

bool FileReplace(const String& from, const String& to, const FileTarget& target)
{
	if(target.protectedFile) {
		SetLastError(ERROR_ACCESS_DENIED);
		return false;
	}
	return CopyFileW(ToUtf16(from).c_str(), ToUtf16(to).c_str(), FALSE) != 0;
}

bool FileDelete(const String& path)
{
	return DeleteFileW(ToUtf16(path).c_str()) != 0;
}

bool DirectoryDelete(const String& path)
{
	return RemoveDirectoryW(ToUtf16(path).c_str()) != 0;
}

bool IsFolderLink(const String& path)
{
	DWORD attributes = GetFileAttributesW(ToUtf16(path).c_str());
	return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
	       (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool DeleteFolderDeep(const String& path)
{
	if(IsFolderLink(path))
		return false;
	for(FindFile entry(AppendFileName(path, "*.*")); entry; entry.Next()) {
		const String& name = entry.GetName();
		String inner = AppendFileName(path, name);
		if(!entry.IsFolder())
			FileDelete(inner);
		else if(name != "." && name != "..")
			DeleteFolderDeep(inner);
	}
	return DirectoryDelete(path);
}

namespace {

// No access asked for: enough to read what the file is, and it conflicts with no other opener's
// sharing. Backup semantics let it open folders, and links are followed.
class InfoHandle {
public:
	explicit InfoHandle(const String& path)
	    : handle_(CreateFileW(ToUtf16(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
	                          NULL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL))
	{
	}
	~InfoHandle()
	{
		if(handle_ != INVALID_HANDLE_VALUE)
			CloseHandle(handle_);
	}
	InfoHandle(const InfoHandle&) = delete;
	InfoHandle& operator=(const InfoHandle&) = delete;

	bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
	HANDLE Get() const { return handle_; }

private:
	HANDLE handle_;
};

FileIdentity ReadIdentity(const InfoHandle& file)
{
	FileIdentity id;
	BY_HANDLE_FILE_INFORMATION info;
	if(file.IsOpen() && GetFileInformationByHandle(file.Get(), &info)) {
		id.known = true;
		id.volume = info.dwVolumeSerialNumber;
		id.indexHigh = info.nFileIndexHigh;
		id.indexLow = info.nFileIndexLow;
	}
	return id;
}

// The file index alone, the same number that GetFileInformationByHandle gives, without the
// volume's serial number, which costs Wine a round trip to its mount manager. Asked of the system
// layer, which every process has loaded; false when it can't be had.
bool ReadFileIndex(const InfoHandle& file, unsigned long& high, unsigned long& low)
{
	typedef NTSTATUS(NTAPI * Query)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, FILE_INFORMATION_CLASS);
	static const Query query =
	    reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationFile")));
	IO_STATUS_BLOCK io;
	FILE_INTERNAL_INFORMATION info;
	if(!query || !file.IsOpen() || !NT_SUCCESS(query(file.Get(), &io, &info, sizeof info, FileInternalInformation)))
		return false;
	high = (unsigned long)info.IndexNumber.HighPart;
	low = info.IndexNumber.LowPart;
	return true;
}

}

FileIdentity GetFileIdentity(const String& path)
{
	return ReadIdentity(InfoHandle(path));
}

bool SameFile(const FileIdentity& a, const FileIdentity& b)
{
	return a.known && b.known && a.volume == b.volume && a.indexHigh == b.indexHigh &&
	       a.indexLow == b.indexLow;
}

bool LeadsTo(const String& path, const FileIdentity& id)
{
	if(!id.known)
		return false;
	InfoHandle file(path);
	unsigned long high = 0, low = 0;
	if(ReadFileIndex(file, high, low) && (high != id.indexHigh || low != id.indexLow))
		return false;
	return SameFile(ReadIdentity(file), id);
}

// The file index as one number: the quick way, or the full identity where that can't be had.
static bool ReadWholeIndex(const InfoHandle& file, unsigned long long* index)
{
	unsigned long high = 0, low = 0;
	if(!ReadFileIndex(file, high, low)) {
		FileIdentity id = ReadIdentity(file);
		if(!id.known)
			return false;
		high = id.indexHigh;
		low = id.indexLow;
	}
	*index = (unsigned long long)high << 32 | low;
	return true;
}

bool GetFileIndex(const String& path, unsigned long long* index)
{
	return ReadWholeIndex(InfoHandle(path), index);
}

// What the name's own attributes tell: a handle follows a link, so it would tell of the link's
// target.
static FileTarget GetTargetAttributes(const String& path)
{
	FileTarget target;
	DWORD attributes = GetFileAttributesW(ToUtf16(path).c_str());
	if(attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
		return target;
	target.file = true;
	target.link = attributes & FILE_ATTRIBUTE_REPARSE_POINT;
	target.protectedFile = attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
	return target;
}

FileTarget GetFileTarget(const String& path)
{
	FileTarget target = GetTargetAttributes(path);
	if(!target.file)
		return target;
	// The link count and the index without the volume's serial number, which a move onto a full
	// destination would otherwise ask Wine's mount manager for once per file.
	InfoHandle file(path);
	FILE_STANDARD_INFO standard;
	if(file.IsOpen() && GetFileInformationByHandleEx(file.Get(), FileStandardInfo, &standard, sizeof standard) &&
	   ReadWholeIndex(file, &target.index))
		target.names = standard.NumberOfLinks;
	return target;
}

FindFile::FindFile(const String& pattern)
{
	WIN32_FIND_DATAW entry;
	HANDLE find = FindFirstFileW(ToUtf16(pattern).c_str(), &entry);
	if(find == INVALID_HANDLE_VALUE)
		return;
	handle_ = find;
	Take(FromUtf16(entry.cFileName), entry.dwFileAttributes);
}

FindFile::~FindFile()
{
	Close();
}

void FindFile::Next()
{
	if(!handle_)
		return;
	WIN32_FIND_DATAW entry;
	if(FindNextFileW(handle_, &entry))
		Take(FromUtf16(entry.cFileName), entry.dwFileAttributes);
	else
		Close();
}

bool FindFile::IsFolder() const
{
	return attributes_ & FILE_ATTRIBUTE_DIRECTORY;
}

void FindFile::Take(const String& name, unsigned long attributes)
{
	name_ = name;
	attributes_ = attributes;
}

void FindFile::Close()
{
	if(handle_)
		FindClose(handle_);
	handle_ = nullptr;
	name_.clear();
	attributes_ = 0;
}
