// Comparisons bit for bit of long double values and disks: the 80 bits of each x87 value, never
// the padding of its 16-byte slot, which holds whatever was there before; all 128 of binary128.
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstring>

inline constexpr std::size_t wertbytes_lang = LDBL_MANT_DIG == 64 ? 10 : 16;

inline bool gleiche_bits(const long double& x, const long double& y)
{
    return std::memcmp(&x, &y, wertbytes_lang) == 0;
}

// A disk of three long doubles in a row: quartic_disk, or the library's Einschluss, which has
// its layout.
template <typename Scheibe>
bool gleiche_scheibe(const Scheibe& a, const Scheibe& b)
{
    static_assert(sizeof(Scheibe) == 3 * sizeof(long double));
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    for (std::size_t i = 0; i < 3; ++i)
        if (std::memcmp(x + i * sizeof(long double), y + i * sizeof(long double), wertbytes_lang) !=
            0)
            return false;
    return true;
}

template <typename Scheibe>
bool gleiche_scheiben(const Scheibe* a, const Scheibe* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (!gleiche_scheibe(a[i], b[i]))
            return false;
    return true;
}
