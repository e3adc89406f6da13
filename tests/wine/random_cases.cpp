#include "random_cases.h"

#include "Jobs.h"
#include "TestSupport.h"

#include <algorithm>
#include <random>
#include <vector>

namespace ts {

namespace {

// No two names of all the lists are equal when letter case is ignored, so a file and a folder
// never share a name by chance: where they do, the case made it so on purpose. No name ends
// with a blank or a full stop, which the system would strip.
const std::vector<std::wstring> kFolderNames = {
	L"sub", L"a.b", L"Z\u00fcrich \u03a9", L"with blank", L"deep", L"empty", L"\u65e5\u672c\u8a9e",
	L".git", L".hidden dir", L"\u00c5ngstr\u00f6m", L"x  y", L"\u0414\u0430\u043d\u043d\u044b\u0435",
	L"Caf\u00e9 Cr\u00e8me", L"1",
};
const std::vector<std::wstring> kFileNames = {
	L"a.txt", L"read me.txt", L"\u00e9t\u00e9.txt", L".profile", L"noext", L"..\u00e4", L"\u03a9mega.bin",
	L"UPPER.TXT", L"\u6587\u4ef6.txt", L"two  blanks", L"b.tar.gz", L"\u0444\u0430\u0439\u043b", L"jobs.dat", L"x",
};
const std::vector<std::wstring> kSourceNames = {
	L"source", L"Quelle \u00e4\u00f6\u00fc", L"src dir", L"\u30bd\u30fc\u30b9", L"app.1",
};
const std::vector<std::wstring> kDestinationNames = {
	L"destination", L"Ziel \u00df", L"dest dir", L"\u76ee\u7684\u5730", L"out.d",
};
// Entries that only a destination has.
const std::vector<std::wstring> kOwnNames = {L"mine.txt", L"keep", L"Eigen \u00fc.dat", L"own dir"};

const int kDepth = 3;  // folders below the source

class Random {
public:
	Random(uint32_t seed, int number)
	{
		std::seed_seq sequence{seed, (uint32_t)number};
		engine_.seed(sequence);
	}
	// The engine and the seed sequence are fixed by the standard; the distributions aren't,
	// so none is used.
	int Below(int n) { return (int)(engine_() % (uint32_t)n); }
	bool Chance(int percent) { return Below(100) < percent; }
	const std::wstring& Pick(const std::vector<std::wstring>& list) { return list[Below((int)list.size())]; }
	// count different names of the list, in random order.
	std::vector<std::wstring> Choose(std::vector<std::wstring> list, int count)
	{
		for(int i = 0; i < count; i++)
			std::swap(list[i], list[i + Below((int)list.size() - i)]);
		list.resize(count);
		return list;
	}

private:
	std::mt19937 engine_;
};

// Whether a file or folder may go to path: nothing there yet, and no file on the way.
bool Free(const Tree& tree, const std::wstring& path)
{
	if(tree.files.count(path) || tree.folders.count(path))
		return false;
	for(std::wstring above = Parent(path); !above.empty(); above = Parent(above))
		if(tree.files.count(above))
			return false;
	return true;
}

void AddFolders(Tree* tree, const std::wstring& path)
{
	for(std::wstring folder = path; !folder.empty(); folder = Parent(folder))
		tree->folders.insert(folder);
}

// Unique by path and role, so that a file that lands at a wrong place or with another's bytes
// shows; some empty, some larger than one read of the copy.
std::string Content(Random& r, const std::wstring& role, const std::wstring& path)
{
	int size;
	switch(r.Below(10)) {
	case 0:
		return std::string();
	case 1:
		size = 65536 + r.Below(4096);
		break;
	default:
		size = r.Below(200);
		break;
	}
	std::string data = U(role + L" " + path) + "\n";
	for(int i = 0; i < size; i++)
		data += (char)r.Below(256);
	return data;
}

bool AddFile(Random& r, Tree* tree, const std::wstring& path, const std::wstring& role)
{
	if(!Free(*tree, path))
		return false;
	AddFolders(tree, Parent(path));
	tree->files[path] = Content(r, role, path);
	return true;
}

bool AddFolder(Tree* tree, const std::wstring& path)
{
	if(!Free(*tree, path) && !tree->folders.count(path))
		return false;
	AddFolders(tree, path);
	return true;
}

// Whether a second name for the file at path may go to twin: no other entry of the tree is
// there, letter case aside.
bool FreeForTwin(const Tree& tree, const std::wstring& twin, const std::wstring& path)
{
	if(!Free(tree, twin))
		return false;
	for(const auto& file : tree.files)
		if(file.first != path && SameIgnoringCase(file.first, twin))
			return false;
	for(const std::wstring& folder : tree.folders)
		if(SameIgnoringCase(folder, twin))
			return false;
	return true;
}

// Files and folders under folder, depth levels below it at most.
void Grow(Random& r, const std::wstring& folder, int depth, Tree* tree)
{
	for(const std::wstring& name : r.Choose(kFileNames, r.Below(5)))
		AddFile(r, tree, Inside(folder, name), L"file");
	if(depth == 0)
		return;
	for(const std::wstring& name : r.Choose(kFolderNames, r.Below(depth == kDepth ? 4 : 3))) {
		std::wstring path = Inside(folder, name);
		if(AddFolder(tree, path))
			Grow(r, path, depth - 1, tree);
	}
}

// The source's files and folders, relative to it; those of a destination inside it left out.
void SourceEntries(const JobCase& c, std::vector<std::wstring>* files, std::vector<std::wstring>* folders)
{
	bool destinationInside = StrictlyUnder(c.destination, c.source);
	auto take = [&](const std::wstring& path, std::vector<std::wstring>* into) {
		if(into && StrictlyUnder(path, c.source) && !(destinationInside && Under(path, c.destination)))
			into->push_back(path.substr(c.source.size() + 1));
	};
	for(const auto& file : c.tree.files)
		take(file.first, files);
	for(const std::wstring& folder : c.tree.folders)
		take(folder, folders);
}

// Gives the destination some of the source's own paths: files that the copy replaces (or can't,
// once faults are added), a file where the source has a folder, a folder where it has a file;
// and entries of its own.
void Overlap(Random& r, JobCase* c)
{
	std::vector<std::wstring> files, folders;
	SourceEntries(*c, &files, &folders);
	bool sourceInside = StrictlyUnder(c->source, c->destination);
	auto target = [&](const std::wstring& relative) {
		std::wstring path = Inside(c->destination, relative);
		return sourceInside && Under(path, c->source) ? std::wstring() : path;
	};
	for(const std::wstring& folder : folders)
		if(r.Chance(8) && !target(folder).empty())
			AddFile(r, &c->tree, target(folder), L"in the way");
	for(const std::wstring& file : files) {
		std::wstring path = target(file);
		if(path.empty())
			continue;
		int dice = r.Below(100);
		if(dice < 30)
			AddFile(r, &c->tree, path, L"old");
		else if(dice < 34)
			AddFolder(&c->tree, path);
		else if(dice < 38) {  // the source's name in other letter case: the copy lands on it
			std::wstring turned = Inside(Parent(path), TurnCase(Name(path)));
			if(turned != path && FreeForTwin(c->tree, turned, L"") && AddFile(r, &c->tree, turned, L"old turned"))
				c->shared.insert(Inside(c->source, file));
		}
	}
	for(const std::wstring& name : r.Choose(kOwnNames, r.Below(3))) {
		std::wstring path = Inside(c->destination, name);
		if(name.find(L'.') != std::wstring::npos)
			AddFile(r, &c->tree, path, L"own");
		else if(AddFolder(&c->tree, path))
			Grow(r, path, 1, &c->tree);
	}
}

DestinationKind PickKind(Random& r)
{
	int dice = r.Below(100);
	if(dice < 15)
		return DestNew;
	if(dice < 45)
		return DestExisting;
	if(dice < 57)
		return DestInsideNew;
	if(dice < 69)
		return DestInsideExisting;
	if(dice < 79)
		return DestSame;
	if(dice < 85)
		return DestParentMissing;
	return DestHoldsSource;
}

// The same folder, spelt another way each time.
std::wstring SpellAgain(Random& r, const JobCase& c)
{
	std::vector<std::wstring> folders;
	SourceEntries(c, nullptr, &folders);
	switch(r.Below(4)) {
	case 0:
		return c.source + L"\\.";
	case 1: {
		std::wstring upper = c.source;
		for(wchar_t& ch : upper)
			if(ch >= L'a' && ch <= L'z')
				ch = ch - L'a' + L'A';
		return upper;
	}
	case 2:
		for(const std::wstring& folder : folders)
			if(folder.find(L'\\') == std::wstring::npos)
				return Inside(c.source, folder) + L"\\..";
		return c.source;
	default:
		return c.source;
	}
}

// Second names for some source files that Windows takes for the first one's: the name in other
// letter case (a host folder keeps both apart), or the short name of the first one's copy.
void AddTwins(Random& r, JobCase* c)
{
	if(!r.Chance(30))
		return;
	std::vector<std::wstring> files;
	SourceEntries(*c, &files, nullptr);
	for(const std::wstring& relative : r.Choose(files, std::min((int)files.size(), 1 + r.Below(2)))) {
		std::wstring path = Inside(c->source, relative);
		std::wstring name = r.Chance(50) ? TurnCase(Name(path)) : ShortNameOf(Name(path));
		std::wstring twin = Inside(Parent(path), name);
		if(name == Name(path) || !FreeForTwin(c->tree, twin, path))
			continue;
		AddFile(r, &c->tree, twin, L"twin");
		c->shared.insert(path);
		c->shared.insert(twin);
	}
}

// A file of the destination that is a hard link of another source file than the one whose
// name it bears: written over, it would change that other source file.
void AddHardLink(Random& r, JobCase* c)
{
	std::vector<std::wstring> files;
	SourceEntries(*c, &files, nullptr);
	if(files.size() < 2)
		return;
	std::vector<std::wstring> two = r.Choose(files, 2);
	std::wstring named = Inside(c->destination, two[0]), of = Inside(c->source, two[1]);
	if(!FreeForTwin(c->tree, named, L""))
		return;
	AddFolders(&c->tree, Parent(named));
	c->tree.files[named] = c->tree.files[of];
	c->hardLinks[named] = of;
	c->shared.insert(Inside(c->source, two[0]));
}

// A link in the destination where the source has a folder, leading to another folder of the
// destination or into the source.
void AddLink(Random& r, JobCase* c)
{
	std::vector<std::wstring> folders;
	SourceEntries(*c, nullptr, &folders);
	if(folders.empty())
		return;
	std::wstring relative = r.Pick(folders);
	std::wstring link = Inside(c->destination, relative);
	if(!FreeForTwin(c->tree, link, L""))
		return;
	std::vector<std::wstring> targets;
	if(r.Chance(50)) {
		for(const std::wstring& folder : c->tree.folders)
			if(Under(folder, c->destination) && !Under(folder, link) && !Under(link, folder))
				targets.push_back(folder);
	}
	else
		for(const std::wstring& folder : folders)
			targets.push_back(Inside(c->source, folder));
	if(targets.empty())
		return;
	AddFolders(&c->tree, Parent(link));
	c->tree.links.insert(link);
	c->links[link] = r.Pick(targets);
	c->shared.insert(Inside(c->source, relative));
}

void AddFaults(Random& r, JobCase* c)
{
	// Attributes and openers belong to a file, not to one of its names: a hard link's other name
	// would get them too, and the case would be another one than it says.
	std::set<std::wstring> linked;
	for(const auto& link : c->hardLinks) {
		linked.insert(link.first);
		linked.insert(link.second);
	}
	for(const auto& file : c->tree.files) {
		if(linked.count(file.first))
			continue;
		if(r.Chance(10))
			c->readOnly.insert(file.first);
		if(r.Chance(6))
			c->hidden.insert(file.first);
		if(r.Chance(7))
			c->held.insert(file.first);
	}
}

const wchar_t* KindName(DestinationKind kind)
{
	switch(kind) {
	case DestNew:
		return L"a new folder";
	case DestExisting:
		return L"an existing folder";
	case DestInsideNew:
		return L"a new folder inside the source";
	case DestInsideExisting:
		return L"a folder of the source";
	case DestSame:
		return L"the source itself";
	case DestParentMissing:
		return L"a folder whose parent is missing";
	case DestHoldsSource:
		return L"the folder that holds the source";
	}
	return L"?";
}

}

bool SameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
	return CompareStringOrdinal(a.c_str(), (int)a.size(), b.c_str(), (int)b.size(), TRUE) == CSTR_EQUAL;
}

std::wstring TurnCase(const std::wstring& name)
{
	std::wstring out = name;
	for(wchar_t& ch : out) {
		bool lower = (ch >= L'a' && ch <= L'z') || (ch >= 0xe0 && ch <= 0xfe && ch != 0xf7) ||
		             (ch >= 0x3b1 && ch <= 0x3c9 && ch != 0x3c2) || (ch >= 0x430 && ch <= 0x44f);
		bool upper = (ch >= L'A' && ch <= L'Z') || (ch >= 0xc0 && ch <= 0xde && ch != 0xd7) ||
		             (ch >= 0x391 && ch <= 0x3a9 && ch != 0x3a2) || (ch >= 0x410 && ch <= 0x42f);
		if(lower)
			ch -= 0x20;
		else if(upper)
			ch += 0x20;
	}
	return out;
}

std::wstring ShortNameOf(const std::wstring& name)
{
	static std::map<std::wstring, std::wstring> known;
	auto it = known.find(name);
	if(it != known.end())
		return it->second;
	ScratchDir dir(L"short-names");
	std::wstring path = dir / name;
	std::wstring shortName = WriteBytes(path, "") ? ShortNameAt(path) : std::wstring();
	return known[name] = shortName.empty() ? name : shortName;
}

std::wstring Parent(const std::wstring& path)
{
	size_t sep = path.find_last_of(L'\\');
	return sep == std::wstring::npos ? std::wstring() : path.substr(0, sep);
}

std::wstring Name(const std::wstring& path)
{
	return path.substr(path.find_last_of(L'\\') + 1);
}

bool Under(const std::wstring& path, const std::wstring& folder)
{
	return folder.empty() || (path.compare(0, folder.size(), folder) == 0 &&
	                          (path.size() == folder.size() || path[folder.size()] == L'\\'));
}

bool StrictlyUnder(const std::wstring& path, const std::wstring& folder)
{
	return path != folder && Under(path, folder);
}

std::wstring Inside(const std::wstring& folder, const std::wstring& name)
{
	if(folder.empty() || name.empty())
		return folder + name;
	return folder + L"\\" + name;
}

JobCase MakeCase(uint32_t seed, int number)
{
	Random r(seed, number);
	JobCase c;
	c.type = r.Chance(25) ? JobCopy : JobMove;
	c.source = r.Pick(kSourceNames);
	c.sourceSpelling = r.Chance(15) ? c.source + L"\\" : c.source;
	AddFolder(&c.tree, c.source);
	Grow(r, c.source, kDepth, &c.tree);
	// Beside it: a folder whose name begins with the source's, and a file.
	AddFolder(&c.tree, c.source + L"2");
	Grow(r, c.source + L"2", 1, &c.tree);
	AddFile(r, &c.tree, L"beside.txt", L"beside");

	c.kind = PickKind(r);
	std::vector<std::wstring> folders;
	SourceEntries(c, nullptr, &folders);
	if(c.kind == DestInsideExisting && folders.empty())
		c.kind = DestInsideNew;
	const std::wstring& name = r.Pick(kDestinationNames);
	switch(c.kind) {
	case DestNew:
		c.destination = name;
		break;
	case DestExisting:
		c.destination = name;
		AddFolder(&c.tree, name);
		Overlap(r, &c);
		break;
	case DestInsideNew:
		c.destination = Inside(folders.empty() || r.Chance(30) ? c.source : Inside(c.source, r.Pick(folders)), name);
		break;
	case DestInsideExisting:
		c.destination = Inside(c.source, r.Pick(folders));
		Overlap(r, &c);
		break;
	case DestSame:
		c.destination = c.source;
		break;
	case DestParentMissing:
		c.destination = L"missing\\deeper\\" + name;
		break;
	case DestHoldsSource:
		c.destination = L"";
		if(r.Chance(30)) {  // a folder of the source's own name, whose copy would land on the source
			std::wstring own = Inside(c.source, c.source);
			AddFolder(&c.tree, own);
			Grow(r, own, 1, &c.tree);
		}
		Overlap(r, &c);
		break;
	}
	c.destinationSpelling = c.kind == DestSame ? SpellAgain(r, c) : c.destination;
	AddTwins(r, &c);
	// Only a move must not write through these: a copy writes through them as through any other.
	if(c.type == JobMove && c.kind == DestExisting) {
		if(r.Chance(25))
			AddHardLink(r, &c);
		if(r.Chance(25))
			AddLink(r, &c);
	}
	AddFaults(r, &c);
	return c;
}

std::wstring Describe(const JobCase& c)
{
	std::wstring out = std::wstring(c.type == JobCopy ? L"copy" : L"move") + L" job into " + KindName(c.kind) +
	                   L"\nsource \"" + c.sourceSpelling + L"\", destination \"" + c.destinationSpelling +
	                   L"\" (relative to the case's folder)\n";
	for(const std::wstring& folder : c.tree.folders)
		out += L"  " + folder + L"\\\n";
	for(const auto& file : c.tree.files) {
		out += L"  " + file.first + L" (" + std::to_wstring(file.second.size()) + L" bytes)";
		if(c.readOnly.count(file.first))
			out += L" read-only";
		if(c.hidden.count(file.first))
			out += L" hidden";
		if(c.held.count(file.first))
			out += L" held open";
		auto hardLink = c.hardLinks.find(file.first);
		if(hardLink != c.hardLinks.end())
			out += L" hard link of " + hardLink->second;
		if(c.shared.count(file.first))
			out += L" shares a destination file";
		out += L"\n";
	}
	for(const auto& link : c.links)
		out += L"  " + link.first + L" link to " + link.second + L"\n";
	return out;
}

}
