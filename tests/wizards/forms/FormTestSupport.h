// What the in-form tests share: the wizard libraries' start-up list run once for the program
// (which carries the family's form sources and pictures itself, as its library does), stepping the
// wizard panel with its own buttons, clicks and keys posted to a control's window as a user's,
// and the pixels of an image compared with a named picture.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "CompForm.h"
#include "ExtCtrls.h"
#include "Graphics.h"
#include "PcbComp.h"
#include "StdCtrls.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPWizard.h"

#include <string>
#include <vector>

namespace formtest {

constexpr RT_PCB::TUnit Metric = eMetric;
constexpr RT_PCB::TUnit Imperial = eImperial;

// The form shown and its wizard panel moved by its Next or Back buttons until Page is shown (a
// new page focuses its first control, which only a shown form can).
inline void GoTo(TComponentWizardForm* Form, int Page)
{
    if (!Form->Visible())
        Form->Show();
    for (int guard = 0; guard < 20 && Form->CompWizard->CurrentPage() != Page; ++guard) {
        if (Form->CompWizard->CurrentPage() < Page)
            Form->CompWizard->NextButton()->Click();
        else
            Form->CompWizard->BackButton()->Click();
    }
}

// A picture's pixels, top row first.
struct Pixels {
    int width = 0, height = 0;
    std::vector<COLORREF> at;
    bool operator==(const Pixels& o) const { return width == o.width && height == o.height && at == o.at; }
};

inline Pixels ReadDC(HDC Dc, int Width, int Height)
{
    Pixels p;
    p.width = Width;
    p.height = Height;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            p.at.push_back(GetPixel(Dc, x, y) & 0xFFFFFF);
    return p;
}

// What an image shows: its canvas, the size of its picture.
inline Pixels Shown(TImage* Image)
{
    TBitmap* b = Image->Picture()->Bitmap();
    EXPECT_GT(b->Width(), 0) << Image->Name() << " shows a picture";
    return ReadDC(Image->Canvas()->Handle(), b->Width(), b->Height());
}

// The named bitmap of this program, its white turned into the button face, as a form shows it.
inline Pixels Expected(const char* Resource)
{
    Pixels p;
    HBITMAP b = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), Resource, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!b) {
        ADD_FAILURE() << "no picture " << Resource << " in the program";
        return p;
    }
    BITMAP info{};
    GetObjectA(b, sizeof info, &info);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    p = ReadDC(dc, info.bmWidth, info.bmHeight);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(b);
    const COLORREF face = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    for (COLORREF& c : p.at)
        if (c == RGB(255, 255, 255))
            c = face;
    return p;
}

// The text and the value of a length edit.
struct Coord {
    std::string text;
    int32_t state;
};
inline Coord Read(TEditCoord* Edit)
{
    return {Edit->GetText(), Edit->GetState()};
}
inline bool operator==(const Coord& a, const Coord& b)
{
    return a.text == b.text && a.state == b.state;
}
inline std::ostream& operator<<(std::ostream& o, const Coord& c)
{
    return o << "\"" << c.text << "\" " << c.state;
}

// Input posted to a window as the user's would be, then taken in by the form's message loop.
inline void Settle()
{
    Application()->ProcessMessages();
}
inline void ClickWindow(HWND Window, int X = 4, int Y = 4)
{
    PostMessageA(Window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(X, Y));
    PostMessageA(Window, WM_LBUTTONUP, 0, MAKELPARAM(X, Y));
    Settle();
}
inline void PressKey(HWND Window, WPARAM Vk)
{
    PostMessageA(Window, WM_KEYDOWN, Vk, 1);
    PostMessageA(Window, WM_KEYUP, Vk, static_cast<LPARAM>(0xC0000001u));
    Settle();
}
// Clicks into the edit, clears it with End and backspaces and types Text key by key.
inline void TypeInto(TWinControl* Edit, const std::string& Text)
{
    HWND w = Edit->Handle();
    ClickWindow(w);
    PressKey(w, VK_END);
    for (int i = 0; i < 40; ++i)
        PostMessageA(w, WM_CHAR, 8, 1);
    for (char c : Text)
        PostMessageA(w, WM_CHAR, static_cast<unsigned char>(c), 1);
    Settle();
}

// The items a list offers, in order.
inline std::vector<std::string> ItemsOf(TXPCustomComboBox* Box)
{
    std::vector<std::string> items;
    for (int i = 0; i < Box->Items()->Count(); ++i)
        items.push_back(Box->Items()->Strings(i));
    return items;
}

// Frees the form at the end of a test.
template <class T>
struct Owned {
    T* form;
    explicit Owned(T* F) : form(F) {}
    ~Owned()
    {
        if (form)
            form->Free();
    }
    T* operator->() const { return form; }
};

// What a pad template must carry: the sizes of its top, middle and bottom layers, its hole and
// one shape on all three layers.
struct TPadLayers {
    int32_t TopX, MidX, BottomX, TopY, MidY, BottomY, Hole;
    int Shape;
};

inline void ExpectPadLayers(const TPadTemplate& T, const TPadLayers& E)
{
    EXPECT_EQ(+T.TopX, E.TopX);
    EXPECT_EQ(+T.MidX, E.MidX);
    EXPECT_EQ(+T.BottomX, E.BottomX);
    EXPECT_EQ(+T.TopY, E.TopY);
    EXPECT_EQ(+T.MidY, E.MidY);
    EXPECT_EQ(+T.BottomY, E.BottomY);
    EXPECT_EQ(+T.HoleSize, E.Hole);
    EXPECT_EQ(+T.TopShape, E.Shape);
    EXPECT_EQ(+T.MidShape, E.Shape);
    EXPECT_EQ(+T.BottomShape, E.Shape);
}

} // namespace formtest
