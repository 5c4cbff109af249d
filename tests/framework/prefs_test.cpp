// Preferences location, folders, language mappings and test mode, read through a private
// registry key and a folder of the test's own instead of the machine's.
#include <gtest/gtest.h>

#include "Rt_Util.h"
#include "TestSupport.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Fixture that points the utility library's user root, machine root and executable folder at a
// fresh registry subkey and a scratch folder, so each test reads only the preference location, ini
// file and mapping file it writes itself.
class Prefs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The opened key becomes both the user and the machine root below, so a value written
        // under Subkey is found whichever root the library reads.
        Subkey = FreshRegistryRoot("framework");
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Root,
                                  nullptr),
                  ERROR_SUCCESS);
        Folder = ScratchFolder("framework");
        // System and System\Resources are where the tests put PrefFolder.ini and
        // LanguageMappings.dat; the results of these calls are not checked.
        CreateDirectoryA((Folder + "System").c_str(), nullptr);
        CreateDirectoryA((Folder + "System\\Resources").c_str(), nullptr);
        // Saved holds the roots in force before this test so TearDown can put them back.
        Saved = GetRtUtilRoots();
        TRtUtilRoots roots;
        roots.UserRoot = Root;
        roots.MachineRoot = Root;
        roots.ExeFolder = Folder;
        SetRtUtilRoots(roots);
        // Initialisation runs after the roots are set, so values cached by an earlier test are
        // resolved again from this test's key and folder.
        RtUtilInitialization();
    }
    void TearDown() override
    {
        // Roots are restored and the library reinitialised before the key is closed and deleted,
        // so no cached value from this test outlives it; files go before their folders because
        // RemoveDirectoryA removes only empty directories.
        SetRtUtilRoots(Saved);
        RtUtilInitialization();
        RegCloseKey(Root);
        RegDeleteTreeA(HKEY_CURRENT_USER, Subkey.c_str());
        DeleteFileA((Folder + "System\\PrefFolder.ini").c_str());
        DeleteFileA((Folder + "System\\Resources\\LanguageMappings.dat").c_str());
        DeleteFileA((Folder + "System\\Help\\topics.chm").c_str());
        RemoveDirectoryA((Folder + "System\\Help").c_str());
        RemoveDirectoryA((Folder + "System\\Resources").c_str());
        RemoveDirectoryA((Folder + "System").c_str());
        RemoveDirectoryA(Folder.c_str());
    }

    void SetRegistryLocation(const std::string& value)
    {
        // An assertion failure here ends only this helper; the calling test goes on.
        ASSERT_EQ(WritePreferenceLocation(Subkey, value), ERROR_SUCCESS);
    }

    void WriteFile(const std::string& relative, const std::string& text)
    {
        // Binary mode writes "\r\n" and any other byte exactly as given; the temporary stream is
        // closed at the end of the statement, before the next line reads the file.
        std::ofstream(Folder + relative, std::ios::binary) << text;
    }

    std::string Subkey;
    HKEY Root = nullptr;
    std::string Folder;
    TRtUtilRoots Saved;
};

// Precedence: a registry value beats the Application entry of the [Preference Location] section in
// PrefFolder.ini, which beats the built-in default; an ini without an Application entry counts as
// no ini. For a root R the software key is "Software"+R and the registry key is that plus a fixed
// last component.
TEST_F(Prefs, LocationComesFromTheRegistryThenPrefFolderIniThenTheDefault)
{
    struct Case {
        const char* Registry;
        const char* Ini;
        const char* Expected;
    } cases[] = {
        {nullptr, nullptr, "\\Norvale2004"},
        {nullptr, "[Preference Location]\r\nApplication=Norvale2009\r\n", "\\Norvale2009"},
        {nullptr, "[Preference Location]\r\nOther=Norvale2009\r\n", "\\Norvale2004"},
        {"Norvale2011", "[Preference Location]\r\nApplication=Norvale2009\r\n", "\\Norvale2011"},
        {"Norvale2011", nullptr, "\\Norvale2011"},
    };
    for (const Case& c : cases) {
        // Each case starts clean: deleting the "Software" tree under the private root removes the
        // previous case's location, the ini is removed, and initialisation drops the cached
        // location.
        RegDeleteTreeA(Root, "Software");
        DeleteFileA((Folder + "System\\PrefFolder.ini").c_str());
        if (c.Registry)
            SetRegistryLocation(c.Registry);
        if (c.Ini)
            WriteFile("System\\PrefFolder.ini", c.Ini);
        RtUtilInitialization();
        EXPECT_EQ(GetProductRegistryRoot(), c.Expected);
        EXPECT_EQ(GetProductSoftwareKey(), std::string("Software") + c.Expected);
        EXPECT_EQ(GetProductRegistryKey(), std::string("Software") + c.Expected + "\\Lumenstage");
    }
}

TEST_F(Prefs, TheLocationIsResolvedOnceAndKept)
{
    // The first read resolves and caches the default; the value written next is not seen until
    // initialisation clears the cache.
    EXPECT_EQ(GetProductRegistryRoot(), "\\Norvale2004");
    SetRegistryLocation("Later");
    EXPECT_EQ(GetProductRegistryRoot(), "\\Norvale2004");
    RtUtilInitialization();
    EXPECT_EQ(GetProductRegistryRoot(), "\\Later");

    // With resolved already true, the cache passed in is returned as the location unchanged. With
    // no ini in the folder, ReadPreferenceLocation answers false and empties its output rather
    // than leaving "unchanged".
    bool resolved = true;
    std::string cache = "\\Cached", location;
    ResolvePreferenceLocation(resolved, cache, "Application", location);
    EXPECT_EQ(location, "\\Cached");
    std::string fromIni = "unchanged";
    EXPECT_FALSE(ReadPreferenceLocation("Application", fromIni));
    EXPECT_EQ(fromIni, "");
}

TEST_F(Prefs, FoldersFollowTheExecutableFolder)
{
    // Folders come back upper-cased and with a trailing backslash, all derived from the executable
    // folder set in SetUp.
    std::string exe = AnsiUpperCase(Folder);
    EXPECT_EQ(GetExeFolder(), exe);
    EXPECT_EQ(GetSystemFolder(), exe + "System\\");
    EXPECT_EQ(GetResourcesFolder(), exe + "System\\Resources\\");
    // This program's host has no locale-language preference: resources are in the System folder.
    EXPECT_EQ(GetLanguageResourcesFolder(), exe + "System\\");
    EXPECT_EQ(GetHelpFolder(), exe + "System\\Help\\");
    EXPECT_EQ(GetExeHelpFolder(), exe + "Help\\");

    // FindHelpFile returns a full path as given; for a bare name it prefers System\Help when the
    // file exists there, and otherwise gives the executable's Help folder even though the file is
    // not there.
    EXPECT_EQ(FindHelpFile("C:\\Docs\\topics.chm"), "C:\\Docs\\topics.chm");
    EXPECT_EQ(FindHelpFile("topics.chm"), exe + "Help\\topics.chm");
    CreateDirectoryA((Folder + "System\\Help").c_str(), nullptr);
    WriteFile("System\\Help\\topics.chm", "x");
    EXPECT_EQ(FindHelpFile("topics.chm"), exe + "System\\Help\\topics.chm");
}

TEST_F(Prefs, ProductAppDataFolderIsCreatedBelowTheApplicationDataFolder)
{
    // The process id keeps the folder name apart from other test processes running at the same
    // time.
    std::string name = "PadwrightTest" + std::to_string(GetCurrentProcessId());
    SetRegistryLocation(name);
    RtUtilInitialization();
    std::string appData = GetUserAppDataFolder();
    ASSERT_FALSE(appData.empty());
    std::string expected = appData + "\\" + name;
    // Removing the folder first means the call below must create it, not merely find it.
    RemoveDirectoryA(expected.c_str());
    EXPECT_EQ(GetProductAppDataFolder(), expected);
    EXPECT_TRUE(DirectoryExists(expected));
    RemoveDirectoryA(expected.c_str());
}

TEST_F(Prefs, LanguageMappingsMapTheSystemLanguageOnce)
{
    // "1031=de", "junk" and "=5" are not pairs of numbers and are dropped, so the first kept entry
    // for 1031 is 1033.
    WriteFile("System\\Resources\\LanguageMappings.dat",
              "1031=de\r\n1031=1033\r\njunk\r\n=5\r\n2055=1031\r\n3079=70000\r\n4103=-7\r\n");
    // A mapped number is answered whole, also past the 16 bits of a language identifier: the
    // folder looked for is then Resources\70000\, not one of another language.
    struct Case {
        LANGID System;
        int32_t Mapped;
        LANGID Primary;
    } cases[] = {{1031, 1033, 7}, {2055, 1031, 7}, {1033, 1033, 9}, {3079, 70000, 7}, {4103, -7, 7}};
    for (const Case& c : cases) {
        // Only the system language changes between cases; without initialisation the table loaded
        // on the first lookup serves every case.
        TRtUtilRoots roots = GetRtUtilRoots();
        roots.SystemLanguageId = c.System;
        SetRtUtilRoots(roots);
        EXPECT_EQ(GetMappedLanguageId(), c.Mapped) << c.System;
        EXPECT_EQ(GetPrimaryLanguageId(), c.Primary) << c.System;
    }
    // Kept pairs are in file order, each system id once.
    EXPECT_EQ(LanguageMappings(),
              (std::vector<std::pair<int, int>>{{1031, 1033}, {2055, 1031}, {3079, 70000}, {4103, -7}}));

    // A missing file is tried once; a file that appears later is not seen.
    DeleteFileA((Folder + "System\\Resources\\LanguageMappings.dat").c_str());
    RtUtilInitialization();
    TRtUtilRoots roots = GetRtUtilRoots();
    roots.SystemLanguageId = 1031;
    SetRtUtilRoots(roots);
    // The library is reinitialised again after this explicit failed load, so the lookup below
    // makes its own attempt against the missing file.
    EXPECT_FALSE(LoadLanguageMappings());
    RtUtilInitialization();
    EXPECT_EQ(GetMappedLanguageId(), 1031);
    WriteFile("System\\Resources\\LanguageMappings.dat", "1031=1033\r\n");
    EXPECT_EQ(GetMappedLanguageId(), 1031);
}

// Hostile mapping files: every line that is not two decimal 32-bit integers around its first
// "=" is skipped and the good lines around it are kept; the file still answers true.
TEST_F(Prefs, LanguageMappingsSkipWhatIsNoPairOfNumbers)
{
    using Pairs = std::vector<std::pair<int, int>>;
    // Every byte value except '=' and '\n', zero and '\r' included, so the junk stays on one line
    // and has no separator of its own.
    std::string binary;
    for (int i = 0; i < 256; ++i)
        if (i != '=' && i != '\n')
            binary += static_cast<char>(i);
    struct Case {
        const char* what;
        std::string text;
        Pairs kept;
    };
    const Case cases[] = {
        {"no separator", "1031 1033\r\n10311033\r\n2055=1031\r\n", {{2055, 1031}}},
        {"empty sides", "=1033\r\n1031=\r\n=\r\n2055=1031\r\n", {{2055, 1031}}},
        {"split at the first =", "1031==1033\r\n1031=1033=1\r\n2055=1031\r\n", {{2055, 1031}}},
        {"blanks are no digits", "1031 =1033\r\n1031=1033 \r\n1031=10 33\r\n", {}},
        {"the 32-bit ends are numbers", "2147483647=-2147483648\r\n-1=0\r\n", {{2147483647, INT32_MIN}, {-1, 0}}},
        {"leading zeros", "0000000001031=00000000000001033\r\n", {{1031, 1033}}},
        {"one past the 32-bit ends", "2147483648=1\r\n1=-2147483649\r\n99999999999999999999=1\r\n2055=1031\r\n",
         {{2055, 1031}}},
        {"a number of 100,000 digits", "1031=" + std::string(100000, '7') + "\r\n2055=1031\r\n", {{2055, 1031}}},
        {"a line of a million characters", std::string(1000000, 'x') + "\n2055=1031", {{2055, 1031}}},
        {"signs alone", "-=1\r\n1=+\r\n+-1=2\r\n2055=1031\r\n", {{2055, 1031}}},
        {"binary junk", binary + "\n" + binary + "=" + binary + "\n2055=1031\n", {{2055, 1031}}},
        {"a zero byte inside a number", std::string("1031=10\0" "33\r\n2055=1031\r\n", 23), {{2055, 1031}}},
        {"line feeds only, no end", "1031=1033\n2055=1031", {{1031, 1033}, {2055, 1031}}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("System\\Resources\\LanguageMappings.dat", c.text);
        // Initialisation before each case makes the load below read the file just written; an
        // existing file answers true even when empty or when no line is kept.
        RtUtilInitialization();
        EXPECT_TRUE(LoadLanguageMappings());
        EXPECT_EQ(LanguageMappings(), c.kept);
    }
}

TEST_F(Prefs, TestModeIsTheExistenceOfTheTestModeKey)
{
    // The test-mode check is made at each call, with no initialisation needed between the key's
    // creation and deletion.
    EXPECT_FALSE(IsTestMode());
    ASSERT_EQ(CreateTestModeKey(Subkey), ERROR_SUCCESS);
    EXPECT_TRUE(IsTestMode());
    // Deleting the tree the helper created the key under turns test mode off again.
    RegDeleteTreeA(Root, "Software\\Norvale");
    EXPECT_FALSE(IsTestMode());
}

}  // namespace
