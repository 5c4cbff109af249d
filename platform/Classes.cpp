/*
 * Implements the runtime base classes: the object lifetime protocol, a registry of custom
 * properties for filers, component ownership and free notification, a list of pointers, string
 * lists with sorting and name=value access, and streams over file handles, memory, resources and
 * strings. Free tears an object down by running BeforeDestruction and then the Destroy chain
 * before deleting it. A component frees the components inserted into it during its own Destroy,
 * and SetReference keeps the owner's fields named after them in step. String lists pass every
 * change through Changing and Changed, which are held back while BeginUpdate calls are open.
 * Streams build ReadBuffer, WriteBuffer, Size and CopyFrom on each subclass's Read, Write and
 * Seek.
 */
#include "Classes.h"

#include "FormReader.h"
#include "SysText.h"

#include <algorithm>
#include <cstring>

// ---- TObject -------------------------------------------------------------------------------

const TMetaClass& TObject::StaticClass()
{
    // A function-local static, so the metaclass is built once on first use. TObject has no parent
    // class.
    static const TMetaClass meta("TObject", nullptr, &PwClassFactory<TObject>);
    return meta;
}

const TMetaClass& TObject::ClassType() const
{
    return TObject::StaticClass();
}

void TObject::Free()
{
    // Teardown always runs in this order: BeforeDestruction, then the Destroy chain, then release
    // of the storage.
    BeforeDestruction();
    Destroy();
    delete this;
}

void TObject::DestroyAfterFailure() noexcept
{
    // The half-built object is torn down by its own destroy chain; a second failure there must
    // not hide the first.
    try {
        BeforeDestruction();
        Destroy();
    } catch (...) {
    }
    // The storage is released even when the destroy chain threw.
    delete this;
}

void RaiseInvalidCast()
{
    throw EInvalidCast("Invalid class typecast");
}

HMODULE ModuleOfAddress(const void* address)
{
    HMODULE module = nullptr;
    // The address is looked up as a location inside a loaded module rather than as a name. The
    // module's reference count is left unchanged, so no FreeLibrary call is owed.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(address), &module))
        return nullptr;
    return module;
}

// ---- TFiler --------------------------------------------------------------------------------

void TFiler::DefineProperty(const std::string& name, TValueReader reader)
{
    // Each definition holds either a value reader or a binary reader, with the other left null.
    // Find returns the first match, so a name defined twice keeps its first reader.
    FDefinitions.push_back({name, std::move(reader), nullptr});
}

void TFiler::DefineBinaryProperty(const std::string& name, TBinaryReader reader)
{
    FDefinitions.push_back({name, nullptr, std::move(reader)});
}

const TFiler::Definition* TFiler::Find(const std::string& name) const
{
    // Property names match without regard to case.
    for (const Definition& d : FDefinitions)
        if (SameText(d.Name, name))
            return &d;
    return nullptr;
}

// ---- TPersistent ---------------------------------------------------------------------------

PW_BEGIN_CLASS(TPersistent, TObject)
PW_END_CLASS()

void TPersistent::Assign(TPersistent* Source)
{
    // A null source fails at once through AssignError. Otherwise the source decides in AssignTo
    // whether it can copy itself into this object.
    if (Source)
        Source->AssignTo(this);
    else
        AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest)
{
    // AssignError always throws, so the line below is reached only when Dest is null.
    if (Dest)
        Dest->AssignError(this);
    throw EConvertError("Cannot assign a " + ClassName() + " to a nil");
}

void TPersistent::AssignError(TPersistent* Source)
{
    std::string source = Source ? Source->ClassName() : std::string("nil");
    throw EConvertError("Cannot assign a " + source + " to a " + ClassName());
}

std::string TPersistent::GetNamePath()
{
    // The owner's path becomes a dotted prefix. For example, an owner path of Form1.Label1 gives
    // Form1.Label1 followed by a dot and this class name; an empty owner path leaves only the
    // class name.
    std::string result = ClassName();
    if (TPersistent* owner = GetOwner()) {
        std::string path = owner->GetNamePath();
        if (!path.empty())
            result = path + "." + result;
    }
    return result;
}

// ---- TComponent ----------------------------------------------------------------------------

namespace {
TComponentInsertHook& InsertHook()
{
    // A function-local static, so the hook exists on first use whatever the order in which statics
    // are initialised.
    static TComponentInsertHook hook;
    return hook;
}
} // namespace

TComponentInsertHook SetComponentInsertHook(TComponentInsertHook hook)
{
    // The previous hook is returned so the caller can put it back later.
    TComponentInsertHook previous = std::move(InsertHook());
    InsertHook() = std::move(hook);
    return previous;
}

PW_BEGIN_CLASS(TComponent, TPersistent)
    PW_PROPERTY(Name, Name, SetName)
    PW_PROPERTY(Tag, Tag, SetTag)
PW_END_CLASS()

void TComponent::Init(TComponent* AOwner)
{
    // An owned component registers with its owner here. That checks its name and links the owner's
    // field.
    if (AOwner)
        AOwner->InsertComponent(this);
}

void TComponent::BeforeDestruction()
{
    // Free calls this before Destroy. The csDestroying flag stops Destroying from running a second
    // time.
    if (!FComponentState.Contains(csDestroying))
        Destroying();
}

void TComponent::Destroy()
{
    // Marks this component and everything it owns as destroying before any listener is told.
    Destroying();
    // Everyone holding a reference through FreeNotification lets go now.
    while (!FFreeNotifies.empty()) {
        // Listeners are told from the back. A listener's Notification reaches
        // RemoveFreeNotification through the base handler, which drops the listener from this
        // list.
        TComponent* other = FFreeNotifies.back();
        other->Notification(this, opRemove);
        // An override that forgot the inherited call must not loop forever.
        if (!FFreeNotifies.empty() && FFreeNotifies.back() == other) {
            FFreeNotifies.pop_back();
            other->RemoveNotification(this);
        }
    }
    // Owned components are freed after the notifications, and only then does this component leave
    // its own owner.
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
    inherited::Destroy();
}

void TComponent::Destroying()
{
    if (FComponentState.Contains(csDestroying))
        return;
    // The flag is set before recursing into the owned components, so repeated calls stop at the
    // check above.
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents)
        c->Destroying();
}

void TComponent::DestroyComponents()
{
    // Components are freed from the back. Each is detached first, so its own Destroy does not
    // remove it from this list again. Components flagged for free notification go through
    // RemoveComponent so that the owner and their siblings hear opRemove; the rest are detached
    // silently.
    while (!FComponents.empty()) {
        TComponent* instance = FComponents.back();
        if (instance->FComponentState.Contains(csFreeNotification))
            RemoveComponent(instance);
        else
            Remove(instance);
        instance->Free();
    }
}

void TComponent::SetName(const std::string& NewName)
{
    if (FName == NewName)
        return;
    // An empty name is allowed; any other name must be a valid identifier.
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    // The owner checks for a clash among its components. Without an owner, ValidateRename gets a
    // null component and checks nothing.
    if (FOwner)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    // The owner field named after the old name is cleared before the rename, and the field of the
    // new name is set after it.
    SetReference(false);
    FName = NewName;
    SetReference(true);
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName)
{
    // A change of case only is allowed without a search, so renaming Button1 to BUTTON1 never
    // clashes. A component may also keep its own name.
    if (AComponent && !NewName.empty() && !SameText(CurName, NewName)) {
        TComponent* other = FindComponent(NewName);
        if (other && other != AComponent)
            throw EComponentError("A component named " + NewName + " already exists");
    }
}

void TComponent::ValidateContainer(TComponent* AComponent)
{
    AComponent->ValidateInsert(this);
}

void TComponent::SetReference(bool Enable)
{
    // Only owned components with a name are linked into owner fields.
    if (!FOwner || FName.empty())
        return;
    // The link is made only if the owner's class has a field with this name and this component's
    // class fits the field's declared class.
    const TFieldInfo* field = FOwner->ClassType().FindField(FName);
    if (!field || !ClassType().InheritsFrom(field->FieldClass()))
        return;
    if (Enable)
        field->Set(FOwner, this);
    else if (field->Get(FOwner) == this)
        field->Set(FOwner, nullptr);
}

TComponent* TComponent::Components(int Index) const
{
    if (Index < 0 || Index >= ComponentCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const
{
    // An unowned component has no index and gets -1.
    if (!FOwner)
        return -1;
    auto& list = FOwner->FComponents;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TComponent::SetComponentIndex(int Value)
{
    if (!FOwner)
        return;
    int current = ComponentIndex();
    if (current < 0)
        return;
    auto& list = FOwner->FComponents;
    // Targets out of range are clamped to the ends. In a list of 3, Value 10 becomes 2 and -5
    // becomes 0.
    if (Value < 0)
        Value = 0;
    if (Value >= static_cast<int>(list.size()))
        Value = static_cast<int>(list.size()) - 1;
    if (Value == current)
        return;
    // Erasing and then inserting at the clamped index puts the component at exactly that index in
    // the final list.
    list.erase(list.begin() + current);
    list.insert(list.begin() + Value, this);
}

TComponent* TComponent::FindComponent(const std::string& AName) const
{
    // An empty name never matches, so unnamed components cannot be found by name.
    if (AName.empty())
        return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, AName))
            return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    // The container check and the name check both run before the list changes. A throw from either
    // leaves both sides untouched.
    AComponent->ValidateContainer(this);
    ValidateRename(AComponent, std::string(), AComponent->FName);
    Insert(AComponent);
    AComponent->SetReference(true);
    Notification(AComponent, opInsert);
    // The global hook, if one is set, sees every insertion after the owner's own Notification.
    if (const TComponentInsertHook& hook = InsertHook())
        hook(this, AComponent);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    // Validating against an empty new name never throws. The owner and its components hear
    // opRemove while the component is still in the list.
    ValidateRename(AComponent, AComponent->FName, std::string());
    Notification(AComponent, opRemove);
    AComponent->SetReference(false);
    Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent)
{
    // A component has one owner at a time, so it leaves the old owner's list first.
    if (AComponent->FOwner)
        AComponent->FOwner->Remove(AComponent);
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

void TComponent::Remove(TComponent* AComponent)
{
    auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
    if (it != FComponents.end())
        FComponents.erase(it);
    // FOwner is cleared even when the component was not in the list.
    AComponent->FOwner = nullptr;
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    // A component that is removed or destroyed is dropped from the free-notification lists on both
    // sides.
    if (Operation == opRemove && AComponent)
        RemoveFreeNotification(AComponent);
    // Owned components hear of it too; the list may shrink while they are told.
    int i = ComponentCount() - 1;
    while (i >= 0) {
        FComponents[static_cast<size_t>(i)]->Notification(AComponent, Operation);
        --i;
        // If a child's handler removed components, i is pulled back within the new count. For
        // example, with count 5, i goes from 4 to 3; if two children were removed, the count is 3
        // and i becomes 2.
        if (i >= ComponentCount())
            i = ComponentCount() - 1;
    }
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (!AComponent || AComponent == this)
        return;
    // Components with the same owner are not linked, because the owner's Notification already
    // reaches all of them. Other components are linked both ways, and the duplicate check ends the
    // mutual call after one round.
    if (!FOwner || AComponent->FOwner != FOwner) {
        if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
            FFreeNotifies.push_back(AComponent);
            AComponent->FreeNotification(this);
        }
    }
    // The flag is set even for siblings, so the owner's DestroyComponents removes this component
    // through RemoveComponent and the siblings hear opRemove.
    FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    // Unlinks both directions, this side and the other.
    RemoveNotification(AComponent);
    AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent)
{
    auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
    if (it != FFreeNotifies.end())
        FFreeNotifies.erase(it);
}

void TComponent::Loaded()
{
    FComponentState.Exclude(csLoading);
}

void TComponent::ReadState(TReader& Reader)
{
    Reader.ReadData(this);
}

void TComponent::DefineProperties(TFiler& Filer)
{
    // A component without a window keeps its design place in two 16-bit halves.
    Filer.DefineProperty("Left", [this](TReader& Reader, const TFormValue& Value) {
        int v = Reader.ReadInteger(Value);
        // Left fills the low 16 bits and Top the high 16 bits. For example, Left 100 and Top 200
        // give 200 × 65536 + 100 = 13107300.
        FDesignInfo = static_cast<int32_t>((static_cast<uint32_t>(FDesignInfo) & 0xFFFF0000u) | (v & 0xFFFF));
    });
    Filer.DefineProperty("Top", [this](TReader& Reader, const TFormValue& Value) {
        int v = Reader.ReadInteger(Value);
        FDesignInfo = static_cast<int32_t>((static_cast<uint32_t>(FDesignInfo) & 0xFFFFu) |
                                           (static_cast<uint32_t>(v & 0xFFFF) << 16));
    });
}

void TComponent::SetComponentStateFlag(TComponentStateItem Item, bool On)
{
    if (On)
        FComponentState.Include(Item);
    else
        FComponentState.Exclude(Item);
}

// ---- TList ---------------------------------------------------------------------------------

PW_BEGIN_CLASS(TList, TObject)
PW_END_CLASS()

void TList::Destroy()
{
    // Clearing first sends lnDeleted for every non-null item, so a subclass that owns its objects
    // frees them before the list goes.
    Clear();
    inherited::Destroy();
}

void TList::Error(int Index) const
{
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

void* TList::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        Error(Index);
    return FItems[static_cast<size_t>(Index)];
}

void TList::Put(int Index, void* Item)
{
    if (Index < 0 || Index >= Count())
        Error(Index);
    void* old = FItems[static_cast<size_t>(Index)];
    FItems[static_cast<size_t>(Index)] = Item;
    // The old item hears lnDeleted before the new item hears lnAdded. Null entries are never
    // notified.
    if (old)
        Notify(old, lnDeleted);
    if (Item)
        Notify(Item, lnAdded);
}

int TList::Add(void* Item)
{
    FItems.push_back(Item);
    if (Item)
        Notify(Item, lnAdded);
    // Returns the index of the new last item.
    return Count() - 1;
}

void TList::Insert(int Index, void* Item)
{
    if (Index < 0 || Index > Count())
        Error(Index);
    FItems.insert(FItems.begin() + Index, Item);
    if (Item)
        Notify(Item, lnAdded);
}

void TList::Delete(int Index)
{
    if (Index < 0 || Index >= Count())
        Error(Index);
    void* item = FItems[static_cast<size_t>(Index)];
    FItems.erase(FItems.begin() + Index);
    if (item)
        Notify(item, lnDeleted);
}

int TList::Remove(void* Item)
{
    int i = IndexOf(Item);
    if (i >= 0)
        Delete(i);
    return i;
}

void* TList::Extract(void* Item)
{
    int i = IndexOf(Item);
    if (i < 0)
        return nullptr;
    // Extract sends lnExtracted instead of lnDeleted, so an owning list gives up the object
    // without freeing it.
    FItems.erase(FItems.begin() + i);
    Notify(Item, lnExtracted);
    return Item;
}

int TList::IndexOf(void* Item) const
{
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TList::Exchange(int Index1, int Index2)
{
    if (Index1 < 0 || Index1 >= Count())
        Error(Index1);
    if (Index2 < 0 || Index2 >= Count())
        Error(Index2);
    // A swap sends no notification, since no item enters or leaves the list.
    std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
}

void TList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    if (NewIndex < 0 || NewIndex >= Count())
        Error(NewIndex);
    // Items checks CurIndex and throws on a bad index before anything is erased.
    void* item = Items(CurIndex);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, item);
}

void TList::Clear()
{
    // Items are deleted from the back. The bound check covers a Notify handler that removed other
    // items in the meantime.
    for (int i = Count() - 1; i >= 0; --i)
        if (i < Count())
            Delete(i);
    FItems.shrink_to_fit();
}

void TList::Pack()
{
    // Removes every nil slot without sending any notification.
    FItems.erase(std::remove(FItems.begin(), FItems.end(), nullptr), FItems.end());
}

void TList::Sort(const std::function<int(void*, void*)>& Compare)
{
    // The stable sort keeps equal items in their original order. Compare returns a negative, zero
    // or positive result.
    std::stable_sort(FItems.begin(), FItems.end(), [&](void* a, void* b) { return Compare(a, b) < 0; });
}

void TList::SetCapacity(int Value)
{
    // A capacity below the current count is refused.
    if (Value < Count())
        throw EListError("List capacity out of bounds (" + IntToStr(Value) + ")");
    FItems.reserve(static_cast<size_t>(Value));
}

PW_BEGIN_CLASS(TObjectList, TList)
PW_END_CLASS()

void TObjectList::Notify(void* Ptr, TListNotification Action)
{
    // Owned objects are freed on delete, but not on add or extract.
    if (FOwnsObjects && Action == lnDeleted)
        static_cast<TObject*>(Ptr)->Free();
    TList::Notify(Ptr, Action);
}

// ---- TStrings ------------------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TStrings, TPersistent)
PW_END_CLASS()

void TStrings::Error(const std::string& Message, int Data) const
{
    std::string text = Message;
    // Only the first %d is replaced by Data, so "List index out of bounds (%d)" with 7 reads "List
    // index out of bounds (7)".
    size_t p = text.find("%d");
    if (p != std::string::npos)
        text.replace(p, 2, IntToStr(Data));
    throw EStringListError(text);
}

void TStrings::Put(int Index, const std::string& S)
{
    // Put keeps the object attached to the replaced string by deleting the entry and inserting the
    // new one at the same index.
    TObject* object = GetObject(Index);
    Delete(Index);
    InsertObject(Index, S, object);
}

int TStrings::Add(const std::string& S)
{
    // The string goes at the end, and the returned index is the count before the add.
    int result = GetCount();
    Insert(result, S);
    return result;
}

int TStrings::AddObject(const std::string& S, TObject* AObject)
{
    int result = Add(S);
    PutObject(result, AObject);
    return result;
}

void TStrings::AddStrings(TStrings* Strings)
{
    // BeginUpdate and EndUpdate stay paired even when a step throws, so the update counter is
    // never left raised.
    BeginUpdate();
    try {
        for (int i = 0; i < Strings->Count(); ++i)
            AddObject(Strings->Get(i), Strings->GetObject(i));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::Exchange(int Index1, int Index2)
{
    BeginUpdate();
    try {
        // Goes through Get, Put and the object accessors, so it works for any subclass that
        // provides them.
        std::string s = Get(Index1);
        TObject* o = GetObject(Index1);
        Put(Index1, Get(Index2));
        PutObject(Index1, GetObject(Index2));
        Put(Index2, s);
        PutObject(Index2, o);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject)
{
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    BeginUpdate();
    try {
        std::string s = Get(CurIndex);
        TObject* o = GetObject(CurIndex);
        Delete(CurIndex);
        InsertObject(NewIndex, s, o);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

int TStrings::CompareStrings(const std::string& S1, const std::string& S2) const
{
    // The base comparison ignores case.
    return AnsiCompareText(S1, S2);
}

int TStrings::IndexOf(const std::string& S) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (CompareStrings(Get(i), S) == 0)
            return i;
    return -1;
}

int TStrings::IndexOfName(const std::string& Name) const
{
    for (int i = 0; i < GetCount(); ++i) {
        std::string s = Get(i);
        // Only the first '=' splits the string: "a=b=c" has the name "a".
        size_t p = s.find('=');
        if (p != std::string::npos && CompareStrings(s.substr(0, p), Name) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetObject(i) == AObject)
            return i;
    return -1;
}

std::string TStrings::Names(int Index) const
{
    std::string s = Get(Index);
    size_t p = s.find('=');
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStrings::Values(const std::string& Name) const
{
    int i = IndexOfName(Name);
    if (i < 0)
        return std::string();
    std::string s = Get(i);
    // Everything after the first '=' is the value, so "a=b=c" yields "b=c".
    return s.substr(s.find('=') + 1);
}

std::string TStrings::ValueFromIndex(int Index) const
{
    std::string s = Get(Index);
    size_t p = s.find('=');
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

void TStrings::SetValue(const std::string& Name, const std::string& Value)
{
    int i = IndexOfName(Name);
    // An empty value deletes the entry. Otherwise an existing entry is replaced in place or a new
    // one is appended.
    if (!Value.empty()) {
        if (i < 0)
            Add(Name + "=" + Value);
        else
            Put(i, Name + "=" + Value);
    } else if (i >= 0) {
        Delete(i);
    }
}

std::string TStrings::GetText() const
{
    std::string out;
    for (int i = 0; i < GetCount(); ++i) {
        out += Get(i);
        // Every line ends with CR LF, the last one included. Lines "a" and "b" give "a", CR LF,
        // "b", CR LF.
        out += "\r\n";
    }
    return out;
}

void TStrings::SetText(const std::string& Value)
{
    BeginUpdate();
    try {
        Clear();
        size_t start = 0;
        size_t i = 0;
        while (i < Value.size()) {
            char c = Value[i];
            // CR, LF and CR LF each end one line. For example, a CR LF b LF c gives a, b and c,
            // and a trailing break adds no empty last line.
            if (c == '\r' || c == '\n') {
                Add(Value.substr(start, i - start));
                if (c == '\r' && i + 1 < Value.size() && Value[i + 1] == '\n')
                    ++i;
                start = i + 1;
            }
            ++i;
        }
        if (start < Value.size())
            Add(Value.substr(start));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

std::string TStrings::CommaText() const
{
    std::string out;
    for (int i = 0; i < GetCount(); ++i) {
        std::string s = Get(i);
        // A single empty string is quoted so that it survives a round trip through SetCommaText.
        bool quote = s.empty() && GetCount() == 1;
        // A control character, space, comma or quote forces quotes, and quotes inside are doubled.
        for (char c : s)
            if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"')
                quote = true;
        if (i > 0)
            out += ',';
        if (quote) {
            out += '"';
            for (char c : s) {
                if (c == '"')
                    out += '"';
                out += c;
            }
            out += '"';
        } else {
            out += s;
        }
    }
    return out;
}

void TStrings::SetCommaText(const std::string& Value)
{
    BeginUpdate();
    try {
        Clear();
        size_t i = 0;
        auto skipBlanks = [&] {
            while (i < Value.size() && static_cast<unsigned char>(Value[i]) <= ' ')
                ++i;
        };
        skipBlanks();
        while (i < Value.size()) {
            std::string item;
            // A quoted item ends at a single quote, and a doubled quote inside stands for one
            // quote. For example, "a""b" reads as a"b.
            if (Value[i] == '"') {
                ++i;
                while (i < Value.size()) {
                    if (Value[i] == '"') {
                        if (i + 1 < Value.size() && Value[i + 1] == '"') {
                            item += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    item += Value[i++];
                }
            } else {
                // An unquoted item ends at a blank or a comma.
                while (i < Value.size() && static_cast<unsigned char>(Value[i]) > ' ' && Value[i] != ',')
                    item += Value[i++];
            }
            Add(item);
            skipBlanks();
            if (i < Value.size() && Value[i] == ',') {
                ++i;
                skipBlanks();
                // A trailing comma adds one empty item, so "a," gives a followed by an empty
                // string.
                if (i >= Value.size())
                    Add(std::string());
            }
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::BeginUpdate()
{
    // Only the outermost BeginUpdate and EndUpdate reach SetUpdateState; nested calls only count.
    if (FUpdateCount == 0)
        SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    // An unmatched EndUpdate is ignored instead of driving the counter below zero.
    if (FUpdateCount <= 0)
        return;
    --FUpdateCount;
    if (FUpdateCount == 0)
        SetUpdateState(false);
}

bool TStrings::Equals(TStrings* Strings) const
{
    if (!Strings || Strings->GetCount() != GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i)
        if (Get(i) != Strings->Get(i))
            return false;
    return true;
}

void TStrings::Assign(TPersistent* Source)
{
    // Only another string list is copied here. Anything else goes to the base Assign, which lets
    // the source try AssignTo.
    if (TStrings* source = dynamic_cast<TStrings*>(Source)) {
        BeginUpdate();
        try {
            Clear();
            AddStrings(source);
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
        return;
    }
    TPersistent::Assign(Source);
}

void TStrings::DefineProperties(TFiler& Filer)
{
    Filer.DefineProperty("Strings", [this](TReader& Reader, const TFormValue& Value) {
        // The stored value must be a list, and its items replace the current contents.
        if (Value.Kind != TFormValue::vaList)
            Reader.Error("Invalid property value");
        BeginUpdate();
        try {
            Clear();
            for (const TFormValue& item : Value.Items)
                Add(Reader.ReadString(item));
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
    });
}

void TStrings::LoadFromStream(TStream& Stream)
{
    // Reads from the current position to the end. A negative remainder yields empty text.
    int64_t size = Stream.Size() - Stream.Position();
    std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (!text.empty())
        Stream.ReadBuffer(&text[0], static_cast<int32_t>(text.size()));
    SetText(text);
}

void TStrings::SaveToStream(TStream& Stream) const
{
    std::string text = GetText();
    if (!text.empty())
        Stream.WriteBuffer(text.data(), static_cast<int32_t>(text.size()));
}

void TStrings::LoadFromFile(const std::string& FileName)
{
    // The stream is freed on both the normal path and the exception path.
    TFileStream* stream = TFileStream::Create(FileName, fmOpenRead | fmShareDenyWrite);
    try {
        LoadFromStream(*stream);
    } catch (...) {
        stream->Free();
        throw;
    }
    stream->Free();
}

void TStrings::SaveToFile(const std::string& FileName) const
{
    TFileStream* stream = TFileStream::Create(FileName, fmCreate);
    try {
        SaveToStream(*stream);
    } catch (...) {
        stream->Free();
        throw;
    }
    stream->Free();
}

// ---- TStringList ---------------------------------------------------------------------------

PW_BEGIN_CLASS(TStringList, TStrings)
PW_END_CLASS()

static const char* const SListIndexError = "List index out of bounds (%d)";
static const char* const SSortedListError = "Operation not allowed on sorted list";
static const char* const SDuplicateString = "String list does not allow duplicates";

void TStringList::Destroy()
{
    OnChange = nullptr;
    OnChanging = nullptr;
    FList.clear();
    inherited::Destroy();
}

void TStringList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= GetCount())
        Error(SListIndexError, Index);
}

std::string TStringList::Get(int Index) const
{
    CheckIndex(Index);
    return FList[static_cast<size_t>(Index)].S;
}

TObject* TStringList::GetObject(int Index) const
{
    CheckIndex(Index);
    return FList[static_cast<size_t>(Index)].Object;
}

void TStringList::Put(int Index, const std::string& S)
{
    // A new string could break the order of a sorted list, so Put is refused there.
    if (FSorted)
        Error(SSortedListError, 0);
    CheckIndex(Index);
    Changing();
    FList[static_cast<size_t>(Index)].S = S;
    Changed();
}

void TStringList::PutObject(int Index, TObject* AObject)
{
    CheckIndex(Index);
    Changing();
    FList[static_cast<size_t>(Index)].Object = AObject;
    Changed();
}

int TStringList::Add(const std::string& S)
{
    return AddObject(S, nullptr);
}

int TStringList::AddObject(const std::string& S, TObject* AObject)
{
    int index;
    // An unsorted list appends, and a sorted one inserts at the position Find reports.
    if (!FSorted) {
        index = GetCount();
    } else if (Find(S, index)) {
        // dupIgnore returns the existing index without adding. dupError throws through Error.
        // dupAccept inserts at the found position.
        switch (FDuplicates) {
        case dupIgnore:
            return index;
        case dupError:
            Error(SDuplicateString, 0);
        case dupAccept:
            break;
        }
    }
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::Clear()
{
    if (FList.empty())
        return;
    Changing();
    FList.clear();
    Changed();
}

void TStringList::Delete(int Index)
{
    CheckIndex(Index);
    // Changing and Changed bracket every change, and both are held back while an update is open.
    Changing();
    FList.erase(FList.begin() + Index);
    Changed();
}

void TStringList::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
    Changed();
}

void TStringList::Insert(int Index, const std::string& S)
{
    InsertObject(Index, S, nullptr);
}

void TStringList::InsertObject(int Index, const std::string& S, TObject* AObject)
{
    // Sorted lists refuse explicit positions. Index may equal the count, which appends.
    if (FSorted)
        Error(SSortedListError, 0);
    if (Index < 0 || Index > GetCount())
        Error(SListIndexError, Index);
    InsertItem(Index, S, AObject);
}

// Performs no sorted or bounds checks; callers pass an index they have already checked.
void TStringList::InsertItem(int Index, const std::string& S, TObject* AObject)
{
    Changing();
    FList.insert(FList.begin() + Index, Item{S, AObject});
    Changed();
}

int TStringList::IndexOf(const std::string& S) const
{
    if (!FSorted)
        return TStrings::IndexOf(S);
    int index;
    return Find(S, index) ? index : -1;
}

bool TStringList::Find(const std::string& S, int& Index) const
{
    // A binary search for S that leaves Index at the first position whose item is not below S.
    bool result = false;
    int lo = 0;
    int hi = GetCount() - 1;
    while (lo <= hi) {
        int i = (lo + hi) / 2;
        int c = CompareStrings(FList[static_cast<size_t>(i)].S, S);
        if (c < 0) {
            lo = i + 1;
        } else {
            hi = i - 1;
            if (c == 0) {
                result = true;
                // The first of equal items, unless duplicates are accepted.
                if (FDuplicates != dupAccept)
                    lo = i;
            }
        }
    }
    // For example, with items a, c, e: S = d ends with lo 2 and false; S = c returns true with
    // Index 1.
    Index = lo;
    return result;
}

void TStringList::Sort()
{
    // A list flagged as sorted stays in order through its inserts, so sorting it again is skipped.
    if (FSorted)
        return;
    CustomSort([](TStringList* list, int a, int b) { return list->CompareStrings(list->Get(a), list->Get(b)); });
}

void TStringList::CustomSort(const TStringListSortCompare& Compare)
{
    // Fewer than two items need no sort and fire no events.
    if (FSorted || GetCount() < 2)
        return;
    Changing();
    // Sort indexes, then rebuild: the comparison reads items through the list.
    std::vector<int> order(FList.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // The sort is stable, so equal strings keep their current order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare(this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(FList.size());
    for (int i : order)
        sorted.push_back(FList[static_cast<size_t>(i)]);
    FList.swap(sorted);
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    if (Value == FSorted)
        return;
    // Sort runs while FSorted is still false, because CustomSort does nothing on a sorted list.
    if (Value)
        Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (Value == FCaseSensitive)
        return;
    FCaseSensitive = Value;
    // A sorted list is sorted again under the new rule, or Find would miss items.
    if (FSorted) {
        // FSorted is cleared for the call because both Sort and CustomSort skip a sorted list.
        FSorted = false;
        Sort();
        FSorted = true;
    }
}

int TStringList::CompareStrings(const std::string& S1, const std::string& S2) const
{
    return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

void TStringList::Changed()
{
    // Events fire only outside update blocks. SetUpdateState fires one Changing when the outermost
    // block opens and one Changed when it closes.
    if (UpdateCount() == 0)
        OnChange(this);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0)
        OnChanging(this);
}

void TStringList::SetUpdateState(bool Updating)
{
    if (Updating)
        Changing();
    else
        Changed();
}

// ---- Streams -------------------------------------------------------------------------------

PW_BEGIN_ABSTRACT_CLASS(TStream, TObject)
PW_END_CLASS()

void TStream::ReadBuffer(void* Buffer, int32_t Count)
{
    // A short read or write raises an error. A zero count never calls Read or Write.
    if (Count != 0 && Read(Buffer, Count) != Count)
        throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int32_t Count)
{
    if (Count != 0 && Write(Buffer, Count) != Count)
        throw EWriteError("Stream write error");
}

int64_t TStream::Size()
{
    // Finds the size by seeking to the end and then restores the original position.
    int64_t pos = Seek(0, soCurrent);
    int64_t size = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return size;
}

void TStream::SetSize(int64_t NewSize)
{
}

int64_t TStream::Remaining()
{
    int64_t position = Position();
    int64_t size = Size();
    // Returns -1 when the position is negative or past the end.
    return position >= 0 && size >= position ? size - position : -1;
}

int64_t TStream::CopyFrom(TStream& Source, int64_t Count)
{
    // A count of 0 means copying the whole source from its start.
    if (Count == 0) {
        Source.SetPosition(0);
        Count = Source.Size();
    }
    int64_t result = Count;
    // The buffer holds at most 0xF000 + 1 = 61441 bytes, and copying runs in chunks of that size.
    // For example, 100000 bytes go as 61441 and then 38559.
    std::vector<uint8_t> buffer(static_cast<size_t>(std::min<int64_t>(Count, 0xF000)) + 1);
    while (Count > 0) {
        int32_t n = static_cast<int32_t>(std::min<int64_t>(Count, static_cast<int64_t>(buffer.size())));
        Source.ReadBuffer(buffer.data(), n);
        WriteBuffer(buffer.data(), n);
        Count -= n;
    }
    return result;
}

PW_BEGIN_ABSTRACT_CLASS(THandleStream, TStream)
PW_END_CLASS()

int32_t THandleStream::Read(void* Buffer, int32_t Count)
{
    DWORD done = 0;
    // A failed call or a count below 1 reads nothing, and the caller sees 0.
    if (Count <= 0 || !ReadFile(FHandle, Buffer, static_cast<DWORD>(Count), &done, nullptr))
        return 0;
    return static_cast<int32_t>(done);
}

int32_t THandleStream::Write(const void* Buffer, int32_t Count)
{
    DWORD done = 0;
    if (Count <= 0 || !WriteFile(FHandle, Buffer, static_cast<DWORD>(Count), &done, nullptr))
        return 0;
    return static_cast<int32_t>(done);
}

int64_t THandleStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    LARGE_INTEGER distance, result;
    distance.QuadPart = Offset;
    // Maps each seek origin onto the matching file pointer method.
    DWORD method = Origin == soBeginning ? FILE_BEGIN : Origin == soCurrent ? FILE_CURRENT : FILE_END;
    if (!SetFilePointerEx(FHandle, distance, &result, method))
        return -1;
    return result.QuadPart;
}

void THandleStream::SetSize(int64_t NewSize)
{
    // The file is cut or extended to NewSize by moving the pointer there and marking the end of
    // the file.
    Seek(NewSize, soBeginning);
    SetLastError(0);
    if (!SetEndOfFile(FHandle))
        RaiseLastOSError();
}

PW_BEGIN_ABSTRACT_CLASS(TFileStream, THandleStream)
PW_END_CLASS()

void TFileStream::Init(const std::string& FileName, uint32_t Mode)
{
    FFileName = FileName;
    // Every fmCreate bit must be set. The file is then created or truncated, opened for reading
    // and writing, and not shared.
    if ((Mode & fmCreate) == fmCreate) {
        FHandle = CreateFileA(FileName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (FHandle == INVALID_HANDLE_VALUE)
            throw EFCreateError("Cannot create file \"" + FileName + "\". " + SysErrorMessage(GetLastError()));
        return;
    }
    static const DWORD access[3] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
    static const DWORD share[5] = {0, 0, FILE_SHARE_READ, FILE_SHARE_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE};
    // The low two bits choose the access mode and bits 4 to 7 the sharing mode. A value outside
    // either table falls back to entry 0.
    uint32_t a = Mode & 3;
    uint32_t s = (Mode & 0xF0) >> 4;
    FHandle = CreateFileA(FileName.c_str(), access[a < 3 ? a : 0], share[s < 5 ? s : 0], nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    if (FHandle == INVALID_HANDLE_VALUE)
        throw EFOpenError("Cannot open file \"" + FileName + "\". " + SysErrorMessage(GetLastError()));
}

void TFileStream::Destroy()
{
    // Both INVALID_HANDLE_VALUE and null count as no handle. The field is reset afterwards, so a
    // second Destroy closes nothing.
    if (FHandle != INVALID_HANDLE_VALUE && FHandle != nullptr)
        CloseHandle(FHandle);
    FHandle = INVALID_HANDLE_VALUE;
    inherited::Destroy();
}

PW_BEGIN_ABSTRACT_CLASS(TCustomMemoryStream, TStream)
PW_END_CLASS()

void TCustomMemoryStream::SetPointer(const void* Ptr, int64_t Size)
{
    // Only the pointer and the size are stored. The memory stays with its provider, which must
    // keep it alive.
    FMemory = Ptr;
    FSize = Size;
}

int32_t TCustomMemoryStream::Read(void* Buffer, int32_t Count)
{
    // Reads stop at FSize. With size 10, position 8 and Count 5, two bytes are copied.
    if (FPosition < 0 || Count <= 0)
        return 0;
    int64_t n = FSize - FPosition;
    if (n <= 0)
        return 0;
    if (n > Count)
        n = Count;
    std::memcpy(Buffer, static_cast<const uint8_t*>(FMemory) + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return static_cast<int32_t>(n);
}

int64_t TCustomMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    switch (Origin) {
    case soBeginning:
        // Positions are not clamped here. A position past the end makes Read return 0.
        FPosition = Offset;
        break;
    case soCurrent:
        FPosition += Offset;
        break;
    case soEnd:
        FPosition = FSize + Offset;
        break;
    }
    return FPosition;
}

void TCustomMemoryStream::SaveToStream(TStream& Stream)
{
    if (FSize != 0)
        Stream.WriteBuffer(FMemory, static_cast<int32_t>(FSize));
}

void TCustomMemoryStream::SaveToFile(const std::string& FileName)
{
    TFileStream* stream = TFileStream::Create(FileName, fmCreate);
    try {
        SaveToStream(*stream);
    } catch (...) {
        stream->Free();
        throw;
    }
    stream->Free();
}

PW_BEGIN_CLASS(TMemoryStream, TCustomMemoryStream)
PW_END_CLASS()

void TMemoryStream::Sync()
{
    // FMemory and FSize mirror FData after each change, because resizing may move the buffer.
    SetPointer(FData.data(), static_cast<int64_t>(FData.size()));
}

int32_t TMemoryStream::Write(const void* Buffer, int32_t Count)
{
    if (FPosition < 0 || Count <= 0)
        return 0;
    int64_t end = FPosition + Count;
    // Writing past the end grows the buffer, and a gap between the old size and FPosition is
    // zero-filled.
    if (end > static_cast<int64_t>(FData.size()))
        FData.resize(static_cast<size_t>(end));
    std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
    FPosition = end;
    Sync();
    return Count;
}

void TMemoryStream::SetSize(int64_t NewSize)
{
    FData.resize(static_cast<size_t>(NewSize));
    Sync();
    if (FPosition > NewSize)
        FPosition = NewSize;
}

void TMemoryStream::Clear()
{
    FData.clear();
    Sync();
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream)
{
    // Loads the whole source from its start and replaces the current contents.
    Stream.SetPosition(0);
    int64_t count = Stream.Size();
    SetSize(count);
    if (count != 0)
        Stream.ReadBuffer(FData.data(), static_cast<int32_t>(count));
}

void TMemoryStream::LoadFromFile(const std::string& FileName)
{
    TFileStream* stream = TFileStream::Create(FileName, fmOpenRead | fmShareDenyWrite);
    try {
        LoadFromStream(*stream);
    } catch (...) {
        stream->Free();
        throw;
    }
    stream->Free();
}

PW_BEGIN_ABSTRACT_CLASS(TResourceStream, TCustomMemoryStream)
PW_END_CLASS()

TResourceStream* TResourceStream::CreateFromID(HINSTANCE Instance, int ResID, const char* ResType)
{
    return ConstructWith<TResourceStream>([&](TResourceStream* s) { s->InitFromID(Instance, ResID, ResType); });
}

void TResourceStream::Init(HINSTANCE Instance, const std::string& ResName, const char* ResType)
{
    Initialize(Instance, ResName.c_str(), ResType, ResName);
}

void TResourceStream::InitFromID(HINSTANCE Instance, int ResID, const char* ResType)
{
    Initialize(Instance, MAKEINTRESOURCEA(ResID), ResType, IntToStr(ResID));
}

void TResourceStream::Initialize(HINSTANCE Instance, const char* Name, const char* ResType, const std::string& Shown)
{
    HRSRC info = FindResourceA(Instance, Name, ResType);
    // A missing resource and a failed load both raise EResNotFound, showing the name or the ID.
    if (!info)
        throw EResNotFound("Resource " + Shown + " not found");
    HGLOBAL global = LoadResource(Instance, info);
    if (!global)
        throw EResNotFound("Resource " + Shown + " not found");
    // The stream reads straight from the loaded resource data.
    SetPointer(LockResource(global), SizeofResource(Instance, info));
}

int32_t TResourceStream::Write(const void* Buffer, int32_t Count)
{
    throw EStreamError("Can't write to a read-only resource stream");
}

PW_BEGIN_ABSTRACT_CLASS(TStringStream, TStream)
PW_END_CLASS()

int32_t TStringStream::Read(void* Buffer, int32_t Count)
{
    if (FPosition < 0 || Count <= 0 || FPosition >= static_cast<int64_t>(FDataString.size()))
        return 0;
    int64_t n = std::min<int64_t>(Count, static_cast<int64_t>(FDataString.size()) - FPosition);
    std::memcpy(Buffer, FDataString.data() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return static_cast<int32_t>(n);
}

int32_t TStringStream::Write(const void* Buffer, int32_t Count)
{
    if (FPosition < 0 || Count <= 0)
        return 0;
    int64_t end = FPosition + Count;
    if (end > static_cast<int64_t>(FDataString.size()))
        FDataString.resize(static_cast<size_t>(end));
    std::memcpy(&FDataString[static_cast<size_t>(FPosition)], Buffer, static_cast<size_t>(Count));
    FPosition = end;
    return Count;
}

int64_t TStringStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    int64_t size = static_cast<int64_t>(FDataString.size());
    switch (Origin) {
    case soBeginning:
        FPosition = Offset;
        break;
    case soCurrent:
        FPosition += Offset;
        break;
    case soEnd:
        FPosition = size + Offset;
        break;
    }
    // The position is clamped into the range from 0 to the string length.
    if (FPosition > size)
        FPosition = size;
    if (FPosition < 0)
        FPosition = 0;
    return FPosition;
}

void TStringStream::SetSize(int64_t NewSize)
{
    // Shrinking pulls the position back to the new end.
    FDataString.resize(static_cast<size_t>(NewSize));
    if (FPosition > NewSize)
        FPosition = NewSize;
}
