// Comparisons bit for bit of x87 values and disks: the 80 bits of each long double, never the
// padding of its 16-byte slot, which holds whatever was there before.
#pragma once

#include <cstddef>
#include <cstring>

inline bool gleiche_bits(const long double& x, const long double& y)
{
    return std::memcmp(&x, &y, 10) == 0;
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
        if (std::memcmp(x + i * sizeof(long double), y + i * sizeof(long double), 10) != 0)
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
