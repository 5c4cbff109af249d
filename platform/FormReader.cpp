/*
 * Turns the text form of a component tree into a TFormNode tree of properties and nested objects,
 * then walks it with TReader to build live components. The flow runs ReadRootComponent, then the
 * root's ReadState, which must call ReadData for the armed instance. ReadData sets each property
 * through ReadProperty and SetValue and creates children through ReadComponent. Component
 * references wait as fixups until the whole root is read, then fields are checked and Loaded runs.
 * Readers share one process-wide hook set and a per-thread read serial. The same path serves
 * RCDATA resources, inherited resource chains and data modules.
 */
#include "FormReader.h"

#include "SysText.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>

// ---- Parsed trees --------------------------------------------------------------------------

TFormValue::~TFormValue()
{
    // Nested items are torn down with an explicit stack instead of recursion, so a deeply nested
    // value cannot exhaust the call stack. A leaf returns at once, and so does each popped value
    // when its emptied Items is destroyed at the end of an iteration.
    if (Items.empty())
        return;
    std::vector<TFormValue> pending = std::move(Items);
    while (!pending.empty()) {
        TFormValue value = std::move(pending.back());
        pending.pop_back();
        for (TFormValue& item : value.Items)
            pending.push_back(std::move(item));
        value.Items.clear(); // emptied by the moves: no further work
    }
}

// Uses the same stack-based teardown as TFormValue, applied to child nodes. Each popped node's
// Properties are destroyed normally, and their values use the iterative destructor above.
TFormNode::~TFormNode()
{
    if (Children.empty())
        return;
    std::vector<TFormNode> pending = std::move(Children);
    while (!pending.empty()) {
        TFormNode node = std::move(pending.back());
        pending.pop_back();
        for (TFormNode& child : node.Children)
            pending.push_back(std::move(child));
        node.Children.clear();
    }
}

// ---- Parsing -------------------------------------------------------------------------------

namespace {

// A recursive-descent parser over the whole text. It keeps the position FPos, the 1-based line
// FLine and the nesting depth FDepth. Every error goes through Fail, so each failure is an
// EReadError that carries the current line.
class Parser {
public:
    // Keeps only a reference to the text, so the string must outlive the parser, as it does in
    // ParseFormText.
    explicit Parser(const std::string& text) : FText(text) {}

    TFormNode ParseRoot()
    {
        SkipBlanks();
        // The three bytes EF BB BF are the UTF-8 byte-order mark; they are tested at the very
        // start of the text.
        if (FPos + 3 <= FText.size() && static_cast<unsigned char>(FText[0]) == 0xEF &&
            static_cast<unsigned char>(FText[1]) == 0xBB && static_cast<unsigned char>(FText[2]) == 0xBF)
            Fail("A form source must be 8-bit text without a byte-order mark");
        TFormNode root = ParseObject();
        SkipBlanks();
        // Only one root object is allowed, and only blanks may follow its end.
        if (FPos < FText.size())
            Fail("Text after the end of the root object");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& message) const
    {
        // The line goes into the message and is also passed separately, so a caller can read it
        // without parsing text.
        throw EReadError(message + " on line " + IntToStr(FLine), FLine);
    }

    // At the end of the text Peek answers '\0', which no character test accepts, so scanning loops
    // stop there without their own bounds checks.
    char Peek() const { return FPos < FText.size() ? FText[FPos] : '\0'; }
    bool AtEnd() const { return FPos >= FText.size(); }

    // Every byte up to the space character counts as a blank, but only '\n' advances FLine. So
    // "\r\n" counts as one line and a lone '\r' counts as none.
    void SkipBlanks()
    {
        while (FPos < FText.size()) {
            char c = FText[FPos];
            if (c == '\n') {
                ++FLine;
                ++FPos;
            } else if (static_cast<unsigned char>(c) <= ' ') {
                ++FPos;
            } else {
                break;
            }
        }
    }

    // Identifiers are ASCII letters, digits and underscores; bytes above 127 never belong to one.
    static bool IsIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
    static bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

    std::string ReadIdent()
    {
        SkipBlanks();
        if (!IsIdentStart(Peek()))
            Fail("Identifier expected");
        size_t start = FPos;
        while (IsIdentChar(Peek()))
            ++FPos;
        return FText.substr(start, FPos - start);
    }

    // No blanks are allowed around a dot: "Font.Color" reads as one path, while in "Font .Color"
    // the path ends at "Font". The check before ReadIdent stops ReadIdent's blank skipping from
    // accepting "Font. Color".
    std::string ReadDottedIdent()
    {
        std::string s = ReadIdent();
        while (Peek() == '.') {
            ++FPos;
            if (!IsIdentStart(Peek()))
                Fail("Identifier expected after '.'");
            s += '.';
            s += ReadIdent();
        }
        return s;
    }

    void Expect(char c)
    {
        SkipBlanks();
        if (Peek() != c)
            Fail(std::string("'") + c + "' expected");
        ++FPos;
    }

    // Grammar: "object" or "inherited", then either "Name: Class" or a bare class name, an
    // optional "[n]", the properties, the nested objects, and "end". The keywords ignore case.
    // With no colon the single word is the class and the name stays empty.
    TFormNode ParseObject()
    {
        TFormNode node;
        SkipBlanks();
        // The node's line is that of its keyword, taken after the leading blanks so that it counts
        // their newlines.
        node.Line = FLine;
        // The guard lives for the whole object, children included, so recursion through
        // ParseObject stops at MaxFormNesting levels.
        Level level(*this);
        std::string keyword = ReadIdent();
        if (SameText(keyword, "inherited"))
            node.Inherited = true;
        else if (!SameText(keyword, "object"))
            Fail("'object' expected");
        std::string first = ReadIdent();
        SkipBlanks();
        if (Peek() == ':') {
            ++FPos;
            node.Name = first;
            node.ClassName = ReadIdent();
        } else {
            node.ClassName = first;
        }
        SkipBlanks();
        if (Peek() == '[') {
            // A position among inherited components; the order of the text decides here.
            ++FPos;
            // The number is parsed only to check its syntax and is then dropped.
            ReadNumber();
            Expect(']');
        }
        // An inherited object is matched by name against a component that already exists, so
        // without a name it has nothing to match.
        if (node.Inherited && node.Name.empty())
            Fail("An inherited object needs a name");
        bool childrenStarted = false;
        for (;;) {
            SkipBlanks();
            if (AtEnd())
                Fail("'end' expected");
            int line = FLine;
            size_t save = FPos;
            std::string word = ReadIdent();
            SkipBlanks();
            // A keyword followed by '=' or '.' is a property path, not a keyword. So "End = 3" is
            // read as a property, while "end" on its own closes the object.
            if (SameText(word, "end") && Peek() != '=' && Peek() != '.') {
                node.EndLine = line;
                return node;
            }
            if ((SameText(word, "object") || SameText(word, "inherited")) && Peek() != '=' && Peek() != '.') {
                // Rewinding to the keyword lets the nested ParseObject read it again and record
                // its own start line.
                FPos = save;
                node.Children.push_back(ParseObject());
                childrenStarted = true;
                continue;
            }
            if (SameText(word, "inline") && Peek() != '=')
                Fail("Inline frames are not supported");
            // Properties must precede nested objects: once a child object has been read, any
            // further property of this object fails.
            if (childrenStarted)
                Fail("Properties must come before nested objects");
            // Rewinds so that ReadDottedIdent rereads the word as the first part of the path.
            FPos = save;
            TFormProperty prop;
            prop.Line = line;
            prop.Path = ReadDottedIdent();
            Expect('=');
            prop.Value = ParseValue();
            node.Properties.push_back(std::move(prop));
        }
    }

    // Reads an optional sign, then either '$' with hexadecimal digits or decimal text. The result
    // is an integer unless the decimal text holds a '.', 'e' or 'E'.
    TFormValue ReadNumber()
    {
        TFormValue v;
        v.Line = FLine;
        size_t start = FPos;
        bool negative = false;
        if (Peek() == '-' || Peek() == '+') {
            negative = Peek() == '-';
            ++FPos;
        }
        if (Peek() == '$') {
            ++FPos;
            size_t digits = FPos;
            while (std::isxdigit(static_cast<unsigned char>(Peek())))
                ++FPos;
            if (FPos == digits)
                Fail("Hexadecimal digits expected");
            uint64_t u = std::strtoull(FText.substr(digits, FPos - digits).c_str(), nullptr, 16);
            v.Kind = TFormValue::vaInteger;
            // 32-bit hexadecimal keeps its bit pattern ($FF00000F is a system colour).
            int64_t value = u <= 0xFFFFFFFFull ? static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(u)))
                                               : static_cast<int64_t>(u);
            // The sign is applied after the bit-pattern conversion: "$FFFFFFFF" gives -1, "-$10"
            // gives -16, and "$100000000" stays 4294967296.
            v.Int = negative ? -value : value;
            return v;
        }
        size_t digits = FPos;
        bool isFloat = false;
        // A sign is accepted only right after 'e' or 'E', so "1.5e-3" is read whole. A '-'
        // anywhere else ends the number.
        while (std::isdigit(static_cast<unsigned char>(Peek())) || Peek() == '.' || Peek() == 'e' || Peek() == 'E' ||
               ((Peek() == '-' || Peek() == '+') && (FText[FPos - 1] == 'e' || FText[FPos - 1] == 'E'))) {
            if (!std::isdigit(static_cast<unsigned char>(Peek())))
                isFloat = true;
            ++FPos;
        }
        // A bare sign such as "-" with no digits ends up here.
        if (FPos == digits)
            Fail("Number expected");
        std::string text = FText.substr(start, FPos - start);
        if (isFloat) {
            v.Kind = TFormValue::vaFloat;
            if (!TryPointTextToFloat(text, v.Float))
                Fail("Invalid number " + text);
            // Single, currency, date and unit suffixes of the class library's writer.
            char s = Peek();
            // The suffix is consumed and ignored, so "1.5s" is just 1.5. An integer such as "5s"
            // keeps the 's' and fails in the check below.
            if (s == 's' || s == 'S' || s == 'c' || s == 'C' || s == 'd' || s == 'D' || s == 'u' || s == 'U')
                ++FPos;
        } else {
            int64_t value;
            if (!TryStrToInt64(text, value))
                Fail("Invalid number " + text);
            v.Kind = TFormValue::vaInteger;
            v.Int = value;
        }
        // A number may not run into identifier characters, so "12abc" is rejected rather than
        // split into two tokens.
        if (IsIdentChar(Peek()))
            Fail("Invalid number");
        return v;
    }

    // Joins quoted pieces and '#' character codes into one value. Pieces may touch, as in
    // 'a'#13#10'b', or be joined by '+' across blanks and newlines. The loop stops at the first
    // character that continues neither form.
    TFormValue ReadStringValue()
    {
        TFormValue v;
        v.Kind = TFormValue::vaString;
        v.Line = FLine;
        // Pieces: 8-bit text in quotes and character codes; the string is wide only when a code
        // is above 255.
        struct Piece {
            std::string Ansi;
            // -1 marks a quoted piece; otherwise this holds the character code and Ansi is empty.
            int Code;
        };
        std::vector<Piece> pieces;
        bool wide = false;
        for (;;) {
            char c = Peek();
            if (c == '\'') {
                ++FPos;
                std::string s;
                for (;;) {
                    // A quoted piece may not span lines: a line break before the closing quote is
                    // an error.
                    if (AtEnd() || Peek() == '\n' || Peek() == '\r')
                        Fail("Unterminated string");
                    char d = FText[FPos++];
                    if (d == '\'') {
                        // A doubled quote stands for one quote, so 'it''s' reads as it's.
                        if (Peek() == '\'') {
                            s += '\'';
                            ++FPos;
                            continue;
                        }
                        break;
                    }
                    s += d;
                }
                pieces.push_back({s, -1});
            } else if (c == '#') {
                ++FPos;
                long code;
                size_t digits;
                if (Peek() == '$') {
                    ++FPos;
                    digits = FPos;
                    while (std::isxdigit(static_cast<unsigned char>(Peek())))
                        ++FPos;
                    code = std::strtol(FText.substr(digits, FPos - digits).c_str(), nullptr, 16);
                } else {
                    digits = FPos;
                    while (std::isdigit(static_cast<unsigned char>(Peek())))
                        ++FPos;
                    code = std::strtol(FText.substr(digits, FPos - digits).c_str(), nullptr, 10);
                }
                // Catches an empty code such as "#" or "#$" and any code above 0xFFFF.
                if (FPos == digits || code > 0xFFFF)
                    Fail("Invalid character code");
                // One code above 255 makes the whole value wide. In 'abc'#300 the quoted part is
                // then widened with AnsiToWide.
                if (code > 255)
                    wide = true;
                pieces.push_back({std::string(), static_cast<int>(code)});
            } else {
                // "+" joins the next part, possibly on the next line.
                size_t save = FPos;
                int saveLine = FLine;
                SkipBlanks();
                if (Peek() == '+') {
                    ++FPos;
                    SkipBlanks();
                    if (Peek() != '\'' && Peek() != '#')
                        Fail("String expected after '+'");
                    continue;
                }
                // With no '+', position and line go back to before the blanks, so the caller sees
                // them and SkipBlanks does not count their newlines twice.
                FPos = save;
                FLine = saveLine;
                break;
            }
        }
        v.IsWide = wide;
        for (const Piece& p : pieces) {
            // In a narrow string each code below 256 becomes one byte (#233 gives byte 0xE9). In a
            // wide string codes go in as wchar_t unchanged.
            if (wide) {
                if (p.Code < 0)
                    v.Wide += AnsiToWide(p.Ansi);
                else
                    v.Wide += static_cast<wchar_t>(p.Code);
            } else {
                if (p.Code < 0)
                    v.Ansi += p.Ansi;
                else
                    v.Ansi += static_cast<char>(p.Code);
            }
        }
        return v;
    }

    // The first non-blank character chooses the kind of value, and each kind has its own reader.
    TFormValue ParseValue()
    {
        SkipBlanks();
        char c = Peek();
        TFormValue v;
        v.Line = FLine;
        // A leading sign always means a number; identifiers never start with one.
        if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c)))
            return ReadNumber();
        if (c == '\'' || c == '#')
            return ReadStringValue();
        // Words such as True, nil, enum names, method names or dotted component names stay as
        // text. TReader::SetValue gives them meaning from the property's type.
        if (IsIdentStart(c)) {
            v.Kind = TFormValue::vaIdent;
            v.Ident = ReadDottedIdent();
            return v;
        }
        // A set is "[]" or identifiers separated by commas. "[a,]" fails because ReadIdent finds
        // ']'.
        if (c == '[') {
            ++FPos;
            v.Kind = TFormValue::vaSet;
            SkipBlanks();
            if (Peek() == ']') {
                ++FPos;
                return v;
            }
            for (;;) {
                v.SetItems.push_back(ReadIdent());
                SkipBlanks();
                if (Peek() == ',') {
                    ++FPos;
                    continue;
                }
                Expect(']');
                return v;
            }
        }
        // List items are values with no separator between them, and lists may nest up to
        // MaxFormNesting levels through Level.
        if (c == '(') {
            Level level(*this);
            ++FPos;
            v.Kind = TFormValue::vaList;
            for (;;) {
                SkipBlanks();
                if (AtEnd())
                    Fail("')' expected");
                if (Peek() == ')') {
                    ++FPos;
                    return v;
                }
                v.Items.push_back(ParseValue());
            }
        }
        // Binary data is pairs of hexadecimal digits with blanks allowed anywhere, even inside a
        // pair: "{0A 1b}" gives the bytes 0x0A and 0x1B.
        if (c == '{') {
            ++FPos;
            v.Kind = TFormValue::vaBinary;
            int high = -1;
            for (;;) {
                SkipBlanks();
                if (AtEnd())
                    Fail("'}' expected");
                char d = FText[FPos++];
                if (d == '}')
                    break;
                int nibble;
                if (d >= '0' && d <= '9')
                    nibble = d - '0';
                else if (d >= 'a' && d <= 'f')
                    nibble = d - 'a' + 10;
                else if (d >= 'A' && d <= 'F')
                    nibble = d - 'A' + 10;
                else
                    Fail("Invalid binary value");
                // high below 0 means no half-byte is waiting; the next digit starts a new byte.
                if (high < 0) {
                    high = nibble;
                } else {
                    v.Bytes.push_back(static_cast<uint8_t>(high * 16 + nibble));
                    high = -1;
                }
            }
            // An odd number of digits, as in "{ABC}", leaves one half-byte waiting and fails here.
            if (high >= 0)
                Fail("Odd number of digits in a binary value");
            return v;
        }
        if (c == '<')
            Fail("Collections are not supported");
        if (c == '@')
            Fail("A file reference must be expanded by the form build step");
        // Fail never returns, so no value is needed after it.
        Fail("Invalid property value");
    }

    // One more level of objects or lists for as long as it lives.
    class Level {
    public:
        // The counter goes up before the limit check. On failure the constructor throws, so this
        // Level's destructor does not run for it.
        explicit Level(Parser& parser) : FParser(parser)
        {
            if (++FParser.FDepth > MaxFormNesting)
                FParser.Fail("Objects and lists nested more than " + IntToStr(MaxFormNesting) + " levels deep");
        }
        // Runs on normal return and during unwinding alike, keeping FDepth equal to the number of
        // live levels.
        ~Level() { --FParser.FDepth; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        Parser& FParser;
    };

    const std::string& FText;
    size_t FPos = 0;
    int FLine = 1;
    int FDepth = 0;
};

// A single hook set for the whole process, created on first use and read by every TReader;
// SetReaderHooks replaces it.
TReaderHooks& Hooks()
{
    static TReaderHooks hooks;
    return hooks;
}

} // namespace

TFormNode ParseFormText(const std::string& Text)
{
    // The whole text is parsed up front, so a syntax error surfaces before any component is
    // touched.
    return Parser(Text).ParseRoot();
}

// Returns the old hooks so that a caller can put them back after a scoped change.
TReaderHooks SetReaderHooks(TReaderHooks hooks)
{
    TReaderHooks previous = std::move(Hooks());
    Hooks() = std::move(hooks);
    return previous;
}

const TReaderHooks& GetReaderHooks()
{
    // The reference stays valid, but a later SetReaderHooks changes what it sees.
    return Hooks();
}

// ---- TReader -------------------------------------------------------------------------------

TReader::TReader(const std::string& Text, std::string SourceName)
    : FRootNode(ParseFormText(Text)), FSourceName(std::move(SourceName))
{
}

// Appends " on line N" when a line is known and " of <source>" when the reader has a name. FLine
// also travels in the exception.
void TReader::Error(const std::string& Message) const
{
    std::string where = FLine > 0 ? " on line " + IntToStr(FLine) : std::string();
    if (!FSourceName.empty())
        where += " of " + FSourceName;
    throw EReadError(Message + where, FLine);
}

std::wstring TReader::HookString(const std::wstring& Text)
{
    const TReaderHooks& hooks = Hooks();
    // With no hook set the text passes through unchanged.
    return hooks.ReadString ? hooks.ReadString(*this, Text) : Text;
}

// Without a hook, narrow text passes as is and wide text is narrowed. With a hook, text is
// widened, given to the hook and narrowed again, so the hook always works on wide strings.
std::string TReader::ReadString(const TFormValue& Value)
{
    if (Value.Kind != TFormValue::vaString)
        Error("String expected");
    if (!Hooks().ReadString)
        return Value.IsWide ? WideToAnsi(Value.Wide) : Value.Ansi;
    return WideToAnsi(HookString(Value.IsWide ? Value.Wide : AnsiToWide(Value.Ansi)));
}

std::wstring TReader::ReadWideString(const TFormValue& Value)
{
    if (Value.Kind != TFormValue::vaString)
        Error("String expected");
    return HookString(Value.IsWide ? Value.Wide : AnsiToWide(Value.Ansi));
}

int TReader::ReadInteger(const TFormValue& Value)
{
    // Only integers that fit in 32 bits pass, so 3000000000 fails here.
    if (Value.Kind != TFormValue::vaInteger || Value.Int < INT32_MIN || Value.Int > INT32_MAX)
        Error("Invalid property value");
    return static_cast<int>(Value.Int);
}

// Looks in the field classes of the root, then those of a distinct child owner, then the registry.
// ReadComponent treats a null result as an unknown class.
TClass TReader::FindComponentClass(const std::string& ClassName) const
{
    // The classes of the root's published fields first, as forms name them, then the registry.
    for (const TFieldInfo* f : FRoot->ClassType().Fields()) {
        const TMetaClass& c = f->FieldClass();
        if (c.ClassNameIs(ClassName))
            return &c;
    }
    if (FOwner && FOwner != FRoot)
        for (const TFieldInfo* f : FOwner->ClassType().Fields())
            if (f->FieldClass().ClassNameIs(ClassName))
                return &f->FieldClass();
    return GetPersistentClass(ClassName);
}

void TReader::ReadRootComponent(TComponent* Root)
{
    TFormReadScope scope;
    FRoot = Root;
    FOwner = Root;
    FParent = nullptr;
    FLine = FRootNode.Line;
    // With a shared list, as InitInheritedComponent uses, several readers fill one list, and the
    // caller runs the field check and Loaded once all of them are done.
    std::vector<TComponent*>& loaded = FSharedLoaded ? *FSharedLoaded : FOwnLoaded;

    // The root takes the form's name, made unique among its owner's components.
    if (!FRootNode.Name.empty()) {
        std::string name = FRootNode.Name;
        if (TComponent* owner = Root->Owner()) {
            // If another component of the owner holds the name "Form1", the root becomes
            // "Form1_1", then "Form1_2". The root itself never counts as a clash, so reading it
            // again keeps its name.
            int n = 1;
            for (;;) {
                TComponent* other = owner->FindComponent(name);
                if (!other || other == Root)
                    break;
                name = FRootNode.Name + "_" + IntToStr(n++);
            }
        }
        Root->SetName(name);
    }
    // A root read by several readers in turn is listed once, so it receives Loaded once.
    if (std::find(loaded.begin(), loaded.end(), Root) == loaded.end())
        loaded.push_back(Root);
    Root->SetComponentStateFlag(csLoading, true);
    Root->SetComponentStateFlag(csReading, true);
    // Arms ReadData: the root's ReadState is expected to call back ReadData for exactly this
    // instance and node.
    FNextNode = &FRootNode;
    FNextInstance = Root;
    Root->ReadState(*this);
    // Only csReading is cleared here; csLoading stays set.
    Root->SetComponentStateFlag(csReading, false);
    // References are resolved only after the whole tree exists, so a property may name a component
    // declared later in the text.
    ResolveFixups();
    if (!FSharedLoaded) {
        CheckFieldsBound(Root, FRootNode.EndLine);
        for (TComponent* c : loaded)
            c->Loaded();
    }
}

void TReader::ReadData(TComponent* Instance)
{
    // A call for any instance other than the armed one fails. Clearing the pair afterwards makes a
    // second call fail as well.
    if (Instance != FNextInstance || !FNextNode)
        Error("Invalid stream format: ReadData for a component that is not being read");
    const TFormNode& node = *FNextNode;
    FNextNode = nullptr;
    FNextInstance = nullptr;

    TComponent* savedInstance = FInstance;
    FInstance = Instance;
    // Any hook may be missing: each call checks its own hook first.
    const TReaderHooks& hooks = Hooks();
    if (hooks.BeginComponent)
        hooks.BeginComponent(*this, Instance);

    TComponent* savedOwner = FOwner;
    TComponent* savedParent = FParent;
    try {
        for (const TFormProperty& p : node.Properties)
            ReadProperty(Instance, p);
        FPropName.clear();
        // Children take their parent from GetChildParent and their owner from GetChildOwner,
        // falling back to the root when that is null.
        FParent = Instance->GetChildParent();
        FOwner = Instance->GetChildOwner();
        if (!FOwner)
            FOwner = FRoot;
        for (const TFormNode& child : node.Children) {
            ReadComponent(child);
            // The nested read restores FInstance itself; resetting it here keeps it on this
            // instance between children.
            FInstance = Instance;
        }
    } catch (...) {
        FOwner = savedOwner;
        FParent = savedParent;
        FInstance = savedInstance;
        FPropName.clear();
        if (hooks.AbortComponent)
            hooks.AbortComponent(*this, Instance);
        throw;
    }
    FOwner = savedOwner;
    FParent = savedParent;
    // Points FLine at "end", so the EndComponent hook and later errors report the closing line.
    FLine = node.EndLine;
    if (hooks.EndComponent)
        hooks.EndComponent(*this, Instance);
    FInstance = savedInstance;
}

void TReader::ReadComponent(const TFormNode& Node)
{
    FLine = Node.Line;
    FPropName.clear();
    TComponent* component = nullptr;
    bool created = false;
    if (Node.Inherited) {
        // An inherited node creates nothing: it names a component that an ancestor's text has
        // already created under the current owner.
        component = FOwner->FindComponent(Node.Name);
        if (!component)
            Error("Ancestor for '" + Node.Name + "' not found");
    } else {
        TClass cls = FindComponentClass(Node.ClassName);
        if (!cls)
            Error("Class " + Node.ClassName + " not found");
        if (!cls->InheritsFrom(TComponent::StaticClass()) || cls->IsAbstract())
            Error("Class " + Node.ClassName + " cannot be created in a form");
        if (!Node.Name.empty()) {
            if (!IsValidIdent(Node.Name))
                Error("'" + Node.Name + "' is not a valid component name");
            if (FOwner->FindComponent(Node.Name))
                Error("A component named " + Node.Name + " already exists");
            // A published field of the owner with this name must accept the new class. A TButton
            // field cannot receive a TLabel, for example.
            if (const TFieldInfo* field = FOwner->ClassType().FindField(Node.Name))
                if (!cls->InheritsFrom(field->FieldClass()))
                    Error("Field " + Node.Name + " of " + FOwner->ClassName() + " is a " +
                          field->FieldClass().ClassName() + ", not a " + cls->ClassName());
        }
        component = static_cast<TComponent*>(cls->NewInstance(FOwner, true));
        created = true;
    }
    std::vector<TComponent*>& loaded = FSharedLoaded ? *FSharedLoaded : FOwnLoaded;
    try {
        component->SetComponentStateFlag(csLoading, true);
        component->SetComponentStateFlag(csReading, true);
        // Only new components are named from the text; an inherited one keeps the name it already
        // has.
        if (created)
            component->SetName(Node.Name);
        if (std::find(loaded.begin(), loaded.end(), component) == loaded.end())
            loaded.push_back(component);
        FNextNode = &Node;
        FNextInstance = component;
        component->ReadState(*this);
        component->SetComponentStateFlag(csReading, false);
    } catch (...) {
        // A component created here is removed from the loaded list and its pending fixups are
        // dropped before it is freed, so nothing later reaches the freed object. An inherited
        // component is left in place.
        if (created) {
            loaded.erase(std::remove(loaded.begin(), loaded.end(), component), loaded.end());
            FFixups.erase(std::remove_if(FFixups.begin(), FFixups.end(),
                                         [&](const Fixup& f) { return f.Component == component; }),
                          FFixups.end());
            component->Free();
        }
        throw;
    }
}

// "Font.Style" gives {"Font", "Style"}, and a path without a dot gives one part.
static std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        // When no dot is left, dot is npos, so substr takes the rest of the path.
        parts.push_back(path.substr(start, dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

// Each part before the last must be a readable, class-typed, non-reference property, whose object
// becomes the new target. In "Font.Color", Font is read and Color is set on it. The last part is a
// published property or else a definition from DefineProperties.
void TReader::ReadProperty(TPersistent* Instance, const TFormProperty& Property)
{
    FPropName = Property.Path;
    FLine = Property.Line;
    try {
        std::vector<std::string> parts = SplitPath(Property.Path);
        TPersistent* object = Instance;
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            const TPropInfo* p = object->ClassType().FindProperty(parts[i]);
            if (!p || p->Kind != TTypeKind::Class || p->IsComponentReference() || !p->Get)
                Error("Property " + Property.Path + " does not exist");
            object = dynamic_cast<TPersistent*>(p->Get(object).Object);
            if (!object)
                Error("Invalid property path " + Property.Path);
        }
        const std::string& last = parts.back();
        if (const TPropInfo* p = object->ClassType().FindProperty(last)) {
            SetValue(object, *p, Property.Value);
            return;
        }
        TFiler filer;
        // The filer is filled afresh for each property, from the object that the path ends on.
        object->DefineProperties(filer);
        const TFiler::Definition* d = filer.Find(last);
        if (!d)
            Error("Property " + Property.Path + " does not exist in " + object->ClassName());
        // A binary definition gets the bytes in a memory stream set to position 0. Other
        // definitions get the parsed value as it stands.
        if (d->Binary) {
            if (Property.Value.Kind != TFormValue::vaBinary)
                Error("Binary value expected for " + Property.Path);
            TMemoryStream* stream = TMemoryStream::Create();
            try {
                if (!Property.Value.Bytes.empty())
                    stream->WriteBuffer(Property.Value.Bytes.data(), static_cast<int32_t>(Property.Value.Bytes.size()));
                stream->SetPosition(0);
                d->Binary(*stream);
            } catch (const EReadError&) {
                stream->Free();
                throw;
            } catch (const Exception& e) {
                // Bad binary data (a picture, an image list) is a read error of this line, whichever
                // reader found it.
                stream->Free();
                Error("Error reading " + Property.Path + ": " + e.Message());
            } catch (const std::bad_alloc&) {
                stream->Free();
                Error("Error reading " + Property.Path + ": Out of memory");
            } catch (const std::length_error&) {
                stream->Free();
                Error("Error reading " + Property.Path + ": Out of memory");
            } catch (...) {
                stream->Free();
                throw;
            }
            stream->Free();
        } else {
            d->Value(*this, Property.Value);
        }
    } catch (const EReadError& e) {
        // A stream or data failure inside a custom property is told with the line it comes from.
        if (e.Line() == 0)
            Error("Error reading " + Property.Path + ": " + e.Message());
        // An EReadError that already carries a line is passed on unchanged; the check above
        // replaces one without a line.
        throw;
    }
}

// Converts the parsed value by property kind into a TPropValue and sets it. Component references
// are the exception: they become fixups and are set later.
void TReader::SetValue(TPersistent* Instance, const TPropInfo& Prop, const TFormValue& Value)
{
    TPropValue v;
    // nil is accepted only by Class and Method properties; for any other kind it is an ordinary
    // identifier.
    bool isNil = Value.Kind == TFormValue::vaIdent && SameText(Value.Ident, "nil");
    switch (Prop.Kind) {
    case TTypeKind::Integer: {
        int32_t n;
        // An integer property takes an in-range integer or, when the property has an identifier
        // map, a name that IdentToInt converts to a number.
        if (Value.Kind == TFormValue::vaInteger && Value.Int >= INT32_MIN && Value.Int <= INT32_MAX)
            v.Ordinal = Value.Int;
        else if (Value.Kind == TFormValue::vaIdent && Prop.Idents && IdentToInt(Value.Ident, n, *Prop.Idents))
            v.Ordinal = n;
        else
            Error("Invalid property value for " + FPropName);
        break;
    }
    case TTypeKind::Boolean:
        if (Value.Kind == TFormValue::vaIdent && SameText(Value.Ident, "True"))
            v.Ordinal = 1;
        else if (Value.Kind == TFormValue::vaIdent && SameText(Value.Ident, "False"))
            v.Ordinal = 0;
        else
            Error("Invalid property value for " + FPropName);
        break;
    case TTypeKind::Enumeration: {
        // The ordinal is the name's position in the property's enum name list, so the name at
        // position 2 sets 2.
        int i = Value.Kind == TFormValue::vaIdent && Prop.Enum ? Prop.Enum->IndexOf(Value.Ident) : -1;
        if (i < 0)
            Error("Invalid property value for " + FPropName);
        v.Ordinal = i;
        break;
    }
    case TTypeKind::Set: {
        if (Value.Kind != TFormValue::vaSet || !Prop.Enum)
            Error("Invalid property value for " + FPropName);
        uint64_t bits = 0;
        for (const std::string& item : Value.SetItems) {
            int i = Prop.Enum->IndexOf(item);
            // Each item sets the bit at its position, so items at positions 0 and 3 give 9.
            // Positions of 64 and above cannot fit the 64-bit mask.
            if (i < 0 || i >= 64)
                Error("Invalid property value " + item + " for " + FPropName);
            bits |= uint64_t(1) << i;
        }
        v.Ordinal = static_cast<int64_t>(bits);
        break;
    }
    case TTypeKind::Float:
        if (Value.Kind == TFormValue::vaFloat)
            v.Float = Value.Float;
        else if (Value.Kind == TFormValue::vaInteger)
            v.Float = static_cast<double>(Value.Int);
        else
            Error("Invalid property value for " + FPropName);
        break;
    case TTypeKind::String:
        if (Value.Kind != TFormValue::vaString)
            Error("Invalid property value for " + FPropName);
        v.Str = ReadString(Value);
        break;
    case TTypeKind::WideString:
        if (Value.Kind != TFormValue::vaString)
            Error("Invalid property value for " + FPropName);
        v.WStr = ReadWideString(Value);
        break;
    case TTypeKind::Class:
        // nil leaves v as default-constructed, and v is then passed to Prop.Set below.
        if (isNil)
            break;
        if (Prop.IsComponentReference() && Value.Kind == TFormValue::vaIdent) {
            // Resolved once the whole root has been read: the component may come later.
            if (!Prop.Set)
                Error("Property " + FPropName + " is read-only");
            // The fixup keeps the line and path so that a failure in ResolveFixups points back to
            // the original property.
            FFixups.push_back({Instance, FInstance, &Prop, Value.Ident, FPropName, FLine});
            return;
        }
        Error("Invalid property value for " + FPropName);
    case TTypeKind::Method: {
        if (isNil)
            break;
        if (Value.Kind != TFormValue::vaIdent)
            Error("Invalid property value for " + FPropName);
        // Handlers are looked up on the root's class, must match the event's signature exactly,
        // and are bound to the root.
        const TMethodInfo* m = FRoot->ClassType().FindMethod(Value.Ident);
        if (!m)
            Error("Method " + Value.Ident + " not found in " + FRoot->ClassName());
        if (!Prop.Signature || *m->Signature != *Prop.Signature)
            Error("Method " + Value.Ident + " does not fit the event " + FPropName);
        v.Method = m->Bind(FRoot);
        break;
    }
    }
    // The read-only check comes after conversion, so a bad value is reported before a missing
    // setter.
    if (!Prop.Set)
        Error("Property " + FPropName + " is read-only");
    Prop.Set(Instance, v);
}

void TReader::ResolveFixups()
{
    std::vector<Fixup> fixups;
    // Swapping empties FFixups before any setter runs, so this read's fixups are applied only
    // once.
    fixups.swap(FFixups);
    for (const Fixup& f : fixups) {
        FLine = f.Line;
        FPropName = f.Path;
        TComponent* target = nullptr;
        // A name equal to the root's, ignoring case, refers to the root. Any other name is
        // searched among the root's components.
        if (SameText(f.Name, FRoot->Name()))
            target = FRoot;
        else
            target = FRoot->FindComponent(f.Name);
        if (!target)
            Error("Component " + f.Name + " not found for " + f.Path);
        if (!target->InheritsFrom(f.Prop->ObjectClass()))
            Error("Component " + f.Name + " is a " + target->ClassName() + ", not a " +
                  f.Prop->ObjectClass().ClassName() + " for " + f.Path);
        TPropValue v;
        v.Object = target;
        f.Prop->Set(f.Instance, v);
    }
    FPropName.clear();
}

void CheckFieldsBound(TComponent* Root, int Line)
{
    // Any published field of the root still null after the read counts as a form without that
    // component. The line is added to the message only when it is known.
    for (const TFieldInfo* f : Root->ClassType().Fields())
        if (!f->Get(Root))
            throw EReadError("Field " + f->Name + " of " + Root->ClassName() + " has no component of that name in the form" +
                                 (Line > 0 ? " (line " + IntToStr(Line) + ")" : std::string()),
                             Line);
}

static std::string ResourceText(HMODULE Module, const std::string& ResName, bool& found)
{
    // RCDATA has the numeric resource type 10.
    HRSRC info = FindResourceA(Module, ResName.c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    found = info != nullptr;
    // An absent resource only clears found; a resource that exists but cannot be loaded throws.
    if (!info)
        return std::string();
    HGLOBAL global = LoadResource(Module, info);
    const char* data = global ? static_cast<const char*>(LockResource(global)) : nullptr;
    if (!data)
        throw EResNotFound("Resource " + ResName + " not found");
    // The length comes from SizeofResource, so the text needs no terminating zero.
    return std::string(data, SizeofResource(Module, info));
}

namespace {
// A read belongs to its thread: another thread's read neither opens nor ends it. Serials are
// drawn from one counter, so no two reads share one, whichever threads they run on.
thread_local int t_readDepth = 0;
// 0 while no read is open on this thread.
thread_local unsigned t_readSerial = 0;
std::atomic<unsigned> g_lastSerial{0};
}  // namespace

TFormReadScope::TFormReadScope() noexcept
{
    // Only the outermost scope on a thread draws a serial; nested scopes, such as
    // ReadRootComponent inside InitInheritedComponent, keep it.
    if (t_readDepth++ == 0) {
        // Never 0, which stands for "no read".
        unsigned serial = ++g_lastSerial;
        // When the counter passes 0xFFFFFFFF it wraps to 0, so one more increment gives 1.
        if (serial == 0)
            serial = ++g_lastSerial;
        t_readSerial = serial;
    }
}

TFormReadScope::~TFormReadScope()
{
    // Closing the outermost scope sets the serial back to 0, which FormReadSerial then reports.
    if (--t_readDepth == 0)
        t_readSerial = 0;
}

unsigned FormReadSerial() noexcept
{
    return t_readSerial;
}

// Reads a resource for each class from RootAncestor's child down to the instance's own class, base
// first, all onto the same instance. A descendant's text therefore comes after its ancestors'.
// Returns false if RootAncestor is not an ancestor or no class has a resource.
bool InitInheritedComponent(TComponent* Instance, const TMetaClass& RootAncestor)
{
    TFormReadScope scope;
    std::vector<const TMetaClass*> chain;
    const TMetaClass* c = &Instance->ClassType();
    for (; c && c != &RootAncestor; c = c->ClassParent())
        chain.push_back(c);
    if (!c)
        return false;
    // The chain is built from the instance's class upwards, so it is reversed to read ancestors
    // first.
    std::reverse(chain.begin(), chain.end());
    std::vector<TComponent*> loaded;
    int lastLine = 0;
    bool any = false;
    for (const TMetaClass* cls : chain) {
        std::string name = AnsiUpperCase(cls->ClassName());
        bool found;
        std::string text = ResourceText(static_cast<HMODULE>(cls->Module()), name, found);
        // A class level with no resource is skipped rather than treated as an error.
        if (!found)
            continue;
        any = true;
        TReader reader(text, name);
        // Each reader resolves its own fixups, but Loaded waits here until every level has been
        // read.
        reader.SetLoadedList(&loaded);
        reader.ReadRootComponent(Instance);
        lastLine = reader.Line();
    }
    if (!any)
        return false;
    // The field check runs once, after the last level, reporting that reader's last line.
    CheckFieldsBound(Instance, lastLine);
    for (TComponent* comp : loaded)
        comp->Loaded();
    return true;
}

void ReadComponentText(const std::string& Text, TComponent* Root, const std::string& SourceName)
{
    // A standalone read: the reader checks fields and calls Loaded itself.
    TFormReadScope scope;
    TReader reader(Text, SourceName);
    reader.ReadRootComponent(Root);
}

void ReadComponentRes(HMODULE Module, const std::string& ResName, TComponent* Root)
{
    bool found;
    std::string text = ResourceText(Module, ResName, found);
    // Here a missing resource is an error, whereas InitInheritedComponent skips it.
    if (!found)
        throw EResNotFound("Resource " + ResName + " not found");
    ReadComponentText(text, Root, ResName);
}

static BOOL CALLBACK CollectFormResource(HMODULE module, LPCSTR, LPSTR name, LONG_PTR param)
{
    // Resources with numeric identifiers are skipped; only named ones can be listed as strings.
    if (IS_INTRESOURCE(name))
        return TRUE;
    // No exception may leave this system callback: a resource that cannot be read is simply not
    // a form.
    try {
        bool found;
        std::string text = ResourceText(module, name, found);
        size_t start = text.find_first_not_of(" \t\r\n");
        std::string word = start == std::string::npos ? std::string() : text.substr(start, 10);
        // A resource counts as a form when its text, after leading blanks, starts with "object "
        // or "inherited " in any case, space included.
        if (SameText(word.substr(0, 7), "object ") || SameText(word.substr(0, 10), "inherited "))
            reinterpret_cast<std::vector<std::string>*>(param)->push_back(name);
    } catch (...) {
    }
    // TRUE keeps the enumeration going after every resource, whether or not it is a form.
    return TRUE;
}

std::vector<std::string> FormResourceNames(HMODULE Module)
{
    std::vector<std::string> names;
    EnumResourceNamesA(Module, MAKEINTRESOURCEA(10) /* RT_RCDATA */, &CollectFormResource,
                       reinterpret_cast<LONG_PTR>(&names));
    return names;
}

// ---- TDataModule ---------------------------------------------------------------------------

PW_BEGIN_CLASS(TDataModule, TComponent)
    PW_PROPERTY(OldCreateOrder, OldCreateOrder, SetOldCreateOrder)
    PW_EVENT(OnCreate)
    PW_EVENT(OnDestroy)
PW_END_CLASS()

TDataModule* TDataModule::CreateNew(TComponent* AOwner)
{
    // Only InitNew runs, so no form resource is read and the module starts empty.
    return ConstructWith<TDataModule>([&](TDataModule* m) { m->InitNew(AOwner); });
}

void TDataModule::InitNew(TComponent* AOwner)
{
    inherited::Init(AOwner);
}

void TDataModule::Init(TComponent* AOwner)
{
    InitNew(AOwner);
    // Reading happens only for descendant classes and only outside design mode. A descendant with
    // no resource at any level fails.
    if (&ClassType() != &TDataModule::StaticClass() && !ComponentState().Contains(csDesigning)) {
        if (!InitInheritedComponent(this, TDataModule::StaticClass()))
            throw EResNotFound("Resource " + AnsiUpperCase(ClassName()) + " not found");
        // With OldCreateOrder, read from the form text, OnCreate fires right after the read inside
        // Init; otherwise it fires in AfterConstruction. Destruction mirrors this choice.
        if (FOldCreateOrder)
            DoCreate();
    }
}

void TDataModule::AfterConstruction()
{
    inherited::AfterConstruction();
    if (!FOldCreateOrder)
        DoCreate();
}

void TDataModule::BeforeDestruction()
{
    inherited::BeforeDestruction();
    // The default order fires OnDestroy here, before the inherited destruction steps run.
    if (!FOldCreateOrder)
        DoDestroy();
}

void TDataModule::Destroy()
{
    // The old order fires OnDestroy here, inside Destroy.
    if (FOldCreateOrder)
        DoDestroy();
    inherited::Destroy();
}

void TDataModule::DoCreate()
{
    OnCreate(this);
}

void TDataModule::DoDestroy()
{
    OnDestroy(this);
}

void TDataModule::DefineProperties(TFiler& Filer)
{
    inherited::DefineProperties(Filer);
    // The design size and scroll offset of the designer's window: nothing at run time.
    for (const char* name : {"Height", "Width", "HorizontalOffset", "VerticalOffset", "PixelsPerInch"})
        Filer.DefineProperty(name, [](TReader& Reader, const TFormValue& Value) { Reader.ReadInteger(Value); });
}
