// The edit's engine without a window: a fixed-width measurer (8 pixels a character, "W" 12 and
// "i" 4) and a host that records notifications and holds a private clipboard.
#include <gtest/gtest.h>

#include "XPEditEngine.h"

#include <random>
#include <string>
#include <vector>

namespace {

// Each call counts itself, so a test can tell whether the engine measured whole strings
// (WidthCalls) or chunks (ChunkCalls).
struct FixedMeasurer : IXPTextMeasurer {
    // Static, so a test can work out its expected counts from the same widths without going
    // through the engine.
    static int W(wchar_t c) { return c == L'W' ? 12 : (c == L'i' ? 4 : 8); }
    // Sums W over the first Count characters. For example, "aWi" gives 8 + 12 + 4 = 24.
    int TextWidth(const wchar_t* Text, int Count) override
    {
        ++WidthCalls;
        int w = 0;
        for (int i = 0; i < Count; ++i)
            w += W(Text[i]);
        return w;
    }
    // Extents[i] gets the running width through character i, so "aWi" gives 8, 20, 24. The
    // expectations fail any call with fewer than 1 or more than 32 characters, which holds the
    // engine to chunks of 1 to 32.
    void PartialExtents(const wchar_t* Text, int Count, int* Extents) override
    {
        ++ChunkCalls;
        EXPECT_LE(Count, 32);
        EXPECT_GE(Count, 1);
        int w = 0;
        for (int i = 0; i < Count; ++i)
            Extents[i] = w += W(Text[i]);
    }
    // Returns OverhangPx, which a test sets to take pixels off the room the engine may use.
    int Overhang() override { return OverhangPx; }
    int OverhangPx = 0;
    int WidthCalls = 0;
    int ChunkCalls = 0;
};

// The host answers from plain fields that the tests set and read. M is declared before E, so M is
// already constructed when E is given its address.
struct Host : IXPEditHost {
    FixedMeasurer M;
    TXPEditEngine E{this, &M};
    // 80 pixels hold ten characters of the default width 8.
    int Area = 80;
    bool Shift = false;
    bool Window = true;
    int Changes = 0;
    // Stays -1 until the engine first places the caret; after that it holds the last X the engine
    // passed.
    int Caret = -1;
    bool ClipboardHasText = true;
    std::wstring Clipboard = L"clip";

    bool EditHasWindow() override { return Window; }
    int EditAreaWidth() override { return Area; }
    bool EditShiftHeld() override { return Shift; }
    void EditRepaint() override {}
    void EditPlaceCaret(int X) override { Caret = X; }
    void EditChange() override { ++Changes; }
    // Text changes go back to the engine's own default handling.
    void EditTextChanged() override { E.TextChangedDefault(); }
    // A false ClipboardHasText makes the read fail, which stands for a clipboard that cannot be
    // read. Otherwise Clipboard is handed over, even when it is empty.
    bool EditReadClipboard(std::wstring& Text) override
    {
        if (!ClipboardHasText)
            return false;
        Text = Clipboard;
        return true;
    }
    // A write also marks the clipboard as holding text, so a later paste reads back what was
    // copied or cut.
    void EditWriteClipboard(const std::wstring& Text) override
    {
        Clipboard = Text;
        ClipboardHasText = true;
    }
    // These three host requests go straight back to the engine's Do methods.
    void EditMoveCaretTo(int Index) override { E.DoMoveCaretTo(Index); }
    void EditInsertText(const std::wstring& S) override { E.DoInsertText(S); }
    void EditSelectAll() override { E.DoSelectAll(); }

    // Feeds each byte of S to HandleChar as a separate character message. Each one goes through a
    // local char, as every call site in these tests does.
    void Type(const std::string& S)
    {
        for (char c : S) {
            char k = c;
            E.HandleChar(k);
        }
    }
    // The start must be set first: SetSelLength counts from the new start, as the SelStart test
    // below checks.
    void Select(int Start, int Length)
    {
        E.SetSelStart(Start);
        E.SetSelLength(Length);
    }
    // Undo is reset and Changes is zeroed after the text is set, so each test counts only the
    // notifications its own steps cause.
    void Set(const std::wstring& S)
    {
        E.SetTextW(S);
        E.ResetUndo();
        Changes = 0;
    }
};

// ---- The number filter ---------------------------------------------------------------------

TEST(EditEngine, NumberFilterTable)
{
    // Paste chooses between the clipboard path and a direct DoInsertText of Input.
    struct Case {
        TNumberTypeEx Type;
        TRadix Radix;
        std::wstring Input;
        bool Paste;
        std::wstring Expected;
    } cases[] = {
        {ntUnsignedInt, rdxDecimal, L"x", false, L""},
        {ntUnsignedInt, rdxDecimal, L"7", false, L"7"},
        {ntUnsignedInt, rdxHexadecimal, L"F", false, L"F"},
        {ntUnsignedInt, rdxHexadecimal, L"g", false, L""},
        {ntUnsignedInt, rdxBinary, L"0123", true, L"01"},
        {ntUnsignedInt, rdxOctal, L"789", true, L"7"},
        {ntUnsignedInt, rdxDecimal, L"-", false, L""},
        {ntSignedInt, rdxDecimal, L"-", false, L"-"},
        {ntSignedInt, rdxDecimal, L".", false, L""},
        {ntFloat, rdxDecimal, L"-", false, L"-"},
        {ntFloat, rdxDecimal, L".", false, L"."},
        {ntFloat, rdxDecimal, L"1-2.3.4", true, L"1-2.3.4"},
        {ntUnsignedInt, rdxDecimal, L"1\t2", true, L"1 2"},
        {ntUnsignedInt, rdxDecimal, L" ", false, L""},
        {ntNone, rdxDecimal, L"a\tb", true, L"a b"},
        // A wide character whose low byte is a digit is no digit.
        {ntUnsignedInt, rdxDecimal, L"\u0131\u0661", true, L""},
        {ntUnsignedInt, rdxHexadecimal, L"\u0141", true, L""},
    };
    // The table shows that the filter checks characters one by one and not the format. Binary
    // "0123" keeps "01", octal "789" keeps "7", a float paste "1-2.3.4" passes whole, and a tab
    // becomes a space even with no number type. Wide characters outside the filter's sets are
    // refused.
    for (const Case& c : cases) {
        // Each case gets a fresh host, so the type, the radix and the change count start clean.
        Host h;
        h.E.SetNumberType(c.Type);
        h.E.SetNumberRadix(c.Radix);
        if (c.Paste) {
            // The input goes through the host's clipboard, so the paste path reads exactly Input.
            h.Clipboard = c.Input;
            h.E.PasteClipboardText();
        } else {
            h.E.DoInsertText(c.Input);
        }
        EXPECT_EQ(h.E.Text(), c.Expected) << "type " << int(c.Type) << " radix " << int(c.Radix);
        // This holds even when nothing passes. "x" into an unsigned decimal edit leaves "" yet
        // still notifies once.
        EXPECT_EQ(h.Changes, 1) << "every insertion notifies once";
    }
}

// A refused character still deletes the selected "23" of "1234", which leaves "14" with the caret
// at 1. The deletion alone counts as one change.
TEST(EditEngine, RefusedCharacterStillDeletesSelectionAndNotifies)
{
    Host h;
    h.E.SetNumberType(ntUnsignedInt);
    h.Set(L"1234");
    h.Select(1, 2);
    h.Type("x");
    EXPECT_EQ(h.E.Text(), L"14");
    EXPECT_EQ(h.E.CaretPos(), 1);
    EXPECT_EQ(h.E.GetSelLength(), 0);
    EXPECT_EQ(h.Changes, 1);
}

// With a limit of 5, a paste of "12345" after "abc" takes only the 2 characters that still fit,
// giving "abc12" with the caret at 5.
TEST(EditEngine, MaxLength)
{
    Host h;
    h.E.SetMaxLength(5);
    h.Set(L"abc");
    h.E.DoMoveCaretTo(3);
    h.Clipboard = L"12345";
    h.E.PasteClipboardText();
    EXPECT_EQ(h.E.Text(), L"abc12");
    EXPECT_EQ(h.E.CaretPos(), 5);

    // A longer text set by code stays; typing only deletes the selection.
    h.Set(L"abcdef");
    // "abcdef" is already longer than 5, so the typed "x" is refused. Only the deletion of "a"
    // happens, and it notifies once.
    h.Select(0, 1);
    h.Type("x");
    EXPECT_EQ(h.E.Text(), L"bcdef");
    EXPECT_EQ(h.Changes, 1);
}

// Two failing pastes follow: first the read fails, then it succeeds with an empty text. Neither
// changes the text or notifies.
TEST(EditEngine, EmptyOrBusyClipboardPastesNothing)
{
    Host h;
    h.Set(L"ab");
    h.ClipboardHasText = false;
    h.E.PasteClipboardText();
    h.ClipboardHasText = true;
    h.Clipboard.clear();
    h.E.PasteClipboardText();
    EXPECT_EQ(h.E.Text(), L"ab");
    EXPECT_EQ(h.Changes, 0);
}

// ---- Words ---------------------------------------------------------------------------------

TEST(EditEngine, WordMoves)
{
    // On "ab cd" with the caret at 4, Ctrl+Left goes to 3 (the start of "cd") and then to 0.
    // Ctrl+Right goes to 3 and then to the end, 5. Holding Shift does not change where Ctrl+Left
    // lands.
    Host h;
    h.Set(L"ab cd");
    h.E.DoMoveCaretTo(4);
    h.E.KeyDown(VK_LEFT, xkCtrl);
    EXPECT_EQ(h.E.CaretPos(), 3);
    h.E.KeyDown(VK_LEFT, xkCtrl);
    EXPECT_EQ(h.E.CaretPos(), 0);
    h.E.KeyDown(VK_RIGHT, xkCtrl);
    EXPECT_EQ(h.E.CaretPos(), 3);
    h.E.KeyDown(VK_RIGHT, xkCtrl);
    EXPECT_EQ(h.E.CaretPos(), 5);
    h.E.KeyDown(VK_LEFT, xkCtrl | xkShift);
    EXPECT_EQ(h.E.CaretPos(), 3);
}

// Start is -1 when nothing should be selected.
TEST(EditEngine, DoubleClickWordSelection)
{
    struct Case {
        std::wstring Text;
        int P;
        int Start, Length; // -1: nothing selected
    } cases[] = {
        {L"ab cd", 3, 3, 2}, {L"ab cd", 4, 3, 2}, {L"ab cd", 2, 0, 2}, {L"ab cd", 5, 3, 2},
        {L"ab cd", 0, 0, 2}, {L"  ab", 0, 2, 2},  {L"  ab", 1, 2, 2},  {L"   ", 1, -1, 0},
        {L"ab  ", 4, 0, 2},  {L"ab   cd", 3, 0, 2},
    };
    // A position just after a word selects that word ("ab cd" at 2 gives "ab"). Spaces before a
    // word select the word after them ("  ab" at 0 or 1). Trailing spaces select the word before
    // them ("ab  " at 4). A text of spaces only selects nothing.
    for (const Case& c : cases) {
        Host h;
        h.Set(c.Text);
        // The caret goes to 0 first, so the result does not depend on where Set left it.
        h.E.DoMoveCaretTo(0);
        h.E.SelectWordAt(c.P);
        if (c.Start < 0) {
            EXPECT_EQ(h.E.GetSelLength(), 0) << "'" << std::string(c.Text.begin(), c.Text.end()) << "' at " << c.P;
        } else {
            EXPECT_EQ(h.E.GetSelStart(), c.Start) << std::string(c.Text.begin(), c.Text.end()) << " at " << c.P;
            EXPECT_EQ(h.E.GetSelLength(), c.Length) << std::string(c.Text.begin(), c.Text.end()) << " at " << c.P;
            // After a word selection, the caret stands at the selection's end.
            EXPECT_EQ(h.E.CaretPos(), c.Start + c.Length);
        }
    }
}

// ---- Undo ----------------------------------------------------------------------------------

TEST(EditEngine, UndoToggles)
{
    // There is one level of undo, and it toggles. Undoing the typed "abc" leaves "". Undoing again
    // restores "abc" with all of it selected. A third undo clears it once more.
    Host h;
    h.Type("abc");
    EXPECT_TRUE(h.E.CanUndo());
    h.E.Undo();
    EXPECT_EQ(h.E.Text(), L"");
    h.E.Undo();
    EXPECT_EQ(h.E.Text(), L"abc");
    EXPECT_EQ(h.E.GetSelStart(), 0);
    EXPECT_EQ(h.E.GetSelLength(), 3) << "undo selects all";
    h.E.Undo();
    EXPECT_EQ(h.E.Text(), L"");

    h.Set(L"new");
    // Set resets undo, as a text set by code would.
    EXPECT_FALSE(h.E.CanUndo()) << "a text set by code cannot be undone";
    // Typing into a read-only edit records nothing to undo.
    h.E.SetReadOnly(true);
    h.Type("x");
    EXPECT_FALSE(h.E.CanUndo());
}

// Alt+Backspace and the character 26 both undo. The second undo brings back "ab".
TEST(EditEngine, AltBackspaceAndCtrlZUndo)
{
    Host h;
    h.Type("ab");
    h.E.KeyDown(VK_BACK, xkAlt);
    EXPECT_EQ(h.E.Text(), L"");
    char z = 26;
    h.E.HandleChar(z);
    EXPECT_EQ(h.E.Text(), L"ab");
}

// ---- Control characters, password, case ----------------------------------------------------

TEST(EditEngine, ControlCharacters)
{
    // Character 127 inserts U+007F. Characters 1 and 0 leave both the text and the selection
    // unchanged.
    Host h;
    h.Type("a");
    char del = 127, ctrlA = 1, consumed = 0;
    h.E.HandleChar(del);
    EXPECT_EQ(h.E.Text(), L"a\x7f") << "Ctrl+Backspace inserts U+007F";
    h.E.HandleChar(ctrlA);
    h.E.HandleChar(consumed);
    EXPECT_EQ(h.E.Text(), L"a\x7f");
    EXPECT_EQ(h.E.GetSelLength(), 0) << "Ctrl+A selects nothing";

    // Ctrl+C without a selection puts the empty text on the clipboard.
    char c = 3;
    h.E.HandleChar(c);
    EXPECT_EQ(h.Clipboard, L"");
}

// With a password character, DisplayText shows one mask per character. Copy (3) and cut (24) leave
// the clipboard at "clip", but cut still deletes the selected "sec".
TEST(EditEngine, PasswordCopiesNothingAndCutOnlyDeletes)
{
    Host h;
    h.E.SetPasswordChar(L'*');
    h.Set(L"secret");
    EXPECT_EQ(h.E.DisplayText(), L"******");
    h.Select(0, 3);
    char c = 3, x = 24;
    h.E.HandleChar(c);
    EXPECT_EQ(h.Clipboard, L"clip");
    h.E.HandleChar(x);
    EXPECT_EQ(h.Clipboard, L"clip");
    EXPECT_EQ(h.E.Text(), L"ret");
}

// Only ASCII letters change case, both in the existing text and in typed characters. A case change
// made through SetCharCase does not notify, so the one change counted is the typed "q", stored as
// "Q".
TEST(EditEngine, CharCaseChangesOnlyAsciiLetters)
{
    Host h;
    h.Set(L"ab\u0436\u00e9z");
    h.E.SetCharCase(ecUpperCase);
    EXPECT_EQ(h.E.Text(), L"AB\u0436\u00e9Z");
    h.Type("q");
    EXPECT_EQ(h.E.Text().back(), L'Q');
    h.E.SetCharCase(ecLowerCase);
    EXPECT_EQ(h.E.Text(), L"ab\u0436\u00e9zq");
    EXPECT_EQ(h.Changes, 1) << "only the typed character notified";
}

// ---- Hit test and scrolling ----------------------------------------------------------------

TEST(EditEngine, MiddleOfCharacterGoesBefore)
{
    // Every character is 8 pixels wide, so the middle of the first is at 4 and of the second at
    // 12. A point exactly on a middle goes before that character, one pixel further goes after it,
    // and any point past the text gives its length, 4.
    Host h;
    h.Set(L"abcd");
    h.E.SetFirstVisible(0);
    EXPECT_EQ(h.E.HitTest(0), 0);
    EXPECT_EQ(h.E.HitTest(4), 0) << "exactly the middle of the first";
    EXPECT_EQ(h.E.HitTest(5), 1);
    EXPECT_EQ(h.E.HitTest(12), 1);
    EXPECT_EQ(h.E.HitTest(13), 2);
    EXPECT_EQ(h.E.HitTest(500), 4);
    h.Set(L"abcdefghijklmnop");
    // With the text scrolled to 3, a point 4 pixels left of the area still maps to 3, and 5 pixels
    // left maps to 2. The step is one character per move, not a width of text.
    h.E.SetFirstVisible(3);
    EXPECT_EQ(h.E.HitTest(-4), 3);
    EXPECT_EQ(h.E.HitTest(-5), 2) << "left of the edit: one character per move";
}

TEST(EditEngine, TypingPastTheEdgeKeepsCaretAtRightEdge)
{
    // The text has no "i" or "W", so its 15 characters take 120 pixels. Keeping the caret at the
    // right edge needs first visible 5: characters 5 to 14 fill exactly 80 pixels, and the caret
    // stands at X 80.
    Host h; // 80 pixels: ten characters
    h.Type("abcdefghjklmnop");
    EXPECT_EQ(h.E.CaretPos(), 15);
    EXPECT_EQ(h.E.FirstVisible(), 5);
    EXPECT_EQ(h.Caret, 80);
    // Home scrolls back to 0, and End scrolls out to 5 again.
    h.E.KeyDown(VK_HOME, 0);
    EXPECT_EQ(h.E.FirstVisible(), 0);
    EXPECT_EQ(h.Caret, 0);
    h.E.KeyDown(VK_END, 0);
    EXPECT_EQ(h.E.FirstVisible(), 5);
}

// The counts follow the rules: whole fitting characters, and with Partial the first that does not
// fit wholly; the first visible index is the smallest for which the characters before fit.
TEST(EditEngine, ChunkedMeasuringMatchesCharacterRules)
{
    // The fixed seed makes every round repeat exactly.
    std::mt19937 rng(17);
    const wchar_t alphabet[] = L"aWi";
    for (int round = 0; round < 200; ++round) {
        Host h;
        // The area is 20 to 419 pixels and the overhang 0 to 2, so both the chunk edges and the
        // overhang subtraction get exercised.
        h.Area = 20 + static_cast<int>(rng() % 400);
        h.M.OverhangPx = static_cast<int>(rng() % 3);
        std::wstring t;
        const int n = static_cast<int>(rng() % 120);
        for (int i = 0; i < n; ++i)
            t += alphabet[rng() % 3];
        h.Set(t);
        // The start index lies in [0, n). An empty text uses 0.
        const int start = n ? static_cast<int>(rng() % n) : 0;
        for (bool partial : {true, false}) {
            // With Partial, the whole area counts and the first character that does not fit is
            // counted too. Without it, the overhang is taken off. For example, with an area of 20,
            // no overhang and "WW", the first W leaves 8 and the second (12) does not fit: the
            // count is 1, or 2 with Partial.
            int w = h.Area - (partial ? 0 : h.M.OverhangPx), count = 0;
            for (int i = start; i < n; ++i) {
                const int cw = FixedMeasurer::W(t[i]);
                if (cw > w) {
                    count += partial;
                    break;
                }
                w -= cw;
                ++count;
            }
            EXPECT_EQ(h.E.CountFitting(start, partial), count) << "round " << round << " partial " << partial;
        }
        // Index may equal n, the position after the last character.
        const int index = n ? static_cast<int>(rng() % (n + 1)) : 0;
        // Steps left from index while the character before still fits. For example, with an area
        // of 20, no overhang, "aaa" and index 3, the widths go 20 to 12 to 4; the next 8 does not
        // fit, so first is 1.
        int first = index, w = h.Area - h.M.OverhangPx;
        while (first > 0 && FixedMeasurer::W(t[first - 1]) <= w)
            w -= FixedMeasurer::W(t[--first]);
        EXPECT_EQ(h.E.FirstVisibleFor(index), first) << "round " << round;
    }
}

// The area is wide enough for all 320 characters. At 32 characters per chunk, each of the two
// counts takes 10 PartialExtents calls, 20 in all, and TextWidth is never used.
TEST(EditEngine, MeasuresInChunksNotCharacters)
{
    Host h;
    h.Area = 100000;
    h.Set(std::wstring(320, L'a'));
    // The counters are cleared after Set, so only the measuring done from here on is counted.
    h.M.ChunkCalls = 0;
    h.M.WidthCalls = 0;
    h.E.SetFirstVisible(0);
    EXPECT_EQ(h.E.VisibleCount(), 320);
    EXPECT_EQ(h.M.ChunkCalls, 20) << "ten chunks for each of the two counts";
    EXPECT_EQ(h.M.WidthCalls, 0);
}

// ---- Input method --------------------------------------------------------------------------

TEST(EditEngine, IMEResultArrivesOnceAfterItsBytes)
{
    // Bytes is the pending result's byte count, and Chars are the character messages that arrive
    // after it.
    struct Case {
        UINT CodePage;
        int Bytes;
        std::wstring Result;
        std::string Chars; // the character messages that follow
        std::wstring Expected;
    } cases[] = {
        {1252, 4, L"ab", "ab", L"ab"},
        {932, 4, L"\u3042\u3044", "\x82\xa0\x82\xa2", L"\u3042\u3044"},
        {932, 6, L"a\u3042b", "a\x82\xa0" "b", L"a\u3042b"},
        // An odd count ends after its last whole character; a negative one is no result at all.
        {1252, 3, L"ab", "ab", L"ab"},
        {1252, -4, L"zz", "xy", L"xy"},
        {1252, 0, L"zz", "xy", L"xy"},
    };
    for (const Case& c : cases) {
        Host h;
        // The code page decides how the bytes of Chars are grouped into characters.
        h.E.SetCodePage(c.CodePage);
        h.E.SetIMEResult(c.Bytes, c.Result);
        for (size_t i = 0; i < c.Chars.size(); ++i) {
            char k = c.Chars[i];
            h.E.HandleChar(k);
            // This check applies only while a positive count is pending, and only to the messages
            // before the last one: until then the text stays empty.
            if (c.Bytes > 0 && i + 1 < c.Chars.size()) {
                EXPECT_EQ(h.E.Text(), L"") << "nothing before the last byte, code page " << c.CodePage;
            }
        }
        EXPECT_EQ(h.E.Text(), c.Expected) << "code page " << c.CodePage << " bytes " << c.Bytes;
        // Once the result is delivered, nothing is pending any more.
        EXPECT_EQ(h.E.IMEResultBytes(), 0);
        // After the result, characters are typed normally again.
        h.Type("q");
        EXPECT_EQ(h.E.Text(), c.Expected + L"q") << "later characters are typed again";
    }
}

// With 8 bytes pending, the typed "a" is swallowed. CancelIME then drops the pending result, so
// the next "x" is typed as itself and the text is just "x".
TEST(EditEngine, FocusLossDropsPendingIMEResult)
{
    Host h;
    h.E.SetIMEResult(8, L"abcd");
    h.Type("a");
    h.E.CancelIME();
    h.Type("x");
    EXPECT_EQ(h.E.Text(), L"x");
}

// A byte the test calls a lead byte, with nothing after it, inserts nothing.
TEST(EditEngine, LeadByteAloneIsDropped)
{
    Host h;
    h.E.SetCodePage(932);
    h.Type("\x82");
    EXPECT_EQ(h.E.Text(), L"");
}

// ---- Positions stay inside the text --------------------------------------------------------

TEST(EditEngine, ShiftBackspaceAtEndCollapses)
{
    // Backspace at the end with Shift held deletes "c". Anchor, end and caret then all sit at 2
    // instead of leaving a selection behind.
    Host h;
    h.Set(L"abc");
    h.E.DoMoveCaretTo(3);
    h.Shift = true;
    h.Type("\b");
    EXPECT_EQ(h.E.Text(), L"ab");
    EXPECT_EQ(h.E.SelAnchor(), 2);
    EXPECT_EQ(h.E.SelEnd(), 2);
    EXPECT_EQ(h.E.CaretPos(), 2);
    // Shift is still held, yet typing selects nothing.
    h.Type("Z");
    EXPECT_EQ(h.E.Text(), L"abZ") << "typing with Shift held selects nothing";
    EXPECT_EQ(h.E.GetSelLength(), 0);
}

// ---- Keys and typing on "abcdef" ------------------------------------------------------------

// One key (or typed character) from a caret (and selection); the text, caret and clipboard
// after it, and how often OnChange fired.
TEST(EditEngine, KeysAndTypingAtTheCaret)
{
    // Key 0 means the case types Char instead, and SelLength 0 means no selection is set.
    struct Case {
        const char* Name;
        int Caret, SelStart, SelLength; // SelLength 0: no selection
        WORD Key;                       // 0: type Char instead
        unsigned Mods;
        char Char;
        std::wstring Text;
        int WantCaret;
        std::wstring Clipboard;
        int Changes;
    } cases[] = {
        {"Right", 2, 0, 0, VK_RIGHT, 0, 0, L"abcdef", 3, L"clip", 0},
        {"Right at the end", 6, 0, 0, VK_RIGHT, 0, 0, L"abcdef", 6, L"clip", 0},
        {"Left", 2, 0, 0, VK_LEFT, 0, 0, L"abcdef", 1, L"clip", 0},
        {"Left at the start", 0, 0, 0, VK_LEFT, 0, 0, L"abcdef", 0, L"clip", 0},
        {"End", 2, 0, 0, VK_END, 0, 0, L"abcdef", 6, L"clip", 0},
        {"Home", 4, 0, 0, VK_HOME, 0, 0, L"abcdef", 0, L"clip", 0},
        {"Up does nothing", 4, 0, 0, VK_UP, 0, 0, L"abcdef", 4, L"clip", 0},
        {"Page Down does nothing", 4, 0, 0, VK_NEXT, 0, 0, L"abcdef", 4, L"clip", 0},
        {"Delete", 2, 0, 0, VK_DELETE, 0, 0, L"abdef", 2, L"clip", 1},
        {"Delete at the end still notifies", 6, 0, 0, VK_DELETE, 0, 0, L"abcdef", 6, L"clip", 1},
        {"Delete a selection", 0, 1, 2, VK_DELETE, 0, 0, L"adef", 1, L"clip", 1},
        {"Shift+Delete cuts", 0, 1, 2, VK_DELETE, xkShift, 0, L"adef", 1, L"bc", 1},
        {"Ctrl+Insert copies", 0, 1, 2, VK_INSERT, xkCtrl, 0, L"abcdef", 1, L"bc", 0},
        {"Shift+Insert pastes", 2, 0, 0, VK_INSERT, xkShift, 0, L"abclipcdef", 6, L"clip", 1},
        {"typed at the caret", 2, 0, 0, 0, 0, 'X', L"abXcdef", 3, L"clip", 1},
        {"typed over a selection", 0, 1, 2, 0, 0, 'X', L"aXdef", 2, L"clip", 1},
        {"Backspace", 2, 0, 0, 0, 0, '\b', L"acdef", 1, L"clip", 1},
        {"Backspace at the start", 0, 0, 0, 0, 0, '\b', L"abcdef", 0, L"clip", 0},
    };
    // Each case starts from "abcdef" and the clipboard "clip". Delete at the end still notifies,
    // but Backspace at the start does not. Shift+Insert pastes the 4 characters at 2, which puts
    // the caret at 6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Host h;
        h.Set(L"abcdef");
        h.E.DoMoveCaretTo(c.Caret);
        // The selection is set after the caret move, so it replaces the collapsed position.
        if (c.SelLength > 0)
            h.Select(c.SelStart, c.SelLength);
        if (c.Key)
            h.E.KeyDown(c.Key, c.Mods);
        else
            h.Type(std::string(1, c.Char));
        EXPECT_EQ(h.E.Text(), c.Text);
        EXPECT_EQ(h.E.CaretPos(), c.WantCaret);
        EXPECT_EQ(h.Clipboard, c.Clipboard);
        EXPECT_EQ(h.Changes, c.Changes);
    }
}

// A read-only edit keeps its text whatever is typed, deleted, pasted, cut or undone, and still
// moves its caret, selects and copies.
TEST(EditEngine, ReadOnlyKeepsItsText)
{
    // The typed "x" leaves an undo step behind, so the Ctrl+Z below has something it could undo.
    Host h;
    h.Set(L"abcdef");
    h.Type("x"); // something to undo
    // Only notifications from the attempts made while read-only are counted.
    h.Changes = 0;
    h.E.SetReadOnly(true);
    h.E.DoMoveCaretTo(3);
    h.Type("Q\b\x16\x18\x1a"); // a letter, Backspace, Ctrl+V, Ctrl+X, Ctrl+Z
    h.E.KeyDown(VK_DELETE, 0);
    h.E.KeyDown(VK_INSERT, xkShift);
    h.E.KeyDown(VK_BACK, xkAlt);
    EXPECT_EQ(h.E.Text(), L"abcdefx");
    EXPECT_EQ(h.Changes, 0);
    // Read-only reports nothing to undo, even though the typed "x" left an undo step.
    EXPECT_FALSE(h.E.CanUndo());
    // The caret still moves: Left goes from 3 to 2.
    h.E.KeyDown(VK_LEFT, 0);
    EXPECT_EQ(h.E.CaretPos(), 2);
    h.Select(0, 2);
    // In a read-only edit, Ctrl+X copies "ab" and leaves the text unchanged.
    h.Type("\x18"); // Ctrl+X: copies only
    EXPECT_EQ(h.Clipboard, L"ab");
    EXPECT_EQ(h.E.Text(), L"abcdefx");
}

// SetSelStart puts the caret and the anchor at the new start; SetSelLength then counts from
// there, whichever way the old selection ran.
TEST(EditEngine, SelStartThenSelLengthCountFromTheNewStart)
{
    // ShiftTo is -1 for no Shift move. A Shift move to a smaller position leaves a backward
    // selection.
    struct Case {
        const char* Name;
        int Caret;     // the caret before, the selection collapsed there
        int ShiftTo;   // -1, or a caret move with Shift held (a backward selection)
        int Start;     // -1: SetSelStart is not called
        int Length;
        int WantStart;
        int WantLength;
        int WantCaret;
    } cases[] = {
        {"after the caret", 0, -1, 4, 2, 4, 2, 4},
        {"before the caret", 6, -1, 1, 3, 1, 3, 1},
        {"length of a backward selection", 5, 2, -1, 1, 2, 1, 2},
        {"start already there, length clamped", 0, -1, 0, 10, 0, 6, 0},
        {"start clamped to the end", 0, -1, 99, 2, 6, 0, 6},
        {"inside a forward selection", 1, 5, 3, 1, 3, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Host h;
        h.Set(L"abcdef");
        h.E.DoMoveCaretTo(c.Caret);
        // Shift is read through the host during the move, which extends the selection. It is
        // cleared right away so the rest runs without Shift.
        if (c.ShiftTo >= 0) {
            h.Shift = true;
            h.E.DoMoveCaretTo(c.ShiftTo);
            h.Shift = false;
        }
        if (c.Start >= 0)
            h.E.SetSelStart(c.Start);
        h.E.SetSelLength(c.Length);
        EXPECT_EQ(h.E.GetSelStart(), c.WantStart);
        EXPECT_EQ(h.E.GetSelLength(), c.WantLength);
        // In every case the caret ends at the selection's start, not its end.
        EXPECT_EQ(h.E.CaretPos(), c.WantCaret);
    }
}

// Clear starts from a scrolled, selected state: 21 characters overflow the 80 pixels. Everything
// goes back to 0, and nothing notifies.
TEST(EditEngine, ClearCollapsesEverythingAtZero)
{
    Host h;
    h.Set(L"abcdefghijklmnopqrstu");
    h.E.DoMoveCaretTo(21);
    h.Select(4, 9);
    h.E.Clear();
    EXPECT_EQ(h.E.Text(), L"");
    EXPECT_EQ(h.E.CaretPos(), 0);
    EXPECT_EQ(h.E.SelAnchor(), 0);
    EXPECT_EQ(h.E.SelEnd(), 0);
    EXPECT_EQ(h.E.FirstVisible(), 0);
    EXPECT_EQ(h.E.VisibleCount(), 0);
    EXPECT_EQ(h.Changes, 0);
}

// After each random step, the displayed length matches the text, every position lies in [0, L],
// the visible range stays inside the text, and the fully visible count never exceeds the visible
// count.
TEST(EditEngine, RandomEditSequencesKeepPositionsInsideText)
{
    std::mt19937 rng(20261213);
    const WORD keys[] = {VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_DELETE, VK_BACK, VK_INSERT};
    // 3, 22, 24 and 26 are the Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z characters of the tests above,
    // and 127 is the one that inserts U+007F.
    const char chars[] = {'a', 'b', ' ', 'W', 'i', '\b', 3, 22, 24, 26, 127, '1', '-'};
    for (int run = 0; run < 60; ++run) {
        Host h;
        h.Area = 16 + static_cast<int>(rng() % 100);
        h.Clipboard = L"xy z";
        for (int step = 0; step < 300; ++step) {
            h.Shift = rng() % 3 == 0;
            h.E.SetMouseSelecting(rng() % 10 == 0);
            // The length before the step, used to pick values up to 2 outside the text on both
            // sides.
            const int L0 = static_cast<int>(h.E.Text().size());
            switch (rng() % 12) {
            case 0: case 1: case 2: case 3: {
                char k = chars[rng() % sizeof chars];
                h.E.HandleChar(k);
                break;
            }
            case 4: case 5:
                // The modifiers are any value from 0 to 7.
                h.E.KeyDown(keys[rng() % 7], static_cast<unsigned>(rng() % 8));
                break;
            case 6:
                h.E.SetSelStart(static_cast<int>(rng() % (L0 + 5)) - 2);
                h.E.SetSelLength(static_cast<int>(rng() % (L0 + 5)) - 2);
                break;
            case 7:
                // The hit test covers points from 40 pixels left of the area to well past its
                // right.
                h.E.DoMoveCaretTo(h.E.HitTest(static_cast<int>(rng() % 200) - 40));
                break;
            case 8:
                if (rng() % 4 == 0)
                    h.E.Clear();
                else
                    h.E.SetTextW(std::wstring(rng() % 30, L'q'));
                break;
            case 9:
                h.E.SelectWordAt(static_cast<int>(rng() % (L0 + 1)));
                break;
            case 10:
                // Masking and read-only are switched at random, so the invariants are checked for
                // every combination.
                h.E.SetPasswordChar(rng() % 2 ? L'*' : 0);
                h.E.SetReadOnly(rng() % 5 == 0);
                break;
            case 11:
                // Byte counts run from -3 to 5, so negative, zero and odd counts all come up.
                h.E.SetIMEResult(static_cast<int>(rng() % 9) - 3, L"ab");
                break;
            }
            const int L = static_cast<int>(h.E.DisplayText().size());
            ASSERT_EQ(L, static_cast<int>(h.E.Text().size()));
            for (int v : {h.E.CaretPos(), h.E.SelAnchor(), h.E.SelEnd(), h.E.FirstVisible()}) {
                ASSERT_GE(v, 0) << "run " << run << " step " << step;
                ASSERT_LE(v, L) << "run " << run << " step " << step;
            }
            // The visible characters must end at or before the text's end.
            ASSERT_LE(h.E.FirstVisible() + h.E.VisibleCount(), L) << "run " << run << " step " << step;
            ASSERT_LE(h.E.FullVisibleCount(), h.E.VisibleCount());
        }
    }
}

} // namespace
