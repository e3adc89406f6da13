/*
 * Hands the raw arguments and UpdaterMain to ConsoleEntry and returns its result.
 */
#include "Updater.h"

#include "Entry.h"

int main(int argc, char** argv)
{
	return ConsoleEntry(argc, argv, UpdaterMain);
}
