// The start-up lists of the plug-in and of a wizard library, run in this program as the loader
// runs them on attach and detach (this program is the host: it links the stand-in's client, so
// the bindings and the translation manager find it). The dialog module binds the form reader's
// hooks and the application's exception handler after the exception hook, and takes them out at
// the end; the plug-in's wide-text edit follows the edit and its menu goes with the library.
#include <gtest/gtest.h>

#include "CompForm.h"
#include "HostClient.h"
#include "HostJournal.h"
#include "PadwrightUnits.h"
#include "Rt_forms.h"
#include "Rt_formsStart.h"
#include "TestSupport.h"
#include "XPThemeForm.h"
#include "xpdxEdit.h"

#include "FormReader.h"
#include "Forms.h"

#include <string>
#include <vector>

namespace {

struct Library {
    const char* Name;
    const TUnit* (*Units)(size_t& Count);
    const char* LastBefore;  // the unit that must come after the dialog module
    bool WideTextEdit;
};

const Library Libraries[] = {
    {"Padwright", PadwrightLibraryUnits, "PCBProcs", true},
    {"wizard library", WizardLibraryUnits, "WizardForms", false},
};

std::vector<std::string> Names(const Library& L)
{
    size_t count = 0;
    const TUnit* units = L.Units(count);
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i)
        names.push_back(units[i].Name);
    return names;
}

long Position(const std::vector<std::string>& Names, const std::string& Name)
{
    long found = -1;
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == Name) {
            EXPECT_EQ(found, -1) << Name << " listed twice";
            found = static_cast<long>(i);
        }
    return found;
}

TEST(StartUpOrder, DialogModuleAfterTheExceptionHookWideTextEditAfterTheEdit)
{
    for (const Library& l : Libraries) {
        SCOPED_TRACE(l.Name);
        const std::vector<std::string> names = Names(l);
        const long forms = Position(names, "Rt_forms");
        ASSERT_GE(forms, 0) << ShowLines(names);
        EXPECT_GT(forms, Position(names, "CrashReport"));
        EXPECT_GT(forms, Position(names, "RT_ServerImplementation"));
        EXPECT_LT(forms, Position(names, l.LastBefore));
        const long wide = Position(names, "xpdxEdit");
        if (l.WideTextEdit) {
            EXPECT_EQ(wide, Position(names, "XPEdits2") + 1) << ShowLines(names);
        } else {
            EXPECT_EQ(wide, -1) << ShowLines(names);
        }
    }
}

// Each library binds the host first: the memory manager, the class library's units, then the
// file functions, the client functions and the client, before any unit of the control library
// (or the preferences location) starts.
TEST(StartUpOrder, TheHostIsBoundBeforeTheControlUnits)
{
    const char* const controlUnits[] = {"XPGraphics", "XPImages",     "AlphaImage", "XPUtils",  "SmoothText",
                                        "XPScrolls",  "WinXPButtons", "XPExtCtrls", "XPEdits2", "xpdxEdit",
                                        "Rt_Util"};
    for (const Library& l : Libraries) {
        SCOPED_TRACE(l.Name);
        const std::vector<std::string> names = Names(l);
        EXPECT_EQ(names.at(0), "RT_MemoryManager");
        const long vfs = Position(names, "VFSAPI");
        ASSERT_GT(vfs, Position(names, "Forms")) << ShowLines(names);
        EXPECT_EQ(Position(names, "ClientAPI"), vfs + 1) << ShowLines(names);
        EXPECT_EQ(Position(names, "RT_ClientServerInterface"), vfs + 2) << ShowLines(names);
        for (const char* unit : controlUnits) {
            const long at = Position(names, unit);
            if (at >= 0) {
                EXPECT_GT(at, vfs + 2) << unit << ShowLines(names);
            }
        }
    }
}

// The themed frames' theme data is made of skin images and a caption font (the picture formats,
// the graphics units and the colour table) and is attached by the dialog module: its release comes
// after those units start and before the dialog module does, so it runs after the dialog module's
// end and before theirs.
TEST(StartUpOrder, TheThemeDataIsReleasedBetweenTheDialogModuleAndWhatItIsMadeOf)
{
    for (const Library& l : Libraries) {
        SCOPED_TRACE(l.Name);
        const std::vector<std::string> names = Names(l);
        const long theme = Position(names, "WinXPFormTheme");
        ASSERT_GE(theme, 0) << ShowLines(names);
        for (const char* made : {"Forms", "XPGraphics", "XPImages", "AlphaImage", "XPUtils"})
            EXPECT_GT(theme, Position(names, made)) << made << ShowLines(names);
        EXPECT_LT(theme, Position(names, "Rt_forms")) << ShowLines(names);
    }
}

// A library's shut-down gives back the GDI objects of the theme data its first themed frame made:
// the caption font and the skin images.
TEST(StartUp, ShutDownReleasesTheThemeData)
{
    for (const Library& l : Libraries) {
        SCOPED_TRACE(l.Name);
        size_t count = 0;
        const TUnit* units = l.Units(count);
        // A first round makes what the process keeps (the screen's device context, stock objects).
        InitializeUnits(units, count);
        GetThemeData();
        FinalizeUnits();
        const DWORD before = GdiObjects();
        for (int round = 0; round < 3; ++round) {
            InitializeUnits(units, count);
            ASSERT_NE(GetThemeData(), nullptr);
            // Made anew: the last shut-down freed the former one.
            EXPECT_GT(GdiObjects(), before) << "the theme data outlived the shut-down";
            FinalizeUnits();
        }
        EXPECT_EQ(GdiObjects(), before);
    }
}

// A form's caption read with localized dialogs and a table that translates it.
std::string CaptionRead()
{
    TForm* form = TForm::CreateNew(nullptr);
    ReadComponentText("object Box: TForm\n  Caption = 'Box'\nend\n", form);
    std::string caption = form->Caption();
    form->Free();
    return caption;
}

bool JournalHas(const std::string& Prefix)
{
    return FindPrefix(HostJournal().Lines(), Prefix) >= 0;
}

TEST(StartUp, BindsTheDialogModuleAndUnloadTakesItOut)
{
    THostSettings& s = HostSettings();
    s.Preferences["GetUseLocalizedDialogs"] = true;
    s.TranslationManager = true;
    // The context of a TForm is its class name without the first letter.
    s.Translations = {{L"Form|Caption.'Box'", L"Kiste"}};
    for (const Library& l : Libraries) {
        SCOPED_TRACE(l.Name);
        ASSERT_FALSE(static_cast<bool>(GetReaderHooks().ReadString));
        HostJournal().Clear();
        size_t count = 0;
        const TUnit* units = l.Units(count);
        InitializeUnits(units, count);

        // The module asked the manager for the fonts switch once, and reads go through it.
        EXPECT_TRUE(JournalHas("ITranslationManager.GetState")) << ShowLines(HostJournal().Lines());
        EXPECT_TRUE(static_cast<bool>(GetReaderHooks().ReadString));
        EXPECT_EQ(CaptionRead(), "Kiste");
        EXPECT_TRUE(JournalHas("ITranslationManager.SetContext(\"Form\")")) << ShowLines(HostJournal().Lines());
        EXPECT_TRUE(static_cast<bool>(Application()->OnException));
        EXPECT_EQ(Application()->HintWindowClass(), &TNoShadowHintWindow::StaticClass());
        if (l.WideTextEdit) {
            // Made by the library's start-up, before any edit; the edits show it, and it
            // outlives them.
            TPopupMenu* menu = DXEditMenu();
            EXPECT_NE(menu, nullptr);
            TXPDXEdit* edit = TXPDXEdit::Create(nullptr);
            EXPECT_EQ(edit->GetPopupMenu(), menu);
            edit->Free();
            EXPECT_EQ(DXEditMenu(), menu);
        }

        FinalizeUnits();
        EXPECT_FALSE(static_cast<bool>(GetReaderHooks().ReadString));
        EXPECT_FALSE(static_cast<bool>(GetReaderHooks().BeginComponent));
        EXPECT_FALSE(static_cast<bool>(Application()->OnException));
        EXPECT_EQ(DXEditMenu(), nullptr);
        HostJournal().Clear();
        EXPECT_EQ(CaptionRead(), "Box");
        EXPECT_FALSE(JournalHas("ITranslationManager.")) << ShowLines(HostJournal().Lines());
    }
    s.Translations.clear();
    s.Preferences.erase("GetUseLocalizedDialogs");
}

}  // namespace
