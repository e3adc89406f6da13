// A console program on the layer's entry whose main body ends as its first argument says, so that
// the guard's handling can be watched from outside: "exc" raises Exc, "alloc" a library
// exception, "exit" sets exit code 5 and raises ExitExc, anything else sets exit code 4.
#include "App.h"
#include "Entry.h"
#include "Exc.h"

#include <new>

static void ProbeMain()
{
	const std::vector<String>& args = CommandLine();
	String what = args.empty() ? String() : args[0];
	if(what == "exc")
		throw Exc("probe failure");
	if(what == "alloc")
		throw std::bad_alloc();
	if(what == "exit") {
		SetExitCode(5);
		throw ExitExc();
	}
	SetExitCode(4);
}

int main(int argc, char** argv)
{
	return ConsoleEntry(argc, argv, ProbeMain);
}
