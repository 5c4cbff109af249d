// Discovery of wizard libraries in a folder of doubles: which files count, in what order, with
// what titles, and that each is loaded and freed once.
#include <gtest/gtest.h>

#include "DirObj.h"
#include "Loaddlls.h"
#include "TestSupport.h"

#include <windows.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(CombinePath, JoinsWithOneSeparator)
{
    struct Case {
        const char* directory;
        const char* name;
        const char* expected;
    } cases[] = {
        {"", "x.dll", "x.dll"},
        {"C:\\A", "x.dll", "C:\\A\\x.dll"},
        {"C:\\A\\", "x.dll", "C:\\A\\x.dll"},
        {"C:\\", "FPW_*.DLL", "C:\\FPW_*.DLL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CombinePath(c.directory, c.name), c.expected) << c.directory << " + " << c.name;
    // Paths are never cut.
    std::string deep(300, 'd');
    EXPECT_EQ(CombinePath(deep, "x.dll").size(), 306u);
}

TEST(MatchesMask, WildcardsWithoutRegardToCase)
{
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    } cases[] = {
        {"fpw_bga.dll", "FPW_*.DLL", true}, {"FPW_.DLL", "FPW_*.DLL", true},
        {"fpw_bga.dll.bak", "FPW_*.DLL", false}, {"xfpw_bga.dll", "FPW_*.DLL", false},
        {"x.cwd", "*.CWD", true},          {"x.cwdata", "*.CWD", false},
        {"a.b.cwd", "*.CWD", true},        {"ab", "a?", true},
        {"a", "a?", false},                {"anything", "*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << c.name << " ~ " << c.mask;
}

TEST(Directory, KeepsAtMostAHundredMasks)
{
    TDirectory walker;
    for (int i = 0; i < 101; ++i)
        walker.AddMask("*." + std::to_string(i));
    EXPECT_EQ(walker.MaskCount(), 100);
    walker.SetRoot("C:\\", false);
    EXPECT_EQ(walker.MaskCount(), 0);
}

// A folder of doubles under the test's scratch folder, and a log of every load and unload.
class Discovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder of each test's own (process ids come round again under Wine, and the scratch
        // folder of an earlier run may still be there).
        Folder = ScratchFolder("discovery") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                 std::to_string(GetTickCount64()) + "\\";
        CreateDirectoryA(Folder.c_str(), nullptr);
        Log = Folder + "loads.log";
        SetEnvironmentVariableA("PW_DOUBLE_LOG", Log.c_str());
    }
    void TearDown() override
    {
        for (TComponentWizardDLL* d : List)
            delete d;
        SetEnvironmentVariableA("PW_DOUBLE_LOG", nullptr);
    }
    // Copies a built double into Dir under Name.
    void Put(const std::string& Double, const std::string& Dir, const std::string& Name)
    {
        CreateDirectoryA(Dir.c_str(), nullptr);
        ASSERT_TRUE(CopyFileA((ExeFolder() + Double + ".dll").c_str(), (Dir + Name).c_str(), FALSE))
            << Double << " -> " << Dir + Name;
    }
    void PutText(const std::string& Path, const std::string& Text)
    {
        HANDLE f = CreateFileA(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(f, Text.data(), static_cast<DWORD>(Text.size()), &written, nullptr);
        CloseHandle(f);
    }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const TComponentWizardDLL* d : List)
            titles.push_back(d->FDescription);
        return titles;
    }
    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(FileText(Log));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty())
                lines.push_back(line);
        }
        return lines;
    }
    std::string Folder, Log;
    TComponentWizardList List;
};

TEST_F(Discovery, ListsLibrariesBeforeCwdFilesAndSkipsWhatIsNoWizard)
{
    Put("WizardDoubleAlpha", Folder, "FPW_ALPHA.DLL");
    Put("WizardDoubleBeta", Folder, "fpw_beta.dll");
    Put("WizardDoubleAlpha", Folder, "Extra.cwd");
    Put("WizardDoubleBeta", Folder, "notmatched.dll");
    Put("WizardDoubleBeta", Folder, "late.cwdata");   // its 8.3 alias ends in .CWD
    Put("WizardDoubleNoTitle", Folder, "FPW_NOTITLE.DLL");
    Put("WizardDoubleAlpha", Folder, "FPW_HIDDEN.DLL");
    SetFileAttributesA((Folder + "FPW_HIDDEN.DLL").c_str(), FILE_ATTRIBUTE_HIDDEN);
    PutText(Folder + "FPW_BAD.DLL", "this is no library");
    CreateDirectoryA((Folder + "FPW_DIR.DLL").c_str(), nullptr);

    FindComponentWizardsIn(Folder, List);

    ASSERT_EQ(List.size(), 3u) << ::testing::PrintToString(Titles());
    // The "FPW_*.DLL" group first, in the file system's order, then the "*.CWD" group.
    std::vector<std::string> dlls = {List[0]->FFileName, List[1]->FFileName};
    std::sort(dlls.begin(), dlls.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    EXPECT_EQ(dlls[0], Folder + "FPW_ALPHA.DLL");
    EXPECT_EQ(dlls[1], Folder + "fpw_beta.dll");
    EXPECT_EQ(List[2]->FFileName, Folder + "Extra.cwd");
    EXPECT_EQ(List[2]->FDescription, "Alpha wizard");
    for (const TComponentWizardDLL* d : List) {
        EXPECT_EQ(d->FHandle, nullptr);
        EXPECT_EQ(d->FRunWizard, nullptr);
        EXPECT_EQ(d->FDescription, d->FFileName.find("beta") != std::string::npos ? "Beta wizard" : "Alpha wizard");
    }

    // Each library that was looked at was loaded once and freed once; hidden files were not touched.
    std::vector<std::string> lines = LogLines();
    for (const char* name : {"FPW_ALPHA.DLL", "fpw_beta.dll", "Extra.cwd", "FPW_NOTITLE.DLL"}) {
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "attach " + Folder + name), 1) << name << ShowLines(lines);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "detach " + Folder + name), 1) << name << ShowLines(lines);
    }
    EXPECT_EQ(lines.size(), 8u) << ShowLines(lines);
    EXPECT_EQ(GetModuleHandleA((Folder + "FPW_ALPHA.DLL").c_str()), nullptr);
}

TEST_F(Discovery, CutsTitlesAt255AndNeverCutsPaths)
{
    // A library whose full path is longer than 255 characters (the system's ANSI calls stop at
    // 260): a path cut at 255 would name another file.
    std::string deep = Folder;
    while (deep.size() < 200) {
        deep += std::string(20, 'd') + "\\";
        ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr)) << deep;
    }
    std::string name = "FPW_" + std::string(258 - deep.size() - 8, 'L') + ".DLL";
    Put("WizardDoubleLong", deep, name);
    ASSERT_EQ((deep + name).size(), 258u);

    FindComponentWizardsIn(deep, List);

    ASSERT_EQ(List.size(), 1u);
    EXPECT_EQ(List[0]->FFileName, deep + name);
    EXPECT_EQ(List[0]->FDescription, std::string(255, 'T'));
}

// A title export answering nil lists the library with an empty title; a library whose own
// start-up fails is looked at and dropped.
TEST_F(Discovery, NilTitleReadsEmptyAndAFailingStartUpDropsTheCandidate)
{
    Put("WizardDoubleNilTitle", Folder, "FPW_NIL.DLL");
    Put("WizardDoubleFailStart", Folder, "FPW_FAIL.DLL");

    FindComponentWizardsIn(Folder, List);

    ASSERT_EQ(List.size(), 1u) << ::testing::PrintToString(Titles());
    EXPECT_EQ(List[0]->FFileName, Folder + "FPW_NIL.DLL");
    EXPECT_EQ(List[0]->FDescription, "");
    std::vector<std::string> lines = LogLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "attach " + Folder + "FPW_FAIL.DLL"), 1) << ShowLines(lines);
    EXPECT_EQ(GetModuleHandleA((Folder + "FPW_FAIL.DLL").c_str()), nullptr);
}

// Files named like wizard libraries that are none: each is looked at and left out, and the
// scan goes on. The icon directory that claims 65,535 images (00 00 01 00 FF FF) is what the
// system's icon extraction stumbles over, so nothing may be extracted before the file loaded.
TEST_F(Discovery, HostileFilesAreListedAsNoWizard)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"FPW_X.DLL", std::string("\x00\x00\x01\x00\xFF\xFF", 6)},
        {"FPW_EMPTY.DLL", ""},
        {"FPW_ICO.DLL", std::string("\x00\x00\x01\x00\x01\x00\x20\x20\x00\x00\x01\x00\x20\x00"
                                    "\xFF\xFF\xFF\x7F\xF0\xFF\xFF\x7F", 22)},
        {"FPW_MZ.DLL", std::string("MZ\x90\x00", 4) + std::string(56, '\0') + std::string("\xFF\xFF\xFF\x7F", 4)},
        {"Junk.cwd", std::string(1000, '\xFF')},
    };
    // Each in a folder of its own beside a real library.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = Folder + c.name + "-folder\\";
        Put("WizardDoubleAlpha", dir, "FPW_ALPHA.DLL");
        PutText(dir + c.name, c.bytes);

        FindComponentWizardsIn(dir, List);

        ASSERT_EQ(List.size(), 1u) << ::testing::PrintToString(Titles());
        EXPECT_EQ(List[0]->FFileName, dir + "FPW_ALPHA.DLL");
        EXPECT_EQ(List[0]->FDescription, "Alpha wizard");
        for (TComponentWizardDLL* d : List)
            delete d;
        List.clear();
    }
}

// A title export whose text has no end within the 256 characters before unreadable memory: at
// most that much is read, and the title is those characters cut to 255.
TEST_F(Discovery, ReadsAnUnterminatedTitleNoFurtherThanItsLimit)
{
    Put("WizardDoubleEdgeTitle", Folder, "FPW_EDGE.DLL");

    FindComponentWizardsIn(Folder, List);

    ASSERT_EQ(List.size(), 1u);
    EXPECT_EQ(List[0]->FDescription, std::string(255, 'E'));
}

TEST_F(Discovery, AnEmptyFolderListsNothingAndClearsTheList)
{
    List.push_back(nullptr);  // a former item, not freed by the scan
    FindComponentWizardsIn(Folder, List);
    EXPECT_TRUE(List.empty());
}

}  // namespace
