// A resizable dialog's saved bounds in each kind of registry value the reader takes: text,
// expandable text and a 32-bit number load; damaged values leave the dialog where and as large as
// it would be without them.
#include <gtest/gtest.h>

#include "HostClient.h"
#include "RT_ClientServerInterface.h"
#include "Rt_Util.h"
#include "Rt_forms.h"
#include "TestSupport.h"

#include <cstring>
#include <string>
#include <vector>

// A dialog designed resizable (its form is a resource of this program).
class TBoundsBox : public TWizardDialog {
    PW_DECLARE_CLASS(TBoundsBox, TWizardDialog)
    static TBoundsBox* Create(TComponent* AOwner) { return Construct<TBoundsBox>(AOwner); }
};
PW_BEGIN_CLASS(TBoundsBox, TWizardDialog)
PW_END_CLASS()

namespace {

constexpr const char* BoundsKey = "Software\\Norvale2004\\Lumenstage\\Forms\\TBoundsBox";

// A private user root, the forms key the dialog module's start sets, the host client in this
// process.
class SavedBoundsKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        Subkey = FreshRegistryRoot("boundkinds");
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &Root,
                                  nullptr),
                  ERROR_SUCCESS);
        Saved = GetRtUtilRoots();
        TRtUtilRoots roots = Saved;
        roots.UserRoot = Root;
        roots.MachineRoot = Root;
        SetRtUtilRoots(roots);
        SetFormBoundsKey("Software\\Norvale2004\\Lumenstage\\Forms");
        SetClientInterface(HostClientInterface());
    }
    void TearDown() override
    {
        SetFormBoundsKey("");
        SetRtUtilRoots(Saved);
        RegCloseKey(Root);
        RegDeleteTreeA(HKEY_CURRENT_USER, Subkey.c_str());
    }

    // The four values, each as Type with the given bytes.
    void Store(DWORD Type, const std::vector<BYTE>& Left, const std::vector<BYTE>& Top, const std::vector<BYTE>& Width,
               const std::vector<BYTE>& Height)
    {
        RegDeleteTreeA(Root, BoundsKey);
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(Root, BoundsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        const std::pair<const char*, const std::vector<BYTE>*> values[] = {
            {"Left", &Left}, {"Top", &Top}, {"Width", &Width}, {"Height", &Height}};
        for (const auto& [name, data] : values)
            RegSetValueExA(key, name, 0, Type, data->data(), static_cast<DWORD>(data->size()));
        RegCloseKey(key);
    }

    // The bounds of a new dialog, read back from its window.
    static std::vector<int> Opened()
    {
        TBoundsBox* box = TBoundsBox::Create(nullptr);
        RECT r{};
        GetWindowRect(box->Handle(), &r);
        box->Free();
        return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                static_cast<int>(r.bottom - r.top)};
    }

    std::string Subkey;
    HKEY Root = nullptr;
    TRtUtilRoots Saved;
};

std::vector<BYTE> Text(const char* s)
{
    return std::vector<BYTE>(s, s + std::strlen(s) + 1);
}

std::vector<BYTE> Dword(DWORD v)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&v);
    return std::vector<BYTE>(p, p + sizeof v);
}

TEST_F(SavedBoundsKinds, TextExpandableTextAndNumbersLoadAndDamagedValuesAreIgnored)
{
    // On the screen (1280 x 1024), at a size other than the designed one.
    const std::vector<int> saved = {120, 90, 430, 310};
    const std::vector<int> designed = Opened();
    ASSERT_NE(designed, saved);

    struct Case {
        const char* Name;
        DWORD Type;
        std::vector<BYTE> L, T, W, H;
        bool Loads;
    } cases[] = {
        {"text", REG_SZ, Text("120"), Text("90"), Text("430"), Text("310"), true},
        {"expandable text", REG_EXPAND_SZ, Text("120"), Text("90"), Text("430"), Text("310"), true},
        {"32-bit number", REG_DWORD, Dword(120), Dword(90), Dword(430), Dword(310), true},
        {"text that is no number", REG_SZ, Text("left"), Text("9O"), Text(""), Text("310px"), false},
        {"expandable text that is no number", REG_EXPAND_SZ, Text("%X%"), Text("x"), Text("-"), Text("3 10"), false},
        {"binary", REG_BINARY, Dword(120), Dword(90), Dword(430), Dword(310), false},
        {"64-bit number", REG_QWORD, {120, 0, 0, 0, 0, 0, 0, 0}, {90, 0, 0, 0, 0, 0, 0, 0},
         {0xAE, 1, 0, 0, 0, 0, 0, 0}, {0x36, 1, 0, 0, 0, 0, 0, 0}, false},
        {"short number", REG_DWORD, {120, 0}, {90, 0}, {0xAE, 1}, {0x36, 1}, false},
        {"list of texts", REG_MULTI_SZ, Text("120"), Text("90"), Text("430"), Text("310"), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        Store(k.Type, k.L, k.T, k.W, k.H);
        std::vector<int> opened;
        EXPECT_NO_THROW(opened = Opened());
        EXPECT_EQ(opened, k.Loads ? saved : designed);
    }
}

} // namespace
