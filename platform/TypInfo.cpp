/*
 * Run-time type information: finds names in enumeration lists and identifier maps, walks a
 * metaclass's parent chain to find properties, fields and methods by name (ASCII
 * case-insensitive), keeps one process-wide registry of persistent classes, and reads and writes
 * properties through the Get and Set callbacks each TPropInfo carries. Every property access goes
 * through NeedProp, which checks that the property exists and can be read or written before any
 * callback runs. Values travel in a TPropValue, and Kind decides which of its members is used.
 */
#include "TypInfo.h"

#include "Classes.h"
#include "SysText.h"

#include <algorithm>
#include <map>

// A linear search: the first match wins, and -1 covers an empty Names.
int TEnumInfo::IndexOf(const std::string& name) const
{
    for (size_t i = 0; i < Names.size(); ++i)
        if (SameText(Names[i], name))
            return static_cast<int>(i);
    return -1;
}

// The first entry with a matching name wins; on false, value is left as it was.
bool IdentToInt(const std::string& ident, int32_t& value, const TIdentMap& map)
{
    for (const TIdentMapEntry& e : map)
        if (SameText(ident, e.Name)) {
            value = e.Value;
            return true;
        }
    return false;
}

// The reverse lookup: with duplicate values the earlier entry's name is returned; on false, ident
// is left as it was.
bool IntToIdent(int32_t value, std::string& ident, const TIdentMap& map)
{
    for (const TIdentMapEntry& e : map)
        if (e.Value == value) {
            ident = e.Name;
            return true;
        }
    return false;
}

bool TPropInfo::IsComponentReference() const
{
    // ObjectClass is tested before it is called, because a Class property may have none.
    return Kind == TTypeKind::Class && ObjectClass && ObjectClass().InheritsFrom(TComponent::StaticClass());
}

void pw_typinfo::RaiseBadValue(const std::string& what)
{
    throw EConvertError("Invalid property value: " + what);
}

// ---- TMetaClass ----------------------------------------------------------------------------

TMetaClass::TMetaClass(std::string name, const TMetaClass* parent, TFactory factory)
    : FName(std::move(name)), FParent(parent), FFactory(factory)
{
}

bool TMetaClass::InheritsFrom(const TMetaClass& ancestor) const noexcept
{
    // A class counts as inheriting from itself, since the walk starts at this.
    for (const TMetaClass* c = this; c; c = c->FParent)
        if (c == &ancestor)
            return true;
    return false;
}

bool TMetaClass::ClassNameIs(const std::string& name) const
{
    return SameText(FName, name);
}

TObject* TMetaClass::NewInstance(TComponent* AOwner, bool Loading) const
{
    // A class added without a factory can be looked up and registered, but not instantiated.
    if (!FFactory)
        throw EInvalidOperation("Cannot create an instance of the abstract class " + FName);
    return FFactory(AOwner, Loading);
}

void* TMetaClass::Module() const
{
    return ModuleOfAddress(this);
}

const TPropInfo* TMetaClass::FindProperty(const std::string& name) const
{
    // The search starts at the most derived class, so a redeclared property hides its ancestor's.
    // FindField and FindMethod work the same way.
    for (const TMetaClass* c = this; c; c = c->FParent)
        for (const TPropInfo& p : c->FProps)
            if (SameText(p.Name, name))
                return &p;
    return nullptr;
}

const TFieldInfo* TMetaClass::FindField(const std::string& name) const
{
    for (const TMetaClass* c = this; c; c = c->FParent)
        for (const TFieldInfo& f : c->FFields)
            if (SameText(f.Name, name))
                return &f;
    return nullptr;
}

const TMethodInfo* TMetaClass::FindMethod(const std::string& name) const
{
    for (const TMetaClass* c = this; c; c = c->FParent)
        for (const TMethodInfo& m : c->FMethods)
            if (SameText(m.Name, name))
                return &m;
    return nullptr;
}

std::vector<const TPropInfo*> TMetaClass::Properties() const
{
    // The chain is collected from derived to root and then walked backwards, so ancestors'
    // properties come first. For example, a root with A,B and a child with B,C give A, the child's
    // B, then C.
    std::vector<const TMetaClass*> chain;
    for (const TMetaClass* c = this; c; c = c->FParent)
        chain.push_back(c);
    std::vector<const TPropInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const TPropInfo& p : (*it)->FProps) {
            // A redeclared property replaces its ancestor's entry in place.
            auto same = std::find_if(out.begin(), out.end(),
                                     [&](const TPropInfo* q) { return SameText(q->Name, p.Name); });
            if (same != out.end())
                *same = &p;
            else
                out.push_back(&p);
        }
    return out;
}

std::vector<const TFieldInfo*> TMetaClass::Fields() const
{
    std::vector<const TFieldInfo*> out;
    // Unlike Properties, fields are listed from derived to root, and same-named ones are all kept.
    for (const TMetaClass* c = this; c; c = c->FParent)
        for (const TFieldInfo& f : c->FFields)
            out.push_back(&f);
    return out;
}

TMetaClass& TMetaClass::AddProperty(TPropInfo info)
{
    // Returns *this so additions chain. Pushing may reallocate FProps, so pointers already
    // returned for this class may no longer be valid afterwards.
    FProps.push_back(std::move(info));
    return *this;
}

TMetaClass& TMetaClass::AddField(TFieldInfo info)
{
    FFields.push_back(std::move(info));
    return *this;
}

TMetaClass& TMetaClass::AddMethod(TMethodInfo info)
{
    FMethods.push_back(std::move(info));
    return *this;
}

// ---- Registry ------------------------------------------------------------------------------

namespace {
std::vector<const TMetaClass*>& Registry()
{
    // The registry is a function-local static, built on first call, so registrations from other
    // static initialisers find it ready.
    static std::vector<const TMetaClass*> classes;
    return classes;
}
} // namespace

void RegisterPersistentClass(const TMetaClass& cls)
{
    // Registering the same metaclass again does nothing. A different one with the same name, in
    // any case, throws, and nothing is added.
    for (const TMetaClass* c : Registry()) {
        if (c == &cls)
            return;
        if (SameText(c->ClassName(), cls.ClassName()))
            throw EFilerError("A class named " + cls.ClassName() + " already exists");
    }
    Registry().push_back(&cls);
}

void RegisterPersistentClasses(std::initializer_list<const TMetaClass*> classes)
{
    for (const TMetaClass* c : classes)
        RegisterPersistentClass(*c);
}

void UnRegisterPersistentClass(const TMetaClass& cls)
{
    auto& r = Registry();
    // Removal is by identity, so a class that is not registered is a no-op.
    r.erase(std::remove(r.begin(), r.end(), &cls), r.end());
}

TClass GetPersistentClass(const std::string& name)
{
    // Names are unique within the registry, so at most one class matches.
    for (const TMetaClass* c : Registry())
        if (c->ClassNameIs(name))
            return c;
    return nullptr;
}

TClass FindPersistentClass(const std::string& name)
{
    TClass c = GetPersistentClass(name);
    if (!c)
        throw EClassNotFound("Class " + name + " not found");
    return c;
}

// ---- Run-time property access --------------------------------------------------------------

const TPropInfo* GetPropInfo(const TObject* instance, const std::string& name)
{
    return instance ? instance->ClassType().FindProperty(name) : nullptr;
}

bool IsPublishedProp(const TObject* instance, const std::string& name)
{
    return GetPropInfo(instance, name) != nullptr;
}

static const TPropInfo& NeedProp(const TObject* instance, const std::string& name, bool writing)
{
    // A null instance also reports "does not exist", because GetPropInfo gives nullptr for it.
    const TPropInfo* p = GetPropInfo(instance, name);
    if (!p)
        throw EInvalidOperation("Property " + name + " does not exist");
    if (writing && !p->Set)
        throw EInvalidOperation("Property " + name + " is read-only");
    if (!writing && !p->Get)
        throw EInvalidOperation("Property " + name + " is write-only");
    return *p;
}

std::string GetStrProp(TObject* instance, const std::string& name)
{
    const TPropInfo& p = NeedProp(instance, name, false);
    TPropValue v = p.Get(instance);
    // A WideString property is converted in the thread's code page; every other kind is read from
    // Str.
    return p.Kind == TTypeKind::WideString ? WideToAnsi(v.WStr) : v.Str;
}

void SetStrProp(TObject* instance, const std::string& name, const std::string& value)
{
    const TPropInfo& p = NeedProp(instance, name, true);
    TPropValue v;
    if (p.Kind == TTypeKind::WideString)
        v.WStr = AnsiToWide(value);
    else if (p.Kind == TTypeKind::String)
        v.Str = value;
    else
        throw EInvalidOperation("Property " + name + " is not a string");
    p.Set(instance, v);
}

int64_t GetOrdProp(TObject* instance, const std::string& name)
{
    // Kind is not checked here: Ordinal is returned whatever the property's kind.
    return NeedProp(instance, name, false).Get(instance).Ordinal;
}

void SetOrdProp(TObject* instance, const std::string& name, int64_t value)
{
    const TPropInfo& p = NeedProp(instance, name, true);
    // Only these four kinds accept an ordinal. Any other kind throws before Set is called.
    switch (p.Kind) {
    case TTypeKind::Integer:
    case TTypeKind::Boolean:
    case TTypeKind::Enumeration:
    case TTypeKind::Set:
        break;
    default:
        throw EInvalidOperation("Property " + name + " is not ordinal");
    }
    TPropValue v;
    v.Ordinal = value;
    p.Set(instance, v);
}

TObject* GetObjectProp(TObject* instance, const std::string& name)
{
    return NeedProp(instance, name, false).Get(instance).Object;
}

void SetObjectProp(TObject* instance, const std::string& name, TObject* value)
{
    const TPropInfo& p = NeedProp(instance, name, true);
    if (p.Kind != TTypeKind::Class)
        throw EInvalidOperation("Property " + name + " is not an object");
    TPropValue v;
    v.Object = value;
    p.Set(instance, v);
}

std::vector<const TPropInfo*> GetPropList(const TObject* instance)
{
    // A null instance yields an empty list.
    return instance ? instance->ClassType().Properties() : std::vector<const TPropInfo*>();
}
