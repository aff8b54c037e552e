// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The object representation of a value as another trivially copyable type of the same size, as
// std::bit_cast gives it. Our own, on the compiler's builtin, because not every standard library
// the program is built with (the one of the WebAssembly build) has std::bit_cast yet.

#include <type_traits>

template <class To, class From>
requires(sizeof(To) == sizeof(From)
    && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>) constexpr To
    bitCast(const From &from) noexcept
{
    return __builtin_bit_cast(To, from);
}
