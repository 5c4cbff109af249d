// The framework against the stand-in host when the host fails: LaunchCommand with each of its
// host calls failing, and the language-resources folder with the host's locale preference on.
#include <gtest/gtest.h>

#include "HostClient.h"
#include "RT_ServerImplementation.h"
#include "Rt_Util.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

int g_ran = 0;
void RunCounted(int32_t, const char*)
{
    ++g_ran;
}

class FailureModule : public TServerModule {
protected:
    friend class TServerModule;
    FailureModule() = default;
    void RegisterCommands() override { CommandLauncher()->RegisterCommand("Run", RunCounted, nullptr); }
    TInterfacePtr<IServerDocument> CreateServerDocument(int32_t, int32_t) override { return {}; }
};

std::wstring ErrorDescription()
{
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return L"";
    BSTR text = nullptr;
    info->GetDescription(&text);
    std::wstring r = text ? text : L"";
    SysFreeString(text);
    info->Release();
    return r;
}

TEST(LaunchCommandFailures, EachFailingHostCallAnswersUnexpectedAndSkipsWhatFollows)
{
    const HRESULT failure = static_cast<HRESULT>(0x80004005);
    struct Case {
        const char* Call;
        bool View;
        const wchar_t* Description;
    } cases[] = {
        {"IClient.GetCurrentView", false, L"IClient.GetCurrentView failed (0x80004005)"},
        {"IDocumentView.UpdateStatusBar", true, L"IDocumentView.UpdateStatusBar failed (0x80004005)"},
        {"IClient.GetUserInterface", false, L"IClient.GetUserInterface failed (0x80004005)"},
        {"IHostUserInterface.SetStatusText", false, L"IHostUserInterface.SetStatusText failed (0x80004005)"},
    };
    IServerModule* server = TServerModule::Create<FailureModule>(HostClientInterface(), "Failures")->ServerInterface();
    server->AddRef();
    ICommandLauncher* launcher = nullptr;
    ASSERT_EQ(server->GetCommandLauncher(&launcher), S_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Call) + (c.View ? " with a view" : " without a view"));
        // Status texts that a successful run would clear.
        IHostUserInterface* ui = nullptr;
        ASSERT_EQ(HostClientInterface()->GetUserInterface(&ui), S_OK);
        for (int field = 1; field <= 3; ++field) {
            BSTR text = SysAllocString(L"busy");
            ui->SetStatusText(field, text);
            SysFreeString(text);
        }
        ui->Release();
        HostSettings().HasCurrentView = c.View;
        HostSettings().FailingCalls[c.Call] = failure;
        g_ran = 0;
        EXPECT_EQ(launcher->LaunchCommand("run", "", 0, 1), static_cast<HRESULT>(0x8000FFFF));
        HostSettings().FailingCalls.clear();
        HostSettings().HasCurrentView = false;
        EXPECT_EQ(g_ran, 1);  // the command itself ran before the host failed
        EXPECT_EQ(ErrorDescription(), c.Description);
        // Nothing after the failing call happened: no field was cleared.
        for (int field = 1; field <= 3; ++field)
            EXPECT_EQ(HostStatusText(field), "busy") << "field " << field;
    }
    // Without failures the same launch clears the three fields.
    EXPECT_EQ(launcher->LaunchCommand("run", "", 0, 1), S_OK);
    for (int field = 1; field <= 3; ++field)
        EXPECT_EQ(HostStatusText(field), "") << "field " << field;
    launcher->Release();
    server->Release();
}

TEST(LanguageResources, WithTheLocalePreferenceOnTheFolderIsTheLanguagesOwn)
{
    // The program's folder stands for the host's: its System\Resources holds the language folders.
    std::string exe = GetExeFolder();
    std::string resources = GetResourcesFolder();
    ASSERT_EQ(resources, exe + "System\\Resources\\");
    std::string primary = std::to_string(GetPrimaryLanguageId());
    std::string mapped = std::to_string(GetMappedLanguageId());

    HostSettings().Preferences["GetUseSystemLocaleLanguage"] = false;
    EXPECT_EQ(GetLanguageResourcesFolder(), exe + "System\\");

    HostSettings().Preferences["GetUseSystemLocaleLanguage"] = true;
    // The mapped language's folder is missing: the primary language's is answered unchecked.
    RemoveDirectoryA((resources + mapped).c_str());
    EXPECT_EQ(GetLanguageResourcesFolder(), resources + primary + "\\");
    EXPECT_EQ(GetHelpFolder(), resources + primary + "\\Help\\");
    // With the mapped language's folder present, that one.
    CreateDirectoryA((exe + "System").c_str(), nullptr);
    CreateDirectoryA(resources.c_str(), nullptr);
    ASSERT_TRUE(CreateDirectoryA((resources + mapped).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    EXPECT_EQ(GetLanguageResourcesFolder(), resources + mapped + "\\");
    RemoveDirectoryA((resources + mapped).c_str());
    RemoveDirectoryA(resources.c_str());  // only when this test made it (empty)
    HostSettings().Preferences.clear();
}

} // namespace
