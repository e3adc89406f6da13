/*
 * Hands LauncherMain to GuiEntry; constructing Lumbrix there does all the work and exits.
 */
#include "Lumbrix.h"

#include "Entry.h"

#include <windows.h>

static void LauncherMain()
{
	Lumbrix launcher; // never returns
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR cmdLine, int)
{
	return GuiEntry(instance, cmdLine, LauncherMain);
}
