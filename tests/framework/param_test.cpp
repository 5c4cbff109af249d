// Parameter strings: parsing, formatting, setting one value in place, and the writers' limits.
#include <gtest/gtest.h>

#include "Rt_Param.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Flattens a parsed list into name/value pairs, so a whole parse result can be compared in one
// check.
std::vector<std::pair<std::string, std::string>> Parse(const char* text)
{
    TParameterList list;
    list.ParseParameters(text);
    std::vector<std::pair<std::string, std::string>> items;
    for (int i = 0; i < list.Count(); ++i)
        items.emplace_back(list.Items(i).FName, list.Items(i).FValue);
    return items;
}

using Items = std::vector<std::pair<std::string, std::string>>;

TEST(ParameterList, ParsesEntriesAsTheHostWritesThem)
{
    // Names and values are trimmed of spaces and tabs. An entry without '=' or with an empty name
    // is dropped. The value is everything after the first '=', so "B==2" gives "=2". Duplicate
    // names are kept, and a trailing '|' adds no entry.
    struct Case {
        const char* Text;
        Items Expected;
    } cases[] = {
        {"DocumentType=PCBLib", {{"DocumentType", "PCBLib"}}},
        {"A = 1 |junk|=x|B==2", {{"A", "1"}, {"B", "=2"}}},
        {"", {}},
        {"NoEquals", {}},
        {"A=1|A=2", {{"A", "1"}, {"A", "2"}}},
        {"\tName\t=\t\tValue  |Empty=", {{"Name", "Value"}, {"Empty", ""}}},
        {"X=a=b=c|", {{"X", "a=b=c"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.Text), c.Expected) << c.Text;
}

TEST(ParameterList, FormatsEntriesInOrderWithASpaceForAnEmptyValue)
{
    struct Case {
        const char* Text;
        const char* Formatted;
    } cases[] = {
        {"DocumentType=PCBLib", "DocumentType=PCBLib"},
        {"A = 1 |junk|=x|B==2", "A=1|B==2"},
        {"A=|B=2", "A= |B=2"},
        {"", ""},
    };
    for (const Case& c : cases) {
        TParameterList list;
        list.ParseParameters(c.Text);
        char buffer[64];
        // Filling with '#' makes the string check fail if the formatter leaves out the terminating
        // zero.
        std::memset(buffer, '#', sizeof buffer);
        list.FormatParameters(buffer, sizeof buffer);
        // An empty value is written as one space ("A= "), and dropped entries do not come back.
        EXPECT_STREQ(buffer, c.Formatted) << c.Text;
    }
}

TEST(ParameterList, FindsNamesIgnoringAsciiCaseAndControlCharactersOnly)
{
    // Lookup folds only ASCII case and strips control characters such as tab, CR and LF from the
    // query; spaces stay. A prefix does not match, and of two equal names the first wins.
    TParameterList list;
    list.ParseParameters("FootPrint=SO8|Action=All|FootPrint=Second");
    ASSERT_NE(list.FindParameter("fOOTpRINT"), nullptr);
    EXPECT_EQ(list.FindParameter("fOOTpRINT")->FValue, "SO8");
    EXPECT_EQ(list.FindParameter("FootPrint "), nullptr);  // a space is not stripped
    ASSERT_NE(list.FindParameter("\tAction\r\n"), nullptr);
    EXPECT_EQ(list.FindParameter("Actio"), nullptr);
    EXPECT_FALSE(SameParameterName("\xE4", "\xC4"));  // only A to Z fold
}

TEST(SetParameterValue, RewritesTheWholeTextWithTheOneValueSet)
{
    // The text is parsed, the first entry whose name matches is given the value or a new one is
    // added, and the list is written back whole. Junk is therefore dropped, spacing is tidied, the
    // value is trimmed ("  2  " becomes "2"), and an empty value becomes a space.
    struct Case {
        const char* Before;
        const char* Name;
        const char* Value;
        const char* After;
    } cases[] = {
        {"", "FootPrint", "PCBComponent_1", "FootPrint=PCBComponent_1"},
        {"Action=All", "action", "None", "Action=None"},
        {"A=1|B=2", "C", "", "A=1|B=2|C= "},
        {" A = 1 |junk|=x", "B", "  2  ", "A=1|B=2"},
        {"A=1|A=2", "a", "3", "A=3|A=2"},
        // The name is looked up as it would be stored (trimmed): no second "A" is appended.
        {"A=1|B=2", "A ", "3", "A=3|B=2"},
        {"A=1|B=2", " b\t", "3", "A=1|B=3"},
    };
    for (const Case& c : cases) {
        char buffer[4096];
        std::strcpy(buffer, c.Before);
        SetParameterValue(buffer, sizeof buffer, c.Name, c.Value);
        EXPECT_STREQ(buffer, c.After) << c.Before << " + " << c.Name;
    }
}

TEST(SetParameterValue, RefusesWhatWouldBecomeAnotherRequest)
{
    // A '|' or '=' in the name, or a '|' in the value, would split into extra entries, so the call
    // throws EParameterError and leaves the buffer unchanged.
    struct Case {
        const char* Name;
        const char* Value;
    } cases[] = {
        {"FootPrint", "SO8|Action=All"},
        {"Foot=Print", "SO8"},
        {"Foot|Print", "SO8"},
        {"Action", "All|x"},  // an existing entry is guarded as well
    };
    for (const Case& c : cases) {
        char buffer[64] = "Action=All";
        EXPECT_THROW(SetParameterValue(buffer, sizeof buffer, c.Name, c.Value), EParameterError) << c.Name;
        EXPECT_STREQ(buffer, "Action=All");
    }
    TParameterList list;
    // AddParameter makes the same check and leaves the list empty.
    EXPECT_THROW(list.AddParameter("A", "x|y"), EParameterError);
    EXPECT_EQ(list.Count(), 0);
}

TEST(SetParameterValue, RaisesInsteadOfWritingPastTheBuffer)
{
    char buffer[16];
    // "A=1|Name=12345" is 14 characters: it fits 15 bytes, not 14.
    char exact[15];
    std::strcpy(exact, "A=1");
    SetParameterValue(exact, sizeof exact, "Name", "12345");
    EXPECT_STREQ(exact, "A=1|Name=12345");
    char small[14];
    std::strcpy(small, "A=1");
    // One byte too short: the call throws rather than cut the text, and the buffer keeps "A=1".
    EXPECT_THROW(SetParameterValue(small, sizeof small, "Name", "12345"), EParameterError);
    EXPECT_STREQ(small, "A=1");
    // A text without its terminating zero inside the buffer is not read past the buffer.
    std::memset(buffer, 'x', sizeof buffer);
    // The unterminated run of 'x' gives no entries, so only the new one is written.
    SetParameterValue(buffer, sizeof buffer, "Name", "1");
    EXPECT_STREQ(buffer, "Name=1");
    TParameterList list;
    list.AddParameter("Long", "value");
    // "Long=value" needs 11 bytes with its terminator, so a 4-byte buffer throws.
    char tiny[4];
    EXPECT_THROW(list.FormatParameters(tiny, sizeof tiny), EParameterError);
}

}  // namespace
