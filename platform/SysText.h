// Text helpers of the class-library stand-in: the small run-time routines that the class
// library's own code and its users lean on. All text is 8-bit ANSI unless the name says Wide.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <string>

// printf-style formatting into a string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);

std::string IntToStr(int64_t value);
std::string IntToHex(uint64_t value, int digits);
// Decimal or "$"/"0x" hexadecimal, optional sign, surrounding blanks allowed; else EConvertError
// "'<text>' is not a valid integer value".
int StrToInt(const std::string& text);
int StrToIntDef(const std::string& text, int defaultValue);
bool TryStrToInt(const std::string& text, int& value);
bool TryStrToInt64(const std::string& text, int64_t& value);

// The process-wide decimal separator of the real-number texts below, as the class library keeps
// it: the user's locale's at first. Code that needs a fixed separator for a while sets it through
// TDecimalSeparatorScope, which puts the previous one back however the scope is left.
char DecimalSeparator() noexcept;
void SetDecimalSeparator(char separator) noexcept;
class TDecimalSeparatorScope {
public:
    explicit TDecimalSeparatorScope(char separator) noexcept : FSaved(DecimalSeparator())
    {
        SetDecimalSeparator(separator);
    }
    ~TDecimalSeparatorScope() { SetDecimalSeparator(FSaved); }
    TDecimalSeparatorScope(const TDecimalSeparatorScope&) = delete;
    TDecimalSeparatorScope& operator=(const TDecimalSeparatorScope&) = delete;

private:
    char FSaved;
};
// The decimal point of the C library's current locale: the one its number readers and writers
// use. The product never sets that locale, but a host may.
char CLibraryPoint() noexcept;
// Value in fixed point with digits (at least 0) after the separator, as "%.<digits>f" writes it
// ("inf" and "nan" as they are); never through the C library's locale.
std::string FloatToFixed(long double value, int digits);
// Blanks around, an optional sign, digits with at most one separator, an optional exponent ("e"
// or "E", optional sign, digits); false for anything else and for a value out of range.
bool TryStrToFloat(const std::string& text, long double& value);
// The one reader of real-number text with "." for its point (forms, coordinates, sorting and
// TryStrToFloat all come here): an optional sign, digits with at most one point, an optional
// exponent ("e" or "E", optional sign, digits), at least one digit before the exponent, nothing
// else. Whatever point the C library's locale has, "." is read as the point. False for any other
// text. A value beyond the range reads as infinite and one below it as 0 or a denormal; inRange,
// when given, says whether it was within.
bool TryPointTextToFloat(const std::string& text, long double& value, bool* inRange = nullptr);
bool TryPointTextToFloat(const std::string& text, double& value, bool* inRange = nullptr);

// ASCII-only case rules, as the class library's plain routines.
std::string UpperCase(const std::string& s);
std::string LowerCase(const std::string& s);
int CompareText(const std::string& a, const std::string& b);
bool SameText(const std::string& a, const std::string& b);
// The user's locale rules (CompareStringA), as the class library's Ansi... routines and its
// string lists use.
int AnsiCompareText(const std::string& a, const std::string& b);
int AnsiCompareStr(const std::string& a, const std::string& b);
std::string AnsiUpperCase(const std::string& s);

std::string Trim(const std::string& s);
// A Pascal identifier: a letter or "_" first, then letters, digits and "_".
bool IsValidIdent(const std::string& s);

// Conversions between 8-bit text and wide text, by default in the thread's code page.
std::wstring AnsiToWide(const std::string& s, unsigned codePage = 3 /* CP_THREAD_ACP */);
std::string WideToAnsi(const std::wstring& s, unsigned codePage = 3 /* CP_THREAD_ACP */);

std::string ExtractFileName(const std::string& path);
std::string ExtractFilePath(const std::string& path);
std::string ExtractFileExt(const std::string& path);
std::string ChangeFileExt(const std::string& path, const std::string& ext);

// The system's message text for an error code, without the trailing line break.
std::string SysErrorMessage(uint32_t errorCode);
