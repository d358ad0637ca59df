// Protected values: a number kept in memory as (real value + a random offset), with the offset
// drawn anew at every write, so that searching memory for the number finds nothing. SafeInt,
// SafeFloat and SafeLong are copied by value and hold only the two fields. Integer arithmetic
// wraps around like the plain type's two's-complement arithmetic (done in unsigned form, so
// there is no signed overflow). Stored forms (databases, documents) hold the real value.
//
// SafeFloat shifts the float's bit pattern by the offset instead of adding the offset as a
// number: float addition of an offset up to 1000 would round away the low bits of the real
// value (0.7 would read back as 0.70001), while the bit shift reads back exactly.
#pragma once

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <type_traits>

#include "game/boot/u_random.h"

namespace pp {

template <class T>
class SafeValue {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);

  public:
    using ValueType = T;

    // Both fields zero: reads as 0.
    constexpr SafeValue() = default;
    SafeValue(T real) { SetValue(real); }

    T GetValue() const {
        if constexpr (std::is_floating_point_v<T>)
            return Unshift(value, offset);
        else
            return Sub(value, offset);
    }
    void SetValue(T real) {
        offset = static_cast<T>(URandom::core().Range(-1000, 1000));
        if constexpr (std::is_floating_point_v<T>)
            value = Shift(real, offset);
        else
            value = Add(real, offset);
    }
    // The real value as text, independent of the locale ("12", "-3", "0.7").
    std::string ToString() const {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, GetValue());
        return std::string(buf, r.ptr);
    }

    // True only for a protected value of the same type holding the same real value.
    template <class U>
    bool Equals(const U& other) const {
        if constexpr (std::is_same_v<U, SafeValue>)
            return GetValue() == other.GetValue();
        else
            return false;
    }

    friend SafeValue operator+(const SafeValue& a, const SafeValue& b) {
        return SafeValue(Add(a.GetValue(), b.GetValue()));
    }
    friend SafeValue operator-(const SafeValue& a, const SafeValue& b) {
        return SafeValue(Sub(a.GetValue(), b.GetValue()));
    }
    friend bool operator==(const SafeValue& a, const SafeValue& b) {
        return a.GetValue() == b.GetValue();
    }
    friend bool operator==(const SafeValue& a, T b) { return a.GetValue() == b; }
    friend bool operator<(const SafeValue& a, const SafeValue& b) {
        return a.GetValue() < b.GetValue();
    }
    friend bool operator>(const SafeValue& a, const SafeValue& b) {
        return a.GetValue() > b.GetValue();
    }
    friend bool operator<(const SafeValue& a, T b) { return a.GetValue() < b; }
    friend bool operator>(const SafeValue& a, T b) { return a.GetValue() > b; }

    // The stored pair: value = real value + offset.
    T offset = 0;
    T value = 0;

  private:
    using Bits = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;
    static T Shift(T real, T off) {
        return std::bit_cast<T>(std::bit_cast<Bits>(real) +
                                static_cast<Bits>(static_cast<std::int64_t>(off)));
    }
    static T Unshift(T stored, T off) {
        return std::bit_cast<T>(std::bit_cast<Bits>(stored) -
                                static_cast<Bits>(static_cast<std::int64_t>(off)));
    }
    static T Add(T a, T b) {
        if constexpr (std::is_integral_v<T>) {
            using U = std::make_unsigned_t<T>;
            return static_cast<T>(static_cast<U>(a) + static_cast<U>(b));
        } else {
            return a + b;
        }
    }
    static T Sub(T a, T b) {
        if constexpr (std::is_integral_v<T>) {
            using U = std::make_unsigned_t<T>;
            return static_cast<T>(static_cast<U>(a) - static_cast<U>(b));
        } else {
            return a - b;
        }
    }
};

using SafeInt = SafeValue<std::int32_t>;
using SafeFloat = SafeValue<float>;
using SafeLong = SafeValue<std::int64_t>;

}  // namespace pp
