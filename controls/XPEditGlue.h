// What ties the editing engine (XPEditEngine) to an owner-drawn edit window, shared by the edit
// (XPEdits2) and the wide-text edit (xpdxEdit): a measuring DC that holds the edit's font, the
// clipboard's Unicode text, the caret and input-method window placed at the caret, the engine's
// host operations that every such edit answers alike, the context menu's items and states, the
// text drawn in segments, the required width, hot tracking and the refresh of a transparent edit.
//
// An edit derives from TXPEditGlue<itself> and names it a friend. It answers EditChange itself
// (its change notification differs) and has GetEditRect, MoveCaretTo, InsertText, SelectAll,
// EndMouseSelect, HandleChar, SetText, SetHotState, GetTextHeight, the border widths
// FOuterBorder and FInnerBorder, FTextHeight, FBorderStyle, FTransparent, FHotTrack,
// FMouseInControl, FHideSelection, FEditAutoSize, FAutoSelect, FCaretCreated and FEngine, which
// the glue uses as the edit's own. Its message handlers run the class library's handling and then
// the glue's part of the same name.
#pragma once

#include "Controls.h"
#include "Graphics.h"
#include "Menus.h"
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

// A transparent edit's refresh: the parent's background under the edit painted at once (the
// parent erases into a DC clipped to the edit), then what lies under the edit in the parent's
// tree (the parent and its windowed controls, not the edit and nothing inside it) invalidated
// without erasing. While it runs, RefreshingUnderEdit answers true, so that nothing it sets off
// refreshes again.
void RefreshUnderEdit(TWinControl* Edit);
bool RefreshingUnderEdit();

// The context menu of an edit class: "&Undo", "-", "Cu&t", "&Copy", "&Paste", "&Delete", "-",
// "Select &All". The commands run on *Target, the edit that showed the menu last (nothing when
// it is nil); Target must outlive the menu.
template <class Edit>
TPopupMenu* MakeEditMenu(Edit* const* Target)
{
    TPopupMenu* menu = TPopupMenu::Create(nullptr);
    auto add = [&](const char* Caption, void (*Action)(Edit*)) {
        TMenuItem* item = TMenuItem::Create(nullptr);
        item->SetCaption(Caption);
        if (Action)
            item->OnClick = [Target, Action](TObject*) {
                if (Edit* e = *Target)
                    Action(e);
            };
        menu->Items()->Add(item);
    };
    add("&Undo", [](Edit* e) { e->Undo(); });
    add("-", nullptr);
    add("Cu&t", [](Edit* e) { e->CutToClipboard(); });
    add("&Copy", [](Edit* e) { e->CopyToClipboard(); });
    // The clipboard's text itself, not the virtual paste a subclass may narrow.
    add("&Paste", [](Edit* e) { e->PasteClipboardText(); });
    add("&Delete", [](Edit* e) { e->ClearSelection(); });
    add("-", nullptr);
    add("Select &All", [](Edit* e) { e->SelectAll(); });
    return menu;
}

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

    // -- Shared behaviour of both edits

    std::string GlueGetTextA() { return WideToAnsi(GlueEdit().FEngine.GetTextW(), CP_ACP); }
    // The 8-bit text in the system's code page; undo starts afresh.
    void GlueSetTextA(const std::string& Value)
    {
        GlueEdit().FEngine.SetTextW(AnsiToWide(Value, CP_ACP));
        GlueEdit().FEngine.ResetUndo();
    }
    void GlueSetAutoSize(bool Value)
    {
        Edit& e = GlueEdit();
        if (Value == e.FEditAutoSize)
            return;
        e.FEditAutoSize = Value;
        if (Value)
            e.Perform(CM_FONTCHANGED);
    }
    // The hot look goes while the old value still lets it: turned off, the underline of an edit
    // under the mouse would otherwise stay.
    void GlueSetHotTrack(bool Value)
    {
        GlueEdit().SetHotState(false);
        GlueEdit().FHotTrack = Value;
    }
    // The empty text, without notification or repaint; the caret placed again.
    void GlueClear()
    {
        Edit& e = GlueEdit();
        e.FEngine.Clear();
        if (e.HandleAllocated())
            e.FEngine.UpdateCaretPos();
    }
    // A new window: scroll, caret and the height from the font are worked out again.
    void GlueCreateWnd()
    {
        Edit& e = GlueEdit();
        e.FEngine.SetCaretIndex(e.FEngine.CaretPos());
        e.FEngine.SetFirstVisible(e.FEngine.FirstVisible());
        e.FEngine.UpdateCaretPos();
        e.Perform(CM_FONTCHANGED);
    }
    // The caret went with the window.
    void GlueDestroyWnd() { GlueEdit().FCaretCreated = false; }
    // CM_CTL3DCHANGED: the sunken edge is a window style.
    void GlueCtl3DChanged()
    {
        if (GlueEdit().HandleAllocated())
            GlueEdit().RecreateWnd();
    }

    // CM_MOUSEENTER and CM_MOUSELEAVE, after the class library's handling.
    void GlueMouseEnter()
    {
        GlueEdit().FMouseInControl = true;
        GlueEdit().SetHotState(true);
    }
    void GlueMouseLeave()
    {
        GlueEdit().FMouseInControl = false;
        GlueEdit().SetHotState(false);
    }
    // A transparent edit with HotTrack underlines its text while the mouse is over it.
    void GlueSetHotState(bool Hot)
    {
        Edit& e = GlueEdit();
        if (!(e.FTransparent && e.FHotTrack))
            return;
        TFontStyles st = e.Font()->Style();
        if (Hot)
            st.Include(fsUnderline);
        else
            st.Exclude(fsUnderline);
        e.Font()->SetStyle(st);
    }
    // Before the class library's invalidation: a transparent edit shows what lies under it, so
    // that is painted first.
    void GlueInvalidate()
    {
        Edit& e = GlueEdit();
        if (e.FTransparent && e.HandleAllocated() && e.Parent() && !RefreshingUnderEdit())
            RefreshUnderEdit(&e);
    }

    // The context menu bound to this edit, its items enabled for the edit's state.
    TPopupMenu* GluePopupMenu(TPopupMenu* Menu, Edit*& Target)
    {
        Edit& e = GlueEdit();
        if (!Menu)
            return nullptr;
        Target = &e;
        const int selLength = e.FEngine.GetSelLength();
        const bool sel = selLength > 0;
        TMenuItem* items = Menu->Items();
        items->Items(0)->SetEnabled(e.FEngine.CanUndo());
        // Cut stays offered in a read-only edit, where it only copies.
        items->Items(2)->SetEnabled(sel);
        items->Items(3)->SetEnabled(sel);
        items->Items(4)->SetEnabled(IsClipboardFormatAvailable(CF_TEXT) != 0);
        items->Items(5)->SetEnabled(sel);
        items->Items(7)->SetEnabled(selLength != static_cast<int>(e.FEngine.DisplayText().size()));
        return Menu;
    }

    // The width that shows the whole text: the text and the frames; the last character's room
    // to its right (the C width of a TrueType font) comes off, or the font's overhang is added;
    // then the frames once more, as the forms were laid out with.
    int GlueRequiredWidth()
    {
        Edit& e = GlueEdit();
        if (!e.HandleAllocated())
            return e.Width();
        const std::wstring& text = e.FEngine.DisplayText();
        const int len = static_cast<int>(text.size());
        int w = e.FEngine.TextWidth(0, len) + 2 * (e.FOuterBorder + e.FInnerBorder);
        if (len == 0)
            return w;
        HDC dc = MeasureDC();
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        ABC abc{};
        const std::string last = WideToAnsi(std::wstring(1, text.back()), CP_ACP);
        if ((tm.tmPitchAndFamily & TMPF_TRUETYPE) && !last.empty() &&
            GetCharABCWidthsA(dc, static_cast<unsigned char>(last[0]), static_cast<unsigned char>(last[0]), &abc))
            w -= abc.abcC;
        else
            w += tm.tmOverhang;
        w += 2 * e.FOuterBorder;
        if (e.FBorderStyle == bsSingle)
            w += 2 * e.FInnerBorder;
        return w;
    }

    // The visible characters drawn on DC in segments from left to right (before the selection,
    // the selection, after it), each segment also drawing the character before it shifted left
    // and clipped away, so that its overhang shows in the segment's colours; then the last
    // visible character once more at the left of the rest of Rect, which fills the rest in the
    // last colours (the text's when the text ends there) and shows that character's overhang.
    void GlueDrawEditText(HDC DC, const TRect& Rect, TColor BackColor, TColor SelTextColor, TColor SelBackColor,
                          TColor TextColor)
    {
        Edit& e = GlueEdit();
        TXPEditEngine& engine = e.FEngine;
        const std::wstring& text = engine.DisplayText();
        const int L = static_cast<int>(text.size());
        const int V = std::min(engine.FirstVisible(), L);
        const int C = std::min(V + engine.VisibleCount(), L);
        const bool focused = e.HandleAllocated() && GetFocus() == e.Handle();
        const bool transparent = e.FTransparent;
        HGDIOBJ oldFont = SelectObject(DC, e.Font()->Handle());
        const int oldMode = GetBkMode(DC);
        TRect R = Rect;
        TColor curText = TextColor, curBack = BackColor;
        bool curTransparent = transparent;

        auto segment = [&](int From, int To, bool TransparentBack, TColor Back, TColor Fore) {
            curText = Fore;
            curBack = Back;
            curTransparent = TransparentBack;
            SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(Fore)));
            SetBkColor(DC, static_cast<COLORREF>(ColorToRGB(Back)));
            const int P = std::max(From - 1, 0);
            RECT seg{R.left, R.top,
                     std::min(static_cast<int>(R.left) + engine.TextWidth(From, To - From), static_cast<int>(Rect.right)),
                     R.bottom};
            UINT opts = ETO_CLIPPED;
            if (TransparentBack)
                SetBkMode(DC, TRANSPARENT);
            else {
                SetBkMode(DC, OPAQUE);
                opts |= ETO_OPAQUE;
            }
            const int x = R.left - engine.TextWidth(P, From - P);
            ExtTextOutW(DC, x, R.top, opts, &seg, text.data() + P, static_cast<UINT>(To - P), nullptr);
            R.left = seg.right;
        };

        const int ss = engine.GetSelStart(), se = ss + engine.GetSelLength();
        if (engine.GetSelLength() > 0 && ss < C && se > V) {
            if (ss >= V)
                segment(V, ss, transparent, BackColor, TextColor);
            segment(std::max(V, ss), std::min(se, C), transparent && e.FHideSelection && !focused, SelBackColor,
                    SelTextColor);
            if (se < C)
                segment(se, C, transparent, BackColor, TextColor);
        } else {
            segment(V, C, transparent, BackColor, TextColor);
        }
        // The tail: a selection running on beyond the edge keeps its background to the edge.
        if (C == L) {
            curText = TextColor;
            curBack = BackColor;
            curTransparent = transparent;
        }
        SetTextColor(DC, static_cast<COLORREF>(ColorToRGB(curText)));
        SetBkColor(DC, static_cast<COLORREF>(ColorToRGB(curBack)));
        if (R.left < Rect.right) {
            RECT rest{R.left, R.top, Rect.right, R.bottom};
            if (C > V) {
                const int w = engine.TextWidth(C - 1, 1);
                SetBkMode(DC, curTransparent ? TRANSPARENT : OPAQUE);
                ExtTextOutW(DC, R.left - w, R.top, ETO_CLIPPED | (curTransparent ? 0 : ETO_OPAQUE), &rest,
                            text.data() + C - 1, 1, nullptr);
            } else if (!curTransparent) {
                ExtTextOutW(DC, R.left, R.top, ETO_OPAQUE, &rest, nullptr, 0, nullptr);
            }
        }
        SetBkMode(DC, oldMode);
        SelectObject(DC, oldFont);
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
