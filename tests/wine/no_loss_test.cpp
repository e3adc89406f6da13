// Hundreds of random trees moved or copied by RunJob on drive C: of the prefix, with real faults:
// read-only and hidden files, files that the test holds open without sharing while the job runs,
// destinations that merge, lie inside the source, are the source, hold it or can't be made;
// source files that meet one destination file (names equal but for letter case in a host folder
// that keeps them apart, a name equal to another file's short name, a destination file of the
// name in other letter case); in moves, destination files that are hard links of other source
// files, and destination links to folders where the source has a folder, leading to another
// destination folder or into the source.
// After each case: a move lost no content of the source (each is still in the source or in the
// destination, under whatever name) and no folder, and changed no file that it left in the
// source; a copy left everything outside the destination, the
// source above all, exactly as it was; no job changed a file of the destination that the source
// hasn't, nor anything beside the source and the destination. So that a job that does nothing
// can't pass, whatever nothing stood in the way of must have arrived (and, for a move, left).
//
// Each case is made from the run's seed and its number alone. Every run prints its seed; a
// failing case prints the seed, its number and its tree. To replay one case, or a whole run:
//   LUMBRIX_NOLOSS_SEED=<seed> LUMBRIX_NOLOSS_CASE=<number> bash scripts/test -R no_loss
//   LUMBRIX_NOLOSS_SEED=<seed> LUMBRIX_NOLOSS_CASES=<count> bash scripts/test -R no_loss
// (or build/wine-run build/bin/no_loss_tests.exe with the same variables). Without a seed, each
// run takes a new one; LUMBRIX_NOLOSS_CASES raises the number of cases from the default, which
// takes about a minute here, under emulation.
#include "Jobs.h"

#include "TestSupport.h"
#include "host.h"
#include "random_cases.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <vector>

using namespace ts;

namespace {

const int kDefaultCases = 400;
const int kMostFailuresShown = 5;

uint32_t FromEnvironment(const char* name, uint32_t otherwise)
{
	const char* value = std::getenv(name);
	return value && *value ? (uint32_t)std::strtoul(value, nullptr, 10) : otherwise;
}

// The entries of tree that lie below folder, relative to it, but for those under except.
Tree Below(const Tree& tree, const std::wstring& folder, const std::wstring& except)
{
	size_t cut = folder.empty() ? 0 : folder.size() + 1;
	auto wanted = [&](const std::wstring& path) {
		return StrictlyUnder(path, folder) && (except.empty() || !Under(path, except));
	};
	Tree out;
	for(const auto& file : tree.files)
		if(wanted(file.first))
			out.files[file.first.substr(cut)] = file.second;
	for(const std::wstring& path : tree.folders)
		if(wanted(path))
			out.folders.insert(path.substr(cut));
	return out;
}

// What changed in the part of the root that region takes in, one line per entry.
std::wstring Changes(const Tree& before, const Tree& after, const std::function<bool(const std::wstring&)>& region)
{
	std::wstring out;
	for(const auto& file : before.files)
		if(region(file.first)) {
			auto now = after.files.find(file.first);
			if(now == after.files.end())
				out += L"file gone: " + file.first + L"\n";
			else if(now->second != file.second)
				out += L"file changed: " + file.first + L"\n";
		}
	for(const auto& file : after.files)
		if(region(file.first) && !before.files.count(file.first))
			out += L"file appeared: " + file.first + L"\n";
	for(const std::wstring& folder : before.folders)
		if(region(folder) && !after.folders.count(folder))
			out += L"folder gone: " + folder + L"\\\n";
	for(const std::wstring& folder : after.folders)
		if(region(folder) && !before.folders.count(folder))
			out += L"folder appeared: " + folder + L"\\\n";
	return out;
}

// Whether the source's file at relative path may have been copied onto the destination's file
// at destination (relative path, short name): the same folder, and a name that Windows takes for
// the destination file's, letter case aside or as its short name.
bool TakenFor(const std::wstring& relative, const std::wstring& destination, const std::wstring& shortName)
{
	return Parent(relative) == Parent(destination) &&
	       (SameIgnoringCase(Name(relative), Name(destination)) || Name(relative) == shortName);
}

std::wstring ShortName(const std::map<std::wstring, std::wstring>& shortNames, const std::wstring& path)
{
	auto found = shortNames.find(path);
	return found == shortNames.end() ? std::wstring() : found->second;
}

// Source contents that are nowhere after the move, one line each: neither in the source nor in
// the destination, under whatever name. An empty file has no content of its own to look for: it
// must still be in the source, or in the destination under a name that Windows takes for its own
// (shortName gives the short name that a destination file had before the move).
std::wstring LostContents(const Tree& before, const Tree& sourceAfter, const Tree& destinationAfter,
                          const std::function<std::wstring(const std::wstring&)>& shortName)
{
	std::multiset<std::string> contents;
	for(const Tree* after : {&sourceAfter, &destinationAfter})
		for(const auto& file : after->files)
			contents.insert(file.second);
	auto emptyKept = [&](const std::wstring& path) {
		auto left = sourceAfter.files.find(path);
		if(left != sourceAfter.files.end() && left->second.empty())
			return true;
		for(const auto& file : destinationAfter.files)
			if(file.second.empty() && TakenFor(path, file.first, shortName(file.first)))
				return true;
		return false;
	};
	std::wstring lost;
	for(const auto& file : before.files)
		if(file.second.empty() ? !emptyKept(file.first) : !contents.count(file.second))
			lost += L"content lost: " + file.first + L"\n";
	for(const std::wstring& folder : before.folders)
		if(!sourceAfter.folders.count(folder) && !destinationAfter.folders.count(folder))
			lost += L"folder lost: " + folder + L"\\\n";
	return lost;
}

// Whether the source's entry at path (from the root), or a folder above it, meets something in the
// destination that a move may not write onto.
bool Shared(const JobCase& c, const std::wstring& path)
{
	for(std::wstring at = path; StrictlyUnder(at, c.source); at = Parent(at))
		if(c.shared.count(at))
			return true;
	return false;
}

// Whether nothing stands in the way of the copy of the source's entry at relative: no fault of
// its own, no folder on its way named with a leading full stop, nothing in the destination that
// the copy may not replace, and a destination that isn't the source.
bool NothingInTheWay(const JobCase& c, const Tree& before, const std::wstring& relative, bool file)
{
	if(c.kind == DestSame || c.kind == DestParentMissing)
		return false;
	std::wstring from = Inside(c.source, relative), to = Inside(c.destination, relative);
	if(Shared(c, from))
		return false;
	if(StrictlyUnder(c.source, c.destination) && Under(to, c.source))
		return false;  // the copy never writes into the source
	for(std::wstring folder = file ? Parent(relative) : relative; !folder.empty(); folder = Parent(folder))
		if(Name(folder)[0] == L'.' || before.files.count(Inside(c.destination, folder)))
			return false;
	if(!file)
		return true;
	return !c.held.count(from) && !before.folders.count(to) &&
	       !(before.files.count(to) && (c.readOnly.count(to) || c.hidden.count(to) || c.held.count(to)));
}

// Everything that the case did wrong, one line each; empty for none. shortNames: the short name
// of each file of before that has one.
std::wstring Check(const JobCase& c, const Tree& before, const Tree& after,
                   const std::map<std::wstring, std::wstring>& shortNames)
{
	const std::wstring &source = c.source, &destination = c.destination;
	bool move = c.type == JobMove;
	std::wstring problems;
	if(c.kind == DestSame || c.kind == DestParentMissing)
		problems += Changes(before, after, [](const std::wstring&) { return true; });

	std::wstring destinationInside = StrictlyUnder(destination, source) ? destination : L"";
	std::wstring sourceInside = StrictlyUnder(source, destination) ? source : L"";
	Tree sourceBefore = Below(before, source, destinationInside);
	Tree destinationBefore = Below(before, destination, sourceInside);

	if(move) {
		Tree sourceAfter = Below(after, source, L"");
		std::wstring lost = LostContents(sourceBefore, sourceAfter, Below(after, destination, L""),
		                                 [&](const std::wstring& relative) { return ShortName(shortNames, Inside(destination, relative)); });
		for(size_t start = 0, end; (end = lost.find(L'\n', start)) != std::wstring::npos; start = end + 1)
			problems += lost.substr(start, end - start) + L" (in " + source + L")\n";
		// A move writes onto no file of its source.
		for(const auto& file : sourceBefore.files) {
			auto now = sourceAfter.files.find(file.first);
			if(now != sourceAfter.files.end() && now->second != file.second)
				problems += L"source file changed: " + Inside(source, file.first) + L"\n";
		}
		problems += Changes(before, after, [&](const std::wstring& path) {
			return !Under(path, source) && !Under(path, destination);
		});
	}
	else
		problems += Changes(before, after, [&](const std::wstring& path) {
			return !Under(path, destination) || (Under(path, source) && destinationInside.empty());
		});

	// The destination's own entries: a file stays unless the source has one of a name that
	// Windows takes for its name.
	if(before.folders.count(destination) && !after.folders.count(destination))
		problems += L"destination gone\n";
	for(const auto& file : destinationBefore.files) {
		std::wstring path = Inside(destination, file.first);
		auto now = after.files.find(path);
		if(now == after.files.end()) {
			problems += L"destination file gone: " + path + L"\n";
			continue;
		}
		if(now->second == file.second)
			continue;
		bool ours = false;
		for(const auto& theirs : sourceBefore.files)
			ours = ours || (theirs.second == now->second && TakenFor(theirs.first, file.first, ShortName(shortNames, path)));
		if(!ours)
			problems += L"destination file changed: " + path + L"\n";
	}
	for(const std::wstring& folder : destinationBefore.folders)
		if(!after.folders.count(Inside(destination, folder)))
			problems += L"destination folder gone: " + Inside(destination, folder) + L"\\\n";

	for(const auto& file : sourceBefore.files) {
		if(!NothingInTheWay(c, before, file.first, true))
			continue;
		std::wstring from = Inside(source, file.first), to = Inside(destination, file.first);
		auto now = after.files.find(to);
		if(now == after.files.end() || now->second != file.second)
			problems += L"did not arrive: " + from + L"\n";
		if(move && !c.readOnly.count(from) && after.files.count(from))
			problems += L"not removed from the source: " + from + L"\n";
	}
	for(const std::wstring& folder : sourceBefore.folders)
		if(NothingInTheWay(c, before, folder, false) && !after.folders.count(Inside(destination, folder)))
			problems += L"folder did not arrive: " + Inside(source, folder) + L"\\\n";
	return problems;
}

DWORD LinkCount(const std::wstring& path)
{
	HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL, OPEN_EXISTING, 0, NULL);
	BY_HANDLE_FILE_INFORMATION info = {};
	if(file != INVALID_HANDLE_VALUE) {
		GetFileInformationByHandle(file, &info);
		CloseHandle(file);
	}
	return info.nNumberOfLinks;
}

// Lays the case out, runs its job with the faults in place, and gives what went wrong. The case
// gets the files that the system hides by itself: Wine hides names with a leading full stop.
std::wstring RunCase(JobCase& c)
{
	ScratchDir dir(L"noloss");
	Lay(dir.Path(), c.tree);
	for(const std::wstring& path : c.readOnly)
		AddAttributes(dir / path, FILE_ATTRIBUTE_READONLY);
	for(const std::wstring& path : c.hidden)
		AddAttributes(dir / path, FILE_ATTRIBUTE_HIDDEN);
	for(const auto& file : c.tree.files)
		if(GetFileAttributesW((dir / file.first).c_str()) & FILE_ATTRIBUTE_HIDDEN)
			c.hidden.insert(file.first);
	for(const auto& hardLink : c.hardLinks) {
		std::wstring named = dir / hardLink.first, of = dir / hardLink.second;
		// A name that Windows takes for another file's (its short name) only the host can link.
		bool made = DeleteFileW(named.c_str()) && (CreateHardLinkW(named.c_str(), of.c_str(), NULL) ||
		                                           RunHostScript("ln " + ShellQuote(UnixPath(of)) + " " + ShellQuote(UnixPath(named))));
		if(!made || LinkCount(named) < 2)
			return L"could not make the hard link " + hardLink.first + L"\n";
	}
	// Wine removes the target of a link instead of the link: the host clears the case away.
	struct HostCleanup {
		std::wstring path;
		~HostCleanup()
		{
			if(!path.empty())
				RemoveOnHost(path);
		}
	} cleanup;
	for(const auto& link : c.links) {
		cleanup.path = dir.Path();
		if(!MakeHostLink(dir / link.first, dir / link.second))
			return L"could not make the link " + link.first + L"\n";
	}
	Tree before = Read(dir.Path());
	if(Describe(before) != Describe(c.tree))
		return L"the tree could not be laid out; it reads back as:\n" + Describe(before);
	std::map<std::wstring, std::wstring> shortNames;
	for(const auto& file : before.files)
		shortNames[file.first] = ShortNameAt(dir / file.first);
	{
		std::vector<std::unique_ptr<HeldOpen>> held;
		for(const std::wstring& path : c.held) {
			held.emplace_back(new HeldOpen(dir / path));
			if(!held.back()->Held())
				return L"could not hold " + path + L" open\n";
		}
		RunJob(c.type, U(Inside(dir.Path(), c.sourceSpelling)), U(Inside(dir.Path(), c.destinationSpelling)));
	}
	return Check(c, before, Read(dir.Path()), shortNames);
}

TEST(NoLoss, RandomTreesMovedAndCopied)
{
	LARGE_INTEGER now;
	QueryPerformanceCounter(&now);
	uint32_t seed = FromEnvironment("LUMBRIX_NOLOSS_SEED", (uint32_t)now.QuadPart ^ GetCurrentProcessId());
	int cases = (int)FromEnvironment("LUMBRIX_NOLOSS_CASES", kDefaultCases);
	int first = 0;
	if(std::getenv("LUMBRIX_NOLOSS_CASE")) {
		first = (int)FromEnvironment("LUMBRIX_NOLOSS_CASE", 0);
		cases = first + 1;
	}
	std::printf("seed %u, cases %d to %d\n", seed, first, cases - 1);
	std::fflush(stdout);
	int failures = 0;
	for(int number = first; number < cases && failures < kMostFailuresShown; number++) {
		JobCase c = MakeCase(seed, number);
		std::wstring problems = RunCase(c);
		if(problems.empty())
			continue;
		failures++;
		ADD_FAILURE() << "seed " << seed << ", case " << number << " (replay: LUMBRIX_NOLOSS_SEED=" << seed
		              << " LUMBRIX_NOLOSS_CASE=" << number << ")\n"
		              << U(Describe(c)) << U(problems);
	}
}

}
