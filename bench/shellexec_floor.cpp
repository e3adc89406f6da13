// The floor of the launcher's start-up cost: a program that does nothing but hand its first
// argument (a file) and second argument (parameters) to ShellExecuteW, as the launcher does.
#include <windows.h>
#include <shellapi.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
	int argc = 0;
	wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
	if(argc >= 3)
		ShellExecuteW(NULL, L"open", argv[1], argv[2], NULL, SW_SHOWNORMAL);
	return 0;
}
