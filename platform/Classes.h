// Objects, components, lists and streams of the class-library stand-in.
//
// Two-phase construction: a C++ constructor only zero-initialises; the static Create(...) of a
// class builds the object with Construct<T>, which runs the Init(...) chain on the complete
// object (so virtual calls made while it is built reach the overrides), then AfterConstruction.
// Free() runs BeforeDestruction and the virtual Destroy() chain on the complete object, then
// deletes it. A class's Init and Destroy call inherited::Init / inherited::Destroy. When Init
// raises, the object is destroyed (Destroy copes with a half-built object) and the exception
// goes on.
#pragma once

#include "Events.h"
#include "Exceptions.h"
#include "TypInfo.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TReader;
struct TFormValue;
class TStream;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    static const TMetaClass& StaticClass();
    virtual const TMetaClass& ClassType() const;

    static TObject* Create() { return Construct<TObject>(); }
    void Init() {}
    virtual void AfterConstruction() {}
    virtual void BeforeDestruction() {}
    virtual void Destroy() {}
    // Destroys and deletes the object; callers test for nil themselves (see FreeAndNil).
    void Free();

    const std::string& ClassName() const { return ClassType().ClassName(); }
    bool ClassNameIs(const std::string& name) const { return ClassType().ClassNameIs(name); }
    bool InheritsFrom(const TMetaClass& cls) const { return ClassType().InheritsFrom(cls); }
    template <class T>
    bool Is() const
    {
        return dynamic_cast<const T*>(this) != nullptr;
    }
    // The object as a T, or EInvalidCast "Invalid class typecast".
    template <class T>
    T* As();

    // Builds an object in two phases: T's constructor, then T::Init(args...), AfterConstruction.
    template <class T, class... A>
    static T* Construct(A&&... args)
    {
        return ConstructWith<T>([&](T* obj) { obj->T::Init(std::forward<A>(args)...); });
    }
    // The same with any initialisation (a second constructor such as CreateNew).
    template <class T, class F>
    static T* ConstructWith(F&& init)
    {
        T* obj = new T();
        try {
            init(obj);
            obj->AfterConstruction();
        } catch (...) {
            obj->DestroyAfterFailure();
            throw;
        }
        return obj;
    }

protected:
    virtual ~TObject() = default;

private:
    void DestroyAfterFailure() noexcept;
};

template <class T>
void FreeAndNil(T*& object)
{
    T* o = object;
    object = nullptr;
    if (o)
        o->Free();
}

[[noreturn]] void RaiseInvalidCast();

template <class T>
T* TObject::As()
{
    T* t = dynamic_cast<T*>(this);
    if (!t)
        RaiseInvalidCast();
    return t;
}

template <class C>
C* pw_typinfo::Cast(TObject* o)
{
    C* c = dynamic_cast<C*>(o);
    if (!c)
        RaiseInvalidCast();
    return c;
}

// ---- Filing --------------------------------------------------------------------------------

// Collects the custom (non-published) properties an object reads from a form: a value property
// (string lists' "Strings") or a binary one (pictures' "Data", image lists' "Bitmap").
class TFiler {
public:
    using TValueReader = std::function<void(TReader& Reader, const TFormValue& Value)>;
    using TBinaryReader = std::function<void(TStream& Stream)>;

    void DefineProperty(const std::string& name, TValueReader reader);
    void DefineBinaryProperty(const std::string& name, TBinaryReader reader);

    // Used by the reader.
    struct Definition {
        std::string Name;
        TValueReader Value;
        TBinaryReader Binary;
    };
    const Definition* Find(const std::string& name) const;

private:
    std::vector<Definition> FDefinitions;
};

class TPersistent : public TObject {
    PW_DECLARE_CLASS(TPersistent, TObject)

    static TPersistent* Create() { return Construct<TPersistent>(); }
    // Copies Source into this object; nil or an unsupported source raises EConvertError
    // "Cannot assign a <source> to a <this>".
    virtual void Assign(TPersistent* Source);
    virtual void DefineProperties(TFiler& Filer) {}
    virtual TPersistent* GetOwner() { return nullptr; }
    virtual std::string GetNamePath();

protected:
    virtual void AssignTo(TPersistent* Dest);
    [[noreturn]] void AssignError(TPersistent* Source);
};

// ---- Components ----------------------------------------------------------------------------

enum TComponentStateItem {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance
};
using TComponentState = TSet<TComponentStateItem>;

enum TOperation { opInsert, opRemove };

using TGetChildProc = std::function<void(TComponent* Child)>;

class TComponent : public TPersistent {
    PW_DECLARE_CLASS(TComponent, TPersistent)

    static TComponent* Create(TComponent* AOwner) { return Construct<TComponent>(AOwner); }
    void Init(TComponent* AOwner);
    void BeforeDestruction() override;
    void Destroy() override;

    const std::string& Name() const noexcept { return FName; }
    // Renames the component: the owner checks the name (EComponentError for an invalid or taken
    // name) and the owner's published field of the old name is cleared, of the new one set.
    virtual void SetName(const std::string& NewName);
    TComponent* Owner() const noexcept { return FOwner; }
    int ComponentCount() const noexcept { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const; // EListError outside the range
    int ComponentIndex() const;
    void SetComponentIndex(int Value);
    TComponentState ComponentState() const noexcept { return FComponentState; }
    intptr_t Tag() const noexcept { return FTag; }
    void SetTag(intptr_t Value) noexcept { FTag = Value; }
    // Design place of a component without a window (Left and Top in forms).
    int32_t DesignInfo() const noexcept { return FDesignInfo; }
    void SetDesignInfo(int32_t Value) noexcept { FDesignInfo = Value; }

    // The owned component of that name, ignoring case; nullptr when none.
    TComponent* FindComponent(const std::string& AName) const;
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    // Frees every owned component, the last inserted first.
    void DestroyComponents();
    // Marks this component and everything it owns as being destroyed.
    void Destroying();
    // Asks to be told (Notification opRemove) when AComponent is freed, and tells AComponent
    // the same way when this one is freed.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    virtual void Loaded();
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    // Reads this component's properties and children; controls override it to take the reader's
    // parent as their own before the properties are read.
    virtual void ReadState(TReader& Reader);
    // Calls Proc for each component stored inside this one, in the order it is stored (a form
    // writer's walk; Root is the component being written); none here.
    virtual void GetChildren(const TGetChildProc&, TComponent* /*Root*/) {}
    virtual TComponent* GetChildOwner() { return nullptr; }
    virtual TComponent* GetChildParent() { return this; }
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* Value) {}
    virtual void Updating() { FComponentState.Include(csUpdating); }
    virtual void Updated() { FComponentState.Exclude(csUpdating); }

    TPersistent* GetOwner() override { return FOwner; }
    std::string GetNamePath() override { return FName; }
    void DefineProperties(TFiler& Filer) override;

    // Reader's access to the state flags.
    void SetComponentStateFlag(TComponentStateItem Item, bool On);

protected:
    virtual void ValidateRename(TComponent* AComponent, const std::string& CurName, const std::string& NewName);
    virtual void ValidateContainer(TComponent* AComponent);
    virtual void ValidateInsert(TComponent* AComponent) {}
    void SetReference(bool Enable);

private:
    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);
    void RemoveNotification(TComponent* AComponent);
    void DestroyAndDelete();

    std::string FName;
    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    TComponentState FComponentState;
    intptr_t FTag = 0;
    int32_t FDesignInfo = 0;
};

// Runs after every insertion of a component into an owner (the translation and font hooks).
// Set answers the hook it replaces.
using TComponentInsertHook = std::function<void(TComponent* Owner, TComponent* Component)>;
TComponentInsertHook SetComponentInsertHook(TComponentInsertHook hook);

// The factory the class macros put into a TMetaClass.
template <class T>
TObject* PwClassFactory(TComponent* AOwner, bool Loading)
{
    if constexpr (std::is_base_of_v<TComponent, T>) {
        return TObject::ConstructWith<T>([&](T* obj) {
            if (Loading) {
                obj->SetComponentStateFlag(csLoading, true);
                obj->SetComponentStateFlag(csReading, true);
            }
            obj->T::Init(AOwner);
        });
    } else {
        return TObject::Construct<T>();
    }
}

// ---- Lists ---------------------------------------------------------------------------------

enum TListNotification { lnAdded, lnExtracted, lnDeleted };

// A list of pointers. Index errors raise EListError "List index out of bounds (<index>)".
class TList : public TObject {
    PW_DECLARE_CLASS(TList, TObject)

    static TList* Create() { return Construct<TList>(); }
    void Destroy() override;

    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    void* Items(int Index) const;
    void* operator[](int Index) const { return Items(Index); }
    void Put(int Index, void* Item);
    int Add(void* Item);
    void Insert(int Index, void* Item);
    void Delete(int Index);
    int Remove(void* Item);
    void* Extract(void* Item);
    int IndexOf(void* Item) const;
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    void* First() const { return Items(0); }
    void* Last() const { return Items(Count() - 1); }
    virtual void Clear();
    void Pack();
    void Sort(const std::function<int(void*, void*)>& Compare);
    int Capacity() const noexcept { return static_cast<int>(FItems.capacity()); }
    void SetCapacity(int Value);
    const std::vector<void*>& List() const noexcept { return FItems; }

protected:
    virtual void Notify(void* Ptr, TListNotification Action) {}
    [[noreturn]] void Error(int Index) const;

private:
    std::vector<void*> FItems;
};

// A list of objects that frees what it deletes when it owns its objects (the default).
class TObjectList : public TList {
    PW_DECLARE_CLASS(TObjectList, TList)

    static TObjectList* Create(bool AOwnsObjects = true) { return Construct<TObjectList>(AOwnsObjects); }
    void Init(bool AOwnsObjects = true) { FOwnsObjects = AOwnsObjects; }
    bool OwnsObjects() const noexcept { return FOwnsObjects; }
    void SetOwnsObjects(bool Value) noexcept { FOwnsObjects = Value; }
    TObject* Objects(int Index) const { return static_cast<TObject*>(Items(Index)); }
    int Add(TObject* Object) { return TList::Add(Object); }

protected:
    void Notify(void* Ptr, TListNotification Action) override;

private:
    bool FOwnsObjects = true;
};

// ---- String lists --------------------------------------------------------------------------

class TStrings : public TPersistent {
    PW_DECLARE_CLASS(TStrings, TPersistent)

    // Access.
    virtual std::string Get(int Index) const = 0;
    virtual int GetCount() const = 0;
    virtual TObject* GetObject(int Index) const { return nullptr; }
    virtual void Put(int Index, const std::string& S);
    virtual void PutObject(int Index, TObject* AObject) {}
    int Count() const { return GetCount(); }
    std::string Strings(int Index) const { return Get(Index); }
    std::string operator[](int Index) const { return Get(Index); }
    TObject* Objects(int Index) const { return GetObject(Index); }

    // Changes.
    virtual int Add(const std::string& S);
    virtual int AddObject(const std::string& S, TObject* AObject);
    virtual void AddStrings(TStrings* Strings);
    virtual void Clear() = 0;
    virtual void Delete(int Index) = 0;
    virtual void Exchange(int Index1, int Index2);
    virtual void Insert(int Index, const std::string& S) = 0;
    virtual void InsertObject(int Index, const std::string& S, TObject* AObject);
    virtual void Move(int CurIndex, int NewIndex);
    void Append(const std::string& S) { Add(S); }

    // Searches (ignoring case, by the user's locale, unless a list says otherwise).
    virtual int IndexOf(const std::string& S) const;
    int IndexOfName(const std::string& Name) const;
    int IndexOfObject(TObject* AObject) const;

    // Name=Value items.
    std::string Names(int Index) const;
    std::string Values(const std::string& Name) const;
    void SetValue(const std::string& Name, const std::string& Value);
    std::string ValueFromIndex(int Index) const;

    // Every item followed by CR LF; setting splits at CR LF, CR or LF.
    virtual std::string GetText() const;
    virtual void SetText(const std::string& Value);
    std::string CommaText() const;
    void SetCommaText(const std::string& Value);

    // Nested updates: SetUpdateState(true) on the first, SetUpdateState(false) on the last end.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const noexcept { return FUpdateCount; }

    bool Equals(TStrings* Strings) const;
    void Assign(TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;

    void LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream) const;
    void LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName) const;

protected:
    virtual void SetUpdateState(bool Updating) {}
    virtual int CompareStrings(const std::string& S1, const std::string& S2) const;
    [[noreturn]] void Error(const std::string& Message, int Data) const;

private:
    int FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };
PW_ENUM_NAMES(TDuplicates, "dupIgnore", "dupAccept", "dupError")

using TStringListSortCompare = std::function<int(class TStringList* List, int Index1, int Index2)>;

class TStringList : public TStrings {
    PW_DECLARE_CLASS(TStringList, TStrings)

    static TStringList* Create() { return Construct<TStringList>(); }
    void Destroy() override;

    std::string Get(int Index) const override;
    int GetCount() const override { return static_cast<int>(FList.size()); }
    TObject* GetObject(int Index) const override;
    void Put(int Index, const std::string& S) override;
    void PutObject(int Index, TObject* AObject) override;

    int Add(const std::string& S) override;
    int AddObject(const std::string& S, TObject* AObject) override;
    void Clear() override;
    void Delete(int Index) override;
    void Exchange(int Index1, int Index2) override;
    void Insert(int Index, const std::string& S) override;
    void InsertObject(int Index, const std::string& S, TObject* AObject) override;
    int IndexOf(const std::string& S) const override;

    // Binary search of a sorted list: true when found, Index at the first match or where S
    // would be inserted.
    virtual bool Find(const std::string& S, int& Index) const;
    virtual void Sort();
    virtual void CustomSort(const TStringListSortCompare& Compare);

    bool Sorted() const noexcept { return FSorted; }
    void SetSorted(bool Value);
    TDuplicates Duplicates() const noexcept { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) noexcept { FDuplicates = Value; }
    bool CaseSensitive() const noexcept { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    // Run around every change, unless inside BeginUpdate/EndUpdate.
    virtual void Changed();
    virtual void Changing();
    virtual void InsertItem(int Index, const std::string& S, TObject* AObject);
    void SetUpdateState(bool Updating) override;
    int CompareStrings(const std::string& S1, const std::string& S2) const override;

private:
    struct Item {
        std::string S;
        TObject* Object;
    };
    void CheckIndex(int Index) const;
    std::vector<Item> FList;
    bool FSorted = false;
    bool FCaseSensitive = false;
    TDuplicates FDuplicates = dupIgnore;
    bool FUpdating = false;
};

// ---- Streams -------------------------------------------------------------------------------

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
    PW_DECLARE_CLASS(TStream, TObject)

    virtual int32_t Read(void* Buffer, int32_t Count) = 0;
    virtual int32_t Write(const void* Buffer, int32_t Count) = 0;
    virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
    // Exactly Count bytes or EReadError "Stream read error" / EWriteError "Stream write error".
    void ReadBuffer(void* Buffer, int32_t Count);
    void WriteBuffer(const void* Buffer, int32_t Count);
    int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(int64_t Value) { Seek(Value, soBeginning); }
    virtual int64_t Size();
    virtual void SetSize(int64_t NewSize);
    // What the stream still holds from its position, or -1 when it cannot tell without reading
    // (a decompressing stream). Readers check sizes that outside data states against it.
    virtual int64_t Remaining();
    // Copies Count bytes from Source's position, or all of Source from its start when Count is 0.
    int64_t CopyFrom(TStream& Source, int64_t Count);

    template <class T>
    T ReadValue()
    {
        T v;
        ReadBuffer(&v, static_cast<int32_t>(sizeof v));
        return v;
    }
    template <class T>
    void WriteValue(const T& v)
    {
        WriteBuffer(&v, static_cast<int32_t>(sizeof v));
    }
};

enum : uint32_t {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareCompat = 0x0000,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyRead = 0x0030,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFF00
};

class THandleStream : public TStream {
    PW_DECLARE_CLASS(THandleStream, TStream)

    static THandleStream* Create(HANDLE AHandle) { return Construct<THandleStream>(AHandle); }
    void Init(HANDLE AHandle) { FHandle = AHandle; }
    int32_t Read(void* Buffer, int32_t Count) override;
    int32_t Write(const void* Buffer, int32_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    void SetSize(int64_t NewSize) override;
    HANDLE Handle() const noexcept { return FHandle; }

protected:
    HANDLE FHandle = INVALID_HANDLE_VALUE;
};

// EFCreateError "Cannot create file <name>" / EFOpenError "Cannot open file <name>".
class TFileStream : public THandleStream {
    PW_DECLARE_CLASS(TFileStream, THandleStream)

    static TFileStream* Create(const std::string& FileName, uint32_t Mode)
    {
        return Construct<TFileStream>(FileName, Mode);
    }
    void Init(const std::string& FileName, uint32_t Mode);
    void Destroy() override;
    const std::string& FileName() const noexcept { return FFileName; }

private:
    std::string FFileName;
};

class TCustomMemoryStream : public TStream {
    PW_DECLARE_CLASS(TCustomMemoryStream, TStream)

    int32_t Read(void* Buffer, int32_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Size() override { return FSize; }
    const void* Memory() const noexcept { return FMemory; }
    void SaveToStream(TStream& Stream);
    void SaveToFile(const std::string& FileName);

protected:
    void SetPointer(const void* Ptr, int64_t Size);
    const void* FMemory = nullptr;
    int64_t FSize = 0;
    int64_t FPosition = 0;
};

class TMemoryStream : public TCustomMemoryStream {
    PW_DECLARE_CLASS(TMemoryStream, TCustomMemoryStream)

    static TMemoryStream* Create() { return Construct<TMemoryStream>(); }
    int32_t Write(const void* Buffer, int32_t Count) override;
    void SetSize(int64_t NewSize) override;
    void Clear();
    void LoadFromStream(TStream& Stream);
    void LoadFromFile(const std::string& FileName);
    uint8_t* Data() noexcept { return FData.data(); }

private:
    void Sync();
    std::vector<uint8_t> FData;
};

// A read-only stream over a resource of a module. EResNotFound "Resource <name> not found".
class TResourceStream : public TCustomMemoryStream {
    PW_DECLARE_CLASS(TResourceStream, TCustomMemoryStream)

    static TResourceStream* Create(HINSTANCE Instance, const std::string& ResName, const char* ResType)
    {
        return Construct<TResourceStream>(Instance, ResName, ResType);
    }
    static TResourceStream* CreateFromID(HINSTANCE Instance, int ResID, const char* ResType);
    void Init(HINSTANCE Instance, const std::string& ResName, const char* ResType);
    void InitFromID(HINSTANCE Instance, int ResID, const char* ResType);
    int32_t Write(const void* Buffer, int32_t Count) override;

private:
    void Initialize(HINSTANCE Instance, const char* Name, const char* ResType, const std::string& Shown);
};

class TStringStream : public TStream {
    PW_DECLARE_CLASS(TStringStream, TStream)

    static TStringStream* Create(const std::string& AString = std::string())
    {
        return Construct<TStringStream>(AString);
    }
    void Init(const std::string& AString) { FDataString = AString; }
    int32_t Read(void* Buffer, int32_t Count) override;
    int32_t Write(const void* Buffer, int32_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    void SetSize(int64_t NewSize) override;
    const std::string& DataString() const noexcept { return FDataString; }

private:
    std::string FDataString;
    int64_t FPosition = 0;
};

// The module that holds the code at an address (a class's module, a library's own module).
HMODULE ModuleOfAddress(const void* address);
