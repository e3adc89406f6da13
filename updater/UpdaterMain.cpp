/*
 * Runs one updater mode chosen by the first command-line argument and makes that mode's result the
 * exit code.
 */
#include "Updater.h"

#include "Elevate.h"
#include "JobFile.h"
#include "LayoutScript.h"
#include "Links.h"

#include "App.h"

void UpdaterMain()
{
	const std::vector<String>& args = CommandLine();
	int code = 0;
	// With no arguments the exit code stays zero whatever these two calls do.
	if(args.empty()) {
		RunJobFile(GetExeDirFile("jobs.dat"));
		CheckLinks();
	}
	else if(args[0] == "cs4")
		code = RunLayoutScript(0);
	else if(args[0] == "cs5")
		code = RunLayoutScript(1);
	else if(args[0] == "cl")
		code = CheckLinks();
	else
		code = RestartElevated();
	SetExitCode(code);
}
