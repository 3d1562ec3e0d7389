// The powers of 5 up to 5^50 as 128-bit integers, for exact decimal arithmetic (the conversion
// bounds of typed numbers and the decimal output).
#pragma once

#include <array>
#include <cstddef>

inline constexpr std::array<unsigned __int128, 51> fuenf_hoch = [] {
    std::array<unsigned __int128, 51> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = t[i - 1] * 5;
    return t;
}();
