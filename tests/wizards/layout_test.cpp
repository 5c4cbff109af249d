// The layout of every page of every form the product shows, opened for real: the plug-in's first
// dialog (Padwright.dll in this program, which plays the host; its introduction and pattern pages,
// not the empty last page it turns to while it closes) and, chosen there as a user does,
// each family library's form over it (the common form with the family's pages), in both unit
// systems. On each page every visible control must lie inside its parent's client area, and a
// text drawn on one line must not be wider than the room its control gives it; a word-wrapped
// label must have room for all its lines.
#include <gtest/gtest.h>

#include "FamilyRobot.h"
#include "TestSupport.h"
#include "WizardTestSupport.h"

#include "Controls.h"
#include "StdCtrls.h"
#include "WinXPButtons.h"
#include "XPEdits2.h"
#include "XPLists.h"

#include <windows.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// ---- What one page must hold ---------------------------------------------------------------------

bool IsA(TObject* Object, const char* ClassName)
{
    // By name: the control's classes are the library's own, not this program's.
    for (TClass c = &Object->ClassType(); c; c = c->ClassParent())
        if (c->ClassName() == ClassName)
            return true;
    return false;
}

// The room a text takes in the control's font: DrawText's own measure, as the controls draw.
SIZE Measure(TFont* Font, const std::wstring& Text, UINT Flags, int WrapWidth = 0)
{
    LOGFONTA lf{};
    lf.lfHeight = Font->Height();
    lf.lfWeight = Font->Style().Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = Font->Style().Contains(fsItalic);
    lf.lfUnderline = Font->Style().Contains(fsUnderline);
    lf.lfStrikeOut = Font->Style().Contains(fsStrikeOut);
    lf.lfCharSet = Font->Charset();
    std::strncpy(lf.lfFaceName, Font->Name().c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectA(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{0, 0, WrapWidth, 0};
    DrawTextW(dc, Text.c_str(), static_cast<int>(Text.size()), &r, Flags | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

std::wstring Wide(const std::string& Text)
{
    return std::wstring(Text.begin(), Text.end());
}

std::string Quoted(const std::wstring& Text)
{
    return "\"" + std::string(Text.begin(), Text.end()) + "\"";
}

std::string FontOf(TFont* Font)
{
    return Font->Name() + " " + std::to_string(-Font->Height()) + " px";
}

// A single-line text and the width its control gives it (Room < 0: nothing to check).
struct LineText {
    std::wstring text;
    UINT flags = DT_SINGLELINE;
    int room = -1;
};

LineText SingleLineOf(TControl* C)
{
    LineText t;
    if (IsA(C, "TCustomLabel")) {
        auto* label = static_cast<TCustomLabel*>(C);
        if (label->WordWrap())
            return t;
        t.text = Wide(label->Caption());
        t.flags |= DT_EXPANDTABS | (label->ShowAccelChar() ? 0 : DT_NOPREFIX);
        t.room = label->Width();
    } else if (IsA(C, "TXPCheckControl")) {
        auto* check = static_cast<TXPCheckControl*>(C);
        if (check->WordWrap())
            return t;
        // The glyph, 3 pixels, then the text, inside a pixel of the border.
        t.text = Wide(check->Caption());
        t.room = check->Width() - 1 - XPCheckFrameSize - 3;
    } else if (IsA(C, "TWinXPCustomButtonControl")) {
        auto* button = static_cast<TWinXPCustomButtonControl*>(C);
        if (button->WordWrap())
            return t;
        t.text = Wide(button->Caption());
        t.room = button->GetClientRect().right;
    } else if (IsA(C, "TCustomXPEdit")) {
        auto* edit = static_cast<TCustomXPEdit*>(C);
        TRect r{};
        edit->GetEditRect(r);
        t.text = edit->DisplayText();
        t.flags |= DT_NOPREFIX;
        t.room = r.right - r.left;
    }
    return t;
}

// The faults of the controls inside Parent (and theirs), each one line naming Where and the control.
void CheckChildren(TWinControl* Parent, const std::string& Where, std::set<std::string>& Faults,
                   std::vector<std::string>& Sheets)
{
    const TRect area = Parent->GetClientRect();
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        TControl* c = Parent->Controls(i);
        if (!c->Visible())
            continue;
        const std::string who = Where + ": " + c->ClassName() + " " + (c->Name().empty() ? "(unnamed)" : c->Name());
        if (IsA(c, "TXPTabSheet"))
            Sheets.push_back(c->Name());
        const int right = c->Left() + c->Width(), bottom = c->Top() + c->Height();
        if (c->Left() < area.left || c->Top() < area.top || right > area.right || bottom > area.bottom)
            Faults.insert(who + " spans (" + std::to_string(c->Left()) + ", " + std::to_string(c->Top()) + ")-(" +
                          std::to_string(right) + ", " + std::to_string(bottom) + "), outside the client area (" +
                          std::to_string(area.left) + ", " + std::to_string(area.top) + ")-(" +
                          std::to_string(area.right) + ", " + std::to_string(area.bottom) + ") of " +
                          Parent->ClassName() + " " + Parent->Name());
        const LineText line = SingleLineOf(c);
        if (line.room >= 0 && !line.text.empty()) {
            const int width = Measure(c->Font(), line.text, line.flags).cx;
            if (width > line.room)
                Faults.insert(who + ": the text " + Quoted(line.text) + " is " + std::to_string(width) + " px wide in " +
                              FontOf(c->Font()) + ", the control gives it " + std::to_string(line.room) + " px");
        }
        if (IsA(c, "TCustomLabel")) {
            auto* label = static_cast<TCustomLabel*>(c);
            if (label->WordWrap()) {
                const std::wstring text = Wide(label->Caption());
                const SIZE need = Measure(c->Font(), text, DT_WORDBREAK | DT_EXPANDTABS, label->Width());
                if (need.cx > label->Width() || need.cy > label->Height())
                    Faults.insert(who + ": the wrapped text " + Quoted(text) + " needs " + std::to_string(need.cx) +
                                  " x " + std::to_string(need.cy) + " px in " + FontOf(c->Font()) + ", the label is " +
                                  std::to_string(label->Width()) + " x " + std::to_string(label->Height()));
            }
        }
        if (IsA(c, "TCustomXPListBox")) {
            auto* list = static_cast<TCustomXPListBox*>(c);
            const int room = list->GetClientRect().right;
            for (int k = 0; k < list->Items()->Count(); ++k) {
                const std::wstring item = Wide(list->Items()->Strings(k));
                const int width = Measure(c->Font(), item, DT_SINGLELINE | DT_NOPREFIX).cx;
                if (width > room)
                    Faults.insert(who + ": the item " + Quoted(item) + " is " + std::to_string(width) + " px wide in " +
                                  FontOf(c->Font()) + ", the list gives it " + std::to_string(room) + " px");
            }
        }
        if (IsA(c, "TWinControl"))
            CheckChildren(static_cast<TWinControl*>(c), Where, Faults, Sheets);
    }
}

// Checks the form of the window as it stands; answers the names of the tab sheets shown.
std::vector<std::string> CheckPage(HWND Form, const std::string& Where, std::set<std::string>& Faults)
{
    std::vector<std::string> sheets;
    TWinControl* form = robot::ControlOf(Form);
    if (!form) {
        Faults.insert(Where + ": no form");
        return sheets;
    }
    CheckChildren(form, Where, Faults, sheets);
    return sheets;
}

// ---- Driving the first dialog and a family's form ------------------------------------------------

using robot::Step;

const char* const FirstDialogClass = "TKFWWizardDialog";

// The wizard button with the caption on the visible form of the class, once it is enabled.
Step PressOn(const std::string& Class, const std::string& Caption)
{
    return [Class, Caption](HWND) {
        HWND form = wiz::TopLevel(Class);
        HWND button = form ? wiz::WithText(form, Caption) : nullptr;
        if (!button || !IsWindowEnabled(button))
            return false;
        wiz::Click(button);
        return true;
    };
}

// Picks the item with the text in a list or drop-down list of the first dialog, with the keys a
// user presses: Home, then Down until the control shows it.
Step Choose(const std::string& Control, const std::string& Text)
{
    auto started = std::make_shared<bool>(false);
    return [Control, Text, started](HWND) {
        HWND form = wiz::TopLevel(FirstDialogClass);
        HWND target = robot::FindControl(form, Control);
        if (!target || !IsWindowVisible(target))
            return false;
        if (!*started) {
            SetFocus(target);
            wiz::Key(target, VK_HOME);
            *started = true;
            return false;
        }
        if (robot::WindowText(target) == Text)
            return true;
        wiz::Key(target, VK_DOWN);
        return false;
    };
}

// Checks the page of the first dialog shown once the control is visible.
Step CheckFirstDialog(const std::string& Visible, const std::string& Where, std::set<std::string>* Faults)
{
    return [Visible, Where, Faults](HWND) {
        HWND form = wiz::TopLevel(FirstDialogClass);
        HWND shown = robot::FindControl(form, Visible);
        if (!shown || !IsWindowVisible(shown))
            return false;
        CheckPage(form, Where, *Faults);
        return true;
    };
}

struct Family {
    const char* title;     // the pattern list's row
    const char* formClass; // the family form's class (its window class)
};

// Every page of the family's form from the first to the finishing page: each is checked, then
// Next.
Step PageThrough(const Family& F, const std::string& Units, std::set<std::string>* Faults,
                 std::vector<std::string>* Sheets)
{
    auto page = std::make_shared<int>(0);
    const std::string cls = F.formClass;
    return [cls, Units, Faults, Sheets, page](HWND) {
        HWND form = wiz::TopLevel(cls);
        HWND next = form ? wiz::WithText(form, "&Next >") : nullptr;
        if (!next)
            return false;
        ++*page;
        const std::string where = cls + " (" + Units + ") page " + std::to_string(*page);
        const std::vector<std::string> shown = CheckPage(form, where, *Faults);
        Sheets->push_back(shown.empty() ? "" : shown.back());
        if (!IsWindowEnabled(next))
            return true;
        wiz::Click(next);
        return false;
    };
}

TEST(Layout, EveryPageOfEveryFormKeepsItsControlsAndTextsInside)
{
    // The twelve libraries beside the plug-in, found by its discovery and chosen by their titles.
    const Family families[] = {
        {"Leadless Chip Carriers (LCC)", "TLCCForm"},
        {"Quad Packs (QUAD)", "TQuadForm"},
        {"Dual In-line Packages (DIP)", "TDIPForm"},
        {"Small Outline Packages (SOP)", "TSOForm"},
        {"Edge Connectors", "TEdgeConnectorForm"},
        {"Pin Grid Arrays (PGA)", "TPGAForm"},
        {"Ball Grid Arrays (BGA)", "TBGAForm"},
        {"Staggered Pin Grid Arrays (SPGA)", "TStaggeredPGAForm"},
        {"Staggered Ball Grid Arrays (SBGA)", "TStaggeredBGAForm"},
        {"Capacitors", "TCapForm"},
        {"Diodes", "TDiodeForm"},
        {"Resistors", "TResForm"},
    };
    const char* const units[] = {"Metric (mm)", "Imperial (mil)"};

    HMODULE plugin = LoadLibraryA((ExeFolder() + "Padwright.dll").c_str());
    ASSERT_NE(plugin, nullptr);
    auto runDialog = reinterpret_cast<void(__stdcall*)()>(GetProcAddress(plugin, "RunWizardDialog"));
    ASSERT_NE(runDialog, nullptr);

    std::set<std::string> faults;
    for (const Family& f : families) {
        for (const char* unit : units) {
            SCOPED_TRACE(std::string(f.formClass) + ", " + unit);
            std::vector<std::string> sheets;
            std::vector<Step> steps = {
                CheckFirstDialog("RichEdit1", std::string(FirstDialogClass) + " introduction page", &faults),
                PressOn(FirstDialogClass, "&Next >"),
                CheckFirstDialog("DLLSubWizardListBoxBox", std::string(FirstDialogClass) + " pattern page", &faults),
                Choose("EditUnit1", unit),
                Choose("DLLSubWizardListBoxBox", f.title),
                PressOn(FirstDialogClass, "&Next >"),
                PageThrough(f, unit, &faults, &sheets),
                PressOn(f.formClass, "&Cancel"),
            };
            bool completed = false;
            robot::Drive(
                [&] {
                    runDialog();
                    return 0;
                },
                std::move(steps), &completed);
            EXPECT_TRUE(completed);
            // Every page was reached, up to the finishing page of the common form.
            EXPECT_GE(sheets.size(), 3u);
            EXPECT_EQ(sheets.empty() ? "" : sheets.back(), "FinishSheet");
        }
    }
    FreeLibrary(plugin);

    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:\n" << all;
}

} // namespace
