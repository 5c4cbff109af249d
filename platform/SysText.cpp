/*
 * Provides the class library's text helpers over the C runtime and Win32: printf-style formatting,
 * integer parsing in decimal or with a '$' or '0x' hexadecimal prefix, float conversion with a
 * settable decimal separator, case mapping and comparison, file-name splitting, and raising system
 * errors as exceptions. The decimal separator is one process-wide atomic cell seeded from the
 * user's locale. FloatToFixed and TryStrToFloat swap it with the C library's own point where they
 * meet the converter. Of the parsers, only StrToInt throws; the others answer false on bad input.
 */
#include "SysText.h"

#include "Exceptions.h"

#include <windows.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <vector>

std::string FormatV(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    // vsnprintf consumes a va_list, so the length is measured on a copy and args is kept for the
    // real write; a negative count (format error) or an empty result gives an empty string.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return std::string();
    // One extra byte for the terminator vsnprintf writes; resize then drops it. '%d' with 42
    // measures 2, allocates 3 and keeps 2.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = FormatV(format, args);
    va_end(args);
    return s;
}

std::string IntToStr(int64_t value)
{
    return std::to_string(value);
}

std::string IntToHex(uint64_t value, int digits)
{
    char buf[32];
    // '*' takes digits as a minimum width padded with zeros, and longer values are not cut:
    // IntToHex(255, 4) gives '00FF', IntToHex(0x12345, 2) gives '12345'.
    std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(value));
    return buf;
}

bool TryStrToInt64(const std::string& text, int64_t& value)
{
    // Blanks and control characters around the text are ignored, and one sign may come before the
    // '$' or '0x' prefix, so '-$10' reads as -16.
    std::string s = Trim(text);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // An empty string, or a sign or prefix with no digits after it, is not a number.
    if (i >= s.size())
        return false;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        int d;
        char c = s[i];
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        // Checks that v times base plus d fits in 64 bits before computing it.
        if (v > (UINT64_MAX - static_cast<uint64_t>(d)) / static_cast<uint64_t>(base))
            return false;
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    if (base == 10) {
        // Decimal must fit a signed 64-bit value, with one more allowed when negative, so
        // '-9223372036854775808' parses; the negation is done in unsigned arithmetic.
        if (negative ? v > uint64_t(INT64_MAX) + 1 : v > uint64_t(INT64_MAX))
            return false;
        value = negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
    } else {
        // Hexadecimal keeps the bit pattern, as "$FF00000F" for a system colour.
        value = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
    }
    return true;
}

namespace {

char LocaleDecimalSeparator() noexcept
{
    char buf[8] = {};
    // The returned count includes the terminator, so more than 1 means at least one character came
    // back; otherwise '.' is used.
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, sizeof buf) > 1 && buf[0])
        return buf[0];
    return '.';
}

std::atomic<char>& SeparatorCell() noexcept
{
    // The locale is read once, on first use; a function-local static is initialised only once even
    // with several threads.
    static std::atomic<char> cell{LocaleDecimalSeparator()};
    return cell;
}

} // namespace

char DecimalSeparator() noexcept
{
    return SeparatorCell().load();
}

void SetDecimalSeparator(char separator) noexcept
{
    SeparatorCell().store(separator);
}

char CLibraryPoint() noexcept
{
    // The point of the C library's current locale, which may differ from DecimalSeparator.
    const lconv* conventions = std::localeconv();
    return conventions && conventions->decimal_point[0] ? conventions->decimal_point[0] : '.';
}

std::string FloatToFixed(long double value, int digits)
{
    // A negative count of decimals means none.
    if (digits < 0)
        digits = 0;
    // The largest long double has 4,933 digits before the point.
    std::string out(static_cast<size_t>(4960 + digits), '\0');
    // 3.14159 with 2 digits prints '3.14'; the first character that is not a sign or digit is the
    // point and is replaced, giving '3,14' with a comma separator. With 0 digits there is no point
    // and nothing changes.
    const int length = std::snprintf(&out[0], out.size(), "%.*Lf", digits, value);
    if (length < 0)
        return std::string();
    out.resize(static_cast<size_t>(length));
    // Infinity and NaN print as letters and are returned as written.
    if (!std::isfinite(value))
        return out;
    // The converter may print the C library's locale's point: whatever stands between the digits
    // is the separator.
    const size_t point = out.find_first_not_of("-0123456789");
    if (point != std::string::npos)
        out[point] = DecimalSeparator();
    return out;
}

namespace {

// Checks the grammar and hands the C library the text with its own point in place of ".".
bool PointTextForCLibrary(const std::string& text, std::string& plain)
{
    // Accepts an optional sign, digits with at most one '.', and an exponent with at least one
    // digit, and the whole text must match: '.5' and '5.' pass, '.', '1e' and '1.2.3' fail. So the
    // converter never sees 'inf', 'nan', hexadecimal or surrounding blanks.
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    int digits = 0;
    size_t point = std::string::npos;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && point == std::string::npos)
            point = i;
        else
            break;
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        int exponentDigits = 0;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
            ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    plain = text;
    if (point != std::string::npos)
        plain[point] = CLibraryPoint();
    return true;
}

template <typename Real, typename Convert>
bool ReadPointText(const std::string& text, Real& value, bool* inRange, Convert convert)
{
    std::string plain;
    if (!PointTextForCLibrary(text, plain))
        return false;
    // errno is cleared so ERANGE can only come from this conversion; an out-of-range value still
    // answers true with the converter's value and reports the range through inRange.
    errno = 0;
    char* end = nullptr;
    const Real v = convert(plain.c_str(), &end);
    const bool range = errno != ERANGE;
    if (end != plain.c_str() + plain.size())
        return false;
    value = v;
    if (inRange)
        *inRange = range;
    return true;
}

} // namespace

bool TryPointTextToFloat(const std::string& text, long double& value, bool* inRange)
{
    return ReadPointText(text, value, inRange, [](const char* s, char** end) { return std::strtold(s, end); });
}

bool TryPointTextToFloat(const std::string& text, double& value, bool* inRange)
{
    return ReadPointText(text, value, inRange, [](const char* s, char** end) { return std::strtod(s, end); });
}

bool TryStrToFloat(const std::string& text, long double& value)
{
    const std::string s = Trim(text);
    const char separator = DecimalSeparator();
    // The separator stands where the reader expects ".", and a "." that is not the separator is
    // no number.
    std::string plain = s;
    for (char& c : plain) {
        if (c == separator)
            c = '.';
        else if (c == '.')
            return false;
    }
    bool inRange = false;
    long double v = 0;
    // Unlike TryPointTextToFloat, an out-of-range result is refused, so '1e99999' answers false.
    // With a comma separator, '1,5' reads as 1.5 and '1.5' is refused.
    if (!TryPointTextToFloat(plain, v, &inRange) || !inRange)
        return false;
    value = v;
    return true;
}

bool TryStrToInt(const std::string& text, int& value)
{
    int64_t v;
    if (!TryStrToInt64(text, v))
        return false;
    // The wrap applies only when the text holds '$', 'x' or 'X', so decimal 4294967295 is refused;
    // anything beyond 32 bits fails either way.
    if (v < INT32_MIN || v > INT32_MAX) {
        // "$FFFFFFFF" is -1, as the class library reads 32-bit hexadecimal.
        if (v > INT32_MAX && v <= int64_t(UINT32_MAX) && text.find_first_of("$xX") != std::string::npos)
            v = static_cast<int32_t>(static_cast<uint32_t>(v));
        else
            return false;
    }
    value = static_cast<int>(v);
    return true;
}

int StrToInt(const std::string& text)
{
    int v;
    if (!TryStrToInt(text, v))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return v;
}

int StrToIntDef(const std::string& text, int defaultValue)
{
    int v;
    return TryStrToInt(text, v) ? v : defaultValue;
}

std::string UpperCase(const std::string& s)
{
    std::string r = s;
    // Only ASCII letters change; bytes above 127 stay, unlike in AnsiUpperCase.
    for (char& c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string LowerCase(const std::string& s)
{
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return r;
}

int CompareText(const std::string& a, const std::string& b)
{
    // Bytes are compared as unsigned values with ASCII case folded, up to the shorter length; a
    // prefix sorts first. 'abc' against 'ABD' gives -1, and 'ab' against 'ABC' gives -1.
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 32);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(const std::string& a, const std::string& b)
{
    // Unequal lengths answer false without a scan.
    return a.size() == b.size() && CompareText(a, b) == 0;
}

static int CompareAnsi(const std::string& a, const std::string& b, DWORD flags)
{
    int r = CompareStringA(LOCALE_USER_DEFAULT, flags, a.data(), static_cast<int>(a.size()), b.data(),
                           static_cast<int>(b.size()));
    // CompareStringA answers 1, 2 or 3 for less, equal or greater, so subtracting CSTR_EQUAL gives
    // -1, 0 or 1; its failure value 0 becomes -2.
    return r - CSTR_EQUAL;
}

int AnsiCompareText(const std::string& a, const std::string& b)
{
    return CompareAnsi(a, b, NORM_IGNORECASE);
}

int AnsiCompareStr(const std::string& a, const std::string& b)
{
    return CompareAnsi(a, b, 0);
}

std::string AnsiUpperCase(const std::string& s)
{
    std::string r = s;
    // CharUpperBuffA maps through the system's ANSI code page, so accented letters change too.
    if (!r.empty())
        CharUpperBuffA(&r[0], static_cast<DWORD>(r.size()));
    return r;
}

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    // Every byte up to ' ', tabs and line breaks included, counts as blank.
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

bool IsValidIdent(const std::string& s)
{
    if (s.empty())
        return false;
    // ASCII letters, digits and '_' only, with no digit first: '_a1' passes, '1a' fails.
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!alpha(s[0]))
        return false;
    for (char c : s)
        if (!alpha(c) && !(c >= '0' && c <= '9'))
            return false;
    return true;
}

std::wstring AnsiToWide(const std::string& s, unsigned codePage)
{
    if (s.empty())
        return std::wstring();
    // The first call measures in wide characters and the second converts; the length is passed
    // explicitly, so embedded zero bytes are converted and no terminator is added.
    int n = MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
    return w;
}

std::string WideToAnsi(const std::wstring& s, unsigned codePage)
{
    if (s.empty())
        return std::string();
    int n = WideCharToMultiByte(codePage, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string a(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(codePage, 0, s.data(), static_cast<int>(s.size()), &a[0], n, nullptr, nullptr);
    return a;
}

static size_t LastDelimiter(const std::string& path)
{
    // Backslash, slash and a drive colon all end a directory part.
    size_t p = path.find_last_of("\\/:");
    return p;
}

std::string ExtractFileName(const std::string& path)
{
    size_t p = LastDelimiter(path);
    // 'C:\dir\a.txt' and 'C:a.txt' both give 'a.txt'; ExtractFilePath keeps the delimiter, giving
    // 'C:\dir\'.
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string ExtractFilePath(const std::string& path)
{
    size_t p = LastDelimiter(path);
    return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string ExtractFileExt(const std::string& path)
{
    // Searching for the dot together with the delimiters finds whichever comes last, so
    // 'dir.x\file' has no extension and 'a.tar.gz' gives '.gz'.
    size_t p = path.find_last_of("\\/:.");
    if (p == std::string::npos || path[p] != '.')
        return std::string();
    return path.substr(p);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext)
{
    size_t p = path.find_last_of("\\/:.");
    // Without an extension the new one is appended: 'readme' with '.txt' gives 'readme.txt'; an
    // empty ext removes the extension.
    if (p == std::string::npos || path[p] != '.')
        return path + ext;
    return path.substr(0, p) + ext;
}

std::string SysErrorMessage(uint32_t errorCode)
{
    char* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
    // buffer, hence the pointer to the pointer; LocalFree releases it.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ARGUMENT_ARRAY,
                             nullptr, errorCode, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string s;
    if (buffer) {
        s.assign(buffer, n);
        LocalFree(buffer);
    }
    // System messages end in a period and a line break; these are trimmed so the text fits inside
    // a longer message.
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '.'))
        s.pop_back();
    return s;
}

void Abort()
{
    throw EAbort("Operation aborted");
}

void OutOfMemoryError()
{
    throw EOutOfMemory("Out of memory");
}

void RaiseLastOSError()
{
    RaiseLastOSError(GetLastError());
}

void RaiseLastOSError(uint32_t errorCode)
{
    // Code 0 means no error was recorded, so a generic message is raised instead of the system
    // text.
    if (errorCode != 0)
        throw EOSError("System Error.  Code: " + IntToStr(errorCode) + ".\r\n" + SysErrorMessage(errorCode),
                       errorCode);
    throw EOSError("A call to an OS function failed", 0);
}
