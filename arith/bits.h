// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The few bit-level pieces the arithmetic, the exact values and the canvas share: the object
// representation of a value as another type, the 128-bit integers, and the rule of rounding to
// nearest with ties to even.

#include <type_traits>

// The object representation of a value as another trivially copyable type of the same size, as
// std::bit_cast gives it. Our own, on the compiler's builtin, because not every standard library
// the program is built with (the one of the WebAssembly build) has std::bit_cast yet.
template <class To, class From>
requires(sizeof(To) == sizeof(From)
    && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>) constexpr To
    bitCast(const From &from) noexcept
{
    return __builtin_bit_cast(To, from);
}

// 128-bit integers: a GCC and Clang extension on every target the program is built for.
__extension__ typedef unsigned __int128 UInt128;
__extension__ typedef __int128 Int128;

// Rounding to nearest with ties to even, once a value is cut to a whole number of units: whether
// it rounds up, from the part cut off and half a unit (on one scale) and the last unit kept, which
// is odd or even. The extended type passes 64-bit parts, the exact values Boost's integers.
template <class Part, class Kept>
constexpr bool roundsUpToEven(const Part &cutOff, const Part &halfUnit, const Kept &kept)
{
    return cutOff > halfUnit || (cutOff == halfUnit && (kept & 1) != 0);
}
