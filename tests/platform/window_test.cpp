// The windowed half of the class-library stand-in in real windows (under Xvfb): alignment and
// anchors, text mirrored into windows, focus and key routing, clicks from posted mouse messages,
// painting, modal forms (also nested across two libraries), message dialogs driven by the stand-in
// host's robot, exception routing, timers, hooks and the theme seam.
#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FormReader.h"
#include "Forms.h"
#include "HostJournal.h"
#include "HostRobot.h"
#include "Register.h"
#include "Rt_Util.h"
#include "StdCtrls.h"
#include "Themes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Frees a component at the end of a test, also when an expectation fails.
template <class T>
struct Owned {
    // The destructor skips a null pointer; otherwise Free runs once, when the guard leaves scope.
    T* Object;
    explicit Owned(T* o) : Object(o) {}
    ~Owned()
    {
        if (Object)
            Object->Free();
    }
    T* operator->() const { return Object; }
    T* get() const { return Object; }
};

// This one-argument overload sits beside the four-argument Bounds that EXPECT_BOUNDS also calls.
// The tests write their expected rectangles as left, top, width and height.
TRect Bounds(TControl* c)
{
    return c->BoundsRect();
}

// Writes a rectangle as (left,top,widthxheight): left 60, top 50, right 400, bottom 270 gives
// "(60,50,340x220)". Comparing these strings lets a failing check print both rectangles readably.
std::string Show(const TRect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) +
           "x" + std::to_string(r.bottom - r.top) + ")";
}

// Compares actual and expected bounds as formatted strings. A failure is tagged with the control
// argument's source text, so EXPECT_BOUNDS(top, ...) reports "top".
#define EXPECT_BOUNDS(control, l, t, w, h) \
    EXPECT_EQ(Show(Bounds(control)), Show(Bounds(l, t, w, h))) << #control

// Handles the queued messages, so posted input and any pending layout or paint take effect before
// the next check.
void Pump()
{
    Application()->ProcessMessages();
}

// Both messages are queued on w at client coordinates x, y, and nothing happens until the queue is
// pumped. The button-up carries no key flags because the button is being released.
void PostClick(HWND w, int x, int y)
{
    PostMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// The zero-filled 256-byte buffer gives an empty string when the call fails and cuts longer text
// to 255 characters.
std::string WindowText(HWND w)
{
    char buffer[256] = {};
    GetWindowTextA(w, buffer, sizeof buffer);
    return buffer;
}

// A control that counts its clicks and paints itself in one colour.
class TProbeControl : public TCustomControl {
    PW_DECLARE_CLASS(TProbeControl, TCustomControl)
    static TProbeControl* Create(TComponent* AOwner) { return Construct<TProbeControl>(AOwner); }
    // Counted in Click. PostedClicksClickOnReleaseInsideOnly shows that a press followed by a
    // release outside the control leaves it unchanged.
    int Clicks = 0;
    // The answer given to CM_WANTSPECIALKEY for Enter. With 0 the form's dialog-key handling
    // presses the default button; with a nonzero value the control keeps Enter, as the third case
    // of the Enter and Escape test checks.
    int WantSpecial = 0;
    TColor Fill = clRed;
    // Enter and leave notes. Only messages whose LParam is 0 are noted, and
    // MouseEnterAndLeaveFollowThePointer expects exactly one of each.
    std::vector<std::string> Events;
    void Click() override
    {
        ++Clicks;
        inherited::Click();
    }
    // Notes the message first and always passes it on, so the inherited enter and leave handling
    // still runs.
    void Dispatch(TMessage& Message) override
    {
        switch (Message.Msg) {
        case CM_MOUSEENTER:
            if (Message.LParam == 0)
                Events.push_back("enter");
            break;
        case CM_MOUSELEAVE:
            if (Message.LParam == 0)
                Events.push_back("leave");
            break;
        }
        inherited::Dispatch(Message);
    }
    // For keys other than Enter the incoming Result is left as it is, and the inherited handler is
    // not called for any key.
    void CMWantSpecialKey(TMessage& Message) override
    {
        if (Message.CharCode() == VK_RETURN)
            Message.Result = WantSpecial;
    }
    // Asks the dialog manager for no keys at all, so Tab, Enter and typed characters are left to
    // the form. CheckBoxesToggleOnClicksAndAccelerators relies on this to turn characters typed
    // into the probe into dialog characters.
    void WMGetDlgCode(TMessage& Message) override { Message.Result = 0; }

protected:
    // Fills the whole client rectangle, so every pixel inside the control shows Fill. The painting
    // test reads the 50 x 50 probe at (25,25) and expects red.
    void Paint() override
    {
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(ClientRect());
    }
};

PW_BEGIN_CLASS(TProbeControl, TCustomControl)
PW_END_CLASS()

// A form that records the child keys that reach it.
class TKeyForm : public TForm {
    PW_DECLARE_CLASS(TKeyForm, TForm)
    std::vector<WORD> ChildKeys;
    // Every CM_CHILDKEY is noted. F1 is answered with 1 and not passed on, which keeps it from the
    // child: ChildKeysTravelUpToTheForm sees only one OnKeyDown for F1 and 'A'. Any other key goes
    // on to the inherited handling.
    void Dispatch(TMessage& Message) override
    {
        if (Message.Msg == CM_CHILDKEY) {
            ChildKeys.push_back(Message.CharCode());
            if (Message.CharCode() == VK_F1) {
                Message.Result = 1;
                return;
            }
        }
        inherited::Dispatch(Message);
    }
};

PW_BEGIN_CLASS(TKeyForm, TForm)
PW_END_CLASS()

// A PNG as the robot's SavePng writes it (8-bit RGB, rows unfiltered), read back as rows of
// R, G, B; empty when it is not one.
struct Picture {
    // Taken from IHDR. Both stay 0 when that header is missing or is not 8-bit RGB, and such a
    // picture is returned empty.
    int Width = 0, Height = 0;
    // Holds Width * Height * 3 bytes, rows top to bottom, each pixel stored as R, G, B. Pixel (x,
    // y) starts at (y * Width + x) * 3.
    std::vector<unsigned char> Rgb;
    // A pixel is dark when all three channels are below 0x60: (0x50,0x50,0x50) is dark,
    // (0x50,0x50,0x70) is not. x and y must lie inside the picture, because the index is not
    // checked.
    bool Dark(int x, int y) const
    {
        const unsigned char* p = &Rgb[(static_cast<size_t>(y) * Width + x) * 3];
        return p[0] < 0x60 && p[1] < 0x60 && p[2] < 0x60;
    }
    // True when both pixels have exactly the same three bytes. The dialog picture test uses it to
    // tell a button's edge from the form's face colour.
    bool Same(int x, int y, int x2, int y2) const
    {
        return std::memcmp(&Rgb[(static_cast<size_t>(y) * Width + x) * 3],
                           &Rgb[(static_cast<size_t>(y2) * Width + x2) * 3], 3) == 0;
    }
};

// Reads the whole file and walks its chunks. Each chunk is a 4-byte big-endian length, a 4-byte
// type, the data and a 4-byte CRC, so it takes 12 + length bytes. The size comes from IHDR, and
// all IDAT data is joined and inflated with zlib. CRCs are not checked and other chunk types are
// skipped.
Picture ReadPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reads a big-endian 32-bit value at offset at. Callers keep at + 3 inside the file; for IHDR
    // the height at at + 12 is inside because its data is at least 10 bytes long.
    auto be32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<unsigned char>(file[at])) << 24 |
               static_cast<uint32_t>(static_cast<unsigned char>(file[at + 1])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(file[at + 2])) << 8 |
               static_cast<unsigned char>(file[at + 3]);
    };
    Picture picture;
    std::string packed;
    // Anything that does not begin with the eight-byte PNG signature gives the empty Picture.
    if (file.size() < 8 || file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return picture;
    // Stops when fewer than 12 bytes remain, the size of the smallest chunk; trailing bytes are
    // ignored.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t size = be32(at);
        const std::string type = file.substr(at + 4, 4);
        // A chunk whose stated length runs past the end of the file makes the whole picture empty,
        // not partial.
        if (at + 12 + size > file.size())
            return Picture{};
        // Offsets 16 and 17 are the header's bit depth and colour type. Only 8 and 2 (8 bits per
        // channel, RGB) are accepted, so a palette or alpha image leaves the size at 0.
        if (type == "IHDR" && size >= 10 && file[at + 16] == 8 && file[at + 17] == 2) {
            picture.Width = static_cast<int>(be32(at + 8));
            picture.Height = static_cast<int>(be32(at + 12));
        } else if (type == "IDAT") {
            // IDAT data may be split over several chunks; it forms one zlib stream only when
            // joined in file order.
            packed += file.substr(at + 8, size);
        }
        at += 12 + size;
    }
    // Each stored row begins with a filter byte. A width of 200 gives 601 bytes per row, and a
    // height of 100 gives a raw buffer of 60100 bytes.
    const size_t row = static_cast<size_t>(picture.Width) * 3 + 1;
    std::vector<unsigned char> raw(row * picture.Height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // The inflated data must fill the buffer exactly. A zero size, a zlib error or a stream of
    // another length all give the empty Picture.
    if (picture.Width <= 0 || picture.Height <= 0 ||
        uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return Picture{};
    for (int y = 0; y < picture.Height; ++y) {
        // Only filter type 0 (none) is read. Any other row filter would need its bytes
        // reconstructed, so the picture is refused.
        if (raw[y * row] != 0)
            return Picture{};
        // Copies the row without its filter byte, so Rgb holds pixel bytes only.
        picture.Rgb.insert(picture.Rgb.end(), raw.begin() + y * row + 1, raw.begin() + (y + 1) * row);
    }
    return picture;
}

// Makes an ownerless dialog-style form that the caller frees, normally through Owned. The outer
// bounds are set before the client size, so the window size follows from the requested client area
// plus the frame.
TForm* NewForm(int clientWidth, int clientHeight)
{
    TForm* form = TForm::CreateNew(nullptr);
    form->SetBorderStyle(bsDialog);
    form->SetBounds(50, 50, 100, 100);
    form->SetClientWidth(clientWidth);
    form->SetClientHeight(clientHeight);
    return form;
}

// The bounds are set before the alignment, so an aligned band keeps its designed height or width:
// alTop with height 50 gives a 50-high band across the parent. The panel is also owned by parent,
// which frees it.
TPanel* NewPanel(TWinControl* parent, TAlign align, int l, int t, int w, int h)
{
    TPanel* p = TPanel::Create(parent);
    p->SetBounds(l, t, w, h);
    p->SetAlign(align);
    p->SetParent(parent);
    return p;
}

// GetPixel's top byte is dropped so the result compares with COLORREF and TColor values. A point
// outside the DC returns CLR_INVALID, which reads as 0xFFFFFF after the mask.
COLORREF PixelAt(HDC dc, int x, int y)
{
    return GetPixel(dc, x, y) & 0xFFFFFF;
}

// A 32-bit memory DC with a sentinel fill.
struct TMemoryDC {
    HDC DC;
    HBITMAP Bitmap;
    // The bitmap the DC held before; it is selected back before Bitmap is deleted.
    HGDIOBJ Old;
    // The bitmap is made compatible with the screen, not with the fresh memory DC, whose default
    // bitmap is monochrome. The whole area is filled with sentinel, so any pixel nothing paints
    // reads back as sentinel.
    TMemoryDC(int w, int h, COLORREF sentinel)
    {
        HDC screen = GetDC(nullptr);
        DC = CreateCompatibleDC(screen);
        Bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        Old = SelectObject(DC, Bitmap);
        HBRUSH b = CreateSolidBrush(sentinel);
        RECT r{0, 0, w, h};
        FillRect(DC, &r, b);
        DeleteObject(b);
    }
    // Puts the original bitmap back first, because a bitmap still selected into a DC should not be
    // deleted. Then it frees the bitmap and the DC.
    ~TMemoryDC()
    {
        SelectObject(DC, Old);
        DeleteObject(Bitmap);
        DeleteDC(DC);
    }
};

} // namespace

// ---- Alignment, anchors and inheritance ----------------------------------------------------

TEST(Controls, AlignmentBandsAndAnchorsFollowTheParentWithAndWithoutWindows)
{
    // The form's client area is 400 x 300. The bands take their places top, bottom and left, the
    // client band takes what is left, and two anchored panels sit inside the client band.
    Owned<TForm> form(NewForm(400, 300));
    TPanel* top = NewPanel(form.get(), alTop, 0, 0, 10, 50);
    TPanel* bottom = NewPanel(form.get(), alBottom, 0, 0, 10, 30);
    TPanel* left = NewPanel(form.get(), alLeft, 0, 0, 60, 10);
    TPanel* client = NewPanel(form.get(), alClient, 0, 0, 10, 10);
    client->SetBevelOuter(bvNone);
    TPanel* corner = NewPanel(client, alNone, 100, 100, 50, 20);
    corner->SetAnchors(TAnchors{akRight, akBottom});
    TPanel* stretch = NewPanel(client, alNone, 10, 10, 80, 20);
    stretch->SetAnchors(TAnchors{akLeft, akTop, akRight});

    // No window yet: the layout is already there.
    EXPECT_FALSE(form->HandleAllocated());
    // Bottom sits at 300 - 30 = 270. Left runs from 50 down to 270, so it is 220 high. Client is
    // 400 - 60 = 340 wide at (60,50).
    EXPECT_BOUNDS(top, 0, 0, 400, 50);
    EXPECT_BOUNDS(bottom, 0, 270, 400, 30);
    EXPECT_BOUNDS(left, 0, 50, 60, 220);
    EXPECT_BOUNDS(client, 60, 50, 340, 220);

    // Growing the client area to 500 x 400 makes the client band 440 x 320, 100 wider and 100
    // higher.
    form->SetClientWidth(500);
    form->SetClientHeight(400);
    EXPECT_BOUNDS(top, 0, 0, 500, 50);
    EXPECT_BOUNDS(bottom, 0, 370, 500, 30);
    EXPECT_BOUNDS(left, 0, 50, 60, 320);
    EXPECT_BOUNDS(client, 60, 50, 440, 320);
    // Corner keeps its distances to the right edge (340 - 150 = 190) and the bottom edge (220 -
    // 120 = 100): 440 - 190 - 50 = 200 and 320 - 100 - 20 = 200. Stretch keeps its left of 10 and
    // its 250 gap on the right, so it becomes 440 - 10 - 250 = 180 wide.
    EXPECT_BOUNDS(corner, 200, 200, 50, 20);
    EXPECT_BOUNDS(stretch, 10, 10, 180, 20);

    // The same with windows: the children's windows sit where their bounds say.
    form->Show();
    Pump();
    ASSERT_TRUE(client->HandleAllocated());
    // A client area of 450 x 350 makes the client band 390 x 270. Corner then goes to 390 - 190 -
    // 50 = 150 and 270 - 100 - 20 = 150.
    form->SetClientWidth(450);
    form->SetClientHeight(350);
    Pump();
    EXPECT_EQ(form->ClientWidth(), 450);
    EXPECT_BOUNDS(client, 60, 50, 390, 270);
    EXPECT_BOUNDS(corner, 150, 150, 50, 20);
    RECT r;
    GetWindowRect(corner->Handle(), &r);
    // Turns Corner's screen rectangle into Client's client coordinates, so the real window
    // position can be compared with the bounds the library keeps.
    MapWindowPoints(nullptr, client->Handle(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(Show(r), Show(Bounds(150, 150, 50, 20)));
}

TEST(Controls, TopBandsStackInTheOrderOfTheirTops)
{
    Owned<TForm> form(NewForm(200, 200));
    // Second is created first, but its top (40) lies below First's (10). Setting alTop on both
    // stacks them by their tops, so First ends up first whatever the creation or alignment order.
    TPanel* second = NewPanel(form.get(), alNone, 0, 40, 10, 20);
    TPanel* first = NewPanel(form.get(), alNone, 0, 10, 10, 30);
    first->SetAlign(alTop);
    second->SetAlign(alTop);
    EXPECT_BOUNDS(first, 0, 0, 200, 30);
    EXPECT_BOUNDS(second, 0, 30, 200, 20);
    // Hiding a band closes the gap.
    first->SetVisible(false);
    EXPECT_BOUNDS(second, 0, 0, 200, 20);
}

// A panel that takes only panels as children, and a control that goes only into a panel.
class TPickyPanel : public TPanel {
    PW_DECLARE_CLASS(TPickyPanel, TPanel)
    void ValidateInsert(TComponent* AComponent) override
    {
        if (!dynamic_cast<TPanel*>(AComponent))
            throw EInvalidOperation("only panels here");
    }
};
PW_BEGIN_CLASS(TPickyPanel, TPanel)
PW_END_CLASS()

class TPanelOnlyControl : public TProbeControl {
    PW_DECLARE_CLASS(TPanelOnlyControl, TProbeControl)
    void ValidateContainer(TComponent* AComponent) override
    {
        inherited::ValidateContainer(AComponent);
        if (dynamic_cast<TWinControl*>(AComponent) && !dynamic_cast<TPanel*>(AComponent))
            throw EInvalidOperation("a panel only");
    }
};
PW_BEGIN_CLASS(TPanelOnlyControl, TProbeControl)
PW_END_CLASS()

TEST(Controls, TheContainerCheckRefusesAChildBeforeItIsInserted)
{
    Owned<TForm> form(NewForm(200, 200));
    // TPickyPanel has no Create helper, so it is built with Construct and owned by the form.
    TPickyPanel* picky = TObject::Construct<TPickyPanel>(form.get());
    picky->SetParent(form.get());
    TPanel* panel = NewPanel(picky, alNone, 0, 0, 20, 20);
    EXPECT_EQ(panel->Parent(), picky);

    // The container refuses it.
    TProbeControl* probe = TProbeControl::Create(form.get());
    // SetParent throws before the insertion, so the probe keeps no parent and Picky still holds
    // only Panel. The probe stays owned by the form, which frees it.
    EXPECT_THROW(probe->SetParent(picky), EInvalidOperation);
    EXPECT_EQ(probe->Parent(), nullptr);
    EXPECT_EQ(picky->ControlCount(), 1);

    // The child refuses the container (the form), but takes the panel.
    // (No owner: the container check runs for the owner too.)
    Owned<TPanelOnlyControl> only(TObject::Construct<TPanelOnlyControl>(nullptr));
    const int formChildren = form->ControlCount();
    EXPECT_THROW(only->SetParent(form.get()), EInvalidOperation);
    EXPECT_EQ(only->Parent(), nullptr);
    EXPECT_EQ(form->ControlCount(), formChildren);
    // A panel is accepted as the parent. The control is detached again before its guard frees it.
    only->SetParent(panel);
    EXPECT_EQ(only->Parent(), panel);
    EXPECT_EQ(panel->ControlCount(), 1);
    only->SetParent(nullptr);
}

TEST(Controls, BorderWidthKeepsAlignedChildrenClearOfThePanelsEdge)
{
    Owned<TForm> form(NewForm(200, 100));
    TPanel* outer = NewPanel(form.get(), alClient, 0, 0, 10, 10);
    outer->SetBevelOuter(bvNone);
    TPanel* inner = NewPanel(outer, alClient, 0, 0, 10, 10);
    EXPECT_BOUNDS(inner, 0, 0, 200, 100);
    // A border of 7 on every side shrinks the inner client band to 200 - 2 * 7 = 186 by 100 - 2 *
    // 7 = 86, starting at (7,7).
    outer->SetBorderWidth(7);
    EXPECT_EQ(outer->BorderWidth(), 7);
    EXPECT_BOUNDS(inner, 7, 7, 186, 86);
    // Every windowed control has it; a plain one keeps it as a value for its descendants.
    TWinControl* plain = TWinControl::Create(form.get());
    plain->SetBorderWidth(3);
    EXPECT_EQ(plain->BorderWidth(), 3);
    plain->Free();
}

TEST(Controls, FontAndColourComeFromTheParentUntilSetOnTheControl)
{
    Owned<TForm> form(NewForm(200, 200));
    form->Font()->SetName("Arial");
    TLabel* inherits = TLabel::Create(form.get());
    inherits->SetParent(form.get());
    TLabel* own = TLabel::Create(form.get());
    own->SetParent(form.get());
    // Changing this label's font clears its ParentFont, so later changes to the form's font no
    // longer reach it. It keeps Arial, the name it had from the form at that point.
    own->Font()->SetSize(14);
    EXPECT_EQ(inherits->Font()->Name(), "Arial");
    EXPECT_TRUE(inherits->ParentFont());
    EXPECT_FALSE(own->ParentFont());

    // The form's new font name and colour reach only the label that still follows its parent.
    form->Font()->SetName("Courier New");
    form->SetColor(clWindow);
    EXPECT_EQ(inherits->Font()->Name(), "Courier New");
    EXPECT_EQ(own->Font()->Name(), "Arial");
    EXPECT_EQ(inherits->Color(), clWindow);
}

TEST(Controls, CaptionIsTheWindowTextAndSurvivesARecreatedWindow)
{
    Owned<TForm> form(NewForm(300, 200));
    TButton* button = TButton::Create(form.get());
    button->SetParent(form.get());
    button->SetCaption("&Before");
    button->SetBounds(10, 20, 90, 30);
    // Reading Handle makes the button's window if it does not exist yet.
    HWND first = button->Handle();
    EXPECT_EQ(WindowText(first), "&Before");
    // The window's own text is the caption.
    SetWindowTextA(first, "Changed");
    // While the window exists, the caption is read from it, so text set directly on the window
    // becomes the caption.
    EXPECT_EQ(button->Caption(), "Changed");

    // The window class is named after the control's class, and FindControl maps the window back to
    // the control object.
    char className[64] = {};
    GetClassNameA(first, className, sizeof className);
    EXPECT_STREQ(className, "TButton");
    EXPECT_EQ(FindControl(first), button);

    button->SetDefault(true);
    form->SetBorderStyle(bsSingle); // recreates the form's window and its children
    HWND second = button->Handle();
    // After the re-creation the old window is gone, yet the new one carries the changed text and
    // the same bounds.
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(WindowText(second), "Changed");
    EXPECT_BOUNDS(button, 10, 20, 90, 30);
    // Without a window, the caption is still kept by the control.
    button->DestroyHandle();
    EXPECT_FALSE(button->HandleAllocated());
    EXPECT_EQ(button->Caption(), "Changed");
}

// ---- Focus and keys ------------------------------------------------------------------------

TEST(Controls, TabOrderDecidesTheNextControl)
{
    Owned<TForm> form(NewForm(300, 200));
    TPanel* panel = NewPanel(form.get(), alNone, 0, 0, 150, 100);
    TButton* a = TButton::Create(form.get());
    a->SetParent(form.get());
    TButton* b = TButton::Create(form.get());
    b->SetParent(panel);
    TButton* c = TButton::Create(form.get());
    c->SetParent(form.get());
    TButton* hidden = TButton::Create(form.get());
    hidden->SetParent(form.get());
    hidden->SetVisible(false);
    TCheckBox* noStop = TCheckBox::Create(form.get());
    noStop->SetParent(form.get());
    noStop->SetTabStop(false);
    c->SetTabOrder(0); // form: c, panel, a, hidden, noStop

    // Starting from no control with tab stops checked, FindNextControl gives c, then enters the
    // panel to reach b, then a. It passes over hidden (invisible) and noStop (TabStop false), and
    // the fourth step wraps back to c.
    std::vector<TWinControl*> order;
    TWinControl* cur = nullptr;
    for (int i = 0; i < 4; ++i)
        order.push_back(cur = form->FindNextControl(cur, true, true, false));
    EXPECT_EQ(order, (std::vector<TWinControl*>{c, b, a, c}));
    // Going backwards from c wraps round to the last tab stop, a.
    EXPECT_EQ(form->FindNextControl(c, false, true, false), a);
    // Without tab stops every focusable control counts, panels included.
    EXPECT_EQ(form->FindNextControl(c, true, false, false), panel);

    form->Show();
    Pump();
    // SelectFirst focuses the first control in tab order, c, both as the form's active control and
    // as the system's focus.
    form->SelectFirst();
    EXPECT_EQ(form->ActiveControl(), c);
    EXPECT_EQ(GetFocus(), c->Handle());

    // Tab typed into the focused control moves on through the form's dialog-key handling.
    PostMessageA(c->Handle(), WM_KEYDOWN, VK_TAB, 1);
    // The key-up's lParam carries a repeat count of 1 with the previous-state and transition bits
    // set, as a real key release does.
    PostMessageA(c->Handle(), WM_KEYUP, VK_TAB, static_cast<LPARAM>(0xC0000001u));
    Pump();
    EXPECT_EQ(GetFocus(), b->Handle());
    EXPECT_EQ(form->ActiveControl(), b);
}

TEST(Controls, EnterAndEscapeClickTheDefaultAndCancelButtonsUnlessTheControlWantsThem)
{
    Owned<TForm> form(NewForm(300, 200));
    TButton* ok = TButton::Create(form.get());
    ok->SetParent(form.get());
    ok->SetDefault(true);
    TButton* cancel = TButton::Create(form.get());
    cancel->SetParent(form.get());
    cancel->SetCancel(true);
    TProbeControl* probe = TProbeControl::Create(form.get());
    probe->SetParent(form.get());
    // The probe takes the focus so the keys reach it first. Its CM_WANTSPECIALKEY answer then
    // decides whether the form may use Enter.
    probe->SetTabStop(true);
    std::vector<std::string> clicks;
    ok->OnClick = [&](TObject*) { clicks.push_back("ok"); };
    cancel->OnClick = [&](TObject*) { clicks.push_back("cancel"); };
    form->Show();
    Pump();
    probe->SetFocus();
    Pump();
    ASSERT_EQ(GetFocus(), probe->Handle());

    struct Case {
        int Want;
        WORD Key;
        std::vector<std::string> Clicks;
    } cases[] = {
        {0, VK_RETURN, {"ok"}},
        {0, VK_ESCAPE, {"cancel"}},
        {1, VK_RETURN, {}}, // the control keeps Enter for itself
    };
    // Only a key-down is posted for each case. clicks is cleared first, so each case sees only its
    // own result.
    for (const Case& k : cases) {
        clicks.clear();
        probe->WantSpecial = k.Want;
        PostMessageA(probe->Handle(), WM_KEYDOWN, k.Key, 1);
        Pump();
        EXPECT_EQ(clicks, k.Clicks) << "key " << k.Key << " want " << k.Want;
    }
    // The default button's modal result is set on the form by the click.
    ok->SetModalResult(mrOk);
    EXPECT_EQ(form->Perform(CM_DIALOGKEY, VK_RETURN, 0), 1);
    EXPECT_EQ(form->ModalResult(), mrOk);
}

TEST(Controls, ChildKeysTravelUpToTheForm)
{
    Owned<TKeyForm> form(TCustomForm::CreateNewAs<TKeyForm>(nullptr));
    TPanel* panel = NewPanel(form.get(), alClient, 0, 0, 10, 10);
    TProbeControl* probe = TProbeControl::Create(form.get());
    probe->SetParent(panel);
    int keyDowns = 0;
    probe->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++keyDowns; };
    form->Show();
    Pump();
    probe->SetFocus();
    // Both keys are posted to the probe, which sits inside a panel. Each still reaches the form as
    // CM_CHILDKEY, in posting order.
    PostMessageA(probe->Handle(), WM_KEYDOWN, VK_F1, 1);
    PostMessageA(probe->Handle(), WM_KEYDOWN, 'A', 1);
    Pump();
    EXPECT_EQ(form->ChildKeys, (std::vector<WORD>{VK_F1, 'A'}));
    // F1 was taken by the form; 'A' reached the control.
    EXPECT_EQ(keyDowns, 1);
}

TEST(Controls, FocusChangesRunExitAndEnterDownTheParentChain)
{
    Owned<TForm> form(NewForm(300, 200));
    TPanel* p1 = NewPanel(form.get(), alLeft, 0, 0, 100, 10);
    TPanel* p2 = NewPanel(form.get(), alClient, 0, 0, 10, 10);
    TButton* a = TButton::Create(form.get());
    a->SetParent(p1);
    TButton* b = TButton::Create(form.get());
    b->SetParent(p2);
    std::vector<std::string> log;
    // Each handler copies its name and writes into log by reference.
    auto track = [&](TWinControl* c, const std::string& name) {
        c->OnEnter = [&log, name](TObject*) { log.push_back("enter " + name); };
        c->OnExit = [&log, name](TObject*) { log.push_back("exit " + name); };
    };
    track(p1, "p1");
    track(p2, "p2");
    track(a, "a");
    track(b, "b");
    form->Show();
    Pump();
    a->SetFocus();
    Pump();
    // The log is cleared after the first focus, so only the move from a to b is compared.
    log.clear();
    b->SetFocus();
    Pump();
    // Focus leaves a and then p1 from the inside out, and enters p2 and then b from the outside
    // in. The form, which holds both chains, gets neither event.
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit p1", "enter p2", "enter b"}));
    EXPECT_EQ(Screen()->ActiveControl(), b);
    EXPECT_EQ(Screen()->ActiveForm(), form.get());
}

// ---- Mouse ---------------------------------------------------------------------------------

TEST(Controls, PostedClicksClickOnReleaseInsideOnly)
{
    Owned<TForm> form(NewForm(300, 200));
    TProbeControl* probe = TProbeControl::Create(form.get());
    probe->SetParent(form.get());
    probe->SetBounds(10, 10, 100, 50);
    TPanel* panel = NewPanel(form.get(), alNone, 150, 10, 120, 80);
    TSpeedButton* speed = TSpeedButton::Create(form.get());
    speed->SetParent(panel);
    speed->SetBounds(20, 20, 40, 30);
    int speedClicks = 0;
    speed->OnClick = [&](TObject*) { ++speedClicks; };
    form->Show();
    Pump();

    // Client point (50,25) lies inside the 100 x 50 probe. After the release, no window keeps the
    // mouse capture.
    PostClick(probe->Handle(), 50, 25);
    Pump();
    EXPECT_EQ(probe->Clicks, 1);
    EXPECT_EQ(GetCapture(), nullptr);

    // Pressed inside, released outside: no click.
    PostMessageA(probe->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 25));
    // The release comes at x 500, well outside the probe's width of 100, so the press alone does
    // not count as a click.
    PostMessageA(probe->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(500, 25));
    Pump();
    EXPECT_EQ(probe->Clicks, 1);

    // A control without a window gets the clicks on its parent's window at its place.
    PostClick(panel->Handle(), 30, 30);
    // Panel point (30,30) lies inside the speed button's 20..59 x 20..49. The button has no window
    // of its own, so it is found by position on the panel's window.
    Pump();
    EXPECT_EQ(speedClicks, 1);
    // A press alone leaves the speed button down and makes it the capture control. The release at
    // (5,5), outside it, still goes to the button and raises it without a click.
    PostMessageA(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    Pump();
    EXPECT_EQ(speed->State(), bsDown);
    EXPECT_EQ(GetCaptureControl(), speed);
    PostMessageA(panel->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
    EXPECT_EQ(speedClicks, 1);
    EXPECT_EQ(speed->State(), bsUp);
}

TEST(Controls, MouseEnterAndLeaveFollowThePointer)
{
    Owned<TForm> form(NewForm(300, 200));
    TProbeControl* probe = TProbeControl::Create(form.get());
    probe->SetParent(form.get());
    probe->SetBounds(10, 10, 100, 50);
    TLabel* label = TLabel::Create(form.get());
    label->SetParent(form.get());
    label->SetAutoSize(false);
    label->SetBounds(150, 10, 60, 20);
    std::vector<std::string> labelEvents;
    label->OnMouseEnter = [&](TObject*) { labelEvents.push_back("enter"); };
    label->OnMouseLeave = [&](TObject*) { labelEvents.push_back("leave"); };
    form->Show();
    Pump();
    // Two moves inside the probe give one enter, not two.
    SendMessageA(probe->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    SendMessageA(probe->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(6, 5));
    EXPECT_EQ(GetMouseControl(), probe);
    // Form point (160,15) lies inside the label's 150..209 x 10..29. The mouse control therefore
    // moves from the probe to the label, and the probe notes its leave.
    SendMessageA(form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(160, 15));
    EXPECT_EQ(GetMouseControl(), label);
    // WM_MOUSELEAVE on the form clears the mouse control and gives the label its leave.
    SendMessageA(form->Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(GetMouseControl(), nullptr);
    EXPECT_EQ(probe->Events, (std::vector<std::string>{"enter", "leave"}));
    EXPECT_EQ(labelEvents, (std::vector<std::string>{"enter", "leave"}));
}

TEST(Controls, WheelGoesToTheFocusedControlThenItsParents)
{
    Owned<TForm> form(NewForm(300, 200));
    TPanel* panel = NewPanel(form.get(), alClient, 0, 0, 10, 10);
    TProbeControl* probe = TProbeControl::Create(form.get());
    probe->SetParent(panel);
    std::vector<std::string> log;
    probe->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        log.push_back("probe " + std::to_string(delta));
    };
    panel->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& handled) {
        log.push_back("panel down");
        handled = true;
    };
    form->Show();
    Pump();
    probe->SetFocus();
    // The high word is the wheel delta, -120 here, one notch towards the user. The low word holds
    // the key flags, none here.
    SendMessageA(probe->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(20, 20));
    // The probe's handler leaves handled false, so the panel's wheel-down handler runs next and
    // ends the walk by setting handled.
    EXPECT_EQ(log, (std::vector<std::string>{"probe -120", "panel down"}));
}

// ---- Painting ------------------------------------------------------------------------------

TEST(Controls, PaintingIntoAGivenDCWithAndWithoutChildWindows)
{
    // The panel fills the form and paints opaque blue. A red probe window sits at (100,0), a lime
    // 10 x 10 image (a graphic control without a window) at (20,0), and a bevel at (0,60).
    Owned<TForm> form(NewForm(200, 100));
    TPanel* panel = NewPanel(form.get(), alNone, 0, 0, 200, 100);
    panel->SetBevelOuter(bvNone);
    panel->SetParentBackground(false);
    panel->SetColor(clBlue);
    panel->SetDoubleBuffered(true);
    TProbeControl* child = TProbeControl::Create(form.get());
    child->SetParent(panel);
    child->SetBounds(100, 0, 50, 50);
    child->Fill = clRed;
    TBevel* spacer = TBevel::Create(form.get());
    spacer->SetParent(panel);
    spacer->SetBounds(0, 60, 20, 20);
    TImage* image = TImage::Create(form.get());
    image->SetParent(panel);
    image->SetBounds(20, 0, 10, 10);
    image->Canvas()->Brush()->SetColor(clLime);
    image->Canvas()->FillRect(Rect(0, 0, 10, 10));
    form->Show();
    Pump();

    // A colour that no control here paints, so an untouched pixel can be told apart from a painted
    // one.
    const COLORREF sentinel = RGB(1, 2, 3);
    {
        // WM_PAINT with a DC: the panel and its graphic controls, not its child windows.
        TMemoryDC m(200, 100, sentinel);
        // The background is erased into the memory DC before WM_PAINT draws into it.
        panel->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(m.DC), reinterpret_cast<LPARAM>(m.DC));
        panel->Perform(WM_PAINT, reinterpret_cast<WPARAM>(m.DC), 0);
        // (5,5) shows the panel's blue, and (25,5) falls inside the image at 20..29. (120,20) is
        // where the probe window sits, yet it reads blue, because child windows are not drawn this
        // way.
        EXPECT_EQ(PixelAt(m.DC, 5, 5), static_cast<COLORREF>(clBlue));
        EXPECT_EQ(PixelAt(m.DC, 25, 5), static_cast<COLORREF>(clLime));
        EXPECT_EQ(PixelAt(m.DC, 120, 20), static_cast<COLORREF>(clBlue));
    }
    {
        // WM_PRINTCLIENT paints the client area the same way.
        TMemoryDC m(50, 50, sentinel);
        child->Perform(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m.DC), PRF_CLIENT);
        EXPECT_EQ(PixelAt(m.DC, 25, 25), static_cast<COLORREF>(clRed));
    }
    {
        // WM_PRINT: the window's default handling asks for the client area through WM_PRINTCLIENT.
        TMemoryDC m(50, 50, sentinel);
        child->Perform(WM_PRINT, reinterpret_cast<WPARAM>(m.DC), PRF_CLIENT | PRF_ERASEBKGND);
        EXPECT_EQ(PixelAt(m.DC, 25, 25), static_cast<COLORREF>(clRed));
    }
    {
        // PaintTo includes the child windows, at an offset.
        TMemoryDC m(220, 110, sentinel);
        // The offset is (10,5). (5,2) lies before the offset and keeps the sentinel. (15,10) is
        // panel point (5,5), blue. (130,25) is panel point (120,20), the red probe. (35,10) is
        // panel point (25,5), the lime image.
        panel->PaintTo(m.DC, 10, 5);
        EXPECT_EQ(PixelAt(m.DC, 5, 2), sentinel);
        EXPECT_EQ(PixelAt(m.DC, 15, 10), static_cast<COLORREF>(clBlue));
        EXPECT_EQ(PixelAt(m.DC, 130, 25), static_cast<COLORREF>(clRed));
        EXPECT_EQ(PixelAt(m.DC, 35, 10), static_cast<COLORREF>(clLime));
    }
    {
        // The window itself, double-buffered, as the screen shows it.
        panel->Repaint();
        HDC dc = GetDC(panel->Handle());
        EXPECT_EQ(PixelAt(dc, 5, 5), static_cast<COLORREF>(clBlue));
        ReleaseDC(panel->Handle(), dc);
    }
}

// A control whose window refuses to be made: WM_NCCREATE answers 0, and the system sets no error.
class TRefusedControl : public TCustomControl {
    PW_DECLARE_CLASS(TRefusedControl, TCustomControl)
    void WndProc(TMessage& Message) override
    {
        // Answering WM_NCCREATE with 0 makes the system abandon the window's creation. Every other
        // message goes on to the inherited procedure.
        if (Message.Msg == WM_NCCREATE) {
            Message.Result = 0;
            return;
        }
        inherited::WndProc(Message);
    }
};

PW_BEGIN_CLASS(TRefusedControl, TCustomControl)
PW_END_CLASS()

TEST(Controls, AFailedSystemCallShowsOnlyAnErrorItSetItself)
{
    // An earlier call's error is still the thread's last error when the failing call sets none.
    Owned<TForm> form(NewForm(100, 100));
    // The form's window is made first, so only the refused child's creation fails below.
    form->HandleNeeded();
    TRefusedControl* refused = TObject::Construct<TRefusedControl>(form.get());
    refused->SetParent(form.get());
    // A stale error is left on the thread before the call. The EOSError must report code 0 and the
    // generic message instead of that error.
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    try {
        refused->HandleNeeded();
        ADD_FAILURE() << "no error";
    } catch (const EOSError& e) {
        EXPECT_EQ(e.ErrorCode(), 0u);
        EXPECT_EQ(e.Message(), "A call to an OS function failed");
    }
    EXPECT_FALSE(refused->HandleAllocated());

    // A bitmap the system cannot make: its own error or none, never the stale one.
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    try {
        // 200000 x 200000 pixels at 4 bytes each is 1.6e11 bytes, more than the system gives a
        // bitmap, so creation throws and Free is never reached.
        TBitmap::Create(200000, 200000, pf32bit)->Free();
        ADD_FAILURE() << "no error";
    } catch (const EOutOfResources& e) {
        EXPECT_NE(e.Message(), SysErrorMessage(ERROR_INVALID_WINDOW_HANDLE));
        EXPECT_FALSE(e.Message().empty());
    }
}

TEST(Controls, ALabelSizesItselfToItsText)
{
    Owned<TForm> form(NewForm(300, 200));
    TLabel* label = TLabel::Create(form.get());
    label->SetParent(form.get());
    label->SetCaption("Some words");
    // The one-line height, taken while the caption is still autosized.
    int oneLine = label->Height();
    EXPECT_GT(label->Width(), 20);
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    // With word wrap on and half the one-line width, turning autosize back on grows the height to
    // at least two lines.
    label->SetWidth(label->Width() / 2);
    label->SetAutoSize(true);
    EXPECT_GE(label->Height(), 2 * oneLine);
}

// Labels of a form are measured one after another on one shared context: each must come out at
// its own caption's width in its own font, whatever the label measured before it used.
TEST(Controls, EachLabelIsMeasuredInItsOwnFontWhateverCameBefore)
{
    struct TCase {
        const char* Face;
        int Height;
        const char* Caption;
    };
    const TCase cases[] = {{"Arial", -29, "PCB Component Wizard"},
                           {"MS Sans Serif", -11, "Select a unit:"},
                           {"Arial", -29, "PCB Component Wizard"},
                           {"Courier New", -16, "Select a unit:"}};
    Owned<TForm> form(NewForm(600, 300));
    // A memory DC compatible with the screen, kept apart from whatever context the labels measure
    // on.
    HDC independent = CreateCompatibleDC(nullptr);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Face) + " " + c.Caption);
        TLabel* label = TLabel::Create(form.get());
        label->Font()->SetName(c.Face);
        label->Font()->SetHeight(c.Height);
        label->SetParent(form.get());
        label->SetCaption(c.Caption);
        // The caption's extent in that font, measured apart from the label.
        HGDIOBJ old = SelectObject(independent, label->Font()->Handle());
        SIZE extent{};
        GetTextExtentPoint32A(independent, c.Caption, static_cast<int>(std::strlen(c.Caption)), &extent);
        SelectObject(independent, old);
        EXPECT_EQ(label->Width(), extent.cx);
        EXPECT_EQ(label->Height(), extent.cy);
    }
    DeleteDC(independent);
}

// ---- Forms ---------------------------------------------------------------------------------

TEST(Forms, AModalFormIsClosedByAPostedClickAndDisablesTheOtherWindows)
{
    // A second visible window, used to see whether ShowModal disables the other windows while it
    // runs.
    Owned<TForm> other(NewForm(100, 100));
    other->Show();
    Owned<TForm> form(NewForm(300, 200));
    TButton* ok = TButton::Create(form.get());
    ok->SetParent(form.get());
    ok->SetCaption("OK");
    ok->SetModalResult(mrOk);
    std::vector<std::string> events;
    int queries = 0;
    form->OnShow = [&](TObject*) { events.push_back("show"); };
    form->OnActivate = [&](TObject*) { events.push_back("activate"); };
    form->OnCloseQuery = [&](TObject*, bool& canClose) {
        events.push_back("closequery");
        // The first query refuses the close and the second allows it, so the first posted click
        // must leave the form open.
        canClose = ++queries > 1;
    };
    form->OnClose = [&](TObject*, TCloseAction& action) {
        events.push_back(action == caHide ? "close hide" : "close");
    };
    form->OnHide = [&](TObject*) { events.push_back("hide"); };
    bool otherEnabledDuring = true;
    int step = 0;
    // The idle handler drives the modal loop. Step 0 reads the other form's enabled state and
    // posts a click that the close query refuses. Step 1 finds the form still shown and posts the
    // click that closes it.
    Application()->OnIdle = [&](TObject*, bool& done) {
        if (step == 0) {
            otherEnabledDuring = IsWindowEnabled(other->Handle()) != 0;
            PostClick(ok->Handle(), 5, 5); // refused by OnCloseQuery
        } else if (step == 1) {
            EXPECT_TRUE(form->Visible());
            PostClick(ok->Handle(), 5, 5);
        }
        ++step;
        done = true;
    };
    int result = form->ShowModal();
    // Cleared so that later tests do not run this handler, which refers to this test's locals.
    Application()->OnIdle = nullptr;
    EXPECT_EQ(result, mrOk);
    EXPECT_FALSE(otherEnabledDuring);
    EXPECT_TRUE(IsWindowEnabled(other->Handle()));
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(form->FormState().Contains(fsModal));
    // Two queries for the two clicks, then the close with action caHide, then the hide. The form
    // ends hidden, not freed, and out of the modal state.
    EXPECT_EQ(events, (std::vector<std::string>{"show", "activate", "closequery", "closequery", "close hide", "hide"}));
}

TEST(Forms, AFormHiddenInItsModalLoopKeepsTheLoop)
{
    Owned<TForm> form(NewForm(300, 200));
    TButton* ok = TButton::Create(form.get());
    ok->SetParent(form.get());
    ok->SetModalResult(mrYes);
    int step = 0;
    bool hiddenWhileModal = false;
    // Step 0 hides the form inside ShowModal. Step 1 checks that it is hidden yet still modal and
    // shows it again. Step 2 clicks the button whose modal result ends the loop.
    Application()->OnIdle = [&](TObject*, bool& done) {
        switch (step++) {
        case 0: form->Hide(); break;
        case 1:
            hiddenWhileModal = !IsWindowVisible(form->Handle()) && form->FormState().Contains(fsModal);
            form->Show();
            break;
        case 2: PostClick(ok->Handle(), 5, 5); break;
        }
        done = true;
    };
    int result = form->ShowModal();
    Application()->OnIdle = nullptr;
    EXPECT_TRUE(hiddenWhileModal);
    EXPECT_EQ(result, mrYes);
}

TEST(Forms, ShowModalRefusesAVisibleForm)
{
    Owned<TForm> form(NewForm(100, 100));
    form->Show();
    // Show has already made the form visible, so ShowModal throws instead of entering its loop.
    EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}

TEST(Forms, NestedModalFormsOfTwoLibrariesDisableAndEnableTheOuterOne)
{
    // The library stays loaded after this test.
    HMODULE a = LoadLibraryA("pw_modal_a.dll");
    ASSERT_NE(a, nullptr);
    using ShowOuterFn = int(__stdcall*)(int*, int*, int*);
    auto showOuter = reinterpret_cast<ShowOuterFn>(GetProcAddress(a, "ShowOuter"));
    ASSERT_NE(showOuter, nullptr);
    int inner = 0, during = -1, after = -1;
    // ShowOuter shows an outer modal form that opens an inner one, and reports the inner form's
    // result. It also reports the outer form's enabled state while the inner one runs and
    // afterwards; the test expects disabled (0) and then enabled again (1).
    EXPECT_EQ(showOuter(&inner, &during, &after), mrYes);
    EXPECT_EQ(inner, mrOk);
    EXPECT_EQ(during, 0);
    EXPECT_EQ(after, 1);

    // The other library's windows are not controls of this module, even with the same class names.
    using ProbeFn = HWND(__stdcall*)();
    using FreeFn = void(__stdcall*)();
    // The other library makes a form window whose class is also named TForm. FindControl must not
    // take it for a control of this module, because the class belongs to another module, as the
    // GCLP_HMODULE comparison shows.
    HWND probe = reinterpret_cast<ProbeFn>(GetProcAddress(a, "CreateProbeForm"))();
    ASSERT_NE(probe, nullptr);
    char className[32] = {};
    GetClassNameA(probe, className, sizeof className);
    EXPECT_STREQ(className, "TForm");
    EXPECT_EQ(FindControl(probe), nullptr);
    Owned<TForm> mine(NewForm(50, 50));
    EXPECT_NE(GetClassLongPtrA(mine->Handle(), GCLP_HMODULE), GetClassLongPtrA(probe, GCLP_HMODULE));
    // Releases the window made by CreateProbeForm.
    reinterpret_cast<FreeFn>(GetProcAddress(a, "FreeProbeForm"))();
}

TEST(Forms, AShowingHookSeesEveryFormAboutToShow)
{
    std::vector<std::string> seen;
    // The hook returns false for every form and only notes the caption and the Showing state.
    // previous is kept so it can be put back afterwards.
    TFormShowingHook previous = SetFormShowingHook([&](TCustomForm* f, TMessage&) {
        seen.push_back(f->Caption() + (f->Showing() ? " shows" : " hides"));
        return false;
    });
    {
        // The form is freed at the end of this block while the hook is still set, yet only its
        // show and its hide are noted.
        Owned<TForm> form(NewForm(100, 100));
        form->SetCaption("Hooked");
        form->Show();
        form->Hide();
    }
    SetFormShowingHook(previous);
    EXPECT_EQ(seen, (std::vector<std::string>{"Hooked shows", "Hooked hides"}));
}

TEST(Forms, BorderStyleAndIconsMakeTheWindowStyle)
{
    struct Case {
        TFormBorderStyle Border;
        TBorderIcons Icons;
        DWORD Present, Absent, ExPresent;
    } cases[] = {
        {bsDialog, {biSystemMenu, biMinimize}, WS_CAPTION | WS_SYSMENU | WS_POPUP, WS_THICKFRAME | WS_MINIMIZEBOX,
         WS_EX_DLGMODALFRAME},
        {bsSizeable, {biSystemMenu, biMaximize}, WS_THICKFRAME | WS_MAXIMIZEBOX, WS_MINIMIZEBOX, 0},
        {bsSingle, {}, WS_CAPTION, WS_SYSMENU | WS_THICKFRAME, 0},
        {bsDialog, {biSystemMenu, biHelp}, WS_SYSMENU, 0, WS_EX_CONTEXTHELP},
        {bsToolWindow, {biSystemMenu}, WS_CAPTION, WS_THICKFRAME, WS_EX_TOOLWINDOW},
    };
    // Each case checks the bits that must be set (Present, ExPresent) and the bits that must be
    // clear (Absent). Reading Handle makes the window with a style derived from the border style
    // and the icons, and in no case is a form a child window.
    for (const Case& k : cases) {
        Owned<TForm> form(TForm::CreateNew(nullptr));
        form->SetBorderStyle(k.Border);
        form->SetBorderIcons(k.Icons);
        DWORD style = static_cast<DWORD>(GetWindowLongA(form->Handle(), GWL_STYLE));
        DWORD ex = static_cast<DWORD>(GetWindowLongA(form->Handle(), GWL_EXSTYLE));
        EXPECT_EQ(style & k.Present, k.Present) << k.Border;
        EXPECT_EQ(style & k.Absent, 0u) << k.Border;
        EXPECT_EQ(ex & k.ExPresent, k.ExPresent) << k.Border;
        EXPECT_EQ(style & WS_CHILD, 0u);
    }
}

TEST(Forms, ClientSizeIsKeptWhenTheWindowIsMade)
{
    Owned<TForm> form(TForm::CreateNew(nullptr));
    form->SetBorderStyle(bsDialog);
    form->SetClientWidth(321);
    form->SetClientHeight(123);
    // The window is made only now, after the client size was set, and its client rectangle must
    // still be 321 x 123.
    form->HandleNeeded();
    RECT r;
    GetClientRect(form->Handle(), &r);
    EXPECT_EQ(r.right, 321);
    EXPECT_EQ(r.bottom, 123);
}

TEST(Forms, ScreenCentringPlacesTheFormInTheMiddle)
{
    Owned<TForm> form(NewForm(200, 100));
    form->SetPosition(poScreenCenter);
    form->Show();
    // The form sits at integer halves of the free space: a 1024-wide screen and a 210-wide form
    // would put Left at 407.
    EXPECT_EQ(form->Left(), (Screen()->Width() - form->Width()) / 2);
    EXPECT_EQ(form->Top(), (Screen()->Height() - form->Height()) / 2);
    EXPECT_EQ(Screen()->CustomFormCount() > 0, true);
}

// ---- Message dialogs and the robot ---------------------------------------------------------

TEST(Dialogs, TheRobotReadsAMessageDialogAndAnswersIt)
{
    // The journal is cleared so the later search sees only this dialog's lines.
    HostJournal().Clear();
    // The script waits for the confirmation dialog, reads and checks its text, and clicks No. It
    // is started before MessageDlg, which returns only once that click has answered the dialog.
    THostRobot robot({"WaitWindow TMessageForm|Confirm|5000", "ReadText", "ExpectText Delete the pad?",
                      "Click TButton|&No"});
    robot.Start();
    int result = MessageDlg("Delete the pad?", mtConfirmation, mbYesNoCancel);
    EXPECT_TRUE(robot.Finish(5000));
    EXPECT_EQ(result, mrNo);
    // ReadText writes the dialog's caption and text into the journal as a line of this form.
    std::vector<std::string> lines = HostJournal().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Robot.ReadText() -> \"Confirm\": \"Delete the pad?\""),
              lines.end());
}

// The robot's picture shows what the screen shows: the message's text and the buttons, which the
// system's static and button classes paint, not only the icon the form paints itself.
TEST(Dialogs, TheRobotsPictureOfAMessageDialogShowsItsTextAndButtons)
{
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string path = exe;
    // The file goes beside the test executable. An old file is deleted first, so a stale picture
    // cannot pass.
    path = path.substr(0, path.find_last_of('\\') + 1) + "message-box.png";
    DeleteFileA(path.c_str());
    // The dialog is made here rather than by MessageDlg, so it still exists after ShowModal and
    // its controls can be looked up.
    Owned<TForm> dialog(CreateMessageDialog("Delete the pad?", mtConfirmation, {mbYes, mbNo}));
    THostRobot robot({"WaitWindow TMessageForm|Confirm|5000", "SavePng " + path, "Click TButton|&No"});
    robot.Start();
    EXPECT_EQ(dialog->ShowModal(), mrNo);
    ASSERT_TRUE(robot.Finish(5000));
    Picture picture = ReadPng(path);
    ASSERT_FALSE(picture.Rgb.empty()) << path;
    RECT frame;
    GetWindowRect(dialog->Handle(), &frame);
    // The picture covers the whole window, frame included, so offsets from the window rectangle
    // index it directly.
    ASSERT_EQ(picture.Width, frame.right - frame.left);
    ASSERT_EQ(picture.Height, frame.bottom - frame.top);
    // Each control's rectangle in the picture: the text has dark letter pixels; a button has its
    // dark caption inside the edge, and an edge whose bottom row is not the form's plain face
    // (taken at the client area's first pixel, in the margin).
    POINT corner{0, 0};
    ClientToScreen(dialog->Handle(), &corner);
    // The client area's first pixel, in picture coordinates. It lies in the form's margin and
    // gives the plain face colour.
    const int faceX = corner.x - frame.left, faceY = corner.y - frame.top;
    for (const char* name : {"Message", "Yes", "No"}) {
        auto* control = static_cast<TWinControl*>(dialog->FindComponent(name));
        ASSERT_NE(control, nullptr) << name;
        RECT r;
        GetWindowRect(control->Handle(), &r);
        // Each control's screen rectangle, shifted into picture coordinates.
        OffsetRect(&r, -frame.left, -frame.top);
        const bool button = std::strcmp(name, "Message") != 0;
        // Buttons skip 3 pixels on each side, so their edge does not count towards the caption's
        // dark pixels.
        const int inset = button ? 3 : 0;
        int dark = 0;
        for (int y = r.top + inset; y < r.bottom - inset; ++y)
            for (int x = r.left + inset; x < r.right - inset; ++x)
                dark += picture.Dark(x, y);
        // At least 10 dark pixels must show inside each button, and at least 40 in the message
        // text.
        EXPECT_GE(dark, button ? 10 : 40) << name << " " << Show(r) << " in " << path;
        if (button) {
            int edge = 0;
            for (int x = r.left; x < r.right; ++x)
                edge += !picture.Same(x, r.bottom - 1, faceX, faceY);
            // At least half of the bottom row must differ from the face colour: a 75-wide button
            // needs 37 such pixels.
            EXPECT_GE(edge, (r.right - r.left) / 2) << name << " " << Show(r) << " in " << path;
        }
    }
}

// A picture without a window of its own is pressed through the window it is drawn on, at a point
// of that window's client area: the picture under the point is clicked, and nothing else.
TEST(Dialogs, TheRobotPressesAPointOfAWindowAndWhatIsDrawnThereIsClicked)
{
    HostJournal().Clear();
    Owned<TForm> form(NewForm(300, 200));
    form->SetCaption("Pictures");
    TPanel* panel = NewPanel(form.get(), alNone, 10, 10, 200, 100);
    std::vector<std::string> clicks;
    panel->OnClick = [&](TObject*) { clicks.push_back("panel"); };
    // Two pictures on the panel: x 20-59 and 120-159, y 20-49 of its client area.
    for (const auto& [name, left] : {std::pair<const char*, int>{"left", 20}, {"right", 120}}) {
        TImage* image = TImage::Create(form.get());
        image->SetBounds(left, 20, 40, 30);
        image->SetParent(panel);
        // Each handler copies its picture's name, so both closures stay valid after the loop ends.
        image->OnClick = [&clicks, name = std::string(name)](TObject*) { clicks.push_back(name); };
    }
    TButton* close = TButton::Create(form.get());
    close->SetParent(form.get());
    close->SetBounds(10, 150, 80, 25);
    close->SetCaption("Close");
    close->SetModalResult(mrOk);
    // Each ClickAt must click only what is drawn at that point, so the three clicks give right,
    // left and then the panel itself. The last click, on Close, ends ShowModal with mrOk.
    THostRobot robot({"WaitWindow |Pictures|5000",
                      "ClickAt TPanel|#1|159|49", // the right picture's last pixel
                      "ClickAt TPanel|#1|20|20",  // the left picture's first
                      "ClickAt TPanel|#1|60|35",  // just beside the left picture: the panel itself
                      "Click TButton|Close"});
    robot.Start();
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_TRUE(robot.Finish(5000));
    EXPECT_EQ(clicks, (std::vector<std::string>{"right", "left", "panel"}));
    std::vector<std::string> lines = HostJournal().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Robot.ClickAt(TPanel|#1|159|49) -> posted"), lines.end());
}

TEST(Dialogs, TheStandardBoxesHaveTheirCaptionsButtonsAndResults)
{
    struct Case {
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        std::string Caption;
        std::vector<std::string> Names;
    } cases[] = {
        {mtWarning, {mbOK}, "Warning", {"OK"}},
        {mtError, {mbOK, mbCancel}, "Error", {"OK", "Cancel"}},
        {mtInformation, mbAbortRetryIgnore, "Information", {"Abort", "Retry", "Ignore"}},
        {mtCustom, {mbOK}, Application()->Title(), {"OK"}},
    };
    // Each dialog's caption follows its type, and mtCustom uses the application title. The buttons
    // appear as components in the given order, and only a dialog with a type other than mtCustom
    // has an Image component.
    for (const Case& k : cases) {
        Owned<TForm> dialog(CreateMessageDialog("Text", k.Type, k.Buttons));
        EXPECT_EQ(dialog->Caption(), k.Caption);
        EXPECT_STREQ(dialog->ClassName().c_str(), "TMessageForm");
        std::vector<std::string> names;
        // Components that are not buttons, such as the message and the image, are skipped.
        for (int i = 0; i < dialog->ComponentCount(); ++i)
            if (dynamic_cast<TButton*>(dialog->Components(i)))
                names.push_back(dialog->Components(i)->Name());
        EXPECT_EQ(names, k.Names);
        EXPECT_EQ(dialog->FindComponent("Image") != nullptr, k.Type != mtCustom);
    }
    // The default button takes Enter, the cancel button Escape.
    Owned<TForm> dialog(CreateMessageDialog("Text", mtConfirmation, mbYesNoCancel));
    // Yes is the default button and Cancel the cancel button, and Yes carries mrYes as its modal
    // result.
    auto* yes = static_cast<TButton*>(dialog->FindComponent("Yes"));
    auto* cancel = static_cast<TButton*>(dialog->FindComponent("Cancel"));
    EXPECT_TRUE(yes->Default());
    EXPECT_TRUE(cancel->Cancel());
    EXPECT_EQ(yes->ModalResult(), mrYes);
}

TEST(Dialogs, TheFrameworksMessageBoxIsAMessageDialogWithItsCaption)
{
    ASSERT_FALSE(IsTestMode());
    THostRobot robot({"WaitWindow TMessageForm|Pads|5000", "ExpectText Nothing to do.", "Click TButton|Cancel"});
    robot.Start();
    // The robot clicks Cancel, so the call returns mrCancel. The caption Pads is what the robot
    // waits for.
    EXPECT_EQ(ShowDialogWithCaption("Pads", "Nothing to do.", mtWarning, mbOKCancel), mrCancel);
    EXPECT_TRUE(robot.Finish(5000));
}

TEST(Dialogs, ShowMessageIsAnsweredByTheRobot)
{
    // Besides answering, the script waits for the dialog to be gone before it finishes.
    THostRobot robot({"WaitWindow TMessageForm||5000", "ExpectText Saved.", "Click TButton|OK", "WaitGone 5000"});
    robot.Start();
    ShowMessage("Saved.");
    EXPECT_TRUE(robot.Finish(5000));
}

// ---- Exceptions, timers, hooks, themes -----------------------------------------------------

TEST(Application, ExceptionsInWindowProceduresAndTimersGoToOnException)
{
    std::vector<std::string> seen;
    // Names the sender when it is a component, or "?" otherwise, followed by the exception's
    // message.
    Application()->OnException = [&](TObject* sender, Exception* e) {
        auto* component = dynamic_cast<TComponent*>(sender);
        seen.push_back((component ? component->Name() : std::string("?")) + ": " + e->Message());
    };
    Owned<TForm> form(NewForm(200, 100));
    form->SetName("Host");
    TButton* button = TButton::Create(form.get());
    button->SetName("Thrower");
    button->SetParent(form.get());
    button->OnClick = [](TObject*) { throw EConvertError("'x' is not a valid integer value"); };
    form->Show();
    Pump();
    // The click handler's exception reaches OnException with the form as sender.
    PostClick(button->Handle(), 5, 5);
    Pump();
    // With manual timers, Trigger fires the timer at once. A std::runtime_error from its handler
    // arrives as an Exception with the same message and the timer as sender.
    bool wasManual = SetManualTimers(true);
    TTimer* timer = TTimer::Create(form.get());
    timer->SetName("Ticker");
    timer->OnTimer = [](TObject*) { throw std::runtime_error("tick failed"); };
    timer->Trigger();
    // EAbort is silent.
    button->OnClick = [](TObject*) { Abort(); };
    // This click calls Abort, and nothing is added to seen.
    PostClick(button->Handle(), 5, 5);
    Pump();
    // The previous timer mode is put back before the checks.
    SetManualTimers(wasManual);
    // The click reaches the button through its form's window, whose procedure catches it.
    EXPECT_EQ(seen, (std::vector<std::string>{"Host: 'x' is not a valid integer value", "Ticker: tick failed"}));
    // A message sent to the button's own window is caught there.
    Application()->OnException = [&](TObject* sender, Exception* e) { seen.push_back(static_cast<TComponent*>(sender)->Name()); };
    // OnMouseDown throws on a message sent straight to the button's window. The new handler notes
    // only the sender's name.
    button->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) { throw Exception("down"); };
    button->SetControlStyle(button->ControlStyle() + TControlStyle{csCaptureMouse});
    SendMessageA(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // OnException is cleared so that later tests do not write into this test's seen.
    Application()->OnException = nullptr;
    EXPECT_EQ(seen.back(), "Thrower");
}

TEST(Application, ManualTimersFireOnlyWhenTriggered)
{
    bool wasManual = SetManualTimers(true);
    Owned<TTimer> timer(TTimer::Create(nullptr));
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    // An interval of 1 ms would fire almost at once if the system ran the timer.
    timer->SetInterval(1);
    // A system timer of the same interval, set after it, has fired once its message comes: a timer
    // left to the system would have fired by then too.
    const UINT_PTR probe = SetTimer(nullptr, 0, 1, nullptr);
    MSG m;
    // Dispatches every other message until the probe timer's WM_TIMER arrives. The loop also ends
    // on WM_QUIT or on an error from GetMessageA.
    while (GetMessageA(&m, nullptr, 0, 0) > 0 && !(m.message == WM_TIMER && m.hwnd == nullptr && m.wParam == probe))
        DispatchMessageA(&m);
    KillTimer(nullptr, probe);
    Pump();
    EXPECT_EQ(ticks, 0);
    // The timer is still listed as active even though it never fired.
    auto active = ActiveTimers();
    EXPECT_NE(std::find(active.begin(), active.end(), timer.get()), active.end());
    timer->Trigger();
    EXPECT_EQ(ticks, 1);
    // A disabled timer ignores Trigger.
    timer->SetEnabled(false);
    timer->Trigger();
    EXPECT_EQ(ticks, 1);
    SetManualTimers(wasManual);
}

TEST(Application, MainWindowHooksSeeTheApplicationWindowsMessages)
{
    Owned<TForm> host(NewForm(50, 50));
    HWND previous = Application()->Handle();
    // The host form's window becomes the application window, so main-window hooks see the messages
    // sent to it. The previous handle is put back before the host is freed.
    Application()->SetHandle(host->Handle());
    std::vector<UINT> seen;
    // The hook takes only WM_APP + 7: it answers 42 and returns true to mark the message handled.
    // Every other message returns false and takes the normal path.
    int id = Application()->HookMainWindow([&](TMessage& m) {
        if (m.Msg == WM_APP + 7) {
            seen.push_back(m.Msg);
            m.Result = 42;
            return true;
        }
        return false;
    });
    EXPECT_EQ(SendMessageA(host->Handle(), WM_APP + 7, 0, 0), 42);
    Application()->UnhookMainWindow(id);
    // After unhooking, the message gets the window's default answer, 0.
    EXPECT_EQ(SendMessageA(host->Handle(), WM_APP + 7, 0, 0), 0);
    Application()->SetHandle(previous);
    EXPECT_EQ(seen.size(), 1u);
}

TEST(Themes, TheSeamForcesTheLook)
{
    // thForceClassic turns themes off, so no theme is found for BUTTON; thForceThemed turns them
    // on. The previous seam is restored at the end.
    TThemeSeam previous = SetThemeSeam(thForceClassic);
    EXPECT_FALSE(ThemeServices()->ThemesEnabled());
    EXPECT_EQ(ThemeServices()->Theme(L"BUTTON"), nullptr);
    SetThemeSeam(thForceThemed);
    EXPECT_TRUE(ThemeServices()->ThemesEnabled());
    SetThemeSeam(previous);
}

// ---- Forms read from resources -------------------------------------------------------------

class TWindowForm : public TForm {
    PW_DECLARE_CLASS(TWindowForm, TForm)
    static TWindowForm* Create(TComponent* AOwner) { return Construct<TWindowForm>(AOwner); }
    // These fields receive the components of the same names when the form's resource is read.
    // Created counts calls of FormCreate.
    TPanel* Band = nullptr;
    TButton* First = nullptr;
    TButton* Second = nullptr;
    TLabel* Title = nullptr;
    TNotebook* Pages = nullptr;
    int Created = 0;
    void FormCreate(TObject*) { ++Created; }
};

// Each PW_FIELD entry lets the reader fill the field of that name. PW_HANDLER makes FormCreate
// available as an event handler by name.
PW_BEGIN_CLASS(TWindowForm, TForm)
    PW_FIELD(Band)
    PW_FIELD(First)
    PW_FIELD(Second)
    PW_FIELD(Title)
    PW_FIELD(Pages)
    PW_HANDLER(FormCreate)
PW_END_CLASS()

TEST(Forms, AFormResourceBuildsTheControlTree)
{
    // Classes named in form text are looked up when it is read, so the standard ones are
    // registered first.
    RegisterStandardClasses();
    // Creating the form reads its resource: FormCreate has run once, and the fields point at the
    // created controls.
    Owned<TWindowForm> form(TWindowForm::Create(nullptr));
    EXPECT_EQ(form->Created, 1);
    EXPECT_EQ(form->Caption(), "Window form");
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(form->ClientHeight(), 200);
    EXPECT_EQ(form->Band->Parent(), form.get());
    EXPECT_BOUNDS(form->Band, 0, 0, 300, 40);
    EXPECT_EQ(form->First->Parent(), form->Band);
    // Tab orders read from the form put Second first.
    EXPECT_EQ(form->Second->TabOrder(), 0);
    EXPECT_EQ(form->First->TabOrder(), 1);
    EXPECT_EQ(form->ActiveControl(), form->Second);
    EXPECT_EQ(form->Title->Font()->Name(), "Arial");
    // Reading the resource does not show the form.
    EXPECT_FALSE(form->Visible());
    ASSERT_EQ(form->Pages->PageCount(), 2);
    // The notebook has two pages. The second, named Second, is active and holds one control.
    EXPECT_EQ(form->Pages->PageIndex(), 1);
    EXPECT_EQ(form->Pages->ActivePage(), "Second");
    EXPECT_EQ(form->Pages->Page(1)->ControlCount(), 1);
}

// A panel that notes every layout of its children: its name and the client area it was given.
std::vector<std::string> g_layouts;

// Notes its name and the client rectangle it is given in g_layouts each time it lays out its
// children, before the inherited layout runs.
class TLayoutPanel : public TPanel {
    PW_DECLARE_CLASS(TLayoutPanel, TPanel)

protected:
    void AlignControls(TControl* AControl, TRect& Rect) override
    {
        // The global qualifier selects the file's rectangle formatter rather than any member named
        // Show.
        g_layouts.push_back(Name() + " " + ::Show(Rect));
        inherited::AlignControls(AControl, Rect);
    }
};

PW_BEGIN_CLASS(TLayoutPanel, TPanel)
PW_END_CLASS()

TEST(Forms, LayoutWaitsForTheEndOfTheReadAndRunsOnceWithTheFinalSizes)
{
    RegisterStandardClasses();
    // TLayoutPanel must be registered for the reader to make it from the text.
    RegisterPersistentClasses({&TLayoutPanel::StaticClass()});
    // Every panel is designed at a size it will not keep: the form's alignment at the end of the
    // read gives each its final size, and only then are their children placed. Plain (no border)
    // and Framed (a sunken edge) have the same window style and differ only in the extended one;
    // Side has a thin border (no 3-D look). Plain holds only an anchored child.
    const std::string text = R"(object F: TForm
  ClientWidth = 400
  ClientHeight = 300
  object Plain: TLayoutPanel
    Left = 0
    Top = 0
    Width = 100
    Height = 50
    Align = alTop
    BevelOuter = bvNone
    object Pinned: TPanel
      Left = 70
      Top = 30
      Width = 20
      Height = 10
      Anchors = [akRight, akBottom]
      BevelOuter = bvNone
    end
  end
  object Side: TLayoutPanel
    Left = 0
    Top = 0
    Width = 60
    Height = 100
    Align = alLeft
    BevelOuter = bvNone
    BorderStyle = bsSingle
    Ctl3D = False
    object Fill: TPanel
      Left = 5
      Top = 5
      Width = 10
      Height = 10
      Align = alClient
      BevelOuter = bvNone
    end
  end
  object Framed: TLayoutPanel
    Left = 0
    Top = 0
    Width = 100
    Height = 100
    Align = alClient
    BevelOuter = bvNone
    BorderStyle = bsSingle
    object Foot: TPanel
      Left = 0
      Top = 0
      Width = 10
      Height = 20
      Align = alBottom
      BevelOuter = bvNone
    end
    object Corner: TPanel
      Left = 50
      Top = 50
      Width = 30
      Height = 10
      Anchors = [akRight, akBottom]
      BevelOuter = bvNone
    end
  end
end
)";
    // The same text is read twice, each time into a fresh form. The second read must give the same
    // bounds and the same three layouts.
    for (int read = 1; read <= 2; ++read) {
        SCOPED_TRACE("read " + std::to_string(read));
        g_layouts.clear();
        Owned<TForm> form(TForm::CreateNew(nullptr));
        ReadComponentText(text, form.get());
        // Components are found by the names given in the text.
        auto child = [&](const char* name) { return static_cast<TControl*>(form->FindComponent(name)); };
        ASSERT_NE(child("Corner"), nullptr);
        // The form's client area is 400 x 300. Plain: the top band, 50 high, no border.
        EXPECT_BOUNDS(child("Plain"), 0, 0, 400, 50);
        // Pinned keeps its designed distances to Plain's right and bottom edges (designed client
        // 100 x 50: 100 - 70 = 30 and 50 - 30 = 20): left 400 - 30, top 50 - 20.
        EXPECT_BOUNDS(child("Pinned"), 370, 30, 20, 10);
        // Side: the left band below it, 60 wide, 250 high; its thin border leaves 58 x 248.
        EXPECT_BOUNDS(child("Side"), 0, 50, 60, 250);
        EXPECT_BOUNDS(child("Fill"), 0, 0, 58, 248);
        // Framed: the rest, 340 x 250; the sunken edge (2 each side) leaves 336 x 246.
        EXPECT_BOUNDS(child("Framed"), 60, 50, 340, 250);
        EXPECT_BOUNDS(child("Foot"), 0, 226, 336, 20);
        // Designed client 96 x 96: Corner was 96 - 50 = 46 from the right and the bottom edge.
        EXPECT_BOUNDS(child("Corner"), 336 - 46, 246 - 46, 30, 10);
        // Each panel's children were placed once, in its final client area; none while the form
        // was read at its designed sizes.
        const std::vector<std::string> expected = {"Plain (0,0,400x50)", "Side (0,0,58x248)", "Framed (0,0,336x246)"};
        // Exactly three entries: no panel laid out its children at a designed size during the
        // read.
        EXPECT_EQ(g_layouts, expected);
    }
}

// ---- Standard controls ---------------------------------------------------------------------

TEST(StdControls, CheckBoxesToggleOnClicksAndAccelerators)
{
    Owned<TForm> form(NewForm(300, 200));
    TCheckBox* box = TCheckBox::Create(form.get());
    box->SetParent(form.get());
    box->SetCaption("&Keep");
    box->SetAllowGrayed(true);
    TButton* button = TButton::Create(form.get());
    button->SetParent(form.get());
    button->SetCaption("&Go");
    button->SetTop(40);
    TProbeControl* probe = TProbeControl::Create(form.get());
    probe->SetParent(form.get());
    probe->SetTop(80);
    int clicks = 0, goes = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    button->OnClick = [&](TObject*) { ++goes; };
    form->Show();
    Pump();
    std::vector<TCheckBoxState> states;
    // With AllowGrayed, each click moves unchecked to grayed, grayed to checked, and checked to
    // unchecked.
    for (int i = 0; i < 3; ++i) {
        PostClick(box->Handle(), 5, 5);
        Pump();
        states.push_back(box->State());
    }
    EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
    EXPECT_EQ(clicks, 3);
    // The window's check state agrees with State after the third click.
    EXPECT_EQ(SendMessageA(box->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // A character typed into a control that takes no characters is a dialog character.
    probe->SetFocus();
    // 'g' matches the &Go accelerator and clicks the button. 'k' matches &Keep and moves the box
    // from unchecked to grayed. 'x' matches nothing.
    PostMessageA(probe->Handle(), WM_CHAR, 'g', 1);
    PostMessageA(probe->Handle(), WM_CHAR, 'k', 1);
    PostMessageA(probe->Handle(), WM_CHAR, 'x', 1);
    Pump();
    EXPECT_EQ(goes, 1);
    EXPECT_EQ(box->State(), cbGrayed);
}

TEST(StdControls, AnImagePlacesItsPicture)
{
    Owned<TImage> image(TImage::Create(nullptr));
    image->SetBounds(0, 0, 100, 50);
    // A 40 x 20 picture in a 100 x 50 image.
    TBitmap* picture = TBitmap::Create(40, 20);
    image->Picture()->SetGraphic(picture);
    picture->Free();
    // Without stretch, the picture keeps its size at the top left; centred, it sits at ((100 - 40)
    // / 2, (50 - 20) / 2) = (30,15). Stretched, it fills the image, and proportional fills it too,
    // because 40 x 20 and 100 x 50 share the ratio 2:1.
    struct Case {
        bool Stretch, Center, Proportional;
        TRect Expected;
    } cases[] = {
        {false, false, false, Rect(0, 0, 40, 20)},
        {false, true, false, Rect(30, 15, 70, 35)},
        {true, false, false, Rect(0, 0, 100, 50)},
        {true, false, true, Rect(0, 0, 100, 50)},
        {true, true, true, Rect(0, 0, 100, 50)},
    };
    for (const Case& k : cases) {
        image->SetStretch(k.Stretch);
        image->SetCenter(k.Center);
        image->SetProportional(k.Proportional);
        EXPECT_EQ(Show(image->DestRect()), Show(k.Expected)) << k.Stretch << k.Center << k.Proportional;
    }
    // In a 100 x 100 image the proportional picture is 100 x 50, centred at top (100 - 50) / 2 =
    // 25.
    image->SetBounds(0, 0, 100, 100);
    image->SetStretch(true);
    image->SetProportional(true);
    image->SetCenter(true);
    EXPECT_EQ(Show(image->DestRect()), Show(Rect(0, 25, 100, 75)));
    // AutoSize takes the picture's size, 40 x 20.
    image->SetAutoSize(true);
    EXPECT_EQ(image->Width(), 40);
    EXPECT_EQ(image->Height(), 20);
    // An icon cannot be drawn on.
    TIcon* icon = TIcon::Create();
    icon->SetHandle(CopyIcon(LoadIconA(nullptr, IDI_APPLICATION)));
    image->Picture()->SetGraphic(icon);
    icon->Free();
    // Canvas throws when the graphic is an icon.
    EXPECT_THROW(image->Canvas(), EInvalidOperation);
}

TEST(StdControls, ARichEditKeepsItsLinesThroughItsWindow)
{
    Owned<TForm> form(NewForm(300, 200));
    TRichEdit* edit = TRichEdit::Create(form.get());
    edit->SetParent(form.get());
    edit->SetReadOnly(true);
    // Text set before the window exists is kept as two lines and is still there once the window is
    // made.
    edit->SetText("First line\r\nSecond line");
    EXPECT_EQ(edit->Lines()->Count(), 2);
    form->Show();
    Pump();
    ASSERT_TRUE(edit->HandleAllocated());
    char className[32] = {};
    GetClassNameA(edit->Handle(), className, sizeof className);
    EXPECT_STREQ(className, "TRichEdit");
    EXPECT_EQ(edit->Lines()->Count(), 2);
    EXPECT_EQ(edit->Lines()->Strings(1), "Second line");
    EXPECT_TRUE(GetWindowLongA(edit->Handle(), GWL_STYLE) & ES_READONLY);
    // Adding a line through Lines while the window exists gives three lines.
    edit->Lines()->Add("Third");
    EXPECT_EQ(edit->Lines()->Count(), 3);
    EXPECT_EQ(edit->Lines()->Strings(2), "Third");
}

TEST(Application, HintsShowTheShortHintOfTheControlUnderTheMouse)
{
    // Manual timers let the test fire the hint timer with Trigger instead of waiting 500 ms.
    bool wasManual = SetManualTimers(true);
    Owned<TForm> form(NewForm(300, 200));
    form->SetLeft(100);
    form->SetTop(100);
    TProbeControl* probe = TProbeControl::Create(form.get());
    probe->SetParent(form.get());
    probe->SetBounds(10, 10, 100, 50);
    probe->SetHint("Pad size|The size of every pad");
    probe->SetShowHint(true);
    std::vector<std::string> shown;
    Application()->OnShowHint = [&](std::string& text, bool& canShow, THintInfo& info) {
        shown.push_back(text + (info.HintControl == probe ? " on probe" : ""));
    };
    form->Show();
    Pump();
    // The cursor is also moved over the probe, at the same point the mouse-move message names.
    TPoint at = probe->ClientToScreen(Point(20, 20));
    SetCursorPos(at.x, at.y);
    SendMessageA(probe->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    ASSERT_NE(Application()->HintTimer(), nullptr);
    EXPECT_TRUE(Application()->HintTimer()->Armed());
    EXPECT_EQ(Application()->HintTimer()->Interval(), 500u);
    // The first Trigger shows the hint. The text before '|', "Pad size", is the short hint, and it
    // is handed to OnShowHint with the probe as the hint control.
    Application()->HintTimer()->Trigger();
    EXPECT_EQ(shown, (std::vector<std::string>{"Pad size on probe"}));
    ASSERT_NE(Application()->HintWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(Application()->HintWindow()->Handle()));
    EXPECT_EQ(WindowText(Application()->HintWindow()->Handle()), "Pad size");
    // The hide timer takes it away again.
    Application()->HintTimer()->Trigger();
    EXPECT_FALSE(IsWindowVisible(Application()->HintWindow()->Handle()));
    Application()->OnShowHint = nullptr;
    SetManualTimers(wasManual);
}
