// The host's main window, saved dialog bounds, the monitor under a point and hidden message
// windows.
#include "Rt_Util.h"

#include "Forms.h"
#include "RT_ClientServerInterface.h"
#include "Registry.h"
#include "Rt_Units.h"

#include <algorithm>
#include <cstdint>

namespace {

std::string g_formBoundsKey;

// Every library carries its own copy of this code, so the class is registered with the
// library's own module handle; it is given back when its last window goes (wizard libraries are
// loaded and unloaded many times in one host session).
const char* const UtilWindowClass = "TCustomWndProcObject";
int g_utilWindows = 0;

void RegisterUtilWindowClass()
{
    WNDCLASSEXA wc{};
    if (GetClassInfoExA(HInstance(), UtilWindowClass, &wc))
        return;
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &TCustomWndProcObject::StaticWndProc;
    wc.hInstance = HInstance();
    wc.lpszClassName = UtilWindowClass;
    // Only an error the failing call sets is shown, not GetClassInfoExA's.
    SetLastError(0);
    if (!RegisterClassExA(&wc))
        RaiseLastOSError();
}

void UnregisterUtilWindowClass()
{
    UnregisterClassA(UtilWindowClass, HInstance());
}

// A saved value: written as text by the ini-style registry file, but a number stored as a
// DWORD is read as well. Anything unreadable keeps the current value.
int ReadBoundsValue(TRegistry& Reg, const char* Name, int Current)
{
    if (!Reg.ValueExists(Name))
        return Current;
    switch (Reg.GetDataType(Name)) {
    case rdString:
    case rdExpandString:
        return StrToIntDef(Reg.ReadString(Name), Current);
    case rdInteger:
        // A DWORD of any other size is damaged (a short one would be read only in part).
        if (Reg.GetDataSize(Name) != static_cast<int>(sizeof(DWORD)))
            return Current;
        return Reg.ReadInteger(Name);
    default:
        return Current;
    }
}

// Opens the forms key below the user's key; false when there is no forms key (nothing may be
// written under the root itself) or it cannot be opened.
bool OpenFormsKey(TRegistry& Reg)
{
    if (g_formBoundsKey.empty())
        return false;
    Reg.SetRootKey(GetRtUtilRoots().UserRoot);
    return Reg.OpenKey(g_formBoundsKey, true);
}

} // namespace

HWND GetClientMainWindowHandle()
{
    TInterfacePtr<IClient> client = GetClientInterface();
    if (!client)
        return nullptr;
    HWND handle = nullptr;
    HostCheck(client->GetMainWindowHandle(&handle), "GetMainWindowHandle");
    return handle;
}

void GetApplicationDataFolder(std::string& Folder)
{
    Folder = GetProductAppDataFolder();
}

void GetFormBoundsKey(std::string& Key)
{
    Key = g_formBoundsKey;
}

void SetFormBoundsKey(const std::string& Key)
{
    g_formBoundsKey = Key;
}

void LoadFormBoundsOf(const std::string& FormClass, TFormBounds& Bounds, bool LoadSize, bool LoadPosition)
{
    TRegistry* reg = TRegistry::Create(KEY_READ | KEY_WRITE);
    try {
        if (OpenFormsKey(*reg) && reg->OpenKey(FormClass, false)) {
            if (LoadSize) {
                // A dialog of no size would be shown and never seen: such a saved size is
                // damaged, and the designed one stays.
                const int width = ReadBoundsValue(*reg, "Width", Bounds.Width);
                const int height = ReadBoundsValue(*reg, "Height", Bounds.Height);
                if (width >= 1)
                    Bounds.Width = width;
                if (height >= 1)
                    Bounds.Height = height;
            }
            if (LoadPosition) {
                Bounds.Left = ReadBoundsValue(*reg, "Left", Bounds.Left);
                Bounds.Top = ReadBoundsValue(*reg, "Top", Bounds.Top);
            }
        }
    } catch (...) {
        reg->Free();
        throw;
    }
    reg->Free();
}

RECT FormBoundsRect(const TFormBounds& Bounds)
{
    auto edge = [](int From, int Size) {
        const int64_t e = static_cast<int64_t>(From) + Size;
        return static_cast<LONG>(std::clamp<int64_t>(e, INT32_MIN, INT32_MAX));
    };
    return RECT{Bounds.Left, Bounds.Top, edge(Bounds.Left, Bounds.Width), edge(Bounds.Top, Bounds.Height)};
}

void SaveFormBoundsOf(const std::string& FormClass, const TFormBounds& Bounds, bool SaveSize, bool SavePosition)
{
    if (!SaveSize && !SavePosition)
        return;
    TRegistry* reg = TRegistry::Create(KEY_READ | KEY_WRITE);
    try {
        if (OpenFormsKey(*reg)) {
            if (!reg->OpenKey(FormClass, true))
                throw ERegistryException("Failed to create key " + FormClass);
            if (SaveSize) {
                reg->WriteString("Width", IntToStr(Bounds.Width));
                reg->WriteString("Height", IntToStr(Bounds.Height));
            }
            if (SavePosition) {
                reg->WriteString("Left", IntToStr(Bounds.Left));
                reg->WriteString("Top", IntToStr(Bounds.Top));
            }
        }
    } catch (...) {
        reg->Free();
        throw;
    }
    reg->Free();
}

void GetMonitorInfoAtPoint(POINT Point, MONITORINFO& Info)
{
    ZeroMemory(&Info, sizeof Info);
    HMONITOR monitor = MonitorFromPoint(Point, MONITOR_DEFAULTTONEAREST);
    if (monitor) {
        Info.cbSize = sizeof Info;
        GetMonitorInfoA(monitor, &Info);
    }
}

// ---- TCustomWndProcObject ---------------------------------------------------------------------

PW_BEGIN_CLASS(TCustomWndProcObject, TObject)
PW_END_CLASS()

void TCustomWndProcObject::Init()
{
    RegisterUtilWindowClass();
    // Hidden, owned by nobody, never shown in the task bar.
    SetLastError(0);
    FHandle = CreateWindowExA(WS_EX_TOOLWINDOW, UtilWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              HInstance(), nullptr);
    if (!FHandle) {
        DWORD error = GetLastError();
        if (g_utilWindows == 0)
            UnregisterUtilWindowClass();
        RaiseLastOSError(error);
    }
    ++g_utilWindows;
    SetWindowLongPtrA(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void TCustomWndProcObject::Destroy()
{
    if (FHandle) {
        SetWindowLongPtrA(FHandle, GWLP_USERDATA, 0);
        DestroyWindow(FHandle);
        FHandle = nullptr;
        if (--g_utilWindows == 0)
            UnregisterUtilWindowClass();
    }
    inherited::Destroy();
}

LRESULT CALLBACK TCustomWndProcObject::StaticWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    auto* self = reinterpret_cast<TCustomWndProcObject*>(GetWindowLongPtrA(Wnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(Wnd, Msg, WParam, LParam);
    TWndProcMessage message = MakeMessage(Msg, WParam, LParam);
    try {
        self->WndProc(message);
        return message.Result;
    } catch (...) {
        // No exception may leave a window procedure; like every other window procedure of the
        // library it goes to the application's handler (OnException, else an error box).
        try {
            Application()->HandleException(self);
        } catch (...) {
        }
        return DefWindowProcA(Wnd, Msg, WParam, LParam);
    }
}

void TCustomWndProcObject::WndProc(TWndProcMessage& Message)
{
    bool handled = false;
    DoMessage(Message, handled);
    if (!handled)
        Message.Result = DefWindowProcA(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

void TCustomWndProcObject::DoMessage(TWndProcMessage& Message, bool& Handled)
{
    OnMessage(Message, Handled);
}

void RtUtilFinalization()
{
    g_formBoundsKey.clear();
    // Fails harmlessly while a window of the class is still alive.
    UnregisterUtilWindowClass();
}
