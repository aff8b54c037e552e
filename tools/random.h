// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A small permuted congruential generator (PCG32, XSH RR output). Its sequence is fixed by its
// seed alone, on every compiler and standard library, so the pictures come out the same byte for
// byte wherever they are made.

#include <cstdint>

class Pcg32
{
public:
    explicit Pcg32(std::uint64_t seed)
    {
        next();
        state_ += seed;
        next();
    }

    std::uint32_t next()
    {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + increment;
        const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
        const auto rotation = static_cast<std::uint32_t>(old >> 59U);
        return (xorShifted >> rotation) | (xorShifted << ((32U - rotation) & 31U));
    }

    // An integer in 0..bound-1, bound at least 1, by multiply-and-shift (bias below 2^-32 * bound).
    std::uint32_t below(std::uint32_t bound)
    {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(next()) * bound) >> 32U);
    }

    // An integer in lo..hi, both ends included; lo <= hi.
    int between(int lo, int hi)
    {
        return lo + static_cast<int>(below(static_cast<std::uint32_t>(hi - lo + 1)));
    }

private:
    static constexpr std::uint64_t increment = 1442695040888963407ULL;
    std::uint64_t state_ = 0;
};
