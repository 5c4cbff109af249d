// Registry and ini-file helpers (the registry of the test prefix; the program holds its lock).
#include <gtest/gtest.h>

#include "IniFiles.h"
#include "Registry.h"

namespace {

// Starts with a backslash, unlike the relative "Forms" opened below; the Registry test creates
// this key and deletes it at its end.
const char* const kTestKey = "\\Software\\PadwrightPlatformTest";

TEST(Registry, ValuesKeepTheirTypesAndWrongTypesAreRefused)
{
    TRegistry* reg = TRegistry::Create();
    ASSERT_TRUE(reg->OpenKey(kTestKey, true));
    reg->WriteString("Name", "Lumen");
    reg->WriteInteger("Width", 502);
    reg->WriteBool("Enabled", true);
    EXPECT_EQ(reg->ReadString("Name"), "Lumen");
    EXPECT_EQ(reg->ReadInteger("Width"), 502);
    EXPECT_TRUE(reg->ReadBool("Enabled"));
    EXPECT_EQ(reg->ReadString("Missing"), "");
    EXPECT_EQ(reg->GetDataType("Width"), rdInteger);
    // Reading the string "Name" as an integer must throw, and the message names the value.
    try {
        reg->ReadInteger("Name");
        ADD_FAILURE();
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Invalid data type for 'Name'");
    }
    // A missing value throws when read as an integer, while ReadString gave "" for it above.
    EXPECT_THROW(reg->ReadInteger("Missing"), ERegistryException);
    ASSERT_TRUE(reg->OpenKey("Forms", true)); // relative to the open key
    EXPECT_EQ(reg->CurrentPath(), "Software\\PadwrightPlatformTest\\Forms");
    reg->CloseKey();
    EXPECT_TRUE(reg->KeyExists(kTestKey));
    // Passing false does not create the key, so opening a missing one fails.
    EXPECT_FALSE(reg->OpenKey("\\Software\\PadwrightPlatformTest\\Nothing", false));
    reg->Free();

    TRegIniFile* ini = TRegIniFile::Create("Software\\PadwrightPlatformTest");
    ini->WriteInteger("TLCCForm", "Left", 226);
    EXPECT_EQ(ini->ReadInteger("TLCCForm", "Left", 0), 226); // written as text, read as a number
    EXPECT_EQ(ini->ReadInteger("TLCCForm", "Top", -1), -1);
    EXPECT_EQ(ini->ReadString("Nowhere", "Left", "none"), "none");
    TStringList* names = TStringList::Create();
    ini->ReadSection("TLCCForm", names);
    EXPECT_EQ(names->CommaText(), "Left");
    // After the erase, the read gets its default, 7, back.
    ini->EraseSection("TLCCForm");
    EXPECT_EQ(ini->ReadInteger("TLCCForm", "Left", 7), 7);
    names->Free();
    ini->Free();

    // A separate object deletes the whole test key, so the next run starts without the values
    // written here.
    TRegistry* cleanup = TRegistry::Create();
    EXPECT_TRUE(cleanup->DeleteKey(kTestKey));
    EXPECT_FALSE(cleanup->KeyExists(kTestKey));
    cleanup->Free();
}

TEST(IniFile, ReadsWritesSectionsAndNumbers)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "pw_ini_test.ini";
    // Removes a file a previous run may have left, so none of its values are read back.
    DeleteFileA(path.c_str());
    TIniFile* ini = TIniFile::Create(path);
    ini->WriteString("Preference Location", "Application", "Norvale2004");
    ini->WriteString("Numbers", "Hex", "$10");
    ini->WriteInteger("Numbers", "Plain", -5);
    ini->WriteBool("Numbers", "Flag", true);
    ini->UpdateFile();
    // Section and key names match regardless of case.
    EXPECT_EQ(ini->ReadString("preference location", "APPLICATION", ""), "Norvale2004");
    // "$10" is read as hexadecimal, giving 16.
    EXPECT_EQ(ini->ReadInteger("Numbers", "Hex", 0), 16);
    EXPECT_EQ(ini->ReadInteger("Numbers", "Plain", 0), -5);
    EXPECT_EQ(ini->ReadInteger("Numbers", "Missing", 3), 3);
    EXPECT_TRUE(ini->ReadBool("Numbers", "Flag", false));
    TStringList* list = TStringList::Create();
    ini->ReadSection("Numbers", list);
    // Key names come back in the order they were written.
    EXPECT_EQ(list->CommaText(), "Hex,Plain,Flag");
    ini->ReadSections(list);
    // The list held 3 names; ReadSections replaced them with the 2 sections, not adding to them.
    EXPECT_EQ(list->Count(), 2);
    EXPECT_TRUE(ini->ValueExists("Numbers", "plain"));
    ini->EraseSection("Numbers");
    EXPECT_FALSE(ini->SectionExists("Numbers"));
    list->Free();
    ini->Free();
    DeleteFileA(path.c_str());
}

} // namespace
