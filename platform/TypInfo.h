// Class information of the class-library stand-in: every class has one TMetaClass (name, parent,
// factory, module) with its published members: properties, component fields and event handlers.
// The form reader works only through these tables, so a class is readable from a form exactly
// as far as it publishes its members.
//
// In a class declaration:
//     class TMyForm : public TDataModule {
//         PW_DECLARE_CLASS(TMyForm, TDataModule)
//     public:
//         TTimer* Timer1 = nullptr;                       // a component of the form
//         void Timer1Timer(TObject* Sender);              // a handler the form names
//         ...
//     };
// In the source file, once per class:
//     PW_BEGIN_CLASS(TMyForm, TDataModule)
//         PW_FIELD(Timer1)
//         PW_HANDLER(Timer1Timer)
//         PW_PROPERTY(Caption, GetCaption, SetCaption)    // value type from the setter's argument
//         PW_READONLY_PROPERTY(Font, GetFont)             // a sub-object, for Font.Name = ...
//         PW_EVENT(OnClick)                               // a TEvent<...> data member
//     PW_END_CLASS()
// Abstract classes use PW_BEGIN_ABSTRACT_CLASS (no factory). The tables are built on the first
// call of StaticClass(); nothing runs at module load. Adding a class to the registry, so forms
// can name it without a field of that type, is the explicit call RegisterPersistentClass.
#pragma once

#include "Events.h"

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

class TObject;
class TPersistent;
class TComponent;
class TMetaClass;

using TClass = const TMetaClass*;

enum class TTypeKind { Integer, Boolean, Enumeration, Set, Float, String, WideString, Class, Method };

// The names of an enumeration's members, in order of their values (from 0).
struct TEnumInfo {
    std::vector<std::string> Names;
    int IndexOf(const std::string& name) const; // -1 when unknown; ignores case
};

// Named integer constants accepted for an integer property ("clBtnFace" for a colour).
struct TIdentMapEntry {
    int32_t Value;
    const char* Name;
};
using TIdentMap = std::vector<TIdentMapEntry>;
bool IdentToInt(const std::string& ident, int32_t& value, const TIdentMap& map);
bool IntToIdent(int32_t value, std::string& ident, const TIdentMap& map);

// A property value in transit between the tables and an object.
struct TPropValue {
    int64_t Ordinal = 0;   // Integer, Boolean, Enumeration, Set (bits)
    double Float = 0;
    std::string Str;       // String
    std::wstring WStr;     // WideString
    TObject* Object = nullptr;
    std::any Method;       // Method: std::function<Signature>, empty for none
};

struct TPropInfo {
    std::string Name;
    TTypeKind Kind = TTypeKind::Integer;
    const TEnumInfo* Enum = nullptr;                  // Enumeration, Set
    const TIdentMap* Idents = nullptr;                // Integer (optional)
    const TMetaClass& (*ObjectClass)() = nullptr;     // Class: the class of the value
    const std::type_info* Signature = nullptr;        // Method: the handler's function type
    std::function<TPropValue(TObject*)> Get;
    std::function<void(TObject*, const TPropValue&)> Set; // empty for a read-only property

    bool IsComponentReference() const; // a Class property whose class is a TComponent
};

// A published field: a component of the form that the reader stores into the owner by name.
struct TFieldInfo {
    std::string Name;
    const TMetaClass& (*FieldClass)() = nullptr;
    std::function<void(TObject* owner, TComponent* value)> Set;
    std::function<TComponent*(TObject* owner)> Get;
};

// A published method: an event handler that a form names.
struct TMethodInfo {
    std::string Name;
    const std::type_info* Signature = nullptr;
    std::function<std::any(TObject* self)> Bind; // a std::function<Signature> calling the method
};

class TMetaClass {
public:
    // Creates an instance (components with the given owner); Loading marks a component as being
    // read from a form before its construction runs, as the reader needs.
    using TFactory = TObject* (*)(TComponent* AOwner, bool Loading);

    TMetaClass(std::string name, const TMetaClass* parent, TFactory factory);

    const std::string& ClassName() const noexcept { return FName; }
    TClass ClassParent() const noexcept { return FParent; }
    bool InheritsFrom(const TMetaClass& ancestor) const noexcept;
    bool InheritsFrom(TClass ancestor) const noexcept { return ancestor && InheritsFrom(*ancestor); }
    bool ClassNameIs(const std::string& name) const; // ignores case
    bool IsAbstract() const noexcept { return FFactory == nullptr; }
    // Raises EInvalidOperation for an abstract class.
    TObject* NewInstance(TComponent* AOwner = nullptr, bool Loading = false) const;
    // The module whose code defines the class: form resources are looked up there.
    void* Module() const;

    // Own members, then the ancestors' (a name found first hides the ancestors').
    const TPropInfo* FindProperty(const std::string& name) const;
    const TFieldInfo* FindField(const std::string& name) const;
    const TMethodInfo* FindMethod(const std::string& name) const;
    // All properties, ancestors' first.
    std::vector<const TPropInfo*> Properties() const;
    std::vector<const TFieldInfo*> Fields() const;
    const std::vector<TPropInfo>& OwnProperties() const noexcept { return FProps; }

    TMetaClass& AddProperty(TPropInfo info);
    TMetaClass& AddField(TFieldInfo info);
    TMetaClass& AddMethod(TMethodInfo info);

private:
    std::string FName;
    TClass FParent;
    TFactory FFactory;
    std::vector<TPropInfo> FProps;
    std::vector<TFieldInfo> FFields;
    std::vector<TMethodInfo> FMethods;
};

// The class registry: classes a form may name without a published field of that class, and
// picture classes. Registering a second class under a taken name raises EFilerError.
void RegisterPersistentClass(const TMetaClass& cls);
void RegisterPersistentClasses(std::initializer_list<const TMetaClass*> classes);
void UnRegisterPersistentClass(const TMetaClass& cls);
TClass GetPersistentClass(const std::string& name);  // nullptr when not registered
TClass FindPersistentClass(const std::string& name); // EClassNotFound when not registered

// Run-time access to published properties by name (EPropertyError-like failures raise
// EInvalidOperation "Property X does not exist").
const TPropInfo* GetPropInfo(const TObject* instance, const std::string& name);
bool IsPublishedProp(const TObject* instance, const std::string& name);
std::string GetStrProp(TObject* instance, const std::string& name);
void SetStrProp(TObject* instance, const std::string& name, const std::string& value);
int64_t GetOrdProp(TObject* instance, const std::string& name);
void SetOrdProp(TObject* instance, const std::string& name, int64_t value);
TObject* GetObjectProp(TObject* instance, const std::string& name);
void SetObjectProp(TObject* instance, const std::string& name, TObject* value);
// The published properties of a kind (all when Kind is not given).
std::vector<const TPropInfo*> GetPropList(const TObject* instance);

// ---- Building the tables ------------------------------------------------------------------

// Enumerations readable from forms declare their member names once, beside the enumeration:
//     PW_ENUM_NAMES(TAlign, "alNone", "alTop", ...)
// The table is one object shared by every unit that names it. Its alignment is fixed: left to
// the compiler, a unit that writes it with vector stores raises it (and pads its size to match),
// and the 32-bit linker finds the same object in two sizes.
#define PW_ENUM_NAMES(Enum, ...)                                   \
    inline const TEnumInfo& EnumInfoOf(const Enum*)                \
    {                                                              \
        alignas(16) static const TEnumInfo info{{__VA_ARGS__}};    \
        return info;                                               \
    }

namespace pw_typinfo {

template <class T>
struct IsTSet : std::false_type {};
template <class E>
struct IsTSet<TSet<E>> : std::true_type {
    using Element = E;
};
template <class T>
struct IsTEvent : std::false_type {};
template <class Sig>
struct IsTEvent<TEvent<Sig>> : std::true_type {
    using Signature = Sig;
};

template <class V>
constexpr TTypeKind KindOf()
{
    if constexpr (std::is_same_v<V, bool>)
        return TTypeKind::Boolean;
    else if constexpr (std::is_enum_v<V>)
        return TTypeKind::Enumeration;
    else if constexpr (std::is_integral_v<V>)
        return TTypeKind::Integer;
    else if constexpr (std::is_floating_point_v<V>)
        return TTypeKind::Float;
    else if constexpr (std::is_same_v<V, std::string>)
        return TTypeKind::String;
    else if constexpr (std::is_same_v<V, std::wstring>)
        return TTypeKind::WideString;
    else if constexpr (IsTSet<V>::value)
        return TTypeKind::Set;
    else if constexpr (IsTEvent<V>::value)
        return TTypeKind::Method;
    else if constexpr (std::is_pointer_v<V>)
        return TTypeKind::Class;
    else
        static_assert(sizeof(V) == 0, "a published property needs a supported value type");
}

template <class V>
TPropValue ToValue(const V& v)
{
    TPropValue r;
    constexpr TTypeKind k = KindOf<V>();
    if constexpr (k == TTypeKind::Boolean || k == TTypeKind::Integer || k == TTypeKind::Enumeration)
        r.Ordinal = static_cast<int64_t>(v);
    else if constexpr (k == TTypeKind::Float)
        r.Float = static_cast<double>(v);
    else if constexpr (k == TTypeKind::String)
        r.Str = v;
    else if constexpr (k == TTypeKind::WideString)
        r.WStr = v;
    else if constexpr (k == TTypeKind::Set)
        r.Ordinal = static_cast<int64_t>(v.Bits());
    else if constexpr (k == TTypeKind::Method) {
        if (v.Assigned())
            r.Method = v.Target();
    } else
        r.Object = const_cast<TObject*>(static_cast<const TObject*>(v));
    return r;
}

[[noreturn]] void RaiseBadValue(const std::string& what);

template <class V>
V FromValue(const TPropValue& p)
{
    constexpr TTypeKind k = KindOf<V>();
    if constexpr (k == TTypeKind::Boolean)
        return p.Ordinal != 0;
    else if constexpr (k == TTypeKind::Integer || k == TTypeKind::Enumeration)
        return static_cast<V>(p.Ordinal);
    else if constexpr (k == TTypeKind::Float)
        return static_cast<V>(p.Float);
    else if constexpr (k == TTypeKind::String)
        return p.Str;
    else if constexpr (k == TTypeKind::WideString)
        return p.WStr;
    else if constexpr (k == TTypeKind::Set)
        return V::FromBits(static_cast<uint64_t>(p.Ordinal));
    else if constexpr (k == TTypeKind::Method) {
        using F = std::function<typename IsTEvent<V>::Signature>;
        if (!p.Method.has_value())
            return V();
        if (const F* f = std::any_cast<F>(&p.Method))
            return V(*f);
        RaiseBadValue("a handler of another signature");
    } else {
        using C = std::remove_cv_t<std::remove_pointer_t<V>>;
        if (!p.Object)
            return nullptr;
        C* c = dynamic_cast<C*>(p.Object);
        if (!c)
            RaiseBadValue("an object of another class");
        return c;
    }
}

template <class V>
void DescribeKind(TPropInfo& info)
{
    info.Kind = KindOf<V>();
    if constexpr (std::is_enum_v<V>)
        info.Enum = &EnumInfoOf(static_cast<const V*>(nullptr));
    else if constexpr (IsTSet<V>::value)
        info.Enum = &EnumInfoOf(static_cast<const typename IsTSet<V>::Element*>(nullptr));
    else if constexpr (IsTEvent<V>::value)
        info.Signature = &typeid(typename IsTEvent<V>::Signature);
    else if constexpr (std::is_pointer_v<V>) {
        using C = std::remove_cv_t<std::remove_pointer_t<V>>;
        info.ObjectClass = &C::StaticClass;
    }
}

template <class C>
C* Cast(TObject* o);

template <class M>
struct MemberFn;
template <class C, class R>
struct MemberFn<R (C::*)() const> {
    using Result = std::decay_t<R>;
};
template <class C, class R>
struct MemberFn<R (C::*)()> {
    using Result = std::decay_t<R>;
};
template <class C, class R>
struct MemberFn<R (C::*)() const noexcept> {
    using Result = std::decay_t<R>;
};
template <class C, class R>
struct MemberFn<R (C::*)() noexcept> {
    using Result = std::decay_t<R>;
};
template <class C, class A>
struct MemberFn<void (C::*)(A)> {
    using Arg = std::decay_t<A>;
};
template <class C, class A>
struct MemberFn<void (C::*)(A) noexcept> {
    using Arg = std::decay_t<A>;
};

} // namespace pw_typinfo

template <class C, class G, class S>
TPropInfo MakeProperty(const char* name, G getter, S setter)
{
    using V = typename pw_typinfo::MemberFn<S>::Arg;
    static_assert(std::is_same_v<V, typename pw_typinfo::MemberFn<G>::Result> ||
                      (std::is_pointer_v<V> && std::is_pointer_v<typename pw_typinfo::MemberFn<G>::Result>),
                  "getter and setter of a property disagree on its type");
    TPropInfo info;
    info.Name = name;
    pw_typinfo::DescribeKind<V>(info);
    info.Get = [getter](TObject* o) { return pw_typinfo::ToValue<V>((pw_typinfo::Cast<C>(o)->*getter)()); };
    info.Set = [setter](TObject* o, const TPropValue& v) {
        (pw_typinfo::Cast<C>(o)->*setter)(pw_typinfo::FromValue<V>(v));
    };
    return info;
}

template <class C, class G>
TPropInfo MakeReadOnlyProperty(const char* name, G getter)
{
    using V = typename pw_typinfo::MemberFn<G>::Result;
    TPropInfo info;
    info.Name = name;
    pw_typinfo::DescribeKind<V>(info);
    info.Get = [getter](TObject* o) { return pw_typinfo::ToValue<V>((pw_typinfo::Cast<C>(o)->*getter)()); };
    return info;
}

// A property over a data member (events, and simple values without side effects).
template <class C, class V>
TPropInfo MakeMemberProperty(const char* name, V C::*member)
{
    TPropInfo info;
    info.Name = name;
    pw_typinfo::DescribeKind<V>(info);
    info.Get = [member](TObject* o) { return pw_typinfo::ToValue<V>(pw_typinfo::Cast<C>(o)->*member); };
    info.Set = [member](TObject* o, const TPropValue& v) {
        pw_typinfo::Cast<C>(o)->*member = pw_typinfo::FromValue<V>(v);
    };
    return info;
}

template <class C, class F>
TFieldInfo MakeField(const char* name, F* C::*member)
{
    static_assert(std::is_base_of_v<TComponent, F>, "a published field holds a component");
    TFieldInfo info;
    info.Name = name;
    info.FieldClass = &F::StaticClass;
    info.Set = [member](TObject* owner, TComponent* value) {
        pw_typinfo::Cast<C>(owner)->*member = value ? dynamic_cast<F*>(value) : nullptr;
    };
    info.Get = [member](TObject* owner) -> TComponent* { return pw_typinfo::Cast<C>(owner)->*member; };
    return info;
}

template <class C, class R, class... A>
TMethodInfo MakeHandler(const char* name, R (C::*method)(A...))
{
    TMethodInfo info;
    info.Name = name;
    info.Signature = &typeid(R(A...));
    info.Bind = [method](TObject* self) -> std::any {
        C* c = pw_typinfo::Cast<C>(self);
        return std::function<R(A...)>([c, method](A... args) -> R { return (c->*method)(std::forward<A>(args)...); });
    };
    return info;
}

// ---- Declaration macros ---------------------------------------------------------------------

#define PW_DECLARE_CLASS(Class, Parent)                                             \
public:                                                                             \
    using inherited = Parent;                                                       \
    static const TMetaClass& StaticClass();                                         \
    const TMetaClass& ClassType() const override { return Class::StaticClass(); }   \
                                                                                    \
public:

#define PW_BEGIN_CLASS_IMPL(Class, Parent, Factory)                                 \
    const TMetaClass& Class::StaticClass()                                          \
    {                                                                               \
        static const TMetaClass pwMeta = [] {                                       \
            using Self = Class;                                                     \
            (void)sizeof(Self);                                                     \
            TMetaClass m(#Class, &Parent::StaticClass(), Factory);

#define PW_BEGIN_CLASS(Class, Parent) PW_BEGIN_CLASS_IMPL(Class, Parent, &PwClassFactory<Class>)
#define PW_BEGIN_ABSTRACT_CLASS(Class, Parent) PW_BEGIN_CLASS_IMPL(Class, Parent, nullptr)

#define PW_PROPERTY(Name, Getter, Setter) m.AddProperty(MakeProperty<Self>(#Name, &Self::Getter, &Self::Setter));
#define PW_READONLY_PROPERTY(Name, Getter) m.AddProperty(MakeReadOnlyProperty<Self>(#Name, &Self::Getter));
// An integer property that also accepts named constants (colours, cursors, character sets).
#define PW_IDENT_PROPERTY(Name, Getter, Setter, IdentMap)                                   \
    {                                                                                       \
        TPropInfo pwInfo = MakeProperty<Self>(#Name, &Self::Getter, &Self::Setter);         \
        pwInfo.Idents = &(IdentMap);                                                        \
        m.AddProperty(std::move(pwInfo));                                                   \
    }
#define PW_MEMBER_PROPERTY(Name, Member) m.AddProperty(MakeMemberProperty<Self>(#Name, &Self::Member));
#define PW_EVENT(Name) m.AddProperty(MakeMemberProperty<Self>(#Name, &Self::Name));
#define PW_FIELD(Name) m.AddField(MakeField<Self>(#Name, &Self::Name));
#define PW_HANDLER(Name) m.AddMethod(MakeHandler<Self>(#Name, &Self::Name));

#define PW_END_CLASS()                                                              \
    return m;                                                                       \
    }();                                                                            \
    return pwMeta;                                                                  \
    }
