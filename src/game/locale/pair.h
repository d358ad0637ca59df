// A plain record of two values, used where the game keeps two things together without a
// dedicated type (a text field with the function that produces its text, a language name with
// its code).
#pragma once

#include <utility>

namespace pp {

template <class A, class B>
struct Pair {
    A First{};
    B Second{};

    Pair() = default;
    Pair(A first, B second) : First(std::move(first)), Second(std::move(second)) {}

    bool operator==(const Pair&) const = default;
};

}  // namespace pp
