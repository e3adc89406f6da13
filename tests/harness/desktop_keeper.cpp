// Keeps the prefix's desktop alive for a whole test run. Wine ends its desktop process when the
// last window is gone, and the next test that shows a window starts it again, as a child that
// holds that test's output open: CTest then waits for it. Started once by the harness, detached
// from every output, this program holds a hidden window until the harness stops the prefix.
// It writes the file named by its first argument once its window exists.
#include <windows.h>
#include <shellapi.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
	HWND window = CreateWindowExW(0, L"STATIC", L"desktop keeper", WS_POPUP, 0, 0, 1, 1, NULL, NULL, instance, NULL);
	if(!window)
		return 1;
	int argc = 0;
	wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
	if(argc > 1) {
		HANDLE ready = CreateFileW(argv[1], GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
		if(ready != INVALID_HANDLE_VALUE)
			CloseHandle(ready);
	}
	MSG message;
	while(GetMessageW(&message, NULL, 0, 0) > 0)
		DispatchMessageW(&message);
	return 0;
}
