/*
 * Implements the editing engine. Every text store goes through AssignText, which maps to the OEM
 * set when asked, takes the one-level undo snapshot, rebuilds the display text and clamps the
 * positions. Editing commands store under a TInternalUpdate guard so that TextChangedDefault
 * leaves scroll and caret alone; they then rescroll and call Change themselves. Caret moves and
 * insertions go through the host (EditMoveCaretTo, EditInsertText), so an edit's overrides take
 * part. Measuring walks the display text in chunks of ChunkSize characters, using the measurer's
 * cumulative extents and taking per-character widths as differences between them.
 */
#include "XPEditEngine.h"

#include "SysText.h"

#include <algorithm>

namespace {

// Matches the measurer's limit of 32 characters per PartialExtents call; every ext buffer below
// has this size.
constexpr int ChunkSize = 32;

// When Hi is below Lo, the result is Hi for any V above it. The callers here always pass Hi >= Lo.
int Clamp(int V, int Lo, int Hi) { return V < Lo ? Lo : (V > Hi ? Hi : V); }

// Narrows to the ANSI code page, maps in place to or from the OEM set (both buffers have the same
// length), then widens back.
std::wstring OemRoundTrip(const std::wstring& S, bool ToOem)
{
    std::string a = WideToAnsi(S, CP_ACP);
    if (!a.empty()) {
        if (ToOem)
            CharToOemBuffA(a.c_str(), a.data(), static_cast<DWORD>(a.size()));
        else
            OemToCharBuffA(a.c_str(), a.data(), static_cast<DWORD>(a.size()));
    }
    return AnsiToWide(a, CP_ACP);
}

} // namespace

// Sets the internal-update flag for a store and clears it however the store ends.
class TXPEditEngine::TInternalUpdate {
public:
    // While the flag is set, TextChangedDefault returns at once. The destructor clears it even
    // when the store throws.
    explicit TInternalUpdate(TXPEditEngine& E) : FE(E) { FE.FInternalUpdate = true; }
    ~TInternalUpdate() { FE.FInternalUpdate = false; }
    TInternalUpdate(const TInternalUpdate&) = delete;
    TInternalUpdate& operator=(const TInternalUpdate&) = delete;

private:
    TXPEditEngine& FE;
};

// ---- Text ----------------------------------------------------------------------------------

std::wstring TXPEditEngine::GetTextW() const { return FOEMConvert ? OemRoundTrip(FText, false) : FText; }

// Only the first store after ResetUndo or Undo records the old text, so Undo goes back across a
// whole run of edits. For example, "a" then "ab" then "abc" leaves FUndoText at "a". An equal text
// returns before any of this happens.
void TXPEditEngine::AssignText(const std::wstring& Value)
{
    std::wstring S = FOEMConvert ? OemRoundTrip(Value, true) : Value;
    if (S == FText)
        return;
    if (FUndoArmed) {
        FUndoText = FText;
        FUndoArmed = false;
    }
    FText = S;
    FCanUndo = true;
    UpdateDisplayText();
    ClampPositions();
}

// The comparison keeps the text-changed message and repaint for real changes, since AssignText
// silently ignores an equal text.
void TXPEditEngine::SetTextW(const std::wstring& S)
{
    std::wstring before = FText;
    AssignText(S);
    if (FText != before) {
        FHost->EditTextChanged();
        FHost->EditRepaint();
    }
}

void TXPEditEngine::TextChangedDefault()
{
    if (FInternalUpdate)
        return;
    // Scrolls to the start and sends the caret to the end through the host, so a subclass's caret
    // override applies.
    SetFirstVisible(0);
    FHost->EditMoveCaretTo(static_cast<int>(FDisplayText.size()));
    Change();
}

void TXPEditEngine::Change()
{
    // A counter rather than a flag, so nested suppressions (taken by reference through
    // SuppressChange) add up.
    if (FSuppressChange > 0)
        return;
    FHost->EditChange();
}

void TXPEditEngine::Clear()
{
    AssignText(std::wstring());
    // Zeroed explicitly rather than only clamped. The visible counts are recomputed by the next
    // SetFirstVisible.
    FCaretPos = FSelAnchor = FSelEnd = FFirstVisible = 0;
    FVisibleCount = FFullVisibleCount = 0;
}

void TXPEditEngine::UpdateDisplayText()
{
    // One password character per text character, so the same index addresses both strings.
    if (FPasswordChar)
        FDisplayText.assign(FText.size(), FPasswordChar);
    else
        FDisplayText = FText;
}

void TXPEditEngine::ClampPositions()
{
    const int L = static_cast<int>(FDisplayText.size());
    FCaretPos = Clamp(FCaretPos, 0, L);
    FSelAnchor = Clamp(FSelAnchor, 0, L);
    FSelEnd = Clamp(FSelEnd, 0, L);
    FFirstVisible = Clamp(FFirstVisible, 0, L);
    // FFirstVisible is clamped first, so FFirstVisible plus either count never passes the length.
    FVisibleCount = Clamp(FVisibleCount, 0, L - FFirstVisible);
    FFullVisibleCount = Clamp(FFullVisibleCount, 0, L - FFirstVisible);
}

void TXPEditEngine::SetPasswordChar(wchar_t Value)
{
    // Lengths stay equal, so the positions need no clamping.
    FPasswordChar = Value;
    UpdateDisplayText();
}

void TXPEditEngine::SetCharCase(TEditCharCase Value)
{
    FCharCase = Value;
    // Goes through AssignText without a notification, so a case change also arms the undo snapshot
    // and can be undone.
    AssignText(ApplyCharCase(FText));
}

// Indexes FText with positions kept on the display text; this works because both have the same
// length.
std::wstring TXPEditEngine::GetSelText() const { return FText.substr(GetSelStart(), GetSelLength()); }

// ---- Measuring -----------------------------------------------------------------------------

int TXPEditEngine::TextWidth(int Start, int Count)
{
    const int L = static_cast<int>(FDisplayText.size());
    // A range that sticks out is cut down. For example, Start 8 and Count 5 on length 10 measures
    // 2 characters.
    Start = Clamp(Start, 0, L);
    Count = Clamp(Count, 0, L - Start);
    if (Count == 0 || !FMeasurer)
        return 0;
    return FMeasurer->TextWidth(FDisplayText.data() + Start, Count);
}

int TXPEditEngine::TextAreaWidth(bool IgnoreOverhang)
{
    int w = FHost->EditAreaWidth();
    if (!IgnoreOverhang && FMeasurer)
        w -= FMeasurer->Overhang();
    return w;
}

// Whole chunks are taken while their full extent fits. In the first chunk that doesn't fit,
// Partial also counts the character crossing the edge and ignores the overhang. Example: area 50
// with 10 px characters fits 5 fully (W falls to 0); the sixth has cw 10 > 0, so Partial returns 6
// and full returns 5.
int TXPEditEngine::CountFitting(int Start, bool Partial)
{
    const int L = static_cast<int>(FDisplayText.size());
    // An empty text or a start at or past the end counts 0.
    if (!FMeasurer || Start < 0 || Start >= L)
        return 0;
    int W = TextAreaWidth(Partial);
    int n = 0;
    int ext[ChunkSize];
    for (int pos = Start; pos < L;) {
        const int cnt = std::min(ChunkSize, L - pos);
        FMeasurer->PartialExtents(FDisplayText.data() + pos, cnt, ext);
        if (ext[cnt - 1] <= W) {
            W -= ext[cnt - 1];
            n += cnt;
            pos += cnt;
            continue;
        }
        for (int i = 0; i < cnt; ++i) {
            const int cw = ext[i] - (i ? ext[i - 1] : 0);
            if (Partial) {
                ++n;
                if (cw > W)
                    return n;
            } else if (cw > W) {
                return n;
            } else {
                ++n;
            }
            W -= cw;
        }
        return n;
    }
    return n;
}

// Walks backwards from Index, taking whole chunks while they fit. In the first chunk that doesn't
// fit, it steps from its last character down to its second while each still fits. Example: area
// 50, 10 px characters, Index 20 gives chunk 0..19 (extent 200), takes characters 19 to 15 and
// returns 15.
int TXPEditEngine::FirstVisibleFor(int Index)
{
    const int L = static_cast<int>(FDisplayText.size());
    Index = Clamp(Index, 0, L);
    // With no measurer, the target index itself becomes the first visible one.
    if (!FMeasurer)
        return Index;
    int W = TextAreaWidth(false);
    int taken = 0;
    int ext[ChunkSize];
    for (int pos = Index; pos > 0;) {
        const int cnt = std::min(ChunkSize, pos);
        const int start = pos - cnt;
        FMeasurer->PartialExtents(FDisplayText.data() + start, cnt, ext);
        if (ext[cnt - 1] <= W) {
            W -= ext[cnt - 1];
            taken += cnt;
            pos = start;
            continue;
        }
        for (int i = cnt - 1; i >= 1; --i) {
            const int cw = ext[i] - ext[i - 1];
            if (cw > W)
                break;
            W -= cw;
            ++taken;
        }
        break;
    }
    return Index - taken;
}

void TXPEditEngine::SetFirstVisible(int Index)
{
    FFirstVisible = Clamp(Index, 0, static_cast<int>(FDisplayText.size()));
    // Without a window the counts keep their last, clamped values.
    if (FHost->EditHasWindow()) {
        FVisibleCount = CountFitting(FFirstVisible, true);
        FFullVisibleCount = CountFitting(FFirstVisible, false);
        FHost->EditRepaint();
    }
}

void TXPEditEngine::SetCaretIndex(int Index)
{
    FCaretPos = Clamp(Index, 0, static_cast<int>(FDisplayText.size()));
    if (FHost->EditHasWindow()) {
        // A caret equal to FFirstVisible + FFullVisibleCount still counts as in view: it sits just
        // after the last full character. Example: first 0, full 5, caret 6 scrolls via
        // FirstVisibleFor(6).
        if (FCaretPos < FFirstVisible)
            SetFirstVisible(FCaretPos);
        else if (FCaretPos > FFirstVisible + FFullVisibleCount)
            SetFirstVisible(FirstVisibleFor(FCaretPos));
        UpdateCaretPos();
    }
}

void TXPEditEngine::ScrollCaretIntoView()
{
    SetFirstVisible(FirstVisibleFor(FCaretPos));
    UpdateCaretPos();
}

void TXPEditEngine::UpdateCaretPos()
{
    // Negative spans, with the caret left of the first visible index, are clamped to width 0 by
    // TextWidth.
    if (FHost->EditHasWindow())
        FHost->EditPlaceCaret(TextWidth(FFirstVisible, FCaretPos - FFirstVisible));
}

// Returns the nearest character boundary. Example with 10 px characters from index 0: X 14 gives 1
// (D becomes 4, which is within the second character's half, 5), and X 16 gives 2. A point left of
// the area steps back one character only when it lies beyond half that character's width.
int TXPEditEngine::HitTest(int X)
{
    int D = X < 0 ? -X : X;
    if (!FMeasurer)
        return FFirstVisible;
    int ext[ChunkSize];
    if (X >= 0) {
        int pos = FFirstVisible;
        const int last = FFirstVisible + FVisibleCount;
        while (pos < last) {
            const int cnt = std::min(ChunkSize, last - pos);
            FMeasurer->PartialExtents(FDisplayText.data() + pos, cnt, ext);
            for (int i = 0; i < cnt; ++i) {
                const int cw = ext[i] - (i ? ext[i - 1] : 0);
                if (cw / 2 >= D)
                    return pos + i;
                D -= cw;
            }
            pos += cnt;
        }
        return last;
    }
    if (FFirstVisible == 0)
        return 0;
    const int cw = TextWidth(FFirstVisible - 1, 1);
    return cw / 2 < D ? FFirstVisible - 1 : FFirstVisible;
}

// ---- Caret and selection -------------------------------------------------------------------

void TXPEditEngine::DoMoveCaretTo(int Index)
{
    Index = Clamp(Index, 0, static_cast<int>(FDisplayText.size()));
    // Extends while the mouse drags or Shift is down. Otherwise the selection collapses at the
    // target, with a repaint only if a selection existed.
    const bool extend = FMouseSelecting || FHost->EditShiftHeld();
    if (!extend && FSelAnchor != FSelEnd) {
        FSelAnchor = FSelEnd = Index;
        FHost->EditRepaint();
    } else if (!extend) {
        FSelAnchor = FSelEnd = Index;
    }
    // Same index: only the caret is re-placed, and the anchor stays.
    if (Index == FCaretPos) {
        UpdateCaretPos();
        return;
    }
    if (extend) {
        FSelEnd = Index;
        FHost->EditRepaint();
    }
    SetCaretIndex(Index);
}

void TXPEditEngine::SetSelStart(int Index)
{
    Index = Clamp(Index, 0, static_cast<int>(FDisplayText.size()));
    // Compared with the lower end of the selection, not with the caret.
    if (Index == GetSelStart())
        return;
    SetCaretIndex(Index);
    FSelAnchor = Index;
    SetSelLength(0);
}

// Count is held within 0..L minus the start. For example, L 10, start 7 and Count 5 become 3. The
// result always runs forward from the anchor.
void TXPEditEngine::SetSelLength(int Count)
{
    const int L = static_cast<int>(FDisplayText.size());
    if (Count < 0)
        Count = 0;
    if (GetSelStart() + Count > L)
        Count = L - GetSelStart();
    if (Count == GetSelLength())
        return;
    // A selection that runs backwards is re-anchored at the caret: after SetSelStart the caret
    // stands at the new start, while the old end may still lie before it.
    if (FSelEnd < FSelAnchor)
        FSelAnchor = FCaretPos;
    FSelEnd = FSelAnchor + Count;
    FHost->EditRepaint();
}

void TXPEditEngine::DoSelectAll()
{
    SetSelStart(0);
    SetSelLength(static_cast<int>(FDisplayText.size()));
    // Puts the caret at the selection's end, which here is the text's length.
    SetCaretIndex(GetSelLength());
}

int TXPEditEngine::PrevWordStart() const
{
    // Only ' ' separates words. Example with "ab  cd": caret 6 gives 4, and caret 4 gives 0.
    int p = std::min(FCaretPos, static_cast<int>(FText.size()));
    while (p > 0 && FText[p - 1] == L' ')
        --p;
    while (p > 0 && FText[p - 1] != L' ')
        --p;
    return p;
}

int TXPEditEngine::NextWordStart() const
{
    // Skips the rest of the current word, then the spaces. In "ab  cd", caret 0 gives 4.
    const int L = static_cast<int>(FText.size());
    int p = std::min(FCaretPos, L);
    while (p < L && FText[p] != L' ')
        ++p;
    while (p < L && FText[p] == L' ')
        ++p;
    return p;
}

void TXPEditEngine::SelectWordAt(int P)
{
    const int L = static_cast<int>(FText.size());
    P = Clamp(P, 0, L);
    int S = -1, E = -1;
    auto wordBefore = [&](int From) {
        int e = From;
        while (e > 0 && FText[e - 1] == L' ')
            --e;
        if (e == 0)
            return;
        int s = e;
        while (s > 0 && FText[s - 1] != L' ')
            --s;
        S = s;
        E = e;
    };
    // On a non-space, selects the word around P. At the end, or on a space after some word,
    // selects the word before. On leading spaces only, selects the word after. In "  ab cd", P 0
    // and P 4 both give 2..4, and P 7 gives 5..7. Empty or all-space text selects nothing.
    if (P == L) {
        wordBefore(P);
    } else if (FText[P] != L' ') {
        int s = P;
        while (s > 0 && FText[s - 1] != L' ')
            --s;
        int e = P;
        while (e < L && FText[e] != L' ')
            ++e;
        S = s;
        E = e;
    } else {
        bool nonSpaceBefore = false;
        for (int i = 0; i < P; ++i)
            nonSpaceBefore |= FText[i] != L' ';
        if (nonSpaceBefore) {
            wordBefore(P);
        } else {
            int s = P;
            while (s < L && FText[s] == L' ')
                ++s;
            if (s < L) {
                int e = s;
                while (e < L && FText[e] != L' ')
                    ++e;
                S = s;
                E = e;
            }
        }
    }
    if (S < 0)
        return;
    FSelAnchor = S;
    FSelEnd = E;
    FHost->EditRepaint();
    SetCaretIndex(E);
}

void TXPEditEngine::KeyDown(WORD Key, unsigned Mods)
{
    const int L = static_cast<int>(FDisplayText.size());
    switch (Key) {
    case VK_BACK:
        // Alt+Backspace, Shift/Ctrl+Insert and Shift+Delete need their exact modifier set. The
        // arrows test the Ctrl bit alone, so Shift+Ctrl+Left extends by words. Characters arrive
        // through HandleChar.
        if (Mods == xkAlt)
            Undo();
        break;
    case VK_END:
        FHost->EditMoveCaretTo(L);
        break;
    case VK_HOME:
        FHost->EditMoveCaretTo(0);
        break;
    case VK_LEFT:
        // Caret minus 1 at index 0 (or plus 1 at the end) is clamped by the caret move.
        FHost->EditMoveCaretTo((Mods & xkCtrl) ? PrevWordStart() : FCaretPos - 1);
        break;
    case VK_RIGHT:
        FHost->EditMoveCaretTo((Mods & xkCtrl) ? NextWordStart() : FCaretPos + 1);
        break;
    case VK_INSERT:
        if (Mods == xkShift)
            PasteClipboardText();
        else if (Mods == xkCtrl)
            CopyToClipboard();
        break;
    case VK_DELETE:
        if (Mods == 0) {
            if (GetSelLength() > 0)
                ClearSelection();
            else
                DeleteForward(1);
        } else if (Mods == xkShift) {
            CutToClipboard();
        }
        break;
    default:
        break;
    }
}

// ---- Editing -------------------------------------------------------------------------------

bool TXPEditEngine::IsNumberChar(wchar_t C) const
{
    // The sets hold 8-bit characters; a wide character beyond them is no digit of any radix.
    if (C > 0xFF)
        return false;
    switch (FNumberRadix) {
    case rdxBinary:
        if (C == L'0' || C == L'1')
            return true;
        break;
    case rdxOctal:
        if (C >= L'0' && C <= L'7')
            return true;
        break;
    case rdxDecimal:
        if (C >= L'0' && C <= L'9')
            return true;
        break;
    case rdxHexadecimal:
        if ((C >= L'0' && C <= L'9') || (C >= L'A' && C <= L'F') || (C >= L'a' && C <= L'f'))
            return true;
        break;
    }
    // The filter judges single characters, so a sign or point is accepted anywhere and any number
    // of times.
    if (C == L'-' && (FNumberType == ntSignedInt || FNumberType == ntFloat))
        return true;
    if (C == L'.' && FNumberType == ntFloat)
        return true;
    return false;
}

std::wstring TXPEditEngine::ApplyCharCase(const std::wstring& S) const
{
    // Only the ASCII letters change; everything else stays as typed, whatever the code page.
    std::wstring r = S;
    if (FCharCase == ecUpperCase) {
        for (wchar_t& c : r)
            if (c >= L'a' && c <= L'z')
                c = static_cast<wchar_t>(c - L'a' + L'A');
    } else if (FCharCase == ecLowerCase) {
        for (wchar_t& c : r)
            if (c >= L'A' && c <= L'Z')
                c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return r;
}

void TXPEditEngine::DoInsertText(const std::wstring& Input)
{
    if (FReadOnly || Input.empty())
        return;
    std::wstring S;
    {
        // FText keeps its old length during the guard, so the caret, which the host may move
        // anywhere, is clamped to the shortened copy.
        TInternalUpdate guard(*this);
        const int ss = GetSelStart();
        std::wstring New = FText;
        New.erase(ss, GetSelLength());
        // The selection goes with its characters, whatever Shift says.
        FSelAnchor = FSelEnd = ss;
        FHost->EditMoveCaretTo(ss);
        FSelAnchor = FSelEnd = std::min(FCaretPos, static_cast<int>(New.size()));
        // Walks backwards and prepends, which keeps the input's order. Control characters become
        // spaces; non-number characters are dropped while a number type is set.
        for (auto it = Input.rbegin(); it != Input.rend(); ++it) {
            wchar_t c = *it;
            if (c < 0x20)
                c = L' ';
            else if (FNumberType != ntNone && !IsNumberChar(c))
                continue;
            S.insert(S.begin(), c);
        }
        // Truncates the filtered text to the room left. For example, MaxLength 5 with "abc" keeps
        // "12" of "1234"; a full text keeps nothing.
        if (FMaxLength > 0 && static_cast<int>(New.size() + S.size()) > FMaxLength) {
            const int room = FMaxLength - static_cast<int>(New.size());
            S.resize(room > 0 ? room : 0);
        }
        S = ApplyCharCase(S);
        const int at = std::min(FCaretPos, static_cast<int>(New.size()));
        New.insert(at, S);
        AssignText(New);
    }
    const int L = static_cast<int>(FDisplayText.size());
    // When everything was scrolled off to the left, scrolls back so text fills the area; otherwise
    // only recounts the visible characters.
    if (FCaretPos == FFirstVisible && FCaretPos == L)
        ScrollCaretIntoView();
    else
        SetFirstVisible(FFirstVisible);
    SetCaretIndex(FCaretPos + static_cast<int>(S.size()));
    FSelAnchor = FSelEnd = FCaretPos;
    FHost->EditRepaint();
    Change();
}

void TXPEditEngine::DeleteBack(int N)
{
    if (FReadOnly || FCaretPos == 0 || N <= 0)
        return;
    // The selection is collapsed both before and after the host move, because an override may
    // change it.
    const int p = std::max(0, FCaretPos - N);
    FSelAnchor = FSelEnd = p;
    FHost->EditMoveCaretTo(p);
    FSelAnchor = FSelEnd = p;
    {
        TInternalUpdate guard(*this);
        std::wstring New = FText;
        New.erase(p, N);
        AssignText(New);
    }
    // A caret at the first visible index means the text left of the area shrank, so the view is
    // rescrolled.
    if (FCaretPos == FFirstVisible)
        ScrollCaretIntoView();
    else
        SetFirstVisible(FFirstVisible);
    Change();
}

void TXPEditEngine::DeleteForward(int N)
{
    if (FReadOnly)
        return;
    {
        TInternalUpdate guard(*this);
        std::wstring New = FText;
        // std::wstring::erase cuts the count to what is left after the caret. An unchanged text
        // returns early inside AssignText.
        if (N > 0 && FCaretPos < static_cast<int>(New.size()))
            New.erase(FCaretPos, N);
        AssignText(New);
    }
    FSelAnchor = FSelEnd = FCaretPos;
    if (FCaretPos == FFirstVisible && FCaretPos == static_cast<int>(FDisplayText.size()))
        ScrollCaretIntoView();
    else
        SetFirstVisible(FFirstVisible);
    Change();
}

void TXPEditEngine::ClearSelection()
{
    if (FReadOnly)
        return;
    // Collapses at the selection start, moves the caret there, then deletes the selection's length
    // forward.
    const int ss = GetSelStart(), sl = GetSelLength();
    FSelAnchor = FSelEnd = ss;
    FHost->EditMoveCaretTo(ss);
    FSelAnchor = FSelEnd = FCaretPos;
    FHost->EditRepaint();
    DeleteForward(sl);
}

bool TXPEditEngine::IsLeadByte(unsigned char B) const { return IsDBCSLeadByteEx(FCodePage, B) != 0; }

void TXPEditEngine::HandleChar(char& Key)
{
    if (Key == 0) // consumed by someone before us
        return;
    const unsigned char b = static_cast<unsigned char>(Key);
    // While an input-method count is positive, each byte is swallowed. A lead byte waits for its
    // trail; a finished pair or a single non-lead byte takes 2. Example: Bytes 4 with two pairs
    // reaches 0 on the last trail byte, and the whole result text is inserted in that byte's
    // place.
    if (FIMEResultBytes > 0) {
        if (FLeadBytePending) {
            FLeadBytePending = false;
            FIMEResultBytes -= 2;
        } else if (IsLeadByte(b)) {
            FLeadBytePending = true;
        } else {
            FIMEResultBytes -= 2;
        }
        if (FIMEResultBytes > 0) {
            Key = 0;
            return;
        }
    }
    // A count that went to or below zero (also a negative or odd one) is done.
    FIMEResultBytes = 0;
    FLeadBytePending = false;
    if (!FIMEResultText.empty()) {
        std::wstring s;
        s.swap(FIMEResultText);
        FHost->EditInsertText(s);
        Key = 0;
        return;
    }
    // A lone lead byte outside a counted result is swallowed.
    if (IsLeadByte(b)) {
        Key = 0;
        return;
    }
    if (b >= 32) {
        FHost->EditInsertText(AnsiToWide(std::string(1, Key), FCodePage));
        return;
    }
    // ASCII control codes: Ctrl+C copies, Backspace deletes, Ctrl+V pastes, Ctrl+X cuts, Ctrl+Z
    // undoes. Other codes pass through untouched.
    switch (b) {
    case 3:
        CopyToClipboard();
        break;
    case 8:
        if (GetSelLength() > 0)
            ClearSelection();
        else
            DeleteBack(1);
        break;
    case 22:
        PasteClipboardText();
        break;
    case 24:
        CutToClipboard();
        break;
    case 26:
        Undo();
        break;
    default:
        break;
    }
}

void TXPEditEngine::SetIMEResult(int Bytes, const std::wstring& Text)
{
    // A count of zero or less drops the text too, so nothing is inserted later.
    FIMEResultBytes = Bytes > 0 ? Bytes : 0;
    FIMEResultText = Bytes > 0 ? Text : std::wstring();
    FLeadBytePending = false;
}

void TXPEditEngine::CancelIME()
{
    FIMEResultBytes = 0;
    FIMEResultText.clear();
    FLeadBytePending = false;
}

// ---- Undo and clipboard --------------------------------------------------------------------

void TXPEditEngine::ResetUndo()
{
    FUndoText.clear();
    FCanUndo = false;
    // Arms the snapshot, so the next changing store records the text before it.
    FUndoArmed = true;
}

void TXPEditEngine::Undo()
{
    if (!CanUndo())
        return;
    // Arming first makes AssignText record the current text, so a second Undo swaps back.
    // Re-arming afterwards lets the next edit record the restored text instead.
    FUndoArmed = true;
    AssignText(FUndoText);
    FUndoArmed = true;
    FHost->EditTextChanged();
    FHost->EditSelectAll();
}

void TXPEditEngine::CopyToClipboard()
{
    // In password mode nothing is copied, yet a cut still deletes the selection.
    if (FPasswordChar)
        return;
    FHost->EditWriteClipboard(GetSelText());
}

void TXPEditEngine::CutToClipboard()
{
    CopyToClipboard();
    ClearSelection();
}

void TXPEditEngine::PasteClipboardText()
{
    std::wstring s;
    // Goes through the host's insertion, so the number filter, MaxLength and char case apply to
    // pasted text.
    if (FHost->EditReadClipboard(s) && !s.empty())
        FHost->EditInsertText(s);
}
