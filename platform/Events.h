// Events and sets of the class-library stand-in.
// An event is a std::function-based member (TEvent<void(TObject*)> = TNotifyEvent); calling an
// unassigned event does nothing and answers a default value, so callers need not test first.
// TSet<E> stands for the class library's small sets over an enumeration (at most 64 members).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>

class TObject;

template <class Sig>
class TEvent;

// Partial specialisation over a function type, so TEvent<void(TObject*)> splits into return type R
// and argument types A.
template <class R, class... A>
class TEvent<R(A...)> {
public:
    using Signature = R(A...);
    using Function = std::function<R(A...)>;

    TEvent() = default;
    // Built from nullptr the event stays unassigned, so assigning nullptr to an event empties it.
    TEvent(std::nullptr_t) {}
    // The constraint leaves copies and moves of TEvent to the implicit constructors instead of
    // wrapping one event inside another, and accepts any callable std::function accepts.
    template <class F,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TEvent> &&
                                       std::is_constructible_v<Function, F>>>
    TEvent(F&& f) : FFunction(std::forward<F>(f))
    {
    }
    // A method of an object, as the class library's method pointers are.
    template <class C, class M>
    TEvent(C* object, M method)
        : FFunction([object, method](A... args) -> R { return (object->*method)(std::forward<A>(args)...); })
    {
    }

    bool Assigned() const noexcept { return static_cast<bool>(FFunction); }
    explicit operator bool() const noexcept { return Assigned(); }
    void Clear() noexcept { FFunction = nullptr; }
    const Function& Target() const noexcept { return FFunction; }

    // An unassigned event returns nothing for void and a value-initialised R otherwise (false, 0,
    // an empty string).
    R operator()(A... args) const
    {
        if (!FFunction) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        // An exception from the handler passes on to the caller.
        return FFunction(std::forward<A>(args)...);
    }

private:
    Function FFunction;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;
using TGetStrProc = TEvent<void(const std::string& S)>;

// One bit per enumerator in a 64-bit word: value v is bit 1 << v, so mbOK (2) is 4.
template <class E>
class TSet {
    static_assert(std::is_enum_v<E>, "TSet is a set over an enumeration");

public:
    constexpr TSet() = default;
    // A repeated item sets the same bit once; an empty list gives the empty set.
    constexpr TSet(std::initializer_list<E> items)
    {
        for (E e : items)
            FBits |= Bit(e);
    }
    // Takes the word as given, bits beyond the enumeration included.
    static constexpr TSet FromBits(uint64_t bits)
    {
        TSet s;
        s.FBits = bits;
        return s;
    }

    constexpr uint64_t Bits() const noexcept { return FBits; }
    constexpr bool Contains(E e) const noexcept { return (FBits & Bit(e)) != 0; }
    constexpr bool Empty() const noexcept { return FBits == 0; }
    constexpr TSet& Include(E e) noexcept
    {
        FBits |= Bit(e);
        return *this;
    }
    constexpr TSet& Exclude(E e) noexcept
    {
        FBits &= ~Bit(e);
        return *this;
    }

    // Plus is union, minus is difference, star is intersection, each computed on the bit words.
    constexpr TSet operator+(TSet o) const noexcept { return FromBits(FBits | o.FBits); }
    constexpr TSet operator-(TSet o) const noexcept { return FromBits(FBits & ~o.FBits); }
    constexpr TSet operator*(TSet o) const noexcept { return FromBits(FBits & o.FBits); }
    constexpr TSet& operator+=(TSet o) noexcept
    {
        FBits |= o.FBits;
        return *this;
    }
    constexpr TSet& operator-=(TSet o) noexcept
    {
        FBits &= ~o.FBits;
        return *this;
    }
    constexpr bool operator==(TSet o) const noexcept { return FBits == o.FBits; }
    constexpr bool operator!=(TSet o) const noexcept { return FBits != o.FBits; }

private:
    // Enumerator values must lie in 0..63; a shift by 64 or more is undefined behaviour in C++.
    static constexpr uint64_t Bit(E e) { return uint64_t(1) << static_cast<unsigned>(e); }
    // Equality compares this word only.
    uint64_t FBits = 0;
};
