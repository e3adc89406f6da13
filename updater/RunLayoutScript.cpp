#include "LayoutScript.h"

#include "ComApartment.h"

#include "App.h"
#include "Charset.h"

#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <vector>

using Microsoft::WRL::ComPtr;

namespace {
// The value that the application's automation interface defines for the JavaScript language.
const LONG kScriptLanguageJavaScript = 1246973031;

class BString {
public:
	explicit BString(const std::wstring& text) : text_(SysAllocString(text.c_str())) {}
	~BString() { SysFreeString(text_); }
	BString(const BString&) = delete;
	BString& operator=(const BString&) = delete;
	BSTR Get() const { return text_; }

private:
	BSTR text_;
};
}

int RunLayoutScript(int version)
{
	bool cs4 = version == 0;
	String script = GetExeDirFile(cs4 ? "cs4_idml.jsx" : "cs5_idml.jsx");
	const wchar_t* progId = cs4 ? L"InDesign.Application.CS4" : L"InDesign.Application.CS5";

	// Declared first, so that every interface below is released before COM ends.
	ComApartment com;
	CLSID clsid;
	if(FAILED(CLSIDFromProgID(progId, &clsid)))
		return 10;
	ComPtr<IDispatch> application;
	if(FAILED(CoCreateInstance(clsid, NULL, CLSCTX_LOCAL_SERVER, IID_IDispatch,
	                           reinterpret_cast<void**>(application.GetAddressOf()))))
		return 11;
	wchar_t method[] = L"doScript";
	LPOLESTR names[] = {method};
	DISPID doScript = 0;
	if(FAILED(application->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &doScript)))
		return 12;

	BString path(ToUtf16(script));
	// IDispatch takes positional arguments last first.
	std::vector<VARIANT> arguments(2);
	VariantInit(&arguments[0]);
	arguments[0].vt = VT_I4;
	arguments[0].lVal = kScriptLanguageJavaScript;
	VariantInit(&arguments[1]);
	arguments[1].vt = VT_BSTR;
	arguments[1].bstrVal = path.Get();
	DISPPARAMS parameters = {};
	parameters.rgvarg = arguments.data();
	parameters.rgdispidNamedArgs = NULL;
	parameters.cArgs = 2;
	parameters.cNamedArgs = 0;
	// Neither the script's result nor an error description is of use: only the outcome counts.
	HRESULT result = application->Invoke(doScript, IID_NULL, LOCALE_SYSTEM_DEFAULT, DISPATCH_METHOD,
	                                     &parameters, NULL, NULL, NULL);
	return FAILED(result) ? 13 : 0;
}
