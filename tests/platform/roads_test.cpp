// What the product's forms stand on in real windows: text drawn with a clear brush over a picture,
// the message dialogs' answers to Enter, Escape and the close box, and nested modal forms that give
// back exactly the windows they took.
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FormReader.h"
#include "Forms.h"
#include "IniFiles.h"
#include "Register.h"
#include "StdCtrls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <class T>
struct Freed {
    T* Object;
    explicit Freed(T* o) : Object(o) {}
    Freed(const Freed&) = delete;
    Freed& operator=(const Freed&) = delete;
    ~Freed()
    {
        if (Object)
            Object->Free();
    }
    T* operator->() const { return Object; }
    T* get() const { return Object; }
};

void Pump()
{
    Application()->ProcessMessages();
}

void PostClick(HWND w)
{
    PostMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

TForm* NewForm(const char* caption, int left)
{
    TForm* form = TForm::CreateNew(nullptr);
    form->SetBorderStyle(bsDialog);
    form->SetCaption(caption);
    form->SetBounds(left, 40, 200, 120);
    return form;
}

// A picture of one colour, no pixel of which the text's colour or a box behind it could match.
constexpr COLORREF PictureColour = RGB(40, 160, 220);

// A 32-bit memory DC filled with a sentinel colour.
struct TSurface {
    HDC DC;
    HBITMAP Bitmap;
    HGDIOBJ Old;
    TSurface(int w, int h)
    {
        HDC screen = GetDC(nullptr);
        DC = CreateCompatibleDC(screen);
        Bitmap = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        Old = SelectObject(DC, Bitmap);
        HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
        RECT r{0, 0, w, h};
        FillRect(DC, &r, b);
        DeleteObject(b);
    }
    ~TSurface()
    {
        SelectObject(DC, Old);
        DeleteObject(Bitmap);
        DeleteDC(DC);
    }
    COLORREF At(int x, int y) const { return GetPixel(DC, x, y) & 0xFFFFFF; }
};

// Where transparent text stands over the picture: the picture's pixels are still there around the
// glyphs (the corners of the text's box) and between them (a column through the middle of the
// space between two words), while the glyphs themselves changed some pixels.
struct TTextCheck {
    int PictureCorners = 0;
    int SpaceColumnPicture = 0;
    int SpaceColumnHeight = 0;
    int Changed = 0;
};

template <class TPixel>
TTextCheck CheckText(TPixel At, int x, int y, SIZE box, int spaceMiddle)
{
    TTextCheck c;
    for (POINT p : {POINT{x, y}, POINT{x + box.cx - 1, y}, POINT{x, y + box.cy - 1},
                    POINT{x + box.cx - 1, y + box.cy - 1}})
        c.PictureCorners += At(p.x, p.y) == PictureColour;
    c.SpaceColumnHeight = box.cy;
    for (int row = y; row < y + box.cy; ++row)
        c.SpaceColumnPicture += At(x + spaceMiddle, row) == PictureColour;
    for (int row = y; row < y + box.cy; ++row)
        for (int col = x; col < x + box.cx; ++col)
            c.Changed += At(col, row) != PictureColour;
    return c;
}

} // namespace

// ---- Text with a clear brush ---------------------------------------------------------------

// Every label of every form paints its caption with a clear brush over what lies below it: the
// system draws such text in its transparent background mode, which leaves the background as it is
// and sets only the glyphs' pixels.
TEST(ClearBrushText, TextDrawnOnAPictureLeavesThePictureAroundAndBetweenTheGlyphs)
{
    const std::string text = "II II";
    // Drawn on the picture's own canvas, with the brush cleared after a colour was used.
    TBitmap* picture = TBitmap::Create(200, 60);
    Freed<TBitmap> owned(picture);
    TCanvas* c = picture->Canvas();
    c->Brush()->SetColor(static_cast<TColor>(PictureColour));
    c->FillRect(Rect(0, 0, 200, 60));
    c->Font()->SetName("Arial");
    c->Font()->SetHeight(-24);
    c->Font()->SetColor(clBlack);
    c->Brush()->SetStyle(bsClear);
    const SIZE box = c->TextExtent(text);
    const int spaceMiddle = c->TextWidth("II") + c->TextWidth(" ") / 2;
    c->TextOut(10, 10, text);
    auto at = [c](int x, int y) { return static_cast<COLORREF>(c->Pixels(x, y)) & 0xFFFFFF; };
    TTextCheck k = CheckText(at, 10, 10, box, spaceMiddle);
    EXPECT_EQ(k.PictureCorners, 4);
    EXPECT_EQ(k.SpaceColumnPicture, k.SpaceColumnHeight);
    EXPECT_GT(k.Changed, 0);

    // A solid brush, by contrast, fills the text's box: the same checks see it (the checks can fail).
    c->Brush()->SetColor(clWhite);
    c->TextOut(10, 10, text);
    EXPECT_EQ(CheckText(at, 10, 10, box, spaceMiddle).PictureCorners, 0);
}

TEST(ClearBrushText, ATransparentLabelOverAPictureShowsThePictureAroundAndBetweenItsLetters)
{
    Freed<TForm> form(NewForm("Label", 50));
    form->SetClientWidth(300);
    form->SetClientHeight(100);
    TPanel* panel = TPanel::Create(form.get());
    panel->SetParent(form.get());
    panel->SetBevelOuter(bvNone);
    panel->SetAlign(alClient);
    TImage* image = TImage::Create(form.get());
    image->SetParent(panel);
    image->SetBounds(0, 0, 300, 100);
    TBitmap* bitmap = TBitmap::Create(300, 100);
    bitmap->Canvas()->Brush()->SetColor(static_cast<TColor>(PictureColour));
    bitmap->Canvas()->FillRect(Rect(0, 0, 300, 100));
    image->Picture()->SetGraphic(bitmap);
    bitmap->Free();
    TLabel* label = TLabel::Create(form.get());
    label->SetParent(panel);
    label->Font()->SetName("Arial");
    label->Font()->SetHeight(-29);
    label->SetCaption("II II");
    label->SetLeft(20);
    label->SetTop(30);
    label->SetColor(clWhite);
    form->Show();
    Pump();

    // The words' widths in the label's font, measured apart from it.
    HDC measure = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(measure, label->Font()->Handle());
    SIZE two{}, space{};
    GetTextExtentPoint32A(measure, "II", 2, &two);
    GetTextExtentPoint32A(measure, " ", 1, &space);
    SelectObject(measure, old);
    DeleteDC(measure);
    const SIZE box{label->Width(), label->Height()};

    for (bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        label->SetTransparent(transparent);
        TSurface s(300, 100);
        panel->PaintTo(s.DC, 0, 0);
        TTextCheck k = CheckText([&s](int x, int y) { return s.At(x, y); }, 20, 30, box, two.cx + space.cx / 2);
        if (transparent) {
            EXPECT_EQ(k.PictureCorners, 4);
            EXPECT_EQ(k.SpaceColumnPicture, k.SpaceColumnHeight);
            EXPECT_GT(k.Changed, 0);
        } else {
            EXPECT_EQ(k.PictureCorners, 0);
        }
    }
}

// ---- Message dialogs -----------------------------------------------------------------------

namespace {

enum TAction { aEnter, aEscape, aCloseBox };

// Shows a message dialog with the buttons and, once it waits for the user, does Action to it the
// way a user would: a key typed into the control that has the focus, or the close box. When the
// dialog is still open after that, it notes so and closes it with the close box. Answers the
// modal result and whether the dialog stayed open.
std::pair<int, bool> Answer(TMsgDlgButtons Buttons, TAction Action)
{
    int step = 0;
    bool stayedOpen = false;
    Application()->OnIdle = [&](TObject*, bool& Done) {
        HWND dialog = FindWindowA("TMessageForm", nullptr);
        if (dialog && IsWindowVisible(dialog)) {
            if (step == 0) {
                HWND focus = GetFocus();
                HWND target = focus && (focus == dialog || IsChild(dialog, focus)) ? focus : dialog;
                if (Action == aCloseBox) {
                    PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
                } else {
                    const WPARAM key = Action == aEnter ? VK_RETURN : VK_ESCAPE;
                    PostMessageA(target, WM_KEYDOWN, key, 1);
                    PostMessageA(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
                }
            } else if (step == 1) {
                stayedOpen = true;
                PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            ++step;
        }
        Done = true;
    };
    int result = MessageDlg("Is the pad right?", mtConfirmation, Buttons);
    Application()->OnIdle = nullptr;
    return {result, stayedOpen};
}

} // namespace

// Enter presses the button that has the focus when the dialog opens: its first button, the default
// of a system message box. Escape presses the button that declines (Cancel, else No, else the only
// OK: a system message box with only an OK button answers Escape with OK) and does nothing where
// no button declines. The close box is any other close of a modal form: the cancel answer, 2.
TEST(MessageDialogs, EachButtonSetAnswersEnterEscapeAndTheCloseBox)
{
    struct Case {
        const char* Name;
        TMsgDlgButtons Buttons;
        int Enter, Escape;
        bool EscapeIgnored;
    } cases[] = {
        {"OK", TMsgDlgButtons{mbOK}, mrOk, mrOk, false},
        {"OK Cancel", mbOKCancel, mrOk, mrCancel, false},
        {"Yes No", mbYesNo, mrYes, mrNo, false},
        {"Yes No Cancel", mbYesNoCancel, mrYes, mrCancel, false},
        {"Abort Retry Ignore", mbAbortRetryIgnore, mrAbort, mrCancel, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        auto enter = Answer(k.Buttons, aEnter);
        EXPECT_EQ(enter.first, k.Enter);
        EXPECT_FALSE(enter.second);
        auto escape = Answer(k.Buttons, aEscape);
        EXPECT_EQ(escape.second, k.EscapeIgnored);
        EXPECT_EQ(escape.first, k.Escape);
        auto close = Answer(k.Buttons, aCloseBox);
        EXPECT_EQ(close.first, mrCancel);
        EXPECT_FALSE(close.second);
    }
}

// ---- Nested modal forms ----------------------------------------------------------------------

// The first dialog is modal over the host's windows; a family wizard is modal inside it. When the
// wizard closes, exactly the windows enabled when it opened come back (the first dialog), and
// the host's windows stay disabled until the first dialog closes; a host window that someone
// else had disabled stays disabled throughout. The window active before each form comes back.
TEST(ModalForms, ANestedModalFormGivesBackExactlyTheWindowsItTook)
{
    Freed<TForm> host(NewForm("Host", 20));
    Freed<TForm> busy(NewForm("Busy host panel", 240));
    Freed<TForm> outer(NewForm("First dialog", 460));
    Freed<TForm> inner(NewForm("Family wizard", 680));
    host->Show();
    busy->Show();
    Pump();
    EnableWindow(busy->Handle(), FALSE);
    SetActiveWindow(host->Handle());
    TButton* innerOk = TButton::Create(inner.get());
    innerOk->SetParent(inner.get());
    innerOk->SetModalResult(mrOk);
    TButton* outerDone = TButton::Create(outer.get());
    outerDone->SetParent(outer.get());
    outerDone->SetModalResult(mrYes);

    auto enabled = [&] {
        std::string s;
        for (TForm* f : {host.get(), busy.get(), outer.get()})
            s += f->Caption() + (IsWindowEnabled(f->Handle()) ? " on; " : " off; ");
        return s;
    };
    std::string duringOuter, duringInner, afterInner, afterOuter;
    HWND activeAfterInner = nullptr;
    int innerResult = -1;
    int stage = 0;
    Application()->OnIdle = [&](TObject*, bool& Done) {
        Done = true;
        if (stage == 0) {
            stage = 1;
            duringOuter = enabled();
            innerResult = inner->ShowModal();
            afterInner = enabled();
            activeAfterInner = GetActiveWindow();
            stage = 3;
            PostClick(outerDone->Handle());
        } else if (stage == 1) {
            stage = 2;
            duringInner = enabled();
            PostClick(innerOk->Handle());
        }
    };
    int outerResult = outer->ShowModal();
    Application()->OnIdle = nullptr;
    afterOuter = enabled();

    EXPECT_EQ(innerResult, mrOk);
    EXPECT_EQ(outerResult, mrYes);
    EXPECT_EQ(duringOuter, "Host off; Busy host panel off; First dialog on; ");
    EXPECT_EQ(duringInner, "Host off; Busy host panel off; First dialog off; ");
    EXPECT_EQ(afterInner, "Host off; Busy host panel off; First dialog on; ");
    EXPECT_EQ(afterOuter, "Host on; Busy host panel off; First dialog on; ");
    EXPECT_EQ(activeAfterInner, outer->Handle());
    EXPECT_EQ(GetActiveWindow(), host->Handle());
}

// ---- Fonts ---------------------------------------------------------------------------------

// Forms give their fonts in points (the wizard captions' "8 point") or as heights ("height -11"):
// a point size is a character height of size x 96 / 72 pixels at 96 pixels per inch, rounded
// (a negative height, the character height, as the system's font description takes it), and the
// font the system makes is asked for exactly that height.
TEST(Fonts, APointSizeIsTheCharacterHeightAtTheScreensResolution)
{
    struct Case {
        int Size;
        int Height;
    } cases[] = {{8, -11}, {10, -13}, {22, -29}, {9, -12}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Size);
        Freed<TFont> font(TFont::Create());
        font->SetName("Arial");
        font->SetSize(k.Size);
        EXPECT_EQ(font->Height(), k.Height);
        LOGFONTA made{};
        ASSERT_EQ(GetObjectA(font->Handle(), sizeof made, &made), static_cast<int>(sizeof made));
        EXPECT_EQ(made.lfHeight, k.Height);
        // And back: the height read as points.
        Freed<TFont> byHeight(TFont::Create());
        byHeight->SetHeight(k.Height);
        EXPECT_EQ(byHeight->Size(), k.Size);
    }
}

// ---- Ini files ---------------------------------------------------------------------------------

// The preferences location comes from an ini file, and paths are never cut: a value is read whole
// at any length, however large the system's buffers would have to be, and so is a section with
// many keys.
TEST(IniFiles, LongValuesAndLargeSectionsAreReadWhole)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::string path = std::string(dir) + "pw_roads_test.ini";
    DeleteFileA(path.c_str());
    Freed<TIniFile> ini(TIniFile::Create(path));
    std::vector<std::string> values;
    for (size_t length : {2046u, 2047u, 2048u, 2049u, 5000u}) {
        std::string folder = "C:";
        while (folder.size() < length)
            folder += "\\Folder" + std::to_string(folder.size());
        folder.resize(length);
        values.push_back(folder);
        ini->WriteString("Preference Location", "Path" + std::to_string(length), folder);
    }
    // 100 keys of 50 characters: more names than a first guess of 4 KB holds.
    const std::string stem(46, 'K');
    for (int i = 0; i < 100; ++i)
        ini->WriteString("Many", stem + std::to_string(1000 + i), "x");
    ini->UpdateFile();

    for (const std::string& folder : values) {
        const std::string read = ini->ReadString("Preference Location", "Path" + std::to_string(folder.size()), "");
        EXPECT_EQ(read.size(), folder.size());
        EXPECT_TRUE(read == folder) << folder.size();
    }
    Freed<TStringList> names(TStringList::Create());
    ini->ReadSection("Many", names.get());
    ASSERT_EQ(names->Count(), 100);
    EXPECT_EQ(names->Strings(99), stem + "1099");
    DeleteFileA(path.c_str());
}

// ---- Timers ----------------------------------------------------------------------------------

namespace {

// Runs the thread's messages until a system timer of Interval, set now, has fired: a timer of the
// same interval armed before it has fired by then as well.
void RunOneTimerPeriod(UINT Interval)
{
    const UINT_PTR probe = SetTimer(nullptr, 0, Interval, nullptr);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0 && !(m.message == WM_TIMER && m.hwnd == nullptr && m.wParam == probe))
        DispatchMessageA(&m);
    KillTimer(nullptr, probe);
    Pump();
}

} // namespace

// Outside the tests' manual mode a timer is the system's: it fires through the message loop while
// it is enabled, and no more once disabled.
TEST(Timers, AnEnabledTimerFiresThroughTheMessageLoopUntilDisabled)
{
    const bool wasManual = SetManualTimers(false);
    Freed<TTimer> timer(TTimer::Create(nullptr));
    int ticks = 0;
    timer->OnTimer = [&](TObject*) { ++ticks; };
    timer->SetInterval(5);
    timer->SetEnabled(true);
    RunOneTimerPeriod(5);
    EXPECT_GE(ticks, 1);
    timer->SetEnabled(false);
    Pump();
    const int seen = ticks;
    RunOneTimerPeriod(5);
    RunOneTimerPeriod(5);
    EXPECT_EQ(ticks, seen);
    SetManualTimers(wasManual);
}

// ---- The form reader's property kinds ----------------------------------------------------------

// The first dialog's form in small: every kind of value its components are given, each read into
// its property: negative numbers, sets of several members, enumerations, named colours, booleans,
// texts joined by "+" with character codes, a wide character, and a reference to a component
// that comes later in the form.
TEST(FormReading, EveryKindOfValueTheFirstDialogUsesReachesItsProperty)
{
    RegisterStandardClasses();
    const std::string text = "object F: TForm\n"
                             "  ClientWidth = 502\n"
                             "  ClientHeight = 412\n"
                             "  object Label8: TLabel\n"
                             "    Left = -16\n"
                             "    Top = 56\n"
                             "    Anchors = [akLeft, akBottom]\n"
                             "    Alignment = taCenter\n"
                             "    AutoSize = False\n"
                             "    Caption = 'PCB ' + 'Component'#13#10'Wizard'\n"
                             "    Font.Color = clBtnFace\n"
                             "    Font.Height = -29\n"
                             "    Font.Style = [fsBold, fsItalic, fsUnderline]\n"
                             "    FocusControl = Next\n"
                             "    Transparent = True\n"
                             "    WordWrap = True\n"
                             "  end\n"
                             "  object Next: TButton\n"
                             "    Caption = '&Next '#$2192\n"
                             "    Default = True\n"
                             "  end\n"
                             "end\n";
    Freed<TForm> form(TForm::CreateNew(nullptr));
    ReadComponentText(text, form.get());
    auto* label = static_cast<TLabel*>(form->FindComponent("Label8"));
    auto* next = static_cast<TButton*>(form->FindComponent("Next"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(label->Left(), -16);
    EXPECT_EQ(label->Anchors(), (TAnchors{akLeft, akBottom}));
    EXPECT_EQ(label->Alignment(), taCenter);
    EXPECT_EQ(label->Caption(), "PCB Component\r\nWizard");
    EXPECT_EQ(label->Font()->Color(), clBtnFace);
    EXPECT_EQ(label->Font()->Height(), -29);
    EXPECT_EQ(label->Font()->Style(), (TFontStyles{fsBold, fsItalic, fsUnderline}));
    EXPECT_EQ(label->FocusControl(), next);
    EXPECT_TRUE(label->Transparent());
    EXPECT_TRUE(label->WordWrap());
    EXPECT_FALSE(label->AutoSize());
    // The arrow has no place in the ANSI caption: the system's best fit stands for it.
    EXPECT_EQ(next->Caption().substr(0, 6), "&Next ");
    EXPECT_EQ(next->Caption().size(), 7u);
    EXPECT_TRUE(next->Default());
}

// ---- The host's quit -----------------------------------------------------------------------------

namespace {

struct TQuitRun {
    bool Returned = false;
    bool Terminated = false;
    bool QuitLeft = false;
    WPARAM ExitCode = 0;
};

DWORD WINAPI ProcessAfterQuit(void* Param)
{
    auto* run = static_cast<TQuitRun*>(Param);
    PostQuitMessage(7);
    Application()->ProcessMessages();
    run->Returned = true;
    run->Terminated = Application()->Terminated();
    MSG m;
    run->QuitLeft = PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
    run->ExitCode = m.wParam;
    return 0;
}

} // namespace

// The host's loop ends on a quit; a library that meets it while it works through pending messages
// (the discovery of wizard libraries does, between two files) stops there, notes the end, and
// leaves the quit with its exit code for the host's loop. (On a thread of its own, so a loop that
// never stops is seen as one; this module's application object is made anew afterwards.)
TEST(HostQuit, PendingMessagesEndAtTheHostsQuitWhichIsLeftForTheHost)
{
    TQuitRun run;
    HANDLE thread = CreateThread(nullptr, 0, &ProcessAfterQuit, &run, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    const bool ended = WaitForSingleObject(thread, 10000) == WAIT_OBJECT_0;
    if (!ended)
        TerminateThread(thread, 1);
    CloseHandle(thread);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(run.Returned);
    EXPECT_TRUE(run.Terminated);
    EXPECT_TRUE(run.QuitLeft);
    EXPECT_EQ(run.ExitCode, 7u);
    FormsUnitFinal();
}
