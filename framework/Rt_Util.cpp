/*
 * Answers the host's folders, registry keys and language from a settable set of roots, so tests
 * can point every lookup at their own registry key, folder, language and platform version. The
 * preference location is resolved once per unit start-up and cached, and the language mapping file
 * is read at most once; RtUtilInitialization resets both caches. The folder helpers chain from the
 * executable's folder: system, resources, language resources, help. It also shows message dialogs,
 * which in test mode print and end the process, and recolours palette bitmaps to the system
 * colours.
 */
#include "Rt_Util.h"

#include "ClientAPI.h"
#include "Rt_Units.h"

#include <shlobj.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Filled by SetRtUtilRoots; the registry, folder, language and version lookups below read it.
TRtUtilRoots g_roots;
bool g_locationResolved = false;
std::string g_locationCache;
// Tried means the mapping file has been read once; loaded means that read succeeded. Both stay set
// until the next unit start-up, so a missing file is not looked for again.
bool g_mappingsTried = false;
bool g_mappingsLoaded = false;
std::vector<std::pair<int, int>> g_mappings;

// A string value of a registry key; false when the key or the value is missing.
bool ReadRegistryString(HKEY root, const std::string& keyPath, const std::string& name, std::string& value)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0, size = 0;
    // The first query only asks for the size and type; other value types count as missing.
    // REG_EXPAND_SZ text comes back unexpanded.
    bool ok = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
              (type == REG_SZ || type == REG_EXPAND_SZ);
    if (ok) {
        // One byte more than reported, zero-filled, so the text ends even when the stored value
        // has no terminating zero; assign stops at the first zero.
        std::string data(size + 1, '\0');
        DWORD got = size;
        ok = RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &got) ==
             ERROR_SUCCESS;
        if (ok)
            value.assign(data.c_str());
    }
    RegCloseKey(key);
    return ok;
}

// An ini file's value; false when the file, the section or the key is missing.
bool ReadIniString(const std::string& file, const std::string& section, const std::string& name, std::string& value)
{
    // GetPrivateProfileStringA copies this default when the key is missing, so comparing against
    // it tells a missing key from one whose value is empty.
    static const char sentinel[] = "\x01<missing>\x01";
    std::vector<char> buffer(32768);
    GetPrivateProfileStringA(section.c_str(), name.c_str(), sentinel, buffer.data(),
                             static_cast<DWORD>(buffer.size()), file.c_str());
    if (std::string(buffer.data()) == sentinel)
        return false;
    value.assign(buffer.data());
    return true;
}

LANGID SystemLanguageId()
{
    return g_roots.SystemLanguageId ? g_roots.SystemLanguageId : GetSystemDefaultLangID();
}

// A decimal 32-bit integer with an optional sign, any number of digits (leading zeros too), and
// nothing else; a value past the 32-bit range is no number.
bool ParseDecimal(const std::string& text, int& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // An empty text or a lone sign is no number.
    if (i == text.size())
        return false;
    // The negative limit is one larger, so -2147483648 is accepted and +2147483648 is not.
    // Checking after each digit stops the loop as soon as the limit is passed, so any number of
    // digits stays within 64 bits.
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
        if (v > limit)
            return false;
    }
    value = static_cast<int>(negative ? -v : v);
    return true;
}

void WriteStandardOutput(const std::string& text)
{
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

void SetRtUtilRoots(const TRtUtilRoots& Roots)
{
    g_roots = Roots;
}

const TRtUtilRoots& GetRtUtilRoots()
{
    return g_roots;
}

// ---- Strings and files ------------------------------------------------------------------------

std::string GetModuleFileNameText(HMODULE Module)
{
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        DWORD n = GetModuleFileNameA(Module, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        // GetModuleFileNameA fills the whole buffer when the name is cut, so a length of at least
        // size-1 counts as possibly cut. The buffer then doubles (261, 522, …) until it holds
        // 65536 bytes or more, and the text is then returned as it stands.
        if (n < buffer.size() - 1)
            return std::string(buffer.data(), n);
        if (buffer.size() >= 65536)
            return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

bool FileExists(const std::string& Path)
{
    DWORD a = GetFileAttributesA(Path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& Path)
{
    DWORD a = GetFileAttributesA(Path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReadTextFileLines(const std::string& Path, const std::function<void(const std::string&)>& Line)
{
    HANDLE file = CreateFileA(Path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    try {
        std::vector<char> chunk(65536);
        std::string line;
        auto hand = [&] {
            // Drops one carriage return at the end of a line, so CR LF files give the same lines
            // as LF files.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            Line(line);
            line.clear();
        };
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr)) {
                ok = false;
                break;
            }
            if (got == 0)
                break;
            const char* p = chunk.data();
            const char* end = p + got;
            while (p < end) {
                // A line may span two chunks: its first part stays in line until a later chunk
                // brings the line feed.
                const char* feed = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
                if (!feed) {
                    line.append(p, end);
                    break;
                }
                line.append(p, feed);
                hand();
                p = feed + 1;
            }
        }
        // A file ending in a line feed leaves line empty here, so no extra empty line is handed.
        // After a failed read the partial line is dropped.
        if (ok && !line.empty())
            hand();
    } catch (...) {
        CloseHandle(file);
        throw;
    }
    CloseHandle(file);
    return ok;
}

// ---- Preferences location ---------------------------------------------------------------------

bool ReadPreferenceLocation(const std::string& Name, std::string& Location)
{
    Location.clear();
    std::string value;
    if (!ReadIniString(GetSystemFolder() + "PrefFolder.ini", "Preference Location", Name, value))
        return false;
    // The leading backslash lets the result be appended to "Software" or to a folder path.
    Location = "\\" + value;
    return true;
}

void ResolvePreferenceLocation(bool& Resolved, std::string& Cache, const std::string& Name, std::string& Location)
{
    if (!Resolved) {
        std::string value;
        // The user's registry value comes first, then the ini file in the system folder, then the
        // fixed default. Resolved ends true on every path, so the lookup runs only once until
        // RtUtilInitialization clears it.
        if (ReadRegistryString(g_roots.UserRoot, "Software\\Norvale2004\\Preference Location", Name, value)) {
            Resolved = true;
            Cache = "\\" + value;
        }
        if (!Resolved) {
            Cache.clear();
            Resolved = ReadPreferenceLocation(Name, Cache);
        }
        if (!Resolved) {
            Resolved = true;
            Cache = "\\Norvale2004";
        }
    }
    Location = Cache;
}

std::string GetProductRegistryRoot()
{
    std::string location;
    ResolvePreferenceLocation(g_locationResolved, g_locationCache, "Application", location);
    return location;
}

std::string GetProductSoftwareKey()
{
    return "Software" + GetProductRegistryRoot();
}

std::string GetProductRegistryKey()
{
    return GetProductSoftwareKey() + "\\Lumenstage";
}

// ---- Folders ----------------------------------------------------------------------------------

std::string GetSpecialFolder(int Csidl)
{
    char path[MAX_PATH + 1] = {};
    if (!SHGetSpecialFolderPathA(nullptr, path, Csidl, FALSE))
        return {};
    return path;
}

std::string GetUserAppDataFolder()
{
    return GetSpecialFolder(CSIDL_APPDATA);
}

std::string GetProductAppDataFolder()
{
    std::string base = GetUserAppDataFolder();
    std::string folder = base + GetProductRegistryRoot();
    // Without the special folder the text is the location alone, which would name a folder at
    // the root of the current drive: nothing is created then.
    if (!base.empty() && !DirectoryExists(folder))
        CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

std::string GetExeFolder()
{
    std::string folder = g_roots.ExeFolder;
    if (folder.empty()) {
        std::string exe = GetModuleFileNameText(nullptr);
        // ':' counts as a separator, so "C:x.exe" gives "C:". A name with no separator gives an
        // empty folder.
        size_t slash = exe.find_last_of("\\/:");
        folder = slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
    }
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return AnsiUpperCase(folder);
}

std::string GetSystemFolder() { return GetExeFolder() + "System\\"; }
std::string GetResourcesFolder() { return GetSystemFolder() + "Resources\\"; }

std::string GetLanguageResourcesFolder()
{
    // Without the system-locale option, the system folder itself holds the language files.
    // Otherwise the mapped language's folder is used, and when it is missing, the primary
    // language's: 0x0409 with no mapping and no "1033" folder gives "Resources\9\".
    if (!ClientGetUseSystemLocaleLanguage())
        return GetSystemFolder();
    std::string mapped = GetResourcesFolder() + std::to_string(GetMappedLanguageId()) + "\\";
    if (DirectoryExists(mapped))
        return mapped;
    return GetResourcesFolder() + std::to_string(GetPrimaryLanguageId()) + "\\";
}

std::string GetHelpFolder() { return GetLanguageResourcesFolder() + "Help\\"; }
std::string GetExeHelpFolder() { return GetExeFolder() + "Help\\"; }

std::string FindHelpFile(const std::string& FileName)
{
    // A name with a separator or drive colon is taken as a path and returned unchecked.
    if (FileName.find_first_of("\\/:") != std::string::npos)
        return FileName;
    std::string path = GetHelpFolder() + FileName;
    if (FileExists(path))
        return path;
    // Returned even when missing there, so the caller always gets a path.
    return GetExeHelpFolder() + FileName;
}

// ---- Language ---------------------------------------------------------------------------------

LANGID GetPrimaryLanguageId()
{
    // Keeps the low 10 bits, the primary language, and drops the sublanguage: 0x0809 becomes
    // 0x0009.
    return static_cast<LANGID>(SystemLanguageId() & ~0xFC00u);
}

bool LoadLanguageMappings()
{
    g_mappings.clear();
    std::string path = GetResourcesFolder() + "LanguageMappings.dat";
    if (!FileExists(path))
        return false;
    std::vector<std::pair<int, int>> read;
    // A line without "=", or with either side not a clean decimal number, is skipped. Duplicates
    // are kept, and GetMappedLanguageId uses the first.
    const bool whole = ReadTextFileLines(path, [&read](const std::string& line) {
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            return;
        int a = 0, b = 0;
        if (ParseDecimal(line.substr(0, eq), a) && ParseDecimal(line.substr(eq + 1), b))
            read.emplace_back(a, b);
    });
    // A failed read leaves g_mappings empty (it was cleared above), not partly filled.
    if (!whole)
        return false;
    g_mappings = std::move(read);
    return true;
}

const std::vector<std::pair<int, int>>& LanguageMappings()
{
    return g_mappings;
}

int32_t GetMappedLanguageId()
{
    const int32_t id = SystemLanguageId();
    if (!g_mappingsTried) {
        g_mappingsTried = true;
        g_mappingsLoaded = LoadLanguageMappings();
    }
    // The unmapped system language is answered when the file is missing or unreadable, or has no
    // line for it.
    if (!g_mappingsLoaded)
        return id;
    for (const auto& pair : g_mappings)
        if (pair.first == id)
            return pair.second;
    return id;
}

void RtUtilInitialization()
{
    g_locationResolved = false;
    g_locationCache.clear();
    g_mappingsTried = false;
    g_mappingsLoaded = false;
    g_mappings.clear();
}

const TUnit UnitRt_Util = {"Rt_Util", RtUtilInitialization, RtUtilFinalization};

// ---- Message boxes and test mode --------------------------------------------------------------

bool IsTestMode()
{
    HKEY key = nullptr;
    // Read access is all that the test needs, and all that a normal user has there.
    if (RegOpenKeyExA(g_roots.MachineRoot, "Software\\Norvale\\TestMode", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // The key's presence alone is the switch; nothing in it is read.
    RegCloseKey(key);
    return true;
}

void TerminateWithExitCode(UINT ExitCode)
{
    // Both the C runtime buffers and the handle are flushed first, so text written just before,
    // such as the test-mode message, reaches the reader.
    std::fflush(stdout);
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out && out != INVALID_HANDLE_VALUE)
        FlushFileBuffers(out);
    TerminateProcess(GetCurrentProcess(), ExitCode);
    ExitProcess(ExitCode);
}

int ShowDialogWithCaption(const std::string& Caption, const std::string& Text, TMsgDlgType DlgType,
                          TMsgDlgButtons Buttons)
{
    // Test mode prints the caption and text to standard output and exits with code 1, instead of
    // waiting on a modal dialog.
    if (IsTestMode()) {
        WriteStandardOutput("ShowDialogWithCaption with" + Caption + " " + Text + "\r\n");
        TerminateWithExitCode(1);
    }
    TForm* dialog = CreateMessageDialog(Text, DlgType, Buttons);
    int result = mrNone;
    // The dialog is freed whether ShowModal answers or raises.
    try {
        dialog->SetCaption(Caption);
        dialog->SetPosition(poScreenCenter);
        result = dialog->ShowModal();
    } catch (...) {
        dialog->Free();
        throw;
    }
    dialog->Free();
    return result;
}

int ShowErrorMessage(const std::string& Text, const char* Caption)
{
    return ShowDialogWithCaption(Caption ? Caption : "Error", Text, mtError, TMsgDlgButtons{mbOK});
}

// GetKeyState sets the high bit, so the value is negative, while the key is down.
bool IsCtrlDown() { return GetKeyState(VK_CONTROL) < 0; }
bool IsShiftDown() { return GetKeyState(VK_SHIFT) < 0; }
bool IsAltDown() { return GetKeyState(VK_MENU) < 0; }

namespace {
OSVERSIONINFOA PlatformVersion()
{
    OSVERSIONINFOA v{};
    v.dwOSVersionInfoSize = sizeof v;
    // A non-zero part of the override stands for the whole version, so the running system is not
    // asked at all.
    if (g_roots.PlatformMajor != 0 || g_roots.PlatformMinor != 0) {
        v.dwMajorVersion = g_roots.PlatformMajor;
        v.dwMinorVersion = g_roots.PlatformMinor;
        return v;
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&v);
#pragma GCC diagnostic pop
    return v;
}
}  // namespace

bool IsWindows2000()
{
    OSVERSIONINFOA v = PlatformVersion();
    // Only 5.0 counts; 5.1 and 5.2 do not.
    return v.dwMajorVersion == 5 && v.dwMinorVersion == 0;
}

bool IsWindowsVistaOrLater()
{
    return PlatformVersion().dwMajorVersion > 5;
}

HMODULE GetHostModuleHandle()
{
    // The executable's module, not this library's own (HInstance gives that).
    return GetModuleHandleA(nullptr);
}

// ---- Recolouring ------------------------------------------------------------------------------

namespace {
bool SameRgb(BYTE r, BYTE g, BYTE b, COLORREF c)
{
    return r == GetRValue(c) && g == GetGValue(c) && b == GetBValue(c);
}
}  // namespace

bool ReplacePaletteColor(HPALETTE Palette, COLORREF OldColor, COLORREF NewColor)
{
    if (!Palette)
        return false;
    PALETTEENTRY entries[256];
    // Only the first entry matching OldColor changes.
    UINT n = GetPaletteEntries(Palette, 0, 256, entries);
    for (UINT i = 0; i < n; ++i) {
        if (SameRgb(entries[i].peRed, entries[i].peGreen, entries[i].peBlue, OldColor)) {
            entries[i].peRed = GetRValue(NewColor);
            entries[i].peGreen = GetGValue(NewColor);
            entries[i].peBlue = GetBValue(NewColor);
            SetPaletteEntries(Palette, i, 1, &entries[i]);
            return true;
        }
    }
    return false;
}

bool ReplaceDibColor(HBITMAP Bitmap, COLORREF OldColor, COLORREF NewColor)
{
    if (!Bitmap)
        return false;
    // The colour table is read and written through a memory DC with the bitmap selected.
    // GetDIBColorTable gives 0 entries for bitmaps above 8 bits per pixel, so those are left
    // alone.
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return false;
    HGDIOBJ old = SelectObject(dc, Bitmap);
    RGBQUAD table[256];
    UINT n = GetDIBColorTable(dc, 0, 256, table);
    bool changed = false;
    for (UINT i = 0; i < n; ++i) {
        if (SameRgb(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, OldColor)) {
            table[i].rgbRed = GetRValue(NewColor);
            table[i].rgbGreen = GetGValue(NewColor);
            table[i].rgbBlue = GetBValue(NewColor);
            // True only when the system wrote the one entry.
            changed = SetDIBColorTable(dc, i, 1, &table[i]) == 1;
            break;
        }
    }
    // The previous object is selected back before the DC is deleted, so the bitmap is no longer
    // held by it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return changed;
}

void ReplaceGraphicColor(HBITMAP Bitmap, HPALETTE Palette, COLORREF OldColor, COLORREF NewColor)
{
    // The palette and the bitmap's table change independently; either may be nil, and both results
    // are ignored.
    ReplacePaletteColor(Palette, OldColor, NewColor);
    ReplaceDibColor(Bitmap, OldColor, NewColor);
}

void RecolorBitmapToSystemColors(HBITMAP Bitmap, HPALETTE Palette)
{
    // Each call changes at most the first matching entry of each table. A replaced entry takes a
    // system colour that a later call may look for, so the order of these calls decides which
    // entries end up changed.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    ReplaceGraphicColor(Bitmap, Palette, RGB(0xFF, 0x00, 0xFF), face);
    ReplaceGraphicColor(Bitmap, Palette, RGB(0xBF, 0xBF, 0xBF), face);
    ReplaceGraphicColor(Bitmap, Palette, RGB(0xC0, 0xC0, 0xC0), face);
    ReplaceGraphicColor(Bitmap, Palette, RGB(0x80, 0x80, 0x80), GetSysColor(COLOR_BTNSHADOW));
    ReplaceGraphicColor(Bitmap, Palette, RGB(0xFF, 0xFF, 0xFF), GetSysColor(COLOR_BTNHIGHLIGHT));
}
