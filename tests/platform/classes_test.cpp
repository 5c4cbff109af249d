// Objects, components, lists, streams and exceptions of the class-library stand-in.
#include <gtest/gtest.h>

#include "Classes.h"
#include "SysText.h"
#include "SysUtils.h"

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Shared log that TProbe's Destroy and Notification append to; each test clears it just before the
// steps whose order it compares, so lines from earlier setup never enter the comparison.
std::vector<std::string> g_log;

// A component that logs its construction, destruction and notifications.
class TProbe : public TComponent {
    PW_DECLARE_CLASS(TProbe, TComponent)

    static TProbe* Create(TComponent* AOwner, const std::string& Name = std::string())
    {
        // Construct runs the Init chain with the owner, as the TCircle case shows; a name is
        // applied afterwards and only when one is given, so unnamed probes skip SetName and its
        // checks.
        TProbe* p = Construct<TProbe>(AOwner);
        if (!Name.empty())
            p->SetName(Name);
        return p;
    }
    // Logs before calling inherited, so a component's own "destroy" line comes ahead of every
    // notification its teardown sends, as the expected logs show.
    void Destroy() override
    {
        g_log.push_back("destroy " + Name());
        inherited::Destroy();
    }
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        // The base handling runs first; the probe then logs removals of other components only,
        // never its own.
        inherited::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent != this)
            g_log.push_back(Name() + " hears " + AComponent->Name() + " go");
        // Forgets a watched component as it goes, so Watched never points at a freed object after
        // the removal notice.
        if (Operation == opRemove && AComponent == Watched)
            Watched = nullptr;
    }
    // A component the probe refers to but does not own; set by hand and cleared only by a removal
    // notification that names it.
    TComponent* Watched = nullptr;
};

PW_BEGIN_CLASS(TProbe, TComponent)
PW_END_CLASS()

// An owner with a published field: naming a component it owns fills the field.
class TProbeOwner : public TComponent {
    PW_DECLARE_CLASS(TProbeOwner, TComponent)

    static TProbeOwner* Create() { return Construct<TProbeOwner>(nullptr); }
    // Listed by PW_FIELD below, which lets naming an owned component "Sensor" fill this pointer,
    // and renaming or freeing that component clear it again.
    TProbe* Sensor = nullptr;
};

PW_BEGIN_CLASS(TProbeOwner, TComponent)
    PW_FIELD(Sensor)
PW_END_CLASS()

TEST(Components, OwnerFreesWhatItOwnsLastInsertedFirstWithoutDoubleFree)
{
    g_log.clear();
    TProbe* owner = TProbe::Create(nullptr, "Owner");
    TProbe* a = TProbe::Create(owner, "A");
    // B and C are not kept; only the owner frees them.
    TProbe::Create(owner, "B");
    TProbe::Create(owner, "C");
    EXPECT_EQ(owner->ComponentCount(), 3);
    // Names match without case: "b" finds "B".
    EXPECT_EQ(owner->FindComponent("b")->Name(), "B");
    EXPECT_EQ(a->Owner(), owner);

    // A component freed on its own leaves its owner's list; the owner does not free it again.
    a->Free();
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->FindComponent("A"), nullptr);
    g_log.clear();
    owner->Free();
    // Owner's line first, since Destroy logs before inherited teardown, then owned components in
    // reverse insertion order, C before B; A is absent because it already left the list.
    EXPECT_EQ(g_log, (std::vector<std::string>{"destroy Owner", "destroy C", "destroy B"}));
}

TEST(Components, NamesAreCheckedAndBindTheOwnersPublishedField)
{
    TProbeOwner* owner = TProbeOwner::Create();
    TProbe* p = TProbe::Create(owner);
    // Created without a name, so nothing is bound yet.
    EXPECT_EQ(owner->Sensor, nullptr);
    p->SetName("Sensor");
    EXPECT_EQ(owner->Sensor, p);
    // Renaming away from the field's name clears the binding.
    p->SetName("Other");
    EXPECT_EQ(owner->Sensor, nullptr);
    p->SetName("Sensor");
    TProbe* q = TProbe::Create(owner, "Q");
    // "sensor" clashes with p's "Sensor" under the same owner because names compare without case;
    // "1abc" is refused too.
    EXPECT_THROW(q->SetName("sensor"), EComponentError);
    EXPECT_THROW(q->SetName("1abc"), EComponentError);
    // A refused rename keeps the old name.
    EXPECT_EQ(q->Name(), "Q");
    p->Free();
    // Freeing the bound component clears the published field.
    EXPECT_EQ(owner->Sensor, nullptr);
    owner->Free();
}

TEST(Components, NotificationsReachSiblingsAndFreeNotificationCrossesOwners)
{
    g_log.clear();
    TProbe* form1 = TProbe::Create(nullptr, "Form1");
    TProbe* form2 = TProbe::Create(nullptr, "Form2");
    TProbe* list = TProbe::Create(form1, "List");
    TProbe* user = TProbe::Create(form1, "User");
    TProbe* remote = TProbe::Create(form2, "Remote");

    // A sibling hears of a removal through the common owner.
    list->Free();
    // The freed component logs first, then its sibling User, then the common owner Form1.
    EXPECT_EQ(g_log, (std::vector<std::string>{"destroy List", "User hears List go", "Form1 hears List go"}));

    // Across owners only FreeNotification tells, in both directions.
    user->Watched = remote;
    // User and Remote have different owners, so without this call user would hear nothing of
    // Remote's removal.
    remote->FreeNotification(user);
    g_log.clear();
    remote->Free();
    // User's Notification cleared Watched when Remote went.
    EXPECT_EQ(user->Watched, nullptr);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "User hears Remote go"), g_log.end());

    TProbe* remote2 = TProbe::Create(form2, "Remote2");
    remote2->FreeNotification(user);
    g_log.clear();
    user->Free(); // remote2 must forget user, or freeing it later would touch freed memory
    // The registration runs both ways: Remote2 also hears when User is freed.
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "Remote2 hears User go"), g_log.end());
    form2->Free();
    form1->Free();
}

// A virtual call made while the object is built reaches the override.
class TShape : public TComponent {
    PW_DECLARE_CLASS(TShape, TComponent)
    void Init(TComponent* AOwner)
    {
        inherited::Init(AOwner);
        // Describe is virtual and called after the inherited Init, so a derived class's override
        // answers here.
        Described = Describe();
    }
    virtual std::string Describe() const { return "shape"; }
    std::string Described;
};
PW_BEGIN_CLASS(TShape, TComponent)
PW_END_CLASS()

class TCircle : public TShape {
    PW_DECLARE_CLASS(TCircle, TShape)
    static TCircle* Create(TComponent* AOwner) { return Construct<TCircle>(AOwner); }
    void Init(TComponent* AOwner)
    {
        Radius = 7; // set before the inherited Init, read by the override during it
        inherited::Init(AOwner);
    }
    // With Radius set to 7 before the inherited Init, Described becomes "circle 7" rather than
    // "circle 0".
    std::string Describe() const override { return "circle " + IntToStr(Radius); }
    int Radius = 0;
};
PW_BEGIN_CLASS(TCircle, TShape)
PW_END_CLASS()

// Construction that fails half-way is torn down and leaves the owner as it was.
class TFailing : public TProbe {
    PW_DECLARE_CLASS(TFailing, TProbe)
    void Init(TComponent* AOwner)
    {
        // Joins the owner and takes a name before throwing, so the teardown must undo both.
        inherited::Init(AOwner);
        SetName("Failing");
        throw EInvalidOperation("cannot build");
    }
};
PW_BEGIN_CLASS(TFailing, TProbe)
PW_END_CLASS()

TEST(Components, ConstructionReachesOverridesAndFailedConstructionIsUndone)
{
    TCircle* c = TCircle::Create(nullptr);
    EXPECT_EQ(c->Described, "circle 7");
    EXPECT_TRUE(c->InheritsFrom(TShape::StaticClass()));
    // Class names compare without case.
    EXPECT_TRUE(c->ClassNameIs("tcircle"));
    EXPECT_EQ(c->ClassType().ClassParent(), &TShape::StaticClass());
    EXPECT_FALSE(TShape::StaticClass().InheritsFrom(TCircle::StaticClass()));
    // TCircle does not descend from TProbe, so the checked cast throws EInvalidCast.
    EXPECT_THROW(c->As<TProbe>(), EInvalidCast);
    c->Free();

    g_log.clear();
    TProbe* owner = TProbe::Create(nullptr, "Owner");
    EXPECT_THROW(TObject::Construct<TFailing>(owner), EInvalidOperation);
    // The half-built component left the owner's list; the log shows it was destroyed and the owner
    // was told.
    EXPECT_EQ(owner->ComponentCount(), 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"destroy Failing", "Owner hears Failing go"}));
    owner->Free();
}

TEST(Components, RegistryFindsClassesByNameAndRefusesATakenName)
{
    RegisterPersistentClasses({&TProbe::StaticClass(), &TCircle::StaticClass()});
    // Lookup ignores case: "TPROBE" finds TProbe.
    EXPECT_EQ(FindPersistentClass("TPROBE"), &TProbe::StaticClass());
    // GetPersistentClass answers null for an unknown name where FindPersistentClass throws
    // EClassNotFound.
    EXPECT_EQ(GetPersistentClass("TNothing"), nullptr);
    EXPECT_THROW(FindPersistentClass("TNothing"), EClassNotFound);
    // NewInstance with a null owner goes through the same Init chain, so the override still fills
    // Described.
    TComponent* made = static_cast<TComponent*>(FindPersistentClass("TCircle")->NewInstance(nullptr));
    EXPECT_EQ(static_cast<TCircle*>(made)->Described, "circle 7");
    made->Free();
    // TStrings cannot be made directly; NewInstance throws EInvalidOperation.
    EXPECT_THROW(TStrings::StaticClass().NewInstance(), EInvalidOperation);
    // Both classes are unregistered again so the registry is left as it was found.
    UnRegisterPersistentClass(TProbe::StaticClass());
    EXPECT_EQ(GetPersistentClass("TProbe"), nullptr);
    UnRegisterPersistentClass(TCircle::StaticClass());
}

TEST(Lists, TListKeepsOrderAndRaisesOutOfBounds)
{
    TList* list = TList::Create();
    int a = 1, b = 2, c = 3;
    list->Add(&a);
    list->Add(&c);
    // Trace: Add a, Add c gives [a,c]; Insert(1,b) gives [a,b,c]; Move(2,0) gives [c,a,b];
    // Exchange(0,2) gives [b,a,c]; Remove(&a) returns a's index 1, leaving [b,c].
    list->Insert(1, &b);
    EXPECT_EQ(list->IndexOf(&c), 2);
    list->Move(2, 0);
    EXPECT_EQ(list->Items(0), &c);
    list->Exchange(0, 2);
    EXPECT_EQ(list->Items(0), &b);
    EXPECT_EQ(list->Remove(&a), 1);
    EXPECT_EQ(list->Count(), 2);
    try {
        // Only two items remain, so index 5 throws EListError naming the index.
        list->Items(5);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (5)");
    }
    list->Free();

    g_log.clear();
    TObjectList* owned = TObjectList::Create();
    owned->Add(TProbe::Create(nullptr, "X"));
    owned->Add(TProbe::Create(nullptr, "Y"));
    // TObjectList owns its items: Delete frees X, and Free frees the remaining Y.
    owned->Delete(0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"destroy X"}));
    owned->Free();
    EXPECT_EQ(g_log, (std::vector<std::string>{"destroy X", "destroy Y"}));
}

class TCountingList : public TStringList {
    PW_DECLARE_CLASS(TCountingList, TStringList)
    static TCountingList* Create() { return Construct<TCountingList>(); }
    int ChangingCount = 0;
    int ChangedCount = 0;

protected:
    void Changing() override
    {
        // Counts only calls made while no update is open, so a batch inside BeginUpdate and
        // EndUpdate counts once; nested calls are still passed on.
        if (UpdateCount() == 0)
            ++ChangingCount;
        inherited::Changing();
    }
    void Changed() override
    {
        if (UpdateCount() == 0)
            ++ChangedCount;
        inherited::Changed();
    }
};
PW_BEGIN_CLASS(TCountingList, TStringList)
PW_END_CLASS()

TEST(Lists, SortedStringListFindsWithoutCaseAndAppliesTheDuplicatesRule)
{
    TStringList* list = TStringList::Create();
    list->SetSorted(true);
    for (const char* s : {"Pear", "apple", "Fig", "banana"})
        list->Add(s);
    // Sorting ignores case, so "apple" precedes "banana" and "Fig".
    EXPECT_EQ(list->CommaText(), "apple,banana,Fig,Pear");
    int index = -1;
    EXPECT_TRUE(list->Find("FIG", index));
    EXPECT_EQ(index, 2);
    // Not found, Find still sets index to where "cherry" would go: 2, between "banana" and "Fig".
    EXPECT_FALSE(list->Find("cherry", index));
    EXPECT_EQ(index, 2); // where it would go
    EXPECT_EQ(list->IndexOf("PEAR"), 3);

    EXPECT_EQ(list->Add("APPLE"), 0); // dupIgnore: the existing item
    EXPECT_EQ(list->Count(), 4);
    list->SetDuplicates(dupError);
    // Under dupError, "Banana" equals the existing "banana" without case and is refused.
    EXPECT_THROW(list->Add("Banana"), EStringListError);
    list->SetDuplicates(dupAccept);
    list->Add("Banana");
    EXPECT_EQ(list->Count(), 5);
    EXPECT_TRUE(list->Find("banana", index));
    EXPECT_EQ(index, 1); // the first of equal items
    // A sorted list refuses insertion at a chosen position.
    EXPECT_THROW(list->Insert(0, "x"), EStringListError);

    // Switching to case-sensitive sorts again, so Find stays right.
    TStringList* cs = TStringList::Create();
    cs->SetSorted(true);
    cs->SetDuplicates(dupAccept);
    for (const char* s : {"b", "B", "a", "A"})
        cs->Add(s);
    cs->SetCaseSensitive(true);
    // dupAccept kept both cases of each letter; after the re-sort, the search finds all four.
    for (const char* s : {"a", "A", "b", "B"})
        EXPECT_TRUE(cs->Find(s, index)) << s;
    cs->Free();
    list->Free();
}

TEST(Lists, StringListTextObjectsValuesAndUpdateHooks)
{
    TCountingList* list = TCountingList::Create();
    int notified = 0;
    list->OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, list);
        ++notified;
    };
    // CRLF, LF and lone CR all end lines, and the last line needs no break; GetText writes CRLF
    // after every line.
    list->SetText("one\r\ntwo\nthree\rfour");
    EXPECT_EQ(list->Count(), 4);
    EXPECT_EQ(list->GetText(), "one\r\ntwo\r\nthree\r\nfour\r\n");
    EXPECT_EQ(notified, 1); // SetText runs inside one update
    EXPECT_EQ(list->ChangingCount, 1);
    EXPECT_EQ(list->ChangedCount, 1);

    list->BeginUpdate();
    list->Add("five");
    list->Delete(0);
    list->EndUpdate();
    // Two edits inside one update add one Changed: count 2.
    EXPECT_EQ(list->ChangedCount, 2);
    list->Add("six");
    // Outside an update each edit notifies: count 3.
    EXPECT_EQ(list->ChangedCount, 3);

    TObject* tag = TObject::Create();
    list->AddObject("seven", tag);
    // Trace: four lines from SetText, Add "five" and Delete(0) give [two,three,four,five], Add
    // "six" makes five items, so "seven" lands at index 5.
    EXPECT_EQ(list->IndexOfObject(tag), 5);
    EXPECT_EQ(list->Objects(5), tag);
    // The object travels with its string when the line moves.
    list->Move(5, 0);
    EXPECT_EQ(list->Objects(0), tag);
    tag->Free();

    list->Clear();
    list->Add("Width=20");
    // No "height" entry exists, so SetValue appends "height=10".
    list->SetValue("height", "10");
    EXPECT_EQ(list->Values("WIDTH"), "20");
    EXPECT_EQ(list->Names(1), "height");
    // An empty value removes the "Width" entry, leaving one line.
    list->SetValue("Width", "");
    EXPECT_EQ(list->Count(), 1);
    EXPECT_THROW(list->Get(3), EStringListError);

    TStringList* copy = TStringList::Create();
    copy->Assign(list);
    EXPECT_TRUE(copy->Equals(list));
    // Quoted items may hold spaces, and a doubled quote inside stands for one: the items are a, b
    // c and d"e.
    copy->SetCommaText("a,\"b c\",\"d\"\"e\"");
    EXPECT_EQ(copy->Count(), 3);
    EXPECT_EQ(copy->Get(2), "d\"e");
    // Writing back quotes the items that need it, reproducing the input text.
    EXPECT_EQ(copy->CommaText(), "a,\"b c\",\"d\"\"e\"");
    // Assigning from null throws EConvertError.
    EXPECT_THROW(copy->Assign(nullptr), EConvertError);
    copy->Free();
    list->Free();
}

TEST(Streams, MemoryStreamReadsWritesSeeksAndReportsShortReads)
{
    TMemoryStream* s = TMemoryStream::Create();
    s->WriteValue<uint32_t>(0x01020304);
    s->WriteBuffer("abc", 3);
    // Four bytes of the value plus three of text.
    EXPECT_EQ(s->Size(), 7);
    s->SetPosition(0);
    EXPECT_EQ(s->ReadValue<uint32_t>(), 0x01020304u);
    char buf[4] = {};
    // Read returns what it got, 3 of the 4 asked; the zeroed buffer keeps its terminator.
    EXPECT_EQ(s->Read(buf, 4), 3);
    EXPECT_STREQ(buf, "abc");
    s->SetPosition(5);
    try {
        // From position 5 only 2 bytes remain, and ReadBuffer throws rather than return a short
        // read.
        s->ReadBuffer(buf, 4);
        FAIL();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Stream read error");
    }
    TMemoryStream* copy = TMemoryStream::Create();
    // A count of 0 copies the whole source, as the size of 7 confirms.
    copy->CopyFrom(*s, 0);
    EXPECT_EQ(copy->Size(), 7);
    // The text follows the 4-byte value, at offsets 4 to 6.
    EXPECT_EQ(std::string(static_cast<const char*>(copy->Memory()) + 4, 3), "abc");
    copy->Free();
    s->Free();
}

TEST(Streams, ResourceAndFileStreams)
{
    // The handle of the running executable, whose resources hold the named data.
    HINSTANCE self = GetModuleHandleA(nullptr);
    TResourceStream* r = TResourceStream::Create(self, "PLATFORMTESTDATA", MAKEINTRESOURCEA(10));
    std::string text(static_cast<size_t>(r->Size()), '\0');
    r->ReadBuffer(&text[0], static_cast<int32_t>(text.size()));
    // Only the leading text is compared; the resource may be longer.
    EXPECT_EQ(text.substr(0, 11), "resource ok");
    // A resource stream is read-only; writing throws EStreamError.
    EXPECT_THROW(r->WriteBuffer("x", 1), EStreamError);
    r->Free();
    try {
        TResourceStream::Create(self, "NOSUCHDATA", MAKEINTRESOURCEA(10));
        FAIL();
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource NOSUCHDATA not found");
    }

    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "pw_stream_test.txt";
    TStringList* lines = TStringList::Create();
    lines->Add("first");
    lines->Add("second");
    lines->SaveToFile(path);
    lines->Clear();
    lines->LoadFromFile(path);
    EXPECT_EQ(lines->Count(), 2);
    EXPECT_EQ(lines->Get(1), "second");
    lines->Free();
    DeleteFileA(path.c_str());
    // The file was just deleted, so opening it for reading throws EFOpenError.
    EXPECT_THROW(TFileStream::Create(path, fmOpenRead), EFOpenError);
}

int g_raised = 0;
void CountRaised(const Exception&)
{
    ++g_raised;
}

TEST(Exceptions, EverySubclassPassesTheRaiseHookAndKeepsItsAncestry)
{
    // The previous hook is kept and put back at the end.
    TExceptionRaisedHook previous = SetExceptionRaisedHook(&CountRaised);
    g_raised = 0;
    try {
        // Caught through its ancestor EFilerError, yet still carrying its line.
        throw EReadError("x", 4);
    } catch (const EFilerError& e) {
        EXPECT_EQ(static_cast<const EReadError&>(e).Line(), 4);
    }
    try {
        // EOutOfResources is caught as EOutOfMemory, its ancestor.
        throw EOutOfResources("Out of system resources");
    } catch (const EOutOfMemory&) {
    }
    try {
        StrToInt("12x");
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12x' is not a valid integer value");
    }
    try {
        RaiseLastOSError(ERROR_FILE_NOT_FOUND);
    } catch (const EOSError& e) {
        EXPECT_EQ(e.ErrorCode(), static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
    }
    // All four pass the hook: the two thrown here directly and the two raised inside StrToInt and
    // RaiseLastOSError.
    EXPECT_EQ(g_raised, 4);
    SetExceptionRaisedHook(previous);
}

} // namespace

// Real-number texts follow the process's decimal separator; a scope sets it for a while and puts
// the previous one back however it is left.
TEST(RealTexts, FollowTheProcessWideSeparator)
{
    // Kept to prove every scope below puts the separator back.
    const char saved = DecimalSeparator();
    struct Case {
        char separator;
        const char* text;
        bool valid;
        long double value;
    } reads[] = {
        {'.', "1.5", true, 1.5L},  {'.', "1,5", false, 0},     {',', "1,5", true, 1.5L},
        {',', "1.5", false, 0},    {'.', " -2.5E1 ", true, -25}, {'.', "+.25", true, 0.25L},
        {'.', "5.", true, 5},      {'.', ".", false, 0},       {'.', "1e+", false, 0},
        {'.', "1e-2x", false, 0},  {'.', "", false, 0},        {'.', "1e99999", false, 0},
        {'.', "1e-99999", false, 0}, {'.', "0x10", false, 0},  {'.', "inf", false, 0},
        {'.', "1e4000", true, 1e4000L},
    };
    for (const Case& c : reads) {
        // Each case sets its own separator; the scope restores it at the end of the iteration.
        TDecimalSeparatorScope scope(c.separator);
        long double v = -1;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.valid) << c.text;
        if (c.valid) {
            // Values compare exactly: "1e4000" fits a long double, while "1e99999" and "1e-99999"
            // are refused.
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    struct Written {
        char separator;
        long double value;
        int digits;
        const char* text;
    } writes[] = {
        {'.', 1.5L, 2, "1.50"}, {',', 1.5L, 2, "1,50"}, {',', -3, 0, "-3"}, {'.', 0.126L, 2, "0.13"},
        // Exact halves go to the even digit; the digits are the long double's, not a double's.
        {'.', 2.5L, 0, "2"}, {'.', 0.125L, 2, "0.12"}, {'.', 0.375L, 2, "0.38"}, {'.', -0.001L, 2, "-0.00"},
        {'.', 0.0009765625L, 7, "0.0009766"}, {'.', 1e25L, 0, "10000000000000000000000000"},
        {',', 1e20L, 1, "100000000000000000000,0"}, {'.', 0.1L, 20, "0.10000000000000000000"},
    };
    for (const Written& w : writes) {
        TDecimalSeparatorScope scope(w.separator);
        // Trace: 0.126 to 2 digits gives "0.13"; 0.375 gives "0.38", the even digit; -0.001 gives
        // "-0.00", keeping its sign.
        EXPECT_EQ(FloatToFixed(w.value, w.digits), w.text) << w.text;
    }
    EXPECT_EQ(DecimalSeparator(), saved);
    try {
        // Picks a separator that differs from the saved one, so the restore is observable.
        TDecimalSeparatorScope scope(saved == ';' ? ':' : ';');
        throw Exception("left by an exception");
    } catch (const Exception&) {
    }
    // The scope restored the separator even though it was left by an exception.
    EXPECT_EQ(DecimalSeparator(), saved);
}

// Texts with a "." for their point (forms, coordinates, sorting) read alike whatever point the C
// library's locale has: the table runs in the "C" locale and again in one with a decimal comma.
TEST(RealTexts, PointTextsReadTheSameInEveryCLocale)
{
    // The returned text may be overwritten by later setlocale calls, so it is copied into a string
    // at once.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    struct Case {
        const char* text;
        bool valid;
        double value;
        bool inRange;
    } cases[] = {
        {"1.5", true, 1.5, true},       {"-2.5E-1", true, -0.25, true}, {"+.75", true, 0.75, true},
        {"12.", true, 12, true},        {"3e2", true, 300, true},       {"1e999", true, HUGE_VAL, false},
        {"1,5", false, 0, false},       {"1.2.3", false, 0, false},     {".", false, 0, false},
        {"1e", false, 0, false},        {" 1.5", false, 0, false},      {"1.5 ", false, 0, false},
        {"", false, 0, false},          {"0x1p3", false, 0, false},     {"nan", false, 0, false},
    };
    std::vector<std::string> locales = {"C"};
    // Tries the two names in turn and keeps the first the C library accepts.
    for (const char* comma : {"German_Germany", "de-DE"})
        if (std::setlocale(LC_NUMERIC, comma)) {
            locales.push_back(comma);
            break;
        }
    for (const std::string& locale : locales) {
        std::setlocale(LC_NUMERIC, locale.c_str());
        SCOPED_TRACE(locale);
        for (const Case& c : cases) {
            double d = -1;
            long double ld = -1;
            // Starts as the opposite of the expected answer, so a match proves the call wrote it.
            bool inRange = !c.inRange;
            EXPECT_EQ(TryPointTextToFloat(c.text, d, &inRange), c.valid) << c.text;
            EXPECT_EQ(TryPointTextToFloat(c.text, ld), c.valid) << c.text;
            if (c.valid) {
                EXPECT_EQ(d, c.value) << c.text;
                EXPECT_EQ(inRange, c.inRange) << c.text;
                if (c.inRange) {
                    // The long double is compared only for in-range cases; for "1e999" only the
                    // double's value is fixed.
                    EXPECT_EQ(ld, static_cast<long double>(c.value)) << c.text;
                }
            } else {
                EXPECT_EQ(d, -1) << c.text; // a refused text leaves the value alone
            }
        }
        // The separator the process uses is read as the point, whatever the C library's is.
        TDecimalSeparatorScope comma(',');
        long double v = 0;
        EXPECT_TRUE(TryStrToFloat("0,125", v));
        EXPECT_EQ(v, 0.125L);
    }
    // The locale is restored before any skip, which ends the test.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (locales.size() == 1)
        GTEST_SKIP() << "no locale with a decimal comma: read in the \"C\" locale only";
}

// A host may give the C library a locale with a decimal comma: the texts follow only the
// process's separator still.
TEST(RealTexts, TheCLocaleDoesNotChangeThem)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    // When neither name is accepted the locale is unchanged and the test is skipped.
    if (!std::setlocale(LC_NUMERIC, "German_Germany") && !std::setlocale(LC_NUMERIC, "de-DE"))
        GTEST_SKIP() << "no locale with a decimal comma";
    TDecimalSeparatorScope scope('.');
    long double v = 0;
    EXPECT_TRUE(TryStrToFloat("2.25", v));
    EXPECT_EQ(v, 2.25L);
    // With "." as the separator, a comma is refused even though the C locale uses one.
    EXPECT_FALSE(TryStrToFloat("2,25", v));
    // 2.25 to one digit is an exact half and goes to the even digit: "2.2".
    EXPECT_EQ(FloatToFixed(2.25L, 1), "2.2");
    std::setlocale(LC_NUMERIC, saved.c_str());
}
