/*
 * Implements a push button without a window. MouseDown, MouseMove and MouseUp track the left
 * button and keep the look in FState, and Paint draws the frame, one glyph cell and the caption
 * from that state. A button with a nonzero group index stays down after a click. SetDown then
 * broadcasts CM_BUTTONPRESSED through the parent, and Dispatch routes that message to
 * CMButtonPressed on each sibling, so the other buttons of the group are released. Every property
 * setter and the glyph's change event end in Invalidate or Repaint, so the next paint shows the
 * new value.
 */
#include "Buttons.h"

#include <algorithm>

// Registers the published properties with their getters and setters. Glyph has only a getter
// because the button creates and frees the bitmap itself, and callers change it in place.
PW_BEGIN_CLASS(TSpeedButton, TGraphicControl)
    PW_PROPERTY(Down, Down, SetDown)
    PW_PROPERTY(GroupIndex, GroupIndex, SetGroupIndex)
    PW_PROPERTY(AllowAllUp, AllowAllUp, SetAllowAllUp)
    PW_PROPERTY(Flat, Flat, SetFlat)
    PW_READONLY_PROPERTY(Glyph, Glyph)
    PW_PROPERTY(NumGlyphs, NumGlyphs, SetNumGlyphs)
    PW_PROPERTY(Layout, Layout, SetLayout)
    PW_PROPERTY(Margin, Margin, SetMargin)
    PW_PROPERTY(Spacing, Spacing, SetSpacing)
PW_END_CLASS()

void TSpeedButton::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    // Keeps the inherited position and gives the button a default size of 23 by 22 pixels.
    SetBounds(Left(), Top(), 23, 22);
    SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks});
    SetParentFont(true);
    // The button creates the glyph bitmap here and frees it in Destroy. Its change event sends any
    // edit of the picture straight to a repaint.
    FGlyph = TBitmap::Create();
    FGlyph->OnChange = TNotifyEvent(this, &TSpeedButton::GlyphChanged);
}

void TSpeedButton::Destroy()
{
    // The bitmap is freed before the inherited teardown runs.
    FreeAndNil(FGlyph);
    inherited::Destroy();
}

void TSpeedButton::GlyphChanged(TObject*)
{
    Invalidate();
}

void TSpeedButton::Dispatch(TMessage& Message)
{
    // The group message comes from a sibling's UpdateExclusive. It is handled here and not passed
    // on; every other message goes to the inherited dispatch.
    if (Message.Msg == CM_BUTTONPRESSED) {
        CMButtonPressed(Message);
        return;
    }
    inherited::Dispatch(Message);
}

void TSpeedButton::Click()
{
    inherited::Click();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseDown(Button, Shift, X, Y);
    // The inherited handler runs for every button, but only a left press on an enabled button
    // starts tracking.
    if (Button != mbLeft || !Enabled())
        return;
    // A button that is already down keeps its bsExclusive look. Only an up button switches to the
    // pressed bsDown look.
    if (!FDown) {
        FState = bsDown;
        Invalidate();
    }
    // Tells MouseMove and MouseUp that this press started on the button. Presses that started
    // elsewhere are ignored by both.
    FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y)
{
    inherited::MouseMove(Shift, X, Y);
    if (!FDragging)
        return;
    // The look while the pointer is outside the client area: bsUp for a button that is not down,
    // bsExclusive for one that is.
    TButtonState state = bsUp;
    if (!FDown)
        state = bsUp;
    else
        state = bsExclusive;
    // Inside the client area the pressed look applies. For example, with client width 23, an up
    // button dragged to (30, 5) shows bsUp, and moving back to (10, 5) switches it to bsDown.
    if (X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight())
        state = FDown ? bsExclusive : bsDown;
    // Repaints only when the look really changes, so small moves inside the button cause no extra
    // painting.
    if (state != FState) {
        FState = state;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    inherited::MouseUp(Button, Shift, X, Y);
    if (!FDragging)
        return;
    FDragging = false;
    // A release counts as a click only when it happens inside the client area.
    bool doClick = X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
    // A button outside any group always springs back up after a press.
    if (FGroupIndex == 0) {
        FState = bsUp;
        FMouseInControl = false;
        if (doClick && !(FState == bsExclusive && FDown))
            Invalidate();
    } else if (doClick) {
        // A click toggles Down on a grouped button. SetDown applies the AllowAllUp rule and
        // releases the other members of the group.
        SetDown(!FDown);
        if (FDown)
            Repaint();
    } else {
        // Released outside: a button that is down gets its bsExclusive look back.
        if (FDown)
            FState = bsExclusive;
        Repaint();
    }
    // Click fires after FState and Down have been updated, so click handlers read the new Down
    // value.
    if (doClick)
        Click();
}

void TSpeedButton::SetDown(bool Value)
{
    // A button with group index 0 can never be down, so any request is turned into false.
    if (FGroupIndex == 0)
        Value = false;
    if (Value == FDown)
        return;
    // Raising the last down button of a group is refused unless AllowAllUp is set.
    if (FDown && !Value && !FAllowAllUp)
        return;
    FDown = Value;
    if (Value) {
        if (FState == bsUp)
            Invalidate();
        FState = bsExclusive;
    } else {
        FState = bsUp;
        Repaint();
    }
    // Only a button going down tells its group; a button going up changes no sibling.
    if (Value)
        UpdateExclusive();
}

void TSpeedButton::UpdateExclusive()
{
    // Without a group or a parent there are no siblings to tell.
    if (FGroupIndex == 0 || !Parent())
        return;
    // The group index travels in WParam and the sender pointer in LParam. CMButtonPressed on each
    // sibling decodes both.
    TMessage m = MakeMessage(CM_BUTTONPRESSED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this));
    Parent()->Broadcast(m);
}

void TSpeedButton::CMButtonPressed(TMessage& Message)
{
    auto* sender = reinterpret_cast<TSpeedButton*>(Message.LParam);
    // Reacts only to its own group and never to its own broadcast.
    if (static_cast<int>(Message.WParam) == FGroupIndex && sender != this && sender) {
        // Releases this button through the fields rather than through SetDown. This skips the
        // AllowAllUp check and starts no new broadcast.
        if (sender->Down() && FDown) {
            FDown = false;
            FState = bsUp;
            Invalidate();
        }
        // Each member adopts the sender's AllowAllUp, so the whole group ends up sharing one
        // value.
        FAllowAllUp = sender->AllowAllUp();
    }
}

void TSpeedButton::SetFlat(bool Value)
{
    FFlat = Value;
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int Value)
{
    // Clamped to the range 1 to 4, so 0 becomes 1 and 7 becomes 4. Paint divides the glyph width
    // by this value.
    FNumGlyphs = std::max(1, std::min(Value, 4));
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value)
{
    FLayout = Value;
    Invalidate();
}

void TSpeedButton::SetMargin(int Value)
{
    FMargin = Value;
    Invalidate();
}

void TSpeedButton::SetSpacing(int Value)
{
    FSpacing = Value;
    Invalidate();
}

void TSpeedButton::CMEnabledChanged(TMessage& Message)
{
    // The state is recomputed before the inherited handler runs. A disabled button then paints
    // greyed, and a re-enabled one returns to the look that matches Down.
    FState = Enabled() ? (FDown ? bsExclusive : bsUp) : bsDisabled;
    inherited::CMEnabledChanged(Message);
    Repaint();
}

void TSpeedButton::CMMouseEnter(TMessage& Message)
{
    inherited::CMMouseEnter(Message);
    // Only messages with LParam 0 change the hover flag. Only a flat button repaints, since it
    // alone draws an edge under the pointer.
    if (Message.LParam == 0 && !FMouseInControl && Enabled()) {
        FMouseInControl = true;
        if (FFlat)
            Repaint();
    }
}

void TSpeedButton::CMMouseLeave(TMessage& Message)
{
    inherited::CMMouseLeave(Message);
    if (Message.LParam == 0 && FMouseInControl) {
        FMouseInControl = false;
        if (FFlat)
            Invalidate();
    }
}

void TSpeedButton::CMTextChanged(TMessage& Message)
{
    inherited::CMTextChanged(Message);
    // Paint draws the caption, so a new text needs a repaint.
    Invalidate();
}

void TSpeedButton::Paint()
{
    TCanvas* c = Canvas();
    RECT r = ClientRect();
    HDC dc = c->Handle();
    // Both bsDown and bsExclusive paint as pressed.
    bool pressed = FState == bsDown || FState == bsExclusive;
    if (!FFlat) {
        // DFCS_ADJUSTRECT shrinks r to the area inside the frame, so the glyph and the text are
        // centred within the frame.
        UINT flags = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
        if (pressed)
            flags |= DFCS_PUSHED;
        if (FState == bsDisabled)
            flags |= DFCS_INACTIVE;
        DrawFrameControl(dc, &r, DFC_BUTTON, flags);
    } else {
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(r);
        // A flat button shows an edge only under the pointer or while pressed. The edge is sunken
        // when pressed and raised otherwise.
        if (FMouseInControl || pressed)
            DrawEdge(dc, &r, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    }
    // Pressed content is drawn one pixel to the right and one pixel down.
    int shift = pressed ? 1 : 0;
    // The glyph holds NumGlyphs cells side by side. For example, a glyph 64 pixels wide with
    // NumGlyphs 4 gives cells 16 pixels wide.
    int glyphWidth = FGlyph->Empty() ? 0 : FGlyph->Width() / FNumGlyphs;
    int glyphHeight = FGlyph->Empty() ? 0 : FGlyph->Height();
    int cellX = 0;
    // cellX is the left edge of the chosen cell: cell 1 when disabled, cell 2 when pressed,
    // otherwise cell 0. A state without its own cell uses cell 0, so with two cells a pressed
    // button shows cell 0.
    if (FState == bsDisabled && FNumGlyphs > 1)
        cellX = glyphWidth;
    else if (pressed && FNumGlyphs > 2)
        cellX = 2 * glyphWidth;
    std::string text = Caption();
    c->Font()->Assign(Font());
    c->Brush()->SetStyle(bsClear);
    SIZE textSize = text.empty() ? SIZE{0, 0} : c->TextExtent(text);
    // Spacing is counted only when there are both a glyph and text. A 16-pixel glyph, spacing 4
    // and 30-pixel text give 50, which is centred in r.
    int totalWidth = glyphWidth + (glyphWidth && textSize.cx ? FSpacing : 0) + textSize.cx;
    int x = (r.left + r.right - totalWidth) / 2 + shift;
    // y is the vertical centre, and the glyph and the text each start half their own height above
    // it.
    int y = (r.top + r.bottom) / 2 + shift;
    if (glyphWidth) {
        // The chosen cell is copied into a bitmap of its own so it can be drawn transparent. This
        // temporary bitmap is freed on both the normal path and the exception path.
        TBitmap* cell = TBitmap::Create(glyphWidth, glyphHeight);
        try {
            BitBlt(cell->Canvas()->Handle(), 0, 0, glyphWidth, glyphHeight, FGlyph->Canvas()->Handle(), cellX, 0,
                   SRCCOPY);
            cell->SetTransparent(true);
            c->Draw(x, y - glyphHeight / 2, cell);
        } catch (...) {
            cell->Free();
            throw;
        }
        cell->Free();
        x += glyphWidth + (textSize.cx ? FSpacing : 0);
    }
    if (!text.empty()) {
        RECT tr{x, y - textSize.cy / 2, x + textSize.cx, y - textSize.cy / 2 + textSize.cy};
        // DrawTextA writes straight to the DC, so the canvas must first select its handle, font
        // and brush into it.
        c->RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
        // A disabled caption uses the system grey text colour instead of the font colour.
        SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(FState == bsDisabled ? clGrayText : Font()->Color())));
        DrawTextA(dc, text.c_str(), -1, &tr, DT_SINGLELINE | DT_LEFT | DT_VCENTER);
    }
}
