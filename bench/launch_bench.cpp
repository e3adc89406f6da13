// Measures how long it takes from the start of a process until the stand-in javaw that it starts
// runs: for the launcher, and for the floor program that only calls ShellExecuteW. Runs the two in
// turn, so that a noisy machine affects both alike, and prints the medians in milliseconds:
//   launch_bench <runs>  ->  "launcher <ms> floor <ms>"
#include "TestSupport.h"

#include <algorithm>
#include <cstdio>

using namespace ts;

namespace {

unsigned long long Now()
{
	FILETIME t;
	GetSystemTimePreciseAsFileTime(&t);
	return (unsigned long long)t.dwHighDateTime << 32 | t.dwLowDateTime;
}

unsigned long long StartedOf(const std::wstring& record)
{
	std::string data;
	ReadBytes(record, &data);
	size_t at = data.find("started: ");
	return at == std::string::npos ? 0 : std::stoull(data.substr(at + 9));
}

// Milliseconds from the process start until javaw ran; negative on failure.
double Measure(const std::wstring& exe, const std::wstring& arguments, const std::wstring& record)
{
	DeleteFileW(record.c_str());
	TrackedProcess p;
	unsigned long long start = Now();
	if(!p.Start(exe, Quote(exe) + L" " + arguments, L"C:\\"))
		return -1;
	if(!WaitForFile(record, 30000))
		return -1;
	p.WaitForJob(30000);
	return (StartedOf(record) - start) / 10000.0;
}

double Median(std::vector<double> v)
{
	std::sort(v.begin(), v.end());
	return v.empty() ? 0 : v[v.size() / 2];
}

}

int main(int argc, char** argv)
{
	int runs = argc > 1 ? atoi(argv[1]) : 15;
	ScratchDir dir(L"bench-launch");
	std::wstring home = dir / L"jre";
	std::wstring javaw = home + L"\\bin\\javaw.exe";
	std::wstring record = home + L"\\bin\\javaw.record";
	CopyInto(BinFile(L"javaw.exe"), javaw);
	std::wstring jre = L"SOFTWARE\\JavaSoft\\Java Runtime Environment";
	SetRegString(HKEY_LOCAL_MACHINE, jre, L"CurrentVersion", L"1.8");
	SetRegString(HKEY_LOCAL_MACHINE, jre + L"\\1.8", L"JavaHome", home);

	std::vector<double> launcher, floor;
	for(int i = 0; i < runs; i++) {
		double a = Measure(BinFile(L"Lumbrix.exe"), L"\"C:\\Apps\\app.jar\"", record);
		double b = Measure(BinFile(L"shellexec_floor.exe"), Quote(javaw) + L" " + Quote(L"-jar \"C:\\Apps\\app.jar\""), record);
		if(a < 0 || b < 0) {
			fprintf(stderr, "a start failed\n");
			return 1;
		}
		launcher.push_back(a);
		floor.push_back(b);
	}
	DeleteRegTree(HKEY_LOCAL_MACHINE, L"SOFTWARE\\JavaSoft");
	printf("launcher %.1f floor %.1f\n", Median(launcher), Median(floor));
	return 0;
}
