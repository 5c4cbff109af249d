// A text whose last letter reaches right of its advance (an italic "f") is shown whole by the
// label, the list box, the combo box (its text and its open list) and the buttons: every pixel of
// that letter, as the system draws the same text into a wide rectangle, is in the control's
// picture at the same place.
#include "ControlHost.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "WinXPButtons.h"
#include "XPCombo.h"
#include "XPLists.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ends in the letter that overhangs; the letters before it are whole in every control already.
const wchar_t kText[] = L"Tariff";

// Where a picture has ink: every pixel not of its background colour.
class TInk {
public:
    TInk(const TSurface& S, COLORREF Back) : FWidth(S.Width()), FHeight(S.Height()), FBits(FWidth * FHeight)
    {
        for (int y = 0; y < FHeight; ++y)
            for (int x = 0; x < FWidth; ++x)
                FBits[y * FWidth + x] = S.At(x, y) != Back;
    }
    bool At(int X, int Y) const { return X >= 0 && Y >= 0 && X < FWidth && Y < FHeight && FBits[Y * FWidth + X]; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

private:
    int FWidth, FHeight;
    std::vector<char> FBits;
};

// The text as the system draws it: black on white at (Margin, Margin) of a surface wide enough for
// any overhang, once whole and once without its last letter. The last letter's own pixels are
// those of the whole text that the shorter one lacks.
struct TReference {
    static constexpr int Margin = 16;
    int Width = 0, Height = 0;
    int Advance = 0; // of the whole text, from Margin
    std::vector<POINT> Letter; // the last letter's pixels
    std::vector<POINT> Rest;   // every other pixel of the text's box, with its ink
    std::vector<char> RestInk;
};

TReference DrawBySystem(TFont* Font, const std::wstring& Text)
{
    TReference r;
    HDC probe = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(probe, Font->Handle());
    SIZE extent{};
    GetTextExtentPoint32W(probe, Text.c_str(), static_cast<int>(Text.size()), &extent);
    SelectObject(probe, old);
    DeleteDC(probe);
    r.Advance = extent.cx;
    r.Width = extent.cx + 2 * extent.cy + 2 * TReference::Margin;
    r.Height = 2 * extent.cy + 2 * TReference::Margin;
    auto draw = [&](int Length) {
        auto s = std::make_unique<TSurface>(r.Width, r.Height, RGB(255, 255, 255));
        HGDIOBJ was = SelectObject(s->DC(), Font->Handle());
        SetBkMode(s->DC(), TRANSPARENT);
        SetTextColor(s->DC(), RGB(0, 0, 0));
        TextOutW(s->DC(), TReference::Margin, TReference::Margin, Text.c_str(), Length);
        SelectObject(s->DC(), was);
        return TInk(*s, RGB(255, 255, 255));
    };
    const TInk whole = draw(static_cast<int>(Text.size()));
    const TInk shorter = draw(static_cast<int>(Text.size()) - 1);
    RECT box{r.Width, r.Height, 0, 0};
    for (int y = 0; y < r.Height; ++y)
        for (int x = 0; x < r.Width; ++x)
            if (whole.At(x, y)) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    // The rest's ink first: a search for the text then leaves a wrong place at once.
    for (bool ink : {true, false})
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                if (whole.At(x, y) && !shorter.At(x, y)) {
                    if (ink)
                        r.Letter.push_back(POINT{x, y});
                } else if (whole.At(x, y) == ink) {
                    r.Rest.push_back(POINT{x, y});
                    r.RestInk.push_back(ink);
                }
            }
    return r;
}

bool Inside(const RECT& R, int X, int Y)
{
    return X >= R.left && X < R.right && Y >= R.top && Y < R.bottom;
}

// Where the picture holds the text: the one offset (reference to picture) at which every pixel of
// the text's box except the last letter's has the same ink as the reference. Only pixels inside
// View count (a list scrolled sideways shows part of the text), and at least half of the text's
// ink must be there.
bool LocateText(const TInk& Picture, const RECT& View, const TReference& R, POINT& Offset)
{
    size_t ink = 0;
    for (char c : R.RestInk)
        ink += c != 0;
    int found = 0;
    for (int dy = -R.Height; dy < Picture.Height(); ++dy)
        for (int dx = -R.Width; dx < Picture.Width(); ++dx) {
            bool same = true;
            size_t seen = 0;
            for (size_t i = 0; same && i < R.Rest.size(); ++i) {
                const int x = R.Rest[i].x + dx, y = R.Rest[i].y + dy;
                if (!Inside(View, x, y))
                    continue;
                same = Picture.At(x, y) == (R.RestInk[i] != 0);
                seen += R.RestInk[i] != 0;
            }
            if (same && 2 * seen >= ink) {
                Offset = POINT{dx, dy};
                ++found;
            }
        }
    return found == 1;
}

// An italic face whose last letter of kText reaches at least 3 pixels right of its advance (a
// C width of -3 or less). Any face of the prefix that has one will do; none is a failure, since
// the comparisons below would then prove nothing.
std::string UseOverhangingFace(TFont* Font, ABC& Last)
{
    const wchar_t last = kText[std::size(kText) - 2];
    for (const char* face : {"Times New Roman", "Arial", "Courier New", "Tahoma"}) {
        Font->SetName(face);
        Font->SetHeight(-32);
        Font->SetStyle(TFontStyles{fsItalic});
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, Font->Handle());
        const bool ok = GetCharABCWidthsW(dc, last, last, &Last) && Last.abcC <= -3;
        SelectObject(dc, old);
        DeleteDC(dc);
        if (ok)
            return face;
    }
    return "";
}

class Overhang : public ControlHost {
protected:
    void SetUp() override
    {
        ControlHost::SetUp();
        ForceLook(TestLook::Classic);
        RegisterXPComboClasses();
        Font = TFont::Create();
        Face = UseOverhangingFace(Font, Last);
    }
    void TearDown() override
    {
        if (Form)
            Form->Free();
        Font->Free();
        ControlHost::TearDown();
    }
    // A new form for the next case; the last one goes.
    TForm* NewForm()
    {
        if (Form)
            Form->Free();
        Form = TForm::CreateNew(nullptr);
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(40, 40, 520, 200);
        return Form;
    }
    TForm* Form = nullptr;
    TFont* Font = nullptr;
    std::string Face;
    ABC Last{};
};

// What a case's control painted: its picture, the colour where it shows no text, and the part
// of the picture that is the control's own text area.
struct TPainted {
    TSurface Picture{520, 200};
    COLORREF Back = 0;
    RECT View{0, 0, 520, 200};
};

struct TCase {
    const char* Name;
    std::function<void(TForm* Form, TPainted& Out)> Paint;
};

void PaintForm(TForm* Form, TPainted& Out)
{
    Form->PaintTo(Out.Picture.DC(), 0, 0);
    GdiFlush();
}

// The control's client area in the form's picture.
RECT ClientInForm(TWinControl* Control, TForm* Form)
{
    RECT r{0, 0, Control->ClientWidth(), Control->ClientHeight()};
    MapWindowPoints(Control->Handle(), Form->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST_F(Overhang, TheLastLetterIsWholeInEveryControl)
{
    ASSERT_FALSE(Face.empty()) << "no italic face of the prefix has a last letter reaching right of its advance";
    SCOPED_TRACE(Face + ", C width of the last letter " + std::to_string(Last.abcC));
    const std::wstring text = kText;
    const std::string ansi = WideToAnsi(text, CP_ACP);
    const TReference reference = DrawBySystem(Font, text);
    int beyond = 0;
    for (const POINT& p : reference.Letter)
        beyond += p.x >= TReference::Margin + reference.Advance;
    ASSERT_GT(beyond, 3) << "the letter shows nothing right of the text's advance";

    // A captioned control at (20, 20) in the test's font, painted with the form on Back.
    const auto captioned = [&](auto* Control, TForm* F, int Width, int Height, COLORREF Back, TPainted& Out) {
        Control->SetParent(F);
        Control->Font()->Assign(Font);
        Control->SetBounds(20, 20, Width, Height);
        Control->SetCaption(ansi);
        F->Show();
        Out.Back = Back;
        PaintForm(F, Out);
    };

    // A list box of Width at (20, 20) in the test's font, shown, holding "One" and the text, the
    // first item selected.
    const auto listed = [&](TForm* F, int Width) {
        TXPListBox* list = TXPListBox::Create(F);
        list->SetParent(F);
        list->Font()->Assign(Font);
        list->SetBounds(20, 20, Width, 161);
        F->Show();
        list->Items()->Add("One");
        list->Items()->Add(ansi);
        list->SetItemIndex(0);
        return list;
    };

    const TCase cases[] = {
        {"AutoSize label",
         [&](TForm* F, TPainted& Out) {
             captioned(TLabel::Create(F), F, 10, 10, static_cast<COLORREF>(ColorToRGB(F->Color())), Out);
         }},
        {"AutoSize label aligned right",
         [&](TForm* F, TPainted& Out) {
             TLabel* label = TLabel::Create(F);
             label->SetAlignment(taRightJustify);
             captioned(label, F, 10, 10, static_cast<COLORREF>(ColorToRGB(F->Color())), Out);
         }},
        {"list box as the first dialog's",
         [&](TForm* F, TPainted& Out) {
             listed(F, 329);
             Out.Back = static_cast<COLORREF>(ColorToRGB(XPWindowColor));
             PaintForm(F, Out);
         }},
        {"list box narrower than its widest item, scrolled to the item's end",
         [&](TForm* F, TPainted& Out) {
             TXPListBox* list = listed(F, 60);
             // Room for the item's text and its left margin only.
             list->SetWidth(list->Width() - list->ClientWidth() + reference.Advance + 2);
             list->SetHorzOffset(list->MaxItemWidth());
             EXPECT_GT(list->HorzOffset(), 0);
             Out.Back = static_cast<COLORREF>(ColorToRGB(XPWindowColor));
             PaintForm(F, Out);
             Out.View = ClientInForm(list, F);
         }},
        {"combo box text",
         [&](TForm* F, TPainted& Out) {
             TXPComboBox* combo = TXPComboBox::Create(F);
             combo->SetParent(F);
             combo->Font()->Assign(Font);
             combo->SetBounds(20, 20, 180, 21);
             combo->SetStyle(csDropDownList);
             F->Show();
             combo->Items()->Add("One");
             combo->Items()->Add(ansi);
             combo->SetItemIndex(1);
             // The form gives it the focus: its text then shows selected.
             Out.Back = static_cast<COLORREF>(
                 ColorToRGB(GetFocus() == combo->Handle() ? XPSelectionColor : XPWindowColor));
             PaintForm(F, Out);
         }},
        {"combo box's open list, as wide as it measures its items",
         [&](TForm* F, TPainted& Out) {
             TXPComboBox* combo = TXPComboBox::Create(F);
             combo->SetParent(F);
             combo->Font()->Assign(Font);
             combo->SetBounds(20, 20, 40, 21);
             combo->SetStyle(csDropDownList);
             F->Show();
             combo->Items()->Add("One");
             combo->Items()->Add(ansi);
             combo->SetItemIndex(0);
             combo->SetDroppedDown(true);
             TXPPopupListBox* list = combo->PopupList();
             EXPECT_GT(list->Width(), combo->Width()) << "the list is as wide as its widest item";
             Out.Back = static_cast<COLORREF>(ColorToRGB(XPWindowColor));
             SendMessageA(list->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(Out.Picture.DC()),
                          PRF_CLIENT | PRF_NONCLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
             GdiFlush();
             RECT window{}, client{};
             GetWindowRect(list->Handle(), &window);
             GetClientRect(list->Handle(), &client);
             MapWindowPoints(list->Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
             Out.View = RECT{client.left - window.left, client.top - window.top, client.right - window.left,
                             client.bottom - window.top};
             combo->SetDroppedDown(false);
         }},
        {"button",
         [&](TForm* F, TPainted& Out) {
             captioned(TXPBitBtn::Create(F), F, 200, 60, static_cast<COLORREF>(ColorToRGB(clBtnFace)), Out);
         }},
        {"button with a glyph",
         [&](TForm* F, TPainted& Out) {
             TXPBitBtn* button = TXPBitBtn::Create(F);
             button->SetKind(bkAll);
             captioned(button, F, 240, 60, static_cast<COLORREF>(ColorToRGB(clBtnFace)), Out);
         }},
        {"radio button",
         [&](TForm* F, TPainted& Out) {
             captioned(TXPRadioButton::Create(F), F, 200, 40, static_cast<COLORREF>(ColorToRGB(F->Color())), Out);
         }},
    };

    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPainted out;
        c.Paint(NewForm(), out);
        const TInk ink(out.Picture, out.Back);
        POINT at{};
        if (!LocateText(ink, out.View, reference, at)) {
            ADD_FAILURE() << "the text's other letters are not in the picture once";
            continue;
        }
        int missing = 0, rightmost = -1;
        for (const POINT& p : reference.Letter)
            if (!ink.At(p.x + at.x, p.y + at.y) || !Inside(out.View, p.x + at.x, p.y + at.y)) {
                ++missing;
                rightmost = std::max<int>(rightmost, p.x - TReference::Margin - reference.Advance);
            }
        EXPECT_EQ(missing, 0) << "of " << reference.Letter.size() << " pixels of the last letter; the rightmost "
                              << rightmost << " right of the advance";
    }
}

} // namespace

