#include "XPEditGlue.h"

#include <imm.h>

#include <algorithm>

std::wstring WideTextOfBlock(const wchar_t* Block, size_t Bytes)
{
    // The block's size bounds the text, whether or not a zero ends it.
    const size_t n = Bytes / sizeof(wchar_t);
    size_t len = 0;
    while (len < n && Block[len])
        ++len;
    return std::wstring(Block, len);
}

bool ReadClipboardWideText(HWND Owner, std::wstring& Text)
{
    Text.clear();
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT))
        return false;
    if (!OpenClipboard(Owner))
        return false; // busy: another window holds it
    bool ok = false;
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        const SIZE_T bytes = GlobalSize(h);
        if (const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(h))) {
            Text = WideTextOfBlock(p, bytes);
            GlobalUnlock(h);
            ok = true;
        }
    }
    CloseClipboard();
    return ok;
}

void WriteClipboardWideText(HWND Owner, const std::wstring& Text)
{
    if (!OpenClipboard(Owner))
        return;
    EmptyClipboard();
    const SIZE_T bytes = (Text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (auto* p = static_cast<wchar_t*>(GlobalLock(h))) {
            std::copy(Text.begin(), Text.end(), p);
            p[Text.size()] = 0;
            GlobalUnlock(h);
            if (!SetClipboardData(CF_UNICODETEXT, h))
                GlobalFree(h);
        } else {
            GlobalFree(h);
        }
    }
    CloseClipboard();
}

void PlaceEditCaretAt(HWND Window, int X, int Y)
{
    if (GetFocus() == Window)
        SetCaretPos(X, Y);
    if (HIMC imc = ImmGetContext(Window)) {
        COMPOSITIONFORM cf{};
        cf.dwStyle = CFS_POINT;
        cf.ptCurrentPos = POINT{X, Y};
        ImmSetCompositionWindow(imc, &cf);
        ImmReleaseContext(Window, imc);
    }
}

HDC TXPMeasureDC::Select(HFONT Font)
{
    if (!FDC) {
        FDC = CreateCompatibleDC(nullptr);
        FOldFont = GetCurrentObject(FDC, OBJ_FONT);
    }
    SelectObject(FDC, Font);
    return FDC;
}

int TXPMeasureDC::TextWidth(HFONT Font, const wchar_t* Text, int Count)
{
    SIZE s{};
    GetTextExtentPoint32W(Select(Font), Text, Count, &s);
    return s.cx;
}

void TXPMeasureDC::PartialExtents(HFONT Font, const wchar_t* Text, int Count, int* Extents)
{
    SIZE s{};
    int fit = 0;
    if (!GetTextExtentExPointW(Select(Font), Text, Count, 0x7FFFFFFF, &fit, Extents, &s))
        for (int i = 0; i < Count; ++i)
            Extents[i] = 0;
}

TEXTMETRICA TXPMeasureDC::Metrics(HFONT Font)
{
    TEXTMETRICA tm{};
    GetTextMetricsA(Select(Font), &tm);
    return tm;
}

void TXPMeasureDC::Release()
{
    if (!FDC)
        return;
    SelectObject(FDC, FOldFont);
    DeleteDC(FDC);
    FDC = nullptr;
    FOldFont = nullptr;
}
