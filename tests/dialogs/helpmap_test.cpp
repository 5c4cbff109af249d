// The help context map reader against hostile map files: lines that are no "name=value", numbers
// past the 32-bit range, very long lines and binary junk are skipped or read as context 0, the
// good lines around them still count, and nothing crashes. Read through the look-up the dialogs
// use, without a host (an alias then resolves to 0).
#include <gtest/gtest.h>

#include "Rt_forms.h"
#include "TestSupport.h"

#include "Classes.h"

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Lists {
    TStringList* names = TStringList::Create();
    TStringList* aliases = TStringList::Create();
    ~Lists()
    {
        names->Free();
        aliases->Free();
    }
};

TEST(HelpContextMap, HostileLinesAreSkippedOrReadAsZero)
{
    const std::string folder = ScratchFolder("helpmap") + std::to_string(GetTickCount64()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string binary;
    for (int i = 0; i < 256; ++i)
        if (i != '=' && i != '\n')
            binary += static_cast<char>(i);
    const std::string longName(100000, 'N');

    struct Case {
        const char* what;
        std::string text;
        std::vector<std::pair<std::string, int>> contexts;  // looked up, what each answers
        int names;                                          // names the map holds
    };
    const Case cases[] = {
        {"no separator", "no separator\r\nDlg_A=1\r\n\r\n", {{"no separator", 0}, {"Dlg_A", 1}}, 1},
        {"split at the first =", "Dlg_Two==3\r\nDlg_Empty=\r\n=7\r\nDlg_A=1\r\n",
         {{"Dlg_Two", 0}, {"Dlg_Empty", 0}, {"", 7}, {"Dlg_A", 1}}, 4},
        {"not numbers", "Dlg_Word=abc\r\nDlg_Sign=-\r\nDlg_Half=12abc\r\nDlg_A=1\r\n",
         {{"Dlg_Word", 0}, {"Dlg_Sign", 0}, {"Dlg_Half", 0}, {"Dlg_A", 1}}, 4},
        // The largest context is a number; past the range a value is no number (0). A negative
        // value is an alias index: -2147483648 stands for index 2147483647, far past the aliases.
        {"huge numbers",
         "Dlg_Max=2147483647\r\nDlg_Past=2147483648\r\nDlg_Huge=99999999999999999999\r\nDlg_Min=-2147483648\r\n",
         {{"Dlg_Max", INT32_MAX}, {"Dlg_Past", 0}, {"Dlg_Huge", 0}, {"Dlg_Min", 0}}, 4},
        {"an alias without a host", "Dlg_Al=1,\r\nDlg_B=0,Other:Topic\r\nDlg_A=1\r\n",
         {{"Dlg_Al", 0}, {"Dlg_B", 0}, {"Dlg_A", 1}}, 3},
        {"a name of 100,000 characters", longName + "=5\r\nDlg_A=1\r\n", {{longName, 5}, {"Dlg_A", 1}}, 2},
        {"a value of 100,000 digits", "Dlg_Long=" + std::string(100000, '9') + "\r\nDlg_A=1\r\n",
         {{"Dlg_Long", 0}, {"Dlg_A", 1}}, 2},
        {"a line of a million characters", std::string(1000000, 'x') + "\nDlg_A=1", {{"Dlg_A", 1}}, 1},
        {"binary junk", binary + "\n" + binary + "\r\nDlg_A=1\n", {{"Dlg_A", 1}}, 1},
        {"binary junk around =", binary + "=" + binary + "\nDlg_A=1\n", {{"Dlg_A", 1}}, 2},
        {"an empty map", "", {{"Dlg_A", 0}}, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A map of its own each time: the file is named by the help file's name.
        const std::string help = folder + "map" + std::to_string(n++) + ".chm";
        std::ofstream(folder + "map" + std::to_string(n - 1) + ".id", std::ios::binary) << c.text;
        Lists lists;
        LoadHelpContextMap(lists.names, lists.aliases, help);
        EXPECT_EQ(lists.names->Count(), c.names);
        for (const auto& [name, context] : c.contexts) {
            std::string topic, file = help;
            EXPECT_EQ(LookupHelpContext(name, "", topic, lists.names, lists.aliases, file), context)
                << name.substr(0, 40);
        }
    }
}

} // namespace
