// The common wizard frame, through the test-only wizard library's RunWizard beside the recording
// Padwright double and the stand-in editor: the form's bounds and styles, its first page, the
// hand-over with the first wizard dialog, Back, Next, Finish, Cancel, Escape and the close box,
// and the generation run after Finish. A timer drives the modal form from inside its own loop.
#include "WizardTestSupport.h"

#include "testwizard/TestWizard.h"
#include "../controls/ControlWindows.h"
#include "CompForm.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct WizardLibrary {
    HMODULE module = nullptr;
    TRunWizardProc RunWizard = nullptr;
    TGetComponentWizardDescriptionProc Description = nullptr;
#define TWL_MEMBER(Result, Name, Params) TestWizard_##Name##_t Name = nullptr;
    TEST_WIZARD_FUNCTIONS(TWL_MEMBER)
#undef TWL_MEMBER
};

const WizardLibrary& Library()
{
    static WizardLibrary lib;
    if (!lib.module) {
        lib.module = LoadLibraryA((ExeFolder() + "fpw_testwizard.dll").c_str());
        if (!lib.module)
            return lib;
        lib.RunWizard = reinterpret_cast<TRunWizardProc>(GetProcAddress(lib.module, "RunWizard"));
        lib.Description = reinterpret_cast<TGetComponentWizardDescriptionProc>(
            GetProcAddress(lib.module, "GetComponentWizardDescription"));
#define TWL_BIND(Result, Name, Params) \
    lib.Name = reinterpret_cast<TestWizard_##Name##_t>(GetProcAddress(lib.module, "TestWizard_" #Name));
        TEST_WIZARD_FUNCTIONS(TWL_BIND)
#undef TWL_BIND
    }
    return lib;
}

std::vector<std::string> g_messages;
void __stdcall RecordMessage(const char* Text)
{
    g_messages.push_back(Text ? Text : "");
}

// The script: called on every timer tick while the form's window is visible; it answers true
// when it acted (the next tick then waits for the form to take it in).
std::function<void(HWND Form, int Step)> g_script;
int g_step = 0;
HWND g_form = nullptr;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    HWND form = FindWindowA("TTestWizardForm", nullptr);
    if (!form || !IsWindowVisible(form) || !g_script)
        return;
    g_form = form;
    // A script that never closes the form must not hang the test program.
    if (g_step > 300) {
        ADD_FAILURE() << "the script did not close the form";
        PostMessageA(form, WM_CLOSE, 0, 0);
        return;
    }
    g_script(form, g_step++);
}

void Click(HWND Window);
HWND Button(HWND Form, const char* Caption);

// Next until the finishing page, then Finish (Finish is enabled only there).
void NextThenFinish(HWND Form)
{
    if (Library().CurrentPage() < 3)
        Click(Button(Form, "&Next >"));
    else
        Click(Button(Form, "&Finish"));
}

void Click(HWND Window)
{
    ASSERT_NE(Window, nullptr);
    wiz::Click(Window);
}

// A button of the wizard panel by its caption.
HWND Button(HWND Form, const char* Caption)
{
    return wiz::WithText(Form, Caption);
}

class WizardFrame : public GeneratorTest {
protected:
    void SetUp() override
    {
        GeneratorTest::SetUp();
        ASSERT_TRUE(Library().module) << "fpw_testwizard.dll beside the test";
        Library().SetMessageProc(RecordMessage);
        Library().SetPictureName("");
        g_messages.clear();
        g_step = 0;
        g_form = nullptr;
    }
    void TearDown() override
    {
        g_script = nullptr;
        Library().SetMessageProc(nullptr);
        GeneratorTest::TearDown();
    }
    int32_t Run(std::function<void(HWND, int)> Script, uint32_t Units = 1)
    {
        g_script = std::move(Script);
        UINT_PTR timer = SetTimer(nullptr, 0, 30, Tick);
        int32_t made = 0, freedBefore = 0;
        made = Library().FormCount(&freedBefore);
        const int32_t result = Library().RunWizard(40, 30, 520, 400, Units);
        KillTimer(nullptr, timer);
        g_script = nullptr;
        int32_t freedAfter = 0;
        const int32_t madeAfter = Library().FormCount(&freedAfter);
        EXPECT_EQ(madeAfter - made, freedAfter - freedBefore) << "every form made is freed";
        return result;
    }
    static size_t Components() { return ReadDump().components.size(); }
};

TEST_F(WizardFrame, TheFormCoversTheFirstDialogOnPageOneAndBackAnswersZeroWithOneShowFirstWizard)
{
    NewDocument(Tracewell::DocLibrary);
    RECT bounds{};
    LONG style = 0, exStyle = 0;
    int page = -2;
    const int32_t result = Run([&](HWND form, int step) {
        if (step == 0) {
            GetWindowRect(form, &bounds);
            style = GetWindowLongA(form, GWL_STYLE);
            exStyle = GetWindowLongA(form, GWL_EXSTYLE);
            page = Library().CurrentPage();
            Click(Button(form, "< &Back"));
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(bounds.left, 40);
    EXPECT_EQ(bounds.top, 30);
    EXPECT_EQ(bounds.right - bounds.left, 520);
    EXPECT_EQ(bounds.bottom - bounds.top, 400);
    const LONG expectedStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    EXPECT_EQ(style & expectedStyle, expectedStyle);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_EQ(exStyle & (WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP), WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP);
    EXPECT_EQ(page, 1) << "page 0 is never shown";

    const auto calls = FirstWizardCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front().kind, 0) << "HideFirstWizard when the form is activated";
    int shows = 0;
    for (const auto& c : calls)
        if (c.kind == 1) {
            ++shows;
            EXPECT_EQ(c.top, 30) << "Top first";
            EXPECT_EQ(c.left, 40) << "then Left";
        }
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(calls.back().kind, 1);
    EXPECT_EQ(Components(), 0u);
    EXPECT_TRUE(g_messages.empty());
}

// The caption strip the common form carries (a package outline between two rows of pads, on
// white) stands at the right of the caption band, its colours exact: the strip is stored with a
// colour table and widened by the image list, which must neither shift nor blend it.
TEST_F(WizardFrame, TheCaptionBandShowsTheCommonFormsStripAtItsRightEdge)
{
    NewDocument(Tracewell::DocLibrary);
    struct Probe {
        int x, y;
        COLORREF colour;
        const char* what;
    };
    // Strip coordinates: the outline spans x 113-222, rows 18-55; pads are 10 x 10 from x 119
    // every 18 px, rows 6-15 and 58-67.
    const Probe probes[] = {
        {2, 2, RGB(255, 255, 255), "the background's corner"},
        {124, 10, RGB(196, 150, 60), "the first upper pad"},
        {119 + 5 * 18 + 9, 67, RGB(196, 150, 60), "the last lower pad's last pixel"},
        {119 + 10, 10, RGB(255, 255, 255), "the gap after the first pad"},
        {114, 37, RGB(200, 204, 210), "the outline's left edge"},
        {170, 40, RGB(237, 239, 243), "the package's face"},
        {250, 70, RGB(255, 255, 255), "the strip's last corner"},
    };
    std::vector<std::string> seen;
    Run([&](HWND form, int step) {
        if (step != 0)
            return;
        // The strip's own panel: the band's child window of the strip's size.
        HWND wizard = Library().FindControl("CompWizard");
        ASSERT_NE(wizard, nullptr);
        struct Find {
            HWND found = nullptr;
            int count = 0;
        } find;
        EnumChildWindows(
            wizard,
            [](HWND child, LPARAM data) -> BOOL {
                RECT r{};
                GetWindowRect(child, &r);
                if (r.right - r.left == 253 && r.bottom - r.top == 74 && IsWindowVisible(child)) {
                    auto* f = reinterpret_cast<Find*>(data);
                    f->found = child;
                    ++f->count;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&find));
        ASSERT_EQ(find.count, 1) << "one panel of 253 x 74";
        RECT window{}, panel{}, band{};
        GetWindowRect(form, &window);
        GetWindowRect(find.found, &panel);
        GetWindowRect(GetParent(find.found), &band);
        EXPECT_EQ(band.right - panel.right, 0) << "the strip's panel ends at the band's right edge";
        TSurface s(window.right - window.left, window.bottom - window.top);
        RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        HDC own = GetWindowDC(form);
        BitBlt(s.DC(), 0, 0, s.Width(), s.Height(), own, 0, 0, SRCCOPY);
        ReleaseDC(form, own);
        const int left = panel.left - window.left, top = panel.top - window.top;
        for (const Probe& p : probes) {
            const COLORREF c = s.At(left + p.x, top + p.y);
            if (c != p.colour) {
                char line[160];
                std::snprintf(line, sizeof line, "%s at (%d, %d): %06lX, not %06lX", p.what, p.x, p.y,
                              static_cast<unsigned long>(c), static_cast<unsigned long>(p.colour));
                seen.push_back(line);
            }
        }
        Click(Button(form, "&Cancel"));
    });
    for (const std::string& line : seen)
        ADD_FAILURE() << line;
}

// Cancel, Escape and the close box all answer 2, never bring the first dialog back and make nothing.
TEST_F(WizardFrame, CancelEscapeAndTheCloseBoxAnswerTwoWithoutShowFirstWizard)
{
    NewDocument(Tracewell::DocLibrary);
    const std::vector<std::pair<const char*, std::function<void(HWND)>>> closes = {
        {"Cancel", [](HWND form) { Click(Button(form, "&Cancel")); }},
        {"Escape",
         [](HWND form) {
             HWND focus = GetFocus();
             PostMessageA(focus ? focus : form, WM_KEYDOWN, VK_ESCAPE, 0);
             PostMessageA(focus ? focus : form, WM_KEYUP, VK_ESCAPE, 0xC0000001);
         }},
        {"close box", [](HWND form) { PostMessageA(form, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& close : closes) {
        SCOPED_TRACE(close.first);
        Padwright().Reset();
        g_step = 0;
        const int32_t result = Run([&](HWND form, int step) {
            if (step == 0)
                close.second(form);
        });
        EXPECT_EQ(result, 2);
        for (const auto& c : FirstWizardCalls())
            EXPECT_EQ(c.kind, 0) << "no ShowFirstWizard";
        EXPECT_EQ(Components(), 0u);
    }
}

// A picture of the whole form as shown (frame and children) in the build tree: wizard-pages/page<N>.png.
void SavePage(HWND Form, int Page)
{
    EXPECT_TRUE(wiz::SavePicture(Form, "wizard-pages", "page" + std::to_string(Page)));
}

TEST_F(WizardFrame, NextToTheLastPageAndFinishRunsTheGeneratorWithWhatWasTyped)
{
    NewDocument(Tracewell::DocLibrary);
    std::vector<int> pages;
    const int32_t result = Run(
        [&](HWND form, int step) {
            pages.push_back(Library().CurrentPage());
            SavePage(form, Library().CurrentPage());
            switch (step) {
            case 0:
                EXPECT_NE(Library().FindControl("EditName"), nullptr);
                SetWindowTextA(Library().FindControl("EditName"), "PADONE");
                SetWindowTextA(Library().FindControl("EditPadSize"), "1 mm");
                Click(Button(form, "&Next >"));
                break;
            case 1: Click(Button(form, "&Next >")); break;
            case 2: Click(Button(form, "&Finish")); break;
            default: break;
            }
        },
        1);
    EXPECT_EQ(result, 1);
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages[0], 1);
    EXPECT_EQ(pages[1], 2);
    EXPECT_EQ(pages[2], 3) << "the finishing page is last";
    const Dump dump = ReadDump();
    ASSERT_EQ(dump.components.size(), 1u);
    EXPECT_EQ(dump.components[0].name, "PADONE");
    ASSERT_EQ(dump.components[0].pads.size(), 1u);
    // 1 mm read by an imperial edit: Round(10,000 / 0.0254) = 393,701.
    EXPECT_EQ(dump.components[0].pads[0].Int("topXSize"), 393701);
    for (const auto& c : FirstWizardCalls())
        EXPECT_EQ(c.kind, 0);
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(WizardFrame, FinishWithoutTheEditorAnswersOneAndMakesNothing)
{
    UnloadEditor();
    const int32_t result = Run([&](HWND form, int) { NextThenFinish(form); });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(WizardFrame, AFootprintLeavingTheRangeShowsTheGenerationsMessageAndMakesNothing)
{
    NewDocument(Tracewell::DocLibrary, 2145000000, 0);
    const int32_t result = Run([&](HWND form, int step) {
        if (step == 0)
            SetWindowTextA(Library().FindControl("EditOffset"), "90000mil");
        NextThenFinish(form);
    });
    EXPECT_EQ(result, 1);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0], SFootprintOutOfRange);
    EXPECT_EQ(Components(), 0u);
    EXPECT_TRUE(Requests().empty());
}

// Without Padwright's module the form neither hides nor shows the first dialog (nothing to call)
// and Back still answers 0.
TEST_F(WizardFrame, WithoutPadwrightTheHandOverIsSkipped)
{
    NewDocument(Tracewell::DocLibrary);
    UnloadPadwright();
    const int32_t result = Run([&](HWND form, int step) {
        if (step == 0)
            Click(Button(form, "< &Back"));
    });
    EXPECT_EQ(result, 0);
}

// A picture the library does not hold: the exception never leaves RunWizard; it is shown, the
// form is freed and the answer is 2.
TEST_F(WizardFrame, AMissingResourceIsShownAndAnswersTwo)
{
    NewDocument(Tracewell::DocLibrary);
    Library().SetPictureName("NO_SUCH_PICTURE");
    const int32_t result = Run([&](HWND, int) {});
    Library().SetPictureName("");
    EXPECT_EQ(result, 2);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_NE(g_messages[0].find("NO_SUCH_PICTURE"), std::string::npos) << g_messages[0];
    EXPECT_EQ(FindWindowA("TTestWizardForm", nullptr), nullptr);
}

TEST(WizardLibrary, DescribesItself)
{
    ASSERT_TRUE(Library().Description);
    EXPECT_STREQ(Library().Description(), "Test Wizard (TEST)");
}

}  // namespace

// White becomes the button face; a near-white, black and red stay exactly as they were.
TEST(Pictures, ReplaceBitmapColorTurnsOnlyWhiteIntoTheButtonFace)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 4;
    bi.bmiHeader.biHeight = 1;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    uint32_t* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    // DIB pixels are 0x00RRGGBB.
    bits[0] = 0xFFFFFF;
    bits[1] = 0xFEFEFE;
    bits[2] = 0x000000;
    bits[3] = 0xFF0000;
    ReplaceBitmapColor(bmp, clWhite, ColorToRGB(clBtnFace));
    GdiFlush();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const uint32_t faceDib = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    EXPECT_EQ(bits[0] & 0xFFFFFF, faceDib);
    EXPECT_EQ(bits[1] & 0xFFFFFF, 0xFEFEFEu);
    EXPECT_EQ(bits[2] & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(bits[3] & 0xFFFFFF, 0xFF0000u);
    DeleteObject(bmp);
    ReplaceBitmapColor(nullptr, clWhite, clRed);  // nothing to do, nothing breaks
}

// ---- A wizard library loaded, run and freed again -------------------------------------------------

namespace {

bool g_framed = false;

// Once the form is up: notes whether it has the themed frame (its window region cuts the top
// corners), paints the frame again, and closes the form.
void CALLBACK CloseFramedForm(HWND, UINT, UINT_PTR, DWORD)
{
    HWND form = FindWindowA("TTestWizardForm", nullptr);
    if (!form || !IsWindowVisible(form))
        return;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    RECT r;
    GetWindowRect(form, &r);
    g_framed = GetWindowRgn(form, region) != ERROR && !PtInRegion(region, 0, 0) && PtInRegion(region, 5, 0) &&
               PtInRegion(region, (r.right - r.left) / 2, 0);
    DeleteObject(region);
    RedrawWindow(form, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    PostMessageA(form, WM_CLOSE, 0, 0);
}

}  // namespace

// The host loads a wizard library, runs it and frees it again at every RunWizard. In the XP
// colours look its form has the themed frame, whose theme data (skin images and caption font) the
// library makes on first use: freeing the library gives it back, so the process's GDI and user
// objects stay as they were however often it is done. (A copy under a name of its own: the other
// tests keep fpw_testwizard.dll loaded.)
TEST(WizardLibraryLifetime, LoadRunInTheXPColoursLookAndFreeLeavesNoGdiOrUserObjects)
{
    const std::string copy = ExeFolder() + "fpw_testwizard_lifetime.dll";
    ASSERT_TRUE(CopyFileA((ExeFolder() + "fpw_testwizard.dll").c_str(), copy.c_str(), FALSE));
    const auto cycle = [&copy] {
        HMODULE module = LoadLibraryA(copy.c_str());
        ASSERT_NE(module, nullptr);
        auto run = reinterpret_cast<TRunWizardProc>(GetProcAddress(module, "RunWizard"));
        auto setLook = reinterpret_cast<TestWizard_SetLook_t>(GetProcAddress(module, "TestWizard_SetLook"));
        ASSERT_TRUE(run && setLook);
        // The host wants the XP colours, on a Windows older than XP without visual styles.
        setLook(1, 0, 5, 0);
        g_framed = false;
        const UINT_PTR timer = SetTimer(nullptr, 0, 30, CloseFramedForm);
        const int32_t result = run(40, 30, 520, 400, 1);
        KillTimer(nullptr, timer);
        EXPECT_EQ(result, 2);
        EXPECT_TRUE(g_framed) << "the form had no themed frame";
        EXPECT_TRUE(FreeLibrary(module));
        EXPECT_EQ(GetModuleHandleA(copy.c_str()), nullptr) << "the library stayed loaded";
    };
    // The first round makes what the process keeps (the system's own caches and classes).
    cycle();
    const DWORD gdi = GdiObjects(), user = UserObjects();
    ASSERT_GT(gdi, 0u);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        cycle();
        EXPECT_EQ(GdiObjects(), gdi);
        EXPECT_EQ(UserObjects(), user);
    }
    DeleteFileA(copy.c_str());
}
