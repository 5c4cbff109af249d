// What ties the editing engine (XPEditEngine) to an owner-drawn edit window, shared by the edit
// (XPEdits2) and the wide-text edit (xpdxEdit): a measuring DC that holds the edit's font, the
// clipboard's Unicode text, the caret and input-method window placed at the caret, and the
// engine's host operations that every such edit answers alike.
//
// An edit derives from TXPEditGlue<itself> and names it a friend. It answers EditChange itself
// (its change notification differs) and has GetEditRect, MoveCaretTo, InsertText, SelectAll, the
// border widths FOuterBorder and FInnerBorder, FCaretCreated and FEngine, which the glue uses as
// the edit's own.
#pragma once

#include "Controls.h"
#include "Graphics.h"
#include "XPEditEngine.h"

#include <windows.h>

#include <cstddef>
#include <string>

// The text of a clipboard block of Bytes bytes: up to its first zero, never past its end.
std::wstring WideTextOfBlock(const wchar_t* Block, size_t Bytes);
// The clipboard's Unicode text; false when there is none or another window holds the clipboard.
bool ReadClipboardWideText(HWND Owner, std::wstring& Text);
// The clipboard's content becomes Text (nothing when the clipboard cannot be opened).
void WriteClipboardWideText(HWND Owner, const std::wstring& Text);
// The system caret (while Window has the focus) and the input-method composition window at X, Y.
void PlaceEditCaretAt(HWND Window, int X, int Y);

// A memory DC kept for measuring from the first use to Release; each use selects the font.
class TXPMeasureDC {
public:
    TXPMeasureDC() = default;
    TXPMeasureDC(const TXPMeasureDC&) = delete;
    TXPMeasureDC& operator=(const TXPMeasureDC&) = delete;
    ~TXPMeasureDC() { Release(); }

    HDC Select(HFONT Font);
    int TextWidth(HFONT Font, const wchar_t* Text, int Count);
    // Extents[i] = width of the first i + 1 characters; all 0 when the system cannot tell.
    void PartialExtents(HFONT Font, const wchar_t* Text, int Count, int* Extents);
    TEXTMETRICA Metrics(HFONT Font);
    void Release();

private:
    HDC FDC = nullptr;
    HGDIOBJ FOldFont = nullptr;
};

template <class Edit>
class TXPEditGlue : protected IXPEditHost, protected IXPTextMeasurer {
protected:
    // IXPEditHost
    bool EditHasWindow() override { return GlueEdit().HandleAllocated(); }
    int EditAreaWidth() override
    {
        TRect r;
        GlueEdit().GetEditRect(r);
        return r.right - r.left;
    }
    bool EditShiftHeld() override { return GetAsyncKeyState(VK_SHIFT) < 0; }
    void EditRepaint() override
    {
        if (GlueEdit().HandleAllocated())
            GlueEdit().Invalidate();
    }
    void EditPlaceCaret(int X) override
    {
        Edit& e = GlueEdit();
        if (!e.HandleAllocated())
            return;
        const int inset = e.FOuterBorder + e.FInnerBorder;
        PlaceEditCaretAt(e.Handle(), X + inset, inset);
    }
    void EditTextChanged() override { GlueEdit().Perform(CM_TEXTCHANGED); }
    bool EditReadClipboard(std::wstring& Text) override { return ReadClipboardWideText(ClipboardOwner(), Text); }
    void EditWriteClipboard(const std::wstring& Text) override { WriteClipboardWideText(ClipboardOwner(), Text); }
    void EditMoveCaretTo(int Index) override { GlueEdit().MoveCaretTo(Index); }
    void EditInsertText(const std::wstring& S) override { GlueEdit().InsertText(S); }
    void EditSelectAll() override { GlueEdit().SelectAll(); }

    // IXPTextMeasurer: the edit's font in the measuring DC.
    int TextWidth(const wchar_t* Text, int Count) override { return FMeasure.TextWidth(EditFont(), Text, Count); }
    void PartialExtents(const wchar_t* Text, int Count, int* Extents) override
    {
        FMeasure.PartialExtents(EditFont(), Text, Count, Extents);
    }
    int Overhang() override { return FMeasure.Metrics(EditFont()).tmOverhang; }

    // The system caret, as tall as the edit rectangle and placed by the engine (FCaretCreated
    // set); and taken away again.
    void ShowEditCaret()
    {
        Edit& e = GlueEdit();
        if (!e.HandleAllocated())
            return;
        TRect r;
        e.GetEditRect(r);
        CreateCaret(e.Handle(), nullptr, 1, r.bottom - r.top);
        e.FCaretCreated = true;
        e.FEngine.UpdateCaretPos();
        ShowCaret(e.Handle());
    }
    void RemoveEditCaret()
    {
        Edit& e = GlueEdit();
        if (!e.FCaretCreated)
            return;
        e.FCaretCreated = false;
        if (e.HandleAllocated())
            HideCaret(e.Handle());
        DestroyCaret();
    }

    // The measuring DC with the edit's font selected; the font's height; the DC given back.
    HDC MeasureDC() { return FMeasure.Select(EditFont()); }
    int MeasuredTextHeight() { return FMeasure.Metrics(EditFont()).tmHeight; }
    // A press: focus first (left or right button), then a left single press inside the text
    // area places the caret and starts selecting with the mouse captured.
    void GlueMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
    {
        Edit& e = GlueEdit();
        if ((Button == mbLeft || Button == mbRight) && !e.Focused() && e.CanFocus())
            e.SetFocus();
        if (Button != mbLeft || Shift.Contains(ssDouble))
            return;
        TRect r;
        e.GetEditRect(r);
        POINT p{X, Y};
        if (!PtInRect(&r, p))
            return;
        e.MoveCaretTo(e.HitTestClient(X));
        SetCapture(e.Handle());
        e.Engine().SetMouseSelecting(true);
    }
    void GlueMouseMove(int X)
    {
        Edit& e = GlueEdit();
        if (e.Engine().MouseSelecting())
            e.MoveCaretTo(e.HitTestClient(X));
    }
    void FreeMeasureDC() { FMeasure.Release(); }

private:
    Edit& GlueEdit() { return static_cast<Edit&>(*this); }
    HFONT EditFont() { return GlueEdit().Font()->Handle(); }
    HWND ClipboardOwner() { return GlueEdit().HandleAllocated() ? GlueEdit().Handle() : nullptr; }

    TXPMeasureDC FMeasure;
};
