/*
 * Shows a message dialog without a resource file. PromptOK builds a dialog template word by word
 * in memory and runs it modally. PromptProc receives the text through WM_INITDIALOG, sets the icon
 * and text, and then calls Layout. Layout measures the wrapped text, sizes the three controls and
 * the frame around it, and centres the dialog in the work area.
 */
#include "Prompt.h"

#include "App.h"
#include "Charset.h"
#include "Entry.h"
#include "Translate.h"

#include <windows.h>

namespace {
const int kIconId = 100;
const int kTextId = 101;

// An in-memory dialog template: DLGTEMPLATE and its items, each item DWORD-aligned.
class Template {
public:
	void Word(WORD w) { words_.push_back(w); }
	void Dword(DWORD d) { Word(LOWORD(d)); Word(HIWORD(d)); }
	void Text(const std::wstring& s)
	{
		for(wchar_t c : s)
			Word((WORD)c);
		Word(0);
	}
	// An odd word count would leave the next item on a 2-byte boundary; one padding word restores
	// the DWORD alignment that each item needs.
	void Align() { if(words_.size() % 2) Word(0); }
	void Item(DWORD style, WORD id, WORD classAtom, const std::wstring& title)
	{
		Align();
		Dword(style | WS_CHILD | WS_VISIBLE);
		Dword(0);                        // extended style
		for(int i = 0; i < 4; i++)       // x, y, cx, cy: laid out in WM_INITDIALOG
			Word(0);
		Word(id);
		// 0xFFFF followed by a number gives the control's class as a predefined atom rather than
		// as a name.
		Word(0xFFFF);
		Word(classAtom);
		Text(title);
		Word(0);                         // no creation data
	}
	// The pointer is valid only while the Template lives and is not grown further; PromptOK keeps
	// t alive until the dialog returns.
	const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
	std::vector<WORD> words_;
};

struct PromptData {
	std::wstring text;
};

RECT DialogUnits(HWND dialog, int x, int y, int cx, int cy)
{
	RECT r = {x, y, x + cx, y + cy};
	MapDialogRect(dialog, &r);
	return r;
}

void Layout(HWND dialog, const PromptData& data)
{
	// Dialog units become pixels through the dialog's font: a 7-unit margin, a 50 by 14 button and
	// text at most 260 units wide.
	RECT margin = DialogUnits(dialog, 0, 0, 7, 7);
	RECT button = DialogUnits(dialog, 0, 0, 50, 14);
	RECT maxText = DialogUnits(dialog, 0, 0, 260, 0);
	int m = margin.right;
	int iconSize = GetSystemMetrics(SM_CXICON);

	HWND text = GetDlgItem(dialog, kTextId);
	HDC dc = GetDC(text);
	// The dialog's font is selected so the measurement matches how the static control draws.
	HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageW(dialog, WM_GETFONT, 0, 0));
	// With DT_CALCRECT and a fixed width, word breaking grows the bottom to the wrapped height and
	// shrinks the right edge to the widest line.
	RECT textRect = {0, 0, maxText.right, 0};
	DrawTextW(dc, data.text.c_str(), (int)data.text.size(), &textRect,
	          DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
	SelectObject(dc, old);
	ReleaseDC(text, dc);

	int textW = textRect.right;
	int textH = textRect.bottom;
	int bodyH = textH > iconSize ? textH : iconSize;
	int clientW = m + iconSize + m + textW + m;
	int buttonW = button.right;
	int buttonH = button.bottom;
	// With m 11 and icon 32, text 10 wide gives 75, below a 75-wide button plus margins (97), so
	// the width becomes 97.
	if(clientW < buttonW + 2 * m)
		clientW = buttonW + 2 * m;
	int clientH = m + bodyH + m + buttonH + m;

	MoveWindow(GetDlgItem(dialog, kIconId), m, m, iconSize, iconSize, FALSE);
	MoveWindow(text, m + iconSize + m, m + (bodyH - textH) / 2, textW, textH, FALSE);
	MoveWindow(GetDlgItem(dialog, IDOK), (clientW - buttonW) / 2, m + bodyH + m, buttonW, buttonH, FALSE);

	RECT frame = {0, 0, clientW, clientH};
	// Turns the client size into the outer size, caption and frame included.
	AdjustWindowRectEx(&frame, (DWORD)GetWindowLongW(dialog, GWL_STYLE), FALSE,
	                   (DWORD)GetWindowLongW(dialog, GWL_EXSTYLE));
	int w = frame.right - frame.left;
	int h = frame.bottom - frame.top;
	RECT work;
	SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
	// The work area leaves out the taskbar, so the dialog centres within the usable screen.
	SetWindowPos(dialog, NULL, work.left + (work.right - work.left - w) / 2,
	             work.top + (work.bottom - work.top - h) / 2, w, h, SWP_NOZORDER);
}

INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
	switch(message) {
	case WM_INITDIALOG: {
		// lParam carries the PromptData address passed to DialogBoxIndirectParamW; it lives on
		// PromptOK's stack until the dialog ends.
		const PromptData& data = *reinterpret_cast<const PromptData*>(lParam);
		SendDlgItemMessageW(dialog, kIconId, STM_SETICON, (WPARAM)LoadIconW(NULL, MAKEINTRESOURCEW(32516)) /* IDI_INFORMATION */, 0);
		SetDlgItemTextW(dialog, kTextId, data.text.c_str());
		Layout(dialog, data);
		return TRUE;
	}
	case WM_COMMAND:
		// Escape and the close box send IDCANCEL; both paths end the dialog the same way.
		if(LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
			EndDialog(dialog, IDOK);
			return TRUE;
		}
		break;
	}
	return FALSE;
}
}

void PromptOK(const String& text)
{
	MessageBeep(MB_ICONINFORMATION);

	Template t;
	t.Dword(DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS | DS_SETFOREGROUND | WS_POPUP | WS_CAPTION | WS_SYSMENU);
	t.Dword(0);
	// The count must match the three Item calls below.
	t.Word(3);                            // items
	for(int i = 0; i < 4; i++)
		t.Word(0);                        // laid out in WM_INITDIALOG
	t.Word(0);                            // no menu
	t.Word(0);                            // standard dialog class
	t.Text(ToUtf16(GetAppName()));
	// With DS_SETFONT a point size and a typeface follow the title.
	t.Word(8);
	t.Text(L"MS Shell Dlg");
	t.Item(SS_ICON, kIconId, 0x0082, L"");
	t.Item(SS_LEFT | SS_NOPREFIX, kTextId, 0x0082, L"");
	t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, 0x0080, ToUtf16(t_("OK")));

	PromptData data = {ToUtf16(text)};
	DialogBoxIndirectParamW((HINSTANCE)GuiInstance(), t.Get(), NULL, PromptProc, (LPARAM)&data);
}
