// Stands in for the page-layout application's automation server: a local COM server whose
// application object records how "doScript" was looked up and called.
//
// The test registers it as LocalServer32 of a class with the class identifier as its first
// argument; COM starts it as "layout_server.exe {clsid} -Embedding". Beside itself it reads
// "layout_server.cfg", lines of
//   invoke=<HRESULT, decimal or 0x...>  what doScript returns (else S_OK)
//   names=none                          GetIDsOfNames knows no name
//   dispatch=none                       the object gives no IDispatch
// and writes "layout_server.record" when it ends, UTF-8 lines:
//   clsid: {...}
//   getids: name=<name> count=<n> lcid=<hex> riid=null|other
//   invoke: dispid=<n> riid=null|other lcid=<hex> flags=<n> args=<n> named=<n>
//   arg<i>: VT_I4 <value> | VT_BSTR <text> | vt=<n>
//   released: yes|no
// The server ends once the last reference to its application object has been given back, or
// once an activation got no object; "released: yes" means that no reference was left then.
// After two minutes it gives up waiting.
#include <windows.h>
#include <oleauto.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>

namespace {

const DISPID kDoScript = 4711;

std::string g_record;
HRESULT g_invokeResult = S_OK;
bool g_noNames = false;
bool g_noDispatch = false;

std::string Utf8(const wchar_t* text, int length = -1)
{
	if(!text || length == 0)
		return std::string();
	int n = WideCharToMultiByte(CP_UTF8, 0, text, length, NULL, 0, NULL, NULL);
	std::string s(n, '\0');
	WideCharToMultiByte(CP_UTF8, 0, text, length, &s[0], n, NULL, NULL);
	if(length < 0 && !s.empty())
		s.pop_back();  // the terminating zero
	return s;
}

std::string Hex(unsigned long value)
{
	char text[16];
	wsprintfA(text, "0x%04lx", value);
	return text;
}

std::wstring Folder()
{
	wchar_t exe[4096];
	DWORD n = GetModuleFileNameW(NULL, exe, 4096);
	std::wstring self(exe, n);
	return self.substr(0, self.find_last_of(L'\\'));
}

void ReadConfig()
{
	HANDLE file = CreateFileW((Folder() + L"\\layout_server.cfg").c_str(), GENERIC_READ, FILE_SHARE_READ, NULL,
	                          OPEN_EXISTING, 0, NULL);
	if(file == INVALID_HANDLE_VALUE)
		return;
	char buffer[4096];
	DWORD got = 0;
	ReadFile(file, buffer, sizeof buffer - 1, &got, NULL);
	CloseHandle(file);
	std::string text(buffer, got);
	size_t pos = 0;
	while(pos < text.size()) {
		size_t end = text.find('\n', pos);
		if(end == std::string::npos)
			end = text.size();
		std::string line = text.substr(pos, end - pos);
		pos = end + 1;
		if(!line.empty() && line.back() == '\r')
			line.pop_back();
		if(line.rfind("invoke=", 0) == 0)
			g_invokeResult = (HRESULT)strtoul(line.c_str() + 7, NULL, 0);
		else if(line == "names=none")
			g_noNames = true;
		else if(line == "dispatch=none")
			g_noDispatch = true;
	}
}

void WriteRecord(bool released)
{
	g_record += std::string("released: ") + (released ? "yes" : "no") + "\n";
	// Written under another name first, so that a reader never sees half a record.
	std::wstring temp = Folder() + L"\\layout_server.record.tmp";
	std::wstring final = Folder() + L"\\layout_server.record";
	HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
	if(file == INVALID_HANDLE_VALUE)
		return;
	DWORD written;
	WriteFile(file, g_record.data(), (DWORD)g_record.size(), &written, NULL);
	CloseHandle(file);
	MoveFileExW(temp.c_str(), final.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::string Describe(const VARIANT& v)
{
	if(v.vt == VT_I4)
		return "VT_I4 " + std::to_string(v.lVal);
	if(v.vt == VT_BSTR)
		return "VT_BSTR " + Utf8(v.bstrVal, (int)SysStringLen(v.bstrVal));
	return "vt=" + std::to_string(v.vt);
}

class Application : public IDispatch {
public:
	HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
	{
		if(riid == IID_IUnknown || (riid == IID_IDispatch && !g_noDispatch)) {
			*object = static_cast<IDispatch*>(this);
			AddRef();
			return S_OK;
		}
		*object = NULL;
		return E_NOINTERFACE;
	}
	ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
	ULONG STDMETHODCALLTYPE Release() override
	{
		ULONG left = --references_;
		if(left == 0)
			PostQuitMessage(0);
		return left;
	}
	bool Referenced() const { return references_ > 0; }
	HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
	{
		*count = 0;
		return S_OK;
	}
	HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
	HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
	                                        DISPID* ids) override
	{
		g_record += "getids: name=" + (count > 0 ? Utf8(names[0]) : std::string()) + " count=" +
		            std::to_string(count) + " lcid=" + Hex(lcid) + " riid=" + (riid == IID_NULL ? "null" : "other") + "\n";
		for(UINT i = 0; i < count; i++)
			ids[i] = DISPID_UNKNOWN;
		// Automation names are matched without regard to case.
		if(g_noNames || count != 1 || lstrcmpiW(names[0], L"doScript") != 0)
			return DISP_E_UNKNOWNNAME;
		ids[0] = kDoScript;
		return S_OK;
	}
	HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
	                                 VARIANT*, EXCEPINFO*, UINT*) override
	{
		g_record += "invoke: dispid=" + std::to_string(id) + " riid=" + (riid == IID_NULL ? "null" : "other") +
		            " lcid=" + Hex(lcid) + " flags=" + std::to_string(flags) + " args=" +
		            std::to_string(params->cArgs) + " named=" + std::to_string(params->cNamedArgs) + "\n";
		for(UINT i = 0; i < params->cArgs; i++)
			g_record += "arg" + std::to_string(i) + ": " + Describe(params->rgvarg[i]) + "\n";
		return id == kDoScript ? g_invokeResult : DISP_E_MEMBERNOTFOUND;
	}

private:
	ULONG references_ = 0;
};

Application g_application;

class Factory : public IClassFactory {
public:
	HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
	{
		if(riid == IID_IUnknown || riid == IID_IClassFactory) {
			*object = static_cast<IClassFactory*>(this);
			return S_OK;
		}
		*object = NULL;
		return E_NOINTERFACE;
	}
	ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
	ULONG STDMETHODCALLTYPE Release() override { return 1; }
	HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override
	{
		HRESULT result = outer ? CLASS_E_NOAGGREGATION : g_application.QueryInterface(riid, object);
		// Nothing handed out: no Release will come to end the server.
		if(FAILED(result) && !g_application.Referenced())
			PostQuitMessage(0);
		return result;
	}
	HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

Factory g_factory;

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
	int argc = 0;
	wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
	CLSID clsid = {};
	if(!argv || argc < 2 || FAILED(CLSIDFromString(argv[1], &clsid)))
		return 2;
	g_record = "clsid: " + Utf8(argv[1]) + "\n";
	LocalFree(argv);
	ReadConfig();

	CoInitialize(NULL);
	DWORD cookie = 0;
	// One object per process: a later activation starts a fresh server with its own record.
	if(FAILED(CoRegisterClassObject(clsid, &g_factory, CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, &cookie))) {
		CoUninitialize();
		return 3;
	}
	SetTimer(NULL, 0, 120000, NULL);
	MSG msg;
	while(GetMessageW(&msg, NULL, 0, 0) > 0) {
		if(msg.message == WM_TIMER && msg.hwnd == NULL)
			break;
		DispatchMessageW(&msg);
	}
	CoRevokeClassObject(cookie);
	WriteRecord(!g_application.Referenced());
	CoUninitialize();
	return 0;
}
