/*
 * Wraps a rich edit window as a control. TRichEditStrings shows the control's text as a string
 * list: each access reads the whole text, splits it into lines, and writes back the joined lines
 * after any change. TCustomRichEdit loads the rich edit library while building its window
 * parameters and picks window styles from its properties. It pushes colour and font to the window
 * by messages, both when the window is created and whenever they change.
 */
#include "ComCtrls.h"

#include <richedit.h>

namespace {
// Loaded by the first CreateParams and kept for the rest of the process; nothing here frees it.
HMODULE g_richEditModule = nullptr;
}

// ---- TRichEditStrings ----------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TRichEditStrings, TStrings)
PW_END_CLASS()

std::vector<std::string> TRichEditStrings::Lines() const
{
    // Splits at CR LF, CR or LF, with no empty item after a final break: "a\r\nb\n" gives "a","b";
    // "a\n\nb" gives "a","","b"; empty text gives no lines.
    std::vector<std::string> lines;
    std::string text = FEdit->GetText();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // A CR LF pair counts as one break; a lone CR or LF counts as one too.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

void TRichEditStrings::SetLines(const std::vector<std::string>& Lines)
{
    // Joins with CR LF between lines and none after the last, so Lines() returns the same items
    // unless an item itself holds CR or LF.
    std::string text;
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (i)
            text += "\r\n";
        text += Lines[i];
    }
    FEdit->SetText(text);
}

std::string TRichEditStrings::Get(int Index) const
{
    // Every Get, Count, Put, Delete and Insert re-reads and re-splits the whole text, so a loop
    // over all lines costs the text length at each step.
    std::vector<std::string> lines = Lines();
    if (Index < 0 || Index >= static_cast<int>(lines.size()))
        Error("List index out of bounds (%d)", Index);
    return lines[static_cast<size_t>(Index)];
}

int TRichEditStrings::GetCount() const
{
    return static_cast<int>(Lines().size());
}

void TRichEditStrings::Put(int Index, const std::string& S)
{
    std::vector<std::string> lines = Lines();
    if (Index < 0 || Index >= static_cast<int>(lines.size()))
        Error("List index out of bounds (%d)", Index);
    lines[static_cast<size_t>(Index)] = S;
    SetLines(lines);
}

void TRichEditStrings::Clear()
{
    FEdit->SetText(std::string());
}

void TRichEditStrings::Delete(int Index)
{
    std::vector<std::string> lines = Lines();
    if (Index < 0 || Index >= static_cast<int>(lines.size()))
        Error("List index out of bounds (%d)", Index);
    lines.erase(lines.begin() + Index);
    SetLines(lines);
}

void TRichEditStrings::Insert(int Index, const std::string& S)
{
    std::vector<std::string> lines = Lines();
    // Index may equal the count, which appends.
    if (Index < 0 || Index > static_cast<int>(lines.size()))
        Error("List index out of bounds (%d)", Index);
    lines.insert(lines.begin() + Index, S);
    SetLines(lines);
}

std::string TRichEditStrings::GetText() const
{
    // Each line gets a trailing CR LF, so "a\nb" reads back as "a\r\nb\r\n".
    std::string text;
    for (const std::string& line : Lines())
        text += line + "\r\n";
    return text;
}

void TRichEditStrings::SetText(const std::string& Value)
{
    // Passes the value through unsplit, so lone CR or LF breaks stay as given.
    FEdit->SetText(Value);
}

// ---- TCustomRichEdit -----------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TCustomRichEdit, TWinControl)
    PW_READONLY_PROPERTY(Lines, Lines)
    PW_PROPERTY(ReadOnly, ReadOnly, SetReadOnly)
    PW_PROPERTY(BorderStyle, BorderStyle, SetBorderStyle)
    PW_PROPERTY(WordWrap, WordWrap, SetWordWrap)
    PW_PROPERTY(ScrollBars, ScrollBars, SetScrollBars)
    PW_PROPERTY(PlainText, PlainText, SetPlainText)
    PW_PROPERTY(HideSelection, HideSelection, SetHideSelection)
PW_END_CLASS()

void TCustomRichEdit::Init(TComponent* AOwner)
{
    inherited::Init(AOwner);
    SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks, csSetCaption});
    SetBounds(Left(), Top(), 185, 89);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    FLines = TRichEditStrings::Create(this);
}

void TCustomRichEdit::Destroy()
{
    FreeAndNil(FLines);
    inherited::Destroy();
}

void TCustomRichEdit::CreateParams(TCreateParams& Params)
{
    // The library must be loaded before CreateSubClass names the rich edit window class.
    if (!g_richEditModule)
        g_richEditModule = LoadLibraryA("riched20.dll");
    inherited::CreateParams(Params);
    CreateSubClass(Params, RICHEDIT_CLASSA);
    // HideSelection false adds ES_NOHIDESEL, which keeps the selection shown when focus leaves.
    Params.Style |= ES_MULTILINE | ES_AUTOVSCROLL | (FReadOnly ? ES_READONLY : 0) |
                    (FHideSelection ? 0 : ES_NOHIDESEL);
    if (!FWordWrap)
        Params.Style |= ES_AUTOHSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth)
        Params.Style |= WS_HSCROLL;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth)
        Params.Style |= WS_VSCROLL;
    // A single border is a sunken client edge when Ctl3D is on, otherwise a plain border.
    if (FBorderStyle == bsSingle) {
        if (Ctl3D())
            Params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            Params.Style |= WS_BORDER;
    }
}

void TCustomRichEdit::CreateWnd()
{
    // The text kept while there was no window is given to the new one after its formats are set.
    std::string text = FText;
    FText.clear();
    inherited::CreateWnd();
    // lParam 0 wraps lines at the window width; 1 effectively stops wrapping.
    SendMessageA(FHandle, EM_SETTARGETDEVICE, 0, FWordWrap ? 0 : 1);
    ApplyFormat();
    if (!text.empty())
        SetWindowTextA(FHandle, text.c_str());
}

void TCustomRichEdit::ApplyFormat()
{
    // Without a window nothing is sent; CreateWnd calls this again, so earlier colour and font
    // changes still reach the new window.
    if (!HandleAllocated())
        return;
    SendMessageA(FHandle, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
    CHARFORMATA format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT |
                    CFM_CHARSET;
    lstrcpynA(format.szFaceName, Font()->Name().c_str(), LF_FACESIZE);
    // The height is in twips, twenty per point: a 10-point font gives 200.
    format.yHeight = Font()->Size() * 20;
    format.crTextColor = static_cast<COLORREF>(ColorToRGB(Font()->Color()));
    format.bCharSet = Font()->Charset();
    TFontStyles style = Font()->Style();
    format.dwEffects = (style.Contains(fsBold) ? CFE_BOLD : 0) | (style.Contains(fsItalic) ? CFE_ITALIC : 0) |
                       (style.Contains(fsUnderline) ? CFE_UNDERLINE : 0) |
                       (style.Contains(fsStrikeOut) ? CFE_STRIKEOUT : 0);
    // SCF_ALL formats all the text, not only the selection.
    SendMessageA(FHandle, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
}

void TCustomRichEdit::SetReadOnly(bool Value)
{
    FReadOnly = Value;
    // Changed in place by message; CreateParams also reads FReadOnly so recreated windows keep it.
    if (HandleAllocated())
        SendMessageA(FHandle, EM_SETREADONLY, Value ? 1 : 0, 0);
}

void TCustomRichEdit::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    // These styles are only set in CreateParams, so the window is recreated; the early return for
    // an equal value avoids a needless recreation.
    RecreateWnd();
}

void TCustomRichEdit::SetWordWrap(bool Value)
{
    if (FWordWrap == Value)
        return;
    FWordWrap = Value;
    RecreateWnd();
}

void TCustomRichEdit::SetScrollBars(TScrollStyle Value)
{
    if (FScrollBars == Value)
        return;
    FScrollBars = Value;
    RecreateWnd();
}

void TCustomRichEdit::SetHideSelection(bool Value)
{
    if (FHideSelection == Value)
        return;
    FHideSelection = Value;
    RecreateWnd();
}

void TCustomRichEdit::CMColorChanged(TMessage& Message)
{
    inherited::CMColorChanged(Message);
    // Runs after the inherited handling, so the window gets the updated colour.
    ApplyFormat();
}

void TCustomRichEdit::CMFontChanged(TMessage& Message)
{
    inherited::CMFontChanged(Message);
    ApplyFormat();
}

PW_BEGIN_CLASS(TRichEdit, TCustomRichEdit)
PW_END_CLASS()
