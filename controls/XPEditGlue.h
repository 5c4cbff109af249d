// What ties the editing engine (XPEditEngine) to an owner-drawn edit window, shared by the edit
// (XPEdits2) and the wide-text edit (xpdxEdit): a measuring DC that holds the edit's font, the
// clipboard's Unicode text, the caret and input-method window placed at the caret, and the
// engine's host operations that every such edit answers alike.
//
// An edit derives from TXPEditGlue<itself> and names it a friend. It answers EditChange itself
// (its change notification differs) and has GetEditRect, MoveCaretTo, InsertText, SelectAll,
// EndMouseSelect, HandleChar, SetText, GetTextHeight, the border widths FOuterBorder and
// FInnerBorder, FTextHeight, FBorderStyle, FTransparent, FEditAutoSize, FAutoSelect,
// FCaretCreated and FEngine, which the glue uses as the edit's own. Its message handlers run
// the class library's handling and then the glue's part of the same name.
#pragma once

#include "Controls.h"
#include "Graphics.h"
#include "XPEditEngine.h"

#include "SysText.h"

#include <windows.h>

#include <imm.h>

#include <algorithm>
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

    // -- Window messages, after the class library's handling where there is one

    // WM_GETTEXT: at most wParam - 1 characters of the 8-bit text and a zero; answers the count.
    void GlueGetText(TMessage& Message)
    {
        char* buffer = reinterpret_cast<char*>(Message.LParam);
        // No room for even the terminating zero: nothing is written.
        if (Message.WParam == 0 || !buffer) {
            Message.Result = 0;
            return;
        }
        const std::string text = GlueEdit().GetText();
        const size_t n = std::min(text.size(), static_cast<size_t>(Message.WParam) - 1);
        std::copy_n(text.data(), n, buffer);
        buffer[n] = '\0';
        Message.Result = static_cast<LRESULT>(n);
    }
    // WM_GETTEXTLENGTH: the text's length in the system's 8-bit text, without the OEM conversion.
    void GlueGetTextLength(TMessage& Message)
    {
        Message.Result = static_cast<LRESULT>(WideToAnsi(GlueEdit().FEngine.Text(), CP_ACP).size());
    }
    // WM_SETTEXT: the 8-bit text becomes the text (undo starts afresh).
    void GlueSetText(TMessage& Message)
    {
        const char* text = reinterpret_cast<const char*>(Message.LParam);
        GlueEdit().SetText(text ? std::string(text) : std::string());
        Message.Result = 1;
    }
    // WM_IME_COMPOSITION: a result string is kept; its characters arrive afterwards and are
    // counted off by the engine. The default handling makes them.
    void GlueImeComposition(TMessage& Message)
    {
        Edit& e = GlueEdit();
        if ((Message.LParam & GCS_RESULTSTR) && e.HandleAllocated()) {
            if (HIMC imc = ImmGetContext(e.Handle())) {
                const LONG bytes = ImmGetCompositionStringW(imc, GCS_RESULTSTR, nullptr, 0);
                std::wstring text;
                if (bytes > 0) {
                    text.resize(static_cast<size_t>(bytes) / 2);
                    ImmGetCompositionStringW(imc, GCS_RESULTSTR, text.data(), bytes);
                }
                e.FEngine.SetIMEResult(bytes, text);
                ImmReleaseContext(e.Handle(), imc);
            }
        }
        e.DefaultHandler(Message);
    }
    // WM_IME_NOTIFY: the composition window writes in the edit's font.
    void GlueImeNotify(TMessage& Message)
    {
        Edit& e = GlueEdit();
        if ((Message.WParam == IMN_SETOPENSTATUS || Message.WParam == IMN_SETCOMPOSITIONWINDOW) &&
            e.HandleAllocated()) {
            if (HIMC imc = ImmGetContext(e.Handle())) {
                LOGFONTA lf{};
                GetObjectA(e.Font()->Handle(), sizeof lf, &lf);
                ImmSetCompositionFontA(imc, &lf);
                ImmReleaseContext(e.Handle(), imc);
            }
        }
        e.DefaultHandler(Message);
    }
    // WM_SIZE: the visible counts follow the new width, as much text as fits left of the caret.
    void GlueSize() { GlueEdit().FEngine.ScrollCaretIntoView(); }
    // CM_FONTCHANGED: the text height, and the height from it (with AutoSize, or when the edit
    // is lower), the window's own border counted in the classic look.
    void GlueFontChanged(bool ClassicLook)
    {
        Edit& e = GlueEdit();
        if (!e.HandleAllocated())
            return;
        e.FTextHeight = e.GetTextHeight();
        int h = 2 * (e.FOuterBorder + e.FInnerBorder) + e.FTextHeight + 2;
        if (ClassicLook && !e.FTransparent && e.FBorderStyle == bsSingle)
            h += e.Ctl3D() ? 2 * GetSystemMetrics(SM_CYEDGE) : 2;
        if (e.FEditAutoSize || e.Height() < h)
            e.SetHeight(h);
        e.FEngine.SetFirstVisible(e.FEngine.FirstVisible());
        e.Invalidate();
    }
    // WM_GETDLGCODE: arrows and characters are the edit's.
    static void GlueGetDlgCode(TMessage& Message) { Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS; }
    // WM_SETFOCUS: the caret comes; WM_KILLFOCUS: it goes, and with it an input-method result
    // still arriving (it belongs to the control that has the focus now).
    void GlueSetFocus()
    {
        GlueEdit().Invalidate();
        GlueEdit().CreateEditCaret();
    }
    void GlueKillFocusFirst()
    {
        GlueEdit().DestroyEditCaret();
        GlueEdit().FEngine.CancelIME();
    }
    // CM_ENTER, before the class library's handling: entered by a click, the caret's place is
    // kept in view; otherwise (the Tab key, code) everything is selected when AutoSelect is on.
    void GlueEnter()
    {
        Edit& e = GlueEdit();
        bool byMouse = false;
        if (GetKeyState(VK_LBUTTON) < 0 && e.HandleAllocated()) {
            POINT p;
            GetCursorPos(&p);
            byMouse = WindowFromPoint(p) == e.Handle();
        }
        if (!e.FAutoSelect || byMouse)
            e.FEngine.ScrollCaretIntoView();
        else
            e.SelectAll();
    }
    // WM_SETCURSOR: the I-beam over the text area, the arrow elsewhere.
    void GlueUpdateCursor()
    {
        Edit& e = GlueEdit();
        if (!e.HandleAllocated())
            return;
        POINT p;
        e.SetCursor(GluePointerInText(p) ? crIBeam : crDefault);
    }
    // KeyDown after OnKeyDown: the engine's keys, with the modifiers of the message.
    void GlueKeyDown(WORD& Key, TShiftState Shift)
    {
        if (Key == 0)
            return;
        unsigned mods = 0;
        if (Shift.Contains(ssShift))
            mods |= xkShift;
        if (Shift.Contains(ssAlt))
            mods |= xkAlt;
        if (Shift.Contains(ssCtrl))
            mods |= xkCtrl;
        GlueEdit().FEngine.KeyDown(Key, mods);
    }
    // KeyPress after OnKeyPress: the character is the edit's unless typing is suppressed.
    void GlueKeyPress(char& Key)
    {
        if (GlueEdit().FEngine.SuppressKeyPress() > 0)
            return;
        GlueEdit().HandleChar(Key);
    }
    // The release (before the class library's handling): the mouse selection ends.
    void GlueMouseUp()
    {
        Edit& e = GlueEdit();
        if (e.FEngine.MouseSelecting() || GetCapture() == e.Handle())
            ReleaseCapture();
        e.EndMouseSelect();
    }
    // A double click in the text area selects the word there.
    void GlueDblClick()
    {
        Edit& e = GlueEdit();
        if (!e.HandleAllocated())
            return;
        POINT p;
        if (GluePointerInText(p))
            e.FEngine.SelectWordAt(e.HitTestClient(p.x));
    }

private:
    Edit& GlueEdit() { return static_cast<Edit&>(*this); }
    // The pointer in client coordinates (P), and whether it stands in the text area.
    bool GluePointerInText(POINT& P)
    {
        Edit& e = GlueEdit();
        GetCursorPos(&P);
        ::ScreenToClient(e.Handle(), &P);
        TRect r;
        e.GetEditRect(r);
        return PtInRect(&r, P) != 0;
    }
    HFONT EditFont() { return GlueEdit().Font()->Handle(); }
    HWND ClipboardOwner() { return GlueEdit().HandleAllocated() ? GlueEdit().Handle() : nullptr; }

    TXPMeasureDC FMeasure;
};
