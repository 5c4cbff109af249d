/*
 * Supplies the plain functions behind the edit glue: the refresh under a transparent edit, reading
 * and writing the clipboard's Unicode text, placing the caret and composition window, and the
 * measuring DC. RefreshUnderEdit raises a file-wide flag while it works, so invalidations it sets
 * off can ask RefreshingUnderEdit and not start a second refresh. The flag is lowered on both
 * normal and exceptional exit. TXPMeasureDC creates its memory DC on the first Select and keeps
 * that DC's original font, so Release can put it back before deleting the DC.
 */
#include "XPEditGlue.h"

#include <imm.h>

#include <algorithm>

namespace {

bool g_refreshing = false;

// Paints the parent's background under Control into a parent DC, as the parent's erase would.
void EraseParentUnder(TWinControl* Parent, TControl* Control)
{
    if (!Parent || !Parent->HandleAllocated())
        return;
    HDC dc = GetDC(Parent->Handle());
    if (!dc)
        return;
    // Control's Left and Top are in the parent's client coordinates, the same ones the DC from
    // GetDC uses, so the clip covers exactly the control's area.
    HRGN rgn = CreateRectRgn(Control->Left(), Control->Top(), Control->Left() + Control->Width(),
                             Control->Top() + Control->Height());
    SelectClipRgn(dc, rgn);
    // SelectClipRgn keeps its own copy of the region, so the region can be deleted at once.
    DeleteObject(rgn);
    Parent->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(Parent->Handle(), dc);
}

void InvalidateUnder(TWinControl* Control, TWinControl* Edit, const RECT& EditScreen)
{
    if (Control == Edit || !Control->HandleAllocated() || !Control->Showing())
        return;
    RECT client;
    ::GetClientRect(Control->Handle(), &client);
    RECT r = EditScreen;
    // Mapping the two corner points converts the edit's screen rectangle into this control's
    // client coordinates.
    MapWindowPoints(nullptr, Control->Handle(), reinterpret_cast<POINT*>(&r), 2);
    RECT under;
    if (IntersectRect(&under, &r, &client))
        InvalidateRect(Control->Handle(), &under, FALSE);
    // The recursion skips Edit at its first check, so neither the edit nor anything inside it is
    // invalidated.
    for (int i = 0; i < Control->ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(Control->Controls(i)))
            InvalidateUnder(w, Edit, EditScreen);
}

} // namespace

void RefreshUnderEdit(TWinControl* Edit)
{
    TWinControl* parent = Edit->Parent();
    if (!parent || !Edit->HandleAllocated())
        return;
    g_refreshing = true;
    try {
        EraseParentUnder(parent, Edit);
        RECT er;
        GetWindowRect(Edit->Handle(), &er);
        InvalidateUnder(parent, Edit, er);
    } catch (...) {
        g_refreshing = false;
        throw;
    }
    g_refreshing = false;
}

bool RefreshingUnderEdit()
{
    return g_refreshing;
}

std::wstring WideTextOfBlock(const wchar_t* Block, size_t Bytes)
{
    // The block's size bounds the text, whether or not a zero ends it.
    const size_t n = Bytes / sizeof(wchar_t);
    // For example, Bytes = 7 gives n = 3; the odd byte is dropped, and a block without a zero
    // yields 3 characters.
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
    // Emptying the clipboard makes Owner its owner before the new data is set.
    EmptyClipboard();
    const SIZE_T bytes = (Text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (auto* p = static_cast<wchar_t*>(GlobalLock(h))) {
            std::copy(Text.begin(), Text.end(), p);
            p[Text.size()] = 0;
            GlobalUnlock(h);
            // Once SetClipboardData succeeds, the system owns h; only a failed call leaves it for
            // this code to free.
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
    // The system caret belongs to the focused window, so it is moved only when Window has the
    // focus.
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
    // With the largest extent as the limit, fitting never stops early, so all Count extents are
    // filled.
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
    // The original font goes back in before DeleteDC, so the caller's font is not left selected in
    // a deleted DC.
    SelectObject(FDC, FOldFont);
    DeleteDC(FDC);
    FDC = nullptr;
    FOldFont = nullptr;
}
