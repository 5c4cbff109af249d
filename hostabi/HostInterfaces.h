// The host application's binary interface: the interfaces the host hands to its plug-ins and
// those a plug-in answers back. One header set serves the plug-ins and the stand-in host alike, so
// a slot out of place shows up as a failing call in the tests rather than as a crash in the field.
//
// Rules: every method is a pure __stdcall virtual answering an HRESULT; no virtual destructors;
// wide text crosses as BSTR (a null BSTR is the empty text); Booleans are one byte
// (HostBoolean, 0 false, anything else true). Slot numbers count IUnknown's three methods as 0 to 2.
// Methods the system never calls are kept as placeholders named after their slot, so that the
// named slots stay where the host has them; nobody may call a placeholder.
//
// Interface identifiers marked "chosen here" belong to interfaces the host hands out only as out
// values; the system never asks for them by QueryInterface, and the stand-in answers them.
#pragma once

#include "HostTypes.h"

struct IClient;
struct IServerModule;
struct IServerDocument;
struct IDocumentView;
struct IHostUserInterface;
struct IOptionsManager;
struct IOptionsReader;
struct IAddressResolver;
struct IOptionsPage;
struct IDocumentOptionsView;

// Process launcher of the host client (QueryInterface on the client).
inline constexpr IID IID_IProcessLauncher = {0x8452C443, 0x703F, 0x4881, {0xB7, 0xAC, 0xC3, 0x35, 0x50, 0x79, 0x4A, 0xA6}};
struct IProcessLauncher : public IUnknown {
    virtual HRESULT __stdcall Slot03() = 0;  // slot 3, not used by the system
    // slot 4: runs the named host process; the host may write results into Parameters within ParametersSize bytes
    virtual HRESULT __stdcall RunProcess(const char* ProcessName, char* Parameters, int32_t ParametersSize, int32_t Context) = 0;
};

// The host's user interface (IClient.GetUserInterface).
// Interface identifier chosen here. The three slots are chosen here as well (only their names
// and arguments are known): status text 3, shortcut 4, after-shortcut 5. The stand-in host
// answers them in these slots.
inline constexpr IID IID_IHostUserInterface = {0xC81208F0, 0xD87C, 0x45AC, {0x99, 0xC4, 0x99, 0xD4, 0x0A, 0x17, 0x0B, 0x7C}};
struct IHostUserInterface : public IUnknown {
    // slot 3: one field of the status bar; Index -1 clears every field
    virtual HRESULT __stdcall SetStatusText(int32_t Index, BSTR Text) = 0;
    // slot 4: lets the host run its own shortcut; Alt, Shift, Ctrl are 0 (up) or -1 (down)
    virtual HRESULT __stdcall ProcessShortcut(int32_t Key, int32_t Alt, int32_t Shift, int32_t Ctrl, HostBoolean* Handled) = 0;
    // slot 5: called after a handled shortcut
    virtual HRESULT __stdcall AfterShortcut() = 0;
};

// A view of a host document (IClient.GetCurrentView).
// Interface identifier chosen here.
inline constexpr IID IID_IDocumentView = {0x4614A75D, 0x86CF, 0x4D91, {0x9E, 0x88, 0x12, 0x74, 0x7A, 0x48, 0x75, 0x22}};
struct IDocumentView : public IUnknown {
    virtual HRESULT __stdcall Slot03() = 0;  // slot 3, not used by the system
    virtual HRESULT __stdcall Slot04() = 0;  // slot 4, not used by the system
    virtual HRESULT __stdcall Slot05() = 0;  // slot 5, not used by the system
    virtual HRESULT __stdcall Slot06() = 0;  // slot 6, not used by the system
    virtual HRESULT __stdcall Slot07() = 0;  // slot 7, not used by the system
    virtual HRESULT __stdcall Slot08() = 0;  // slot 8, not used by the system
    virtual HRESULT __stdcall Slot09() = 0;  // slot 9, not used by the system
    virtual HRESULT __stdcall Slot10() = 0;  // slot 10, not used by the system
    virtual HRESULT __stdcall Slot11() = 0;  // slot 11, not used by the system
    virtual HRESULT __stdcall Slot12() = 0;  // slot 12, not used by the system
    virtual HRESULT __stdcall Slot13() = 0;  // slot 13, not used by the system
    virtual HRESULT __stdcall Slot14() = 0;  // slot 14, not used by the system
    // slot 15: the view's name
    virtual HRESULT __stdcall GetViewName(BSTR* Name) = 0;
    // slot 16: the view's parameter text, entries separated by "|"
    virtual HRESULT __stdcall GetParameters(BSTR* Parameters) = 0;
    // slot 17: the view refreshes the host's status bar (slot chosen here)
    virtual HRESULT __stdcall UpdateStatusBar() = 0;
    virtual HRESULT __stdcall Slot18() = 0;  // slot 18, not used by the system
    virtual HRESULT __stdcall Slot19() = 0;  // slot 19, not used by the system
    virtual HRESULT __stdcall Slot20() = 0;  // slot 20, not used by the system
    // slot 21: the document the view shows
    virtual HRESULT __stdcall GetDocument(IServerDocument** Document) = 0;
    virtual HRESULT __stdcall Slot22() = 0;  // slot 22, not used by the system
    virtual HRESULT __stdcall Slot23() = 0;  // slot 23, not used by the system
};

// A document of a server module.
// Interface identifier chosen here.
inline constexpr IID IID_IServerDocument = {0xC165A173, 0x83CF, 0x42AD, {0xAA, 0xCF, 0x0A, 0xFC, 0x68, 0x47, 0x43, 0x45}};
struct IServerDocument : public IUnknown {
    virtual HRESULT __stdcall Slot03() = 0;  // slot 3, not used by the system
    virtual HRESULT __stdcall Slot04() = 0;  // slot 4, not used by the system
    virtual HRESULT __stdcall Slot05() = 0;  // slot 5, not used by the system
    virtual HRESULT __stdcall Slot06() = 0;  // slot 6, not used by the system
    virtual HRESULT __stdcall Slot07() = 0;  // slot 7, not used by the system
    virtual HRESULT __stdcall Slot08() = 0;  // slot 8, not used by the system
    virtual HRESULT __stdcall Slot09() = 0;  // slot 9, not used by the system
    virtual HRESULT __stdcall Slot10() = 0;  // slot 10, not used by the system
    virtual HRESULT __stdcall Slot11() = 0;  // slot 11, not used by the system
    // slot 12: number of views
    virtual HRESULT __stdcall GetViewCount(int32_t* Count) = 0;
    // slot 13: the document's file
    virtual HRESULT __stdcall GetFileName(BSTR* FileName) = 0;
    virtual HRESULT __stdcall Slot14() = 0;  // slot 14, not used by the system
    virtual HRESULT __stdcall Slot15() = 0;  // slot 15, not used by the system
    virtual HRESULT __stdcall Slot16() = 0;  // slot 16, not used by the system
    virtual HRESULT __stdcall Slot17() = 0;  // slot 17, not used by the system
    virtual HRESULT __stdcall Slot18() = 0;  // slot 18, not used by the system
    virtual HRESULT __stdcall Slot19() = 0;  // slot 19, not used by the system
    virtual HRESULT __stdcall Slot20() = 0;  // slot 20, not used by the system
    virtual HRESULT __stdcall Slot21() = 0;  // slot 21, not used by the system
    // slot 22: view by index
    virtual HRESULT __stdcall GetView(int32_t Index, IDocumentView** View) = 0;
    virtual HRESULT __stdcall Slot23() = 0;  // slot 23, not used by the system
    virtual HRESULT __stdcall Slot24() = 0;  // slot 24, not used by the system
    virtual HRESULT __stdcall Slot25() = 0;  // slot 25, not used by the system
    virtual HRESULT __stdcall Slot26() = 0;  // slot 26, not used by the system
    virtual HRESULT __stdcall Slot27() = 0;  // slot 27, not used by the system
    virtual HRESULT __stdcall Slot28() = 0;  // slot 28, not used by the system
    virtual HRESULT __stdcall Slot29() = 0;  // slot 29, not used by the system
    // slot 30: called by the server module before it drops the document
    virtual HRESULT __stdcall PrepareDestroy() = 0;
};

// Optional identity of a document (QueryInterface on the document).
inline constexpr IID IID_IDocumentIdentity = {0xE9822C7C, 0x165E, 0x4346, {0xBA, 0x0A, 0xE5, 0x1D, 0x92, 0x08, 0x0C, 0x77}};
struct IDocumentIdentity : public IUnknown {
    // slot 3: the document's own name
    virtual HRESULT __stdcall GetName(BSTR* Name) = 0;
    virtual HRESULT __stdcall Slot04() = 0;  // slot 4, not used by the system
    // slot 5: true when Name names this document
    virtual HRESULT __stdcall MatchesName(BSTR Name, HostBoolean* Matches) = 0;
};

// Optional opener of names (QueryInterface on a document or a server module).
inline constexpr IID IID_INameOpener = {0x82D46D14, 0xF808, 0x45CC, {0xAB, 0x41, 0xB8, 0x60, 0x27, 0x8A, 0x1A, 0xAE}};
struct INameOpener : public IUnknown {
    // slot 3: opens a name it knows
    virtual HRESULT __stdcall OpenName(BSTR Name, HostBoolean* Handled) = 0;
};

// Optional activation of a view (QueryInterface on the view).
inline constexpr IID IID_IViewActivation = {0xB3D04C3E, 0xCDA5, 0x4C91, {0xAE, 0xFA, 0x96, 0x5D, 0x08, 0xF4, 0x7B, 0x2F}};
struct IViewActivation : public IUnknown {
    virtual HRESULT __stdcall Slot03() = 0;  // slot 3, not used by the system
    virtual HRESULT __stdcall Slot04() = 0;  // slot 4, not used by the system
    virtual HRESULT __stdcall Slot05() = 0;  // slot 5, not used by the system
    virtual HRESULT __stdcall Slot06() = 0;  // slot 6, not used by the system
    virtual HRESULT __stdcall Slot07() = 0;  // slot 7, not used by the system
    virtual HRESULT __stdcall Slot08() = 0;  // slot 8, not used by the system
    virtual HRESULT __stdcall Slot09() = 0;  // slot 9, not used by the system
    virtual HRESULT __stdcall Slot10() = 0;  // slot 10, not used by the system
    virtual HRESULT __stdcall Slot11() = 0;  // slot 11, not used by the system
    virtual HRESULT __stdcall Slot12() = 0;  // slot 12, not used by the system
    virtual HRESULT __stdcall Slot13() = 0;  // slot 13, not used by the system
    virtual HRESULT __stdcall Slot14() = 0;  // slot 14, not used by the system
    // slot 15: brings the view to the front
    virtual HRESULT __stdcall Activate() = 0;
};

// The host's address resolver (IClient.GetAddressResolver).
// Interface identifier chosen here.
inline constexpr IID IID_IAddressResolver = {0xBDC9582B, 0x3423, 0x4763, {0x8E, 0xDA, 0xF9, 0x0B, 0x04, 0x00, 0xBF, 0x87}};
struct IAddressResolver : public IUnknown {
    virtual HRESULT __stdcall Slot03() = 0;  // slot 3, not used by the system
    virtual HRESULT __stdcall Slot04() = 0;  // slot 4, not used by the system
    virtual HRESULT __stdcall Slot05() = 0;  // slot 5, not used by the system
    virtual HRESULT __stdcall Slot06() = 0;  // slot 6, not used by the system
    // slot 7: splits an address
    virtual HRESULT __stdcall SplitAddress(BSTR Address, BSTR* Protocol, BSTR* Part2, BSTR* Part3) = 0;
    // slot 8: opens an address
    virtual HRESULT __stdcall OpenAddress(int32_t Flags, BSTR Address, IUnknown** Opened, HostBoolean* Done) = 0;
    virtual HRESULT __stdcall Slot09() = 0;  // slot 9, not used by the system
    // slot 10: resolves a name into an address
    virtual HRESULT __stdcall ResolveAddress(BSTR Name, BSTR* Address) = 0;
};

// An opened option store (IOptionsManager.OpenOptions).
// Interface identifier chosen here.
inline constexpr IID IID_IOptionsReader = {0x0BC18A2F, 0x6336, 0x4EC7, {0xAA, 0xC7, 0x35, 0x4C, 0x8F, 0xEC, 0xA2, 0x83}};
struct IOptionsReader : public IUnknown {
    virtual HRESULT __stdcall Slot03() = 0;  // slot 3, not used by the system
    virtual HRESULT __stdcall Slot04() = 0;  // slot 4, not used by the system
    // slot 5: one integer option, Default when absent
    virtual HRESULT __stdcall ReadInteger(BSTR Section, BSTR Name, int32_t Default, int32_t* Value) = 0;
};

// The host's options service (IClient.GetOptionsManager, ClientAPI_GetOptionsManager).
// Interface identifier chosen here.
inline constexpr IID IID_IOptionsManager = {0xCDEEA189, 0x0C71, 0x4FB2, {0x82, 0x0B, 0xD2, 0x08, 0x7F, 0x4C, 0x9C, 0x7C}};
struct IOptionsManager : public IUnknown {
    // slot 3: opens a server's option store
    virtual HRESULT __stdcall OpenOptions(BSTR StoreName, BSTR FileName, IOptionsReader** Reader) = 0;
};

// The host's translation manager (ClientAPI_GetTranslationManager).
// Interface identifier chosen here.
inline constexpr IID IID_ITranslationManager = {0x1C0BDCC5, 0x3CC8, 0x4468, {0xA8, 0x1E, 0x1B, 0x15, 0x61, 0xE4, 0xCC, 0xD3}};
struct ITranslationManager : public IUnknown {
    // slot 3: Found non-zero when a translation exists
    virtual HRESULT __stdcall Translate(BSTR Context, BSTR Key, BSTR* Text, int32_t* Found) = 0;
    // slot 4: the form whose texts follow; empty when done
    virtual HRESULT __stdcall SetContext(BSTR Context) = 0;
    // slot 5: non-zero turns the translation-fonts switch on
    virtual HRESULT __stdcall GetState(int32_t* Value) = 0;
};

// The host workspace (GetWorkspace of the workspace module).
// Interface identifier chosen here.
inline constexpr IID IID_IWorkspace = {0x6FC8A5D2, 0x3938, 0x4DFE, {0x86, 0xCB, 0xBD, 0xAB, 0x30, 0x6A, 0x07, 0x62}};
struct IWorkspace : public IUnknown {
    virtual HRESULT __stdcall Slot03() = 0;  // slot 3, not used by the system
    virtual HRESULT __stdcall Slot04() = 0;  // slot 4, not used by the system
    virtual HRESULT __stdcall Slot05() = 0;  // slot 5, not used by the system
    virtual HRESULT __stdcall Slot06() = 0;  // slot 6, not used by the system
    virtual HRESULT __stdcall Slot07() = 0;  // slot 7, not used by the system
    virtual HRESULT __stdcall Slot08() = 0;  // slot 8, not used by the system
    virtual HRESULT __stdcall Slot09() = 0;  // slot 9, not used by the system
    virtual HRESULT __stdcall Slot10() = 0;  // slot 10, not used by the system
    virtual HRESULT __stdcall Slot11() = 0;  // slot 11, not used by the system
    virtual HRESULT __stdcall Slot12() = 0;  // slot 12, not used by the system
    virtual HRESULT __stdcall Slot13() = 0;  // slot 13, not used by the system
    virtual HRESULT __stdcall Slot14() = 0;  // slot 14, not used by the system
    virtual HRESULT __stdcall Slot15() = 0;  // slot 15, not used by the system
    virtual HRESULT __stdcall Slot16() = 0;  // slot 16, not used by the system
    virtual HRESULT __stdcall Slot17() = 0;  // slot 17, not used by the system
    virtual HRESULT __stdcall Slot18() = 0;  // slot 18, not used by the system
    virtual HRESULT __stdcall Slot19() = 0;  // slot 19, not used by the system
    virtual HRESULT __stdcall Slot20() = 0;  // slot 20, not used by the system
    virtual HRESULT __stdcall Slot21() = 0;  // slot 21, not used by the system
    virtual HRESULT __stdcall Slot22() = 0;  // slot 22, not used by the system
    virtual HRESULT __stdcall Slot23() = 0;  // slot 23, not used by the system
    virtual HRESULT __stdcall Slot24() = 0;  // slot 24, not used by the system
    virtual HRESULT __stdcall Slot25() = 0;  // slot 25, not used by the system
    virtual HRESULT __stdcall Slot26() = 0;  // slot 26, not used by the system
    virtual HRESULT __stdcall Slot27() = 0;  // slot 27, not used by the system
    virtual HRESULT __stdcall Slot28() = 0;  // slot 28, not used by the system
    virtual HRESULT __stdcall Slot29() = 0;  // slot 29, not used by the system
    virtual HRESULT __stdcall Slot30() = 0;  // slot 30, not used by the system
    virtual HRESULT __stdcall Slot31() = 0;  // slot 31, not used by the system
    virtual HRESULT __stdcall Slot32() = 0;  // slot 32, not used by the system
    virtual HRESULT __stdcall Slot33() = 0;  // slot 33, not used by the system
    virtual HRESULT __stdcall Slot34() = 0;  // slot 34, not used by the system
    virtual HRESULT __stdcall Slot35() = 0;  // slot 35, not used by the system
    virtual HRESULT __stdcall Slot36() = 0;  // slot 36, not used by the system
    virtual HRESULT __stdcall Slot37() = 0;  // slot 37, not used by the system
    virtual HRESULT __stdcall Slot38() = 0;  // slot 38, not used by the system
    virtual HRESULT __stdcall Slot39() = 0;  // slot 39, not used by the system
    virtual HRESULT __stdcall Slot40() = 0;  // slot 40, not used by the system
    virtual HRESULT __stdcall Slot41() = 0;  // slot 41, not used by the system
    virtual HRESULT __stdcall Slot42() = 0;  // slot 42, not used by the system
    virtual HRESULT __stdcall Slot43() = 0;  // slot 43, not used by the system
    virtual HRESULT __stdcall Slot44() = 0;  // slot 44, not used by the system
    virtual HRESULT __stdcall Slot45() = 0;  // slot 45, not used by the system
    virtual HRESULT __stdcall Slot46() = 0;  // slot 46, not used by the system
    virtual HRESULT __stdcall Slot47() = 0;  // slot 47, not used by the system
    virtual HRESULT __stdcall Slot48() = 0;  // slot 48, not used by the system
    virtual HRESULT __stdcall Slot49() = 0;  // slot 49, not used by the system
    virtual HRESULT __stdcall Slot50() = 0;  // slot 50, not used by the system
    virtual HRESULT __stdcall Slot51() = 0;  // slot 51, not used by the system
    virtual HRESULT __stdcall Slot52() = 0;  // slot 52, not used by the system
    virtual HRESULT __stdcall Slot53() = 0;  // slot 53, not used by the system
    // slot 54: the key under which the client knows the server Name; empty when none
    virtual HRESULT __stdcall ResolveServerKey(BSTR Name, BSTR* Key) = 0;
};

// Options pages and document option views are only ever answered nil by the system.
inline constexpr IID IID_IOptionsPage = {0xCF3E57C7, 0x8FF7, 0x4C21, {0xB8, 0x8F, 0x5F, 0xC0, 0x84, 0x2B, 0x5F, 0xE6}};
struct IOptionsPage : public IUnknown {};
inline constexpr IID IID_IDocumentOptionsView = {0x46DDD1A0, 0xF96E, 0x4864, {0x85, 0x44, 0xC8, 0x64, 0x01, 0x51, 0xBA, 0xD5}};
struct IDocumentOptionsView : public IUnknown {};

// Command launcher of a server module (IServerModule.GetCommandLauncher).
inline constexpr IID IID_ICommandLauncher = {0xB3F5F50A, 0xC728, 0x462B, {0x8C, 0x35, 0x0A, 0xF0, 0x7A, 0xEF, 0xE6, 0xD5}};
struct ICommandLauncher : public IUnknown {
    // slot 3: runs a registered command; Parameters is zero-terminated 8-bit text (32 bits wide on the target)
    virtual HRESULT __stdcall LaunchCommand(const char* Name, const char* Parameters, int32_t Reserved, int32_t Context) = 0;
    // slot 4: state of a command; presets -1, 0, -1, false, false
    virtual HRESULT __stdcall GetCommandState(const char* Name, int32_t A, int32_t B, int32_t* I1, int32_t* I2, int32_t* I3, HostBoolean* B1, HostBoolean* B2) = 0;
};

// Process counter of a server module (IServerModule.GetProcessControl).
inline constexpr IID IID_IProcessControl = {0xBAF46BDA, 0x19A1, 0x4848, {0xBF, 0xAC, 0x2B, 0xEC, 0x07, 0x8C, 0x89, 0x11}};
struct IProcessControl : public IUnknown {
    virtual HRESULT __stdcall GetCount(int32_t* Count) = 0;  // slot 3
    // slot 4: A and B are not read
    virtual HRESULT __stdcall Decrement(int32_t A, int32_t B) = 0;
    // slot 5: A and B are not read
    virtual HRESULT __stdcall Increment(int32_t A, int32_t B) = 0;
    virtual HRESULT __stdcall SetCount(int32_t Value) = 0;  // slot 6
};

// The server module a plug-in hands to the host (ServerFactory).
inline constexpr IID IID_IServerModule = {0xCF7702C4, 0x5044, 0x49E3, {0xBE, 0x46, 0x37, 0xB9, 0xF8, 0xFB, 0x82, 0x03}};
struct IServerModule : public IUnknown {
    virtual HRESULT __stdcall Idle() = 0;  // slot 3
    virtual HRESULT __stdcall Notify(int32_t A) = 0;  // slot 4
    virtual HRESULT __stdcall CreateDocument(int32_t A, int32_t B, IServerDocument** Document) = 0;  // slot 5
    virtual HRESULT __stdcall DestroyDocument(IServerDocument* Document) = 0;  // slot 6
    virtual HRESULT __stdcall GetClient(IClient** Client) = 0;  // slot 7
    virtual HRESULT __stdcall GetCommandLauncher(ICommandLauncher** Launcher) = 0;  // slot 8
    virtual HRESULT __stdcall GetDocumentCount(int32_t* Count) = 0;  // slot 9
    virtual HRESULT __stdcall GetDocument(int32_t Index, IServerDocument** Document) = 0;  // slot 10
    virtual HRESULT __stdcall GetModuleHandle(HINSTANCE* Handle) = 0;  // slot 11
    virtual HRESULT __stdcall GetModuleName(BSTR* Name) = 0;  // slot 12
    virtual HRESULT __stdcall GetProcessControl(IProcessControl** Control) = 0;  // slot 13
    virtual HRESULT __stdcall GetItemCount(int32_t* Count) = 0;  // slot 14
    virtual HRESULT __stdcall GetItem(int32_t Index, IUnknown** Item) = 0;  // slot 15
    virtual HRESULT __stdcall CreateDocumentOptionsView(BSTR Name, IDocumentOptionsView** View) = 0;  // slot 16
    virtual HRESULT __stdcall ReservedCreate1(int32_t A, IUnknown** Result) = 0;  // slot 17
    virtual HRESULT __stdcall ReservedCreate2(int32_t A, int32_t B, IUnknown** Result) = 0;  // slot 18
    virtual HRESULT __stdcall RemoveItem(IUnknown* Item) = 0;  // slot 19
    virtual HRESULT __stdcall AddItem(IUnknown* Item) = 0;  // slot 20
    virtual HRESULT __stdcall CreateDocumentEx(int32_t A, int32_t B, HostBoolean Flag, IServerDocument** Document) = 0;  // slot 21
};

// Options pages of a server module (QueryInterface on the module).
inline constexpr IID IID_IOptionsPageProvider = {0x37898B64, 0x0BA4, 0x498D, {0x8C, 0x2F, 0x93, 0x55, 0xA9, 0x8B, 0xAA, 0x40}};
struct IOptionsPageProvider : public IUnknown {
    virtual HRESULT __stdcall CreateOptionsPage(BSTR Name, IOptionsPage** Page) = 0;  // slot 3
    virtual HRESULT __stdcall ReservedOptions1() = 0;  // slot 4
    virtual HRESULT __stdcall ReservedOptions2() = 0;  // slot 5
};

// The host's client interface: seventy-three own methods, slots 3 to 75. The client also answers
// IProcessLauncher through QueryInterface.
inline constexpr IID IID_IClient = {0x4C11EF71, 0x6297, 0x4E2B, {0x90, 0xD1, 0x7F, 0x5F, 0x1A, 0x9E, 0x2A, 0xDE}};
struct IClient : public IUnknown {
    virtual HRESULT __stdcall Slot03() = 0;  // slot 3, not used by the system
    virtual HRESULT __stdcall Slot04() = 0;  // slot 4, not used by the system
    virtual HRESULT __stdcall Slot05() = 0;  // slot 5, not used by the system
    virtual HRESULT __stdcall Slot06() = 0;  // slot 6, not used by the system
    virtual HRESULT __stdcall Slot07() = 0;  // slot 7, not used by the system
    virtual HRESULT __stdcall Slot08() = 0;  // slot 8, not used by the system
    // slot 9: the host's application window
    virtual HRESULT __stdcall GetApplicationHandle(HWND* Handle) = 0;
    virtual HRESULT __stdcall Slot10() = 0;  // slot 10, not used by the system
    virtual HRESULT __stdcall GetServerModuleCount(int32_t* Count) = 0;  // slot 11
    virtual HRESULT __stdcall Slot12() = 0;  // slot 12, not used by the system
    // slot 13: nil when no document view is current
    virtual HRESULT __stdcall GetCurrentView(IDocumentView** View) = 0;
    // slot 14: nil when no module answers to Key
    virtual HRESULT __stdcall GetServerModule(BSTR Key, IServerModule** Module) = 0;
    // slot 15: the host's main window
    virtual HRESULT __stdcall GetMainWindowHandle(HWND* Handle) = 0;
    virtual HRESULT __stdcall Slot16() = 0;  // slot 16, not used by the system
    virtual HRESULT __stdcall GetUserInterface(IHostUserInterface** UserInterface) = 0;  // slot 17
    virtual HRESULT __stdcall GetServerModuleByIndex(int32_t Index, IServerModule** Module) = 0;  // slot 18
    virtual HRESULT __stdcall Slot19() = 0;  // slot 19, not used by the system
    virtual HRESULT __stdcall Slot20() = 0;  // slot 20, not used by the system
    virtual HRESULT __stdcall Slot21() = 0;  // slot 21, not used by the system
    virtual HRESULT __stdcall Slot22() = 0;  // slot 22, not used by the system
    virtual HRESULT __stdcall Slot23() = 0;  // slot 23, not used by the system
    virtual HRESULT __stdcall Slot24() = 0;  // slot 24, not used by the system
    virtual HRESULT __stdcall Slot25() = 0;  // slot 25, not used by the system
    virtual HRESULT __stdcall Slot26() = 0;  // slot 26, not used by the system
    virtual HRESULT __stdcall Slot27() = 0;  // slot 27, not used by the system
    virtual HRESULT __stdcall Slot28() = 0;  // slot 28, not used by the system
    virtual HRESULT __stdcall Slot29() = 0;  // slot 29, not used by the system
    // slot 30: Result is not read by the system
    virtual HRESULT __stdcall StartServer(BSTR Name, int32_t* Result) = 0;
    virtual HRESULT __stdcall Slot31() = 0;  // slot 31, not used by the system
    virtual HRESULT __stdcall Slot32() = 0;  // slot 32, not used by the system
    virtual HRESULT __stdcall Slot33() = 0;  // slot 33, not used by the system
    virtual HRESULT __stdcall Slot34() = 0;  // slot 34, not used by the system
    virtual HRESULT __stdcall Slot35() = 0;  // slot 35, not used by the system
    virtual HRESULT __stdcall Slot36() = 0;  // slot 36, not used by the system
    virtual HRESULT __stdcall Slot37() = 0;  // slot 37, not used by the system
    virtual HRESULT __stdcall ShowDocument(IServerDocument* Document) = 0;  // slot 38
    virtual HRESULT __stdcall Slot39() = 0;  // slot 39, not used by the system
    virtual HRESULT __stdcall Slot40() = 0;  // slot 40, not used by the system
    virtual HRESULT __stdcall Slot41() = 0;  // slot 41, not used by the system
    virtual HRESULT __stdcall Slot42() = 0;  // slot 42, not used by the system
    virtual HRESULT __stdcall Slot43() = 0;  // slot 43, not used by the system
    virtual HRESULT __stdcall Slot44() = 0;  // slot 44, not used by the system
    virtual HRESULT __stdcall Slot45() = 0;  // slot 45, not used by the system
    virtual HRESULT __stdcall Slot46() = 0;  // slot 46, not used by the system
    virtual HRESULT __stdcall GetHelpFileForTopic(BSTR Topic, BSTR* FileName) = 0;  // slot 47
    // slot 48: Style is the font-style set, one byte
    virtual HRESULT __stdcall GetFontSettings(int32_t Index, HostBoolean* Valid, BSTR* Name, int32_t* Size, uint8_t* Style, uint32_t* Color, uint8_t* Charset) = 0;
    virtual HRESULT __stdcall GetAddressResolver(IAddressResolver** Resolver) = 0;  // slot 49
    virtual HRESULT __stdcall Slot50() = 0;  // slot 50, not used by the system
    virtual HRESULT __stdcall Slot51() = 0;  // slot 51, not used by the system
    virtual HRESULT __stdcall Slot52() = 0;  // slot 52, not used by the system
    virtual HRESULT __stdcall Slot53() = 0;  // slot 53, not used by the system
    virtual HRESULT __stdcall Slot54() = 0;  // slot 54, not used by the system
    virtual HRESULT __stdcall Slot55() = 0;  // slot 55, not used by the system
    virtual HRESULT __stdcall GetOptionsManager(IOptionsManager** Manager) = 0;  // slot 56
    virtual HRESULT __stdcall Slot57() = 0;  // slot 57, not used by the system
    virtual HRESULT __stdcall Slot58() = 0;  // slot 58, not used by the system
    virtual HRESULT __stdcall Slot59() = 0;  // slot 59, not used by the system
    virtual HRESULT __stdcall Slot60() = 0;  // slot 60, not used by the system
    virtual HRESULT __stdcall Slot61() = 0;  // slot 61, not used by the system
    virtual HRESULT __stdcall Slot62() = 0;  // slot 62, not used by the system
    virtual HRESULT __stdcall Slot63() = 0;  // slot 63, not used by the system
    virtual HRESULT __stdcall Slot64() = 0;  // slot 64, not used by the system
    virtual HRESULT __stdcall Slot65() = 0;  // slot 65, not used by the system
    virtual HRESULT __stdcall Slot66() = 0;  // slot 66, not used by the system
    virtual HRESULT __stdcall Slot67() = 0;  // slot 67, not used by the system
    virtual HRESULT __stdcall Slot68() = 0;  // slot 68, not used by the system
    virtual HRESULT __stdcall Slot69() = 0;  // slot 69, not used by the system
    virtual HRESULT __stdcall Slot70() = 0;  // slot 70, not used by the system
    virtual HRESULT __stdcall Slot71() = 0;  // slot 71, not used by the system
    virtual HRESULT __stdcall Slot72() = 0;  // slot 72, not used by the system
    virtual HRESULT __stdcall Slot73() = 0;  // slot 73, not used by the system
    virtual HRESULT __stdcall Slot74() = 0;  // slot 74, not used by the system
    virtual HRESULT __stdcall Slot75() = 0;  // slot 75, not used by the system
};

