// Exactness of decimal and hexadecimal number words, and the error bound of their conversion.
#include "umwandlung.h"

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuenf_hoch.h"
#include "grund/bits.h"

using namespace quartic::grund;

namespace {

constexpr int stellen_hoechstens = 19; // 10^19 < 2^64

bool ist_ziffer(char z)
{
    return z >= '0' && z <= '9';
}

int hexwert(char z)
{
    if (ist_ziffer(z))
        return z - '0';
    if (z >= 'a' && z <= 'f')
        return z - 'a' + 10;
    if (z >= 'A' && z <= 'F')
        return z - 'A' + 10;
    return -1;
}

// The significant digits of a significand: the first and last nonzero digit positions, counted
// over the digits alone, and the count of digits after the point.
struct Ziffern {
    std::size_t erste = 0, letzte = 0; // letzte is one past the last nonzero digit
    bool null = true;
    std::size_t anzahl = 0; // digits in all
    long nach_punkt = 0;
    std::size_t ende = 0; // first byte after the significand
};

Ziffern lies_ziffern(const char* text, std::size_t laenge, std::size_t i, bool hex)
{
    Ziffern z;
    std::size_t nummer = 0;
    bool punkt = false;
    for (; i < laenge; ++i) {
        char c = text[i];
        if (c == '.' && !punkt) {
            punkt = true;
            continue;
        }
        int w = hex ? hexwert(c) : (ist_ziffer(c) ? c - '0' : -1);
        if (w < 0)
            break;
        if (w != 0) {
            if (z.null)
                z.erste = nummer;
            z.null = false;
            z.letzte = nummer + 1;
        }
        ++nummer;
        if (punkt)
            ++z.nach_punkt;
    }
    z.ende = i;
    z.anzahl = nummer;
    return z;
}

// The exponent after the significand, saturated far outside any range that matters.
long lies_exponent(const char* text, std::size_t laenge, std::size_t i)
{
    if (i >= laenge)
        return 0;
    ++i; // 'e' or 'p'
    bool negativ = false;
    if (i < laenge && (text[i] == '+' || text[i] == '-'))
        negativ = text[i++] == '-';
    long e = 0;
    for (; i < laenge && ist_ziffer(text[i]); ++i)
        e = e < 1000000 ? e * 10 + (text[i] - '0') : e;
    return negativ ? -e : e;
}

// The digits erste..letzte of the significand as an integer (at most 19 of them).
std::uint64_t als_ganzzahl(const char* text, std::size_t anfang, const Ziffern& z)
{
    std::uint64_t m = 0;
    std::size_t nummer = 0;
    for (std::size_t i = anfang; i < z.ende; ++i) {
        if (text[i] == '.')
            continue;
        if (nummer >= z.erste && nummer < z.letzte)
            m = m * 10 + static_cast<std::uint64_t>(text[i] - '0');
        ++nummer;
    }
    return m;
}

// m 10^e exactly representable with a 64-bit significand (the range is checked by the caller):
// m 5^e below 2^64 for e >= 0, and 5^-e dividing m for e < 0.

bool dezimal_exakt(std::uint64_t m, long e)
{
    if (e > 27 || e < -27)
        return false; // 5^28 > 2^64
    unsigned __int128 potenz = fuenf_hoch[static_cast<std::size_t>(e < 0 ? -e : e)];
    if (e >= 0)
        return m * potenz < (static_cast<unsigned __int128>(1) << 64);
    return m % static_cast<std::uint64_t>(potenz) == 0;
}

bool exakt(const char* text, std::size_t laenge, long double wert)
{
    std::size_t i = 0;
    if (i < laenge && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool hex = i + 1 < laenge && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X');
    if (hex)
        i += 2;
    std::size_t anfang = i;
    Ziffern z = lies_ziffern(text, laenge, i, hex);
    if (z.null)
        return wert == 0;
    // Below the normal range the rounding is coarser: counted as inexact.
    if (!(fabsl(wert) >= LDBL_MIN))
        return false;
    std::size_t bedeutsam = z.letzte - z.erste;
    if (hex)
        return bedeutsam <= 16; // at most 64 significant bits
    if (bedeutsam > static_cast<std::size_t>(stellen_hoechstens))
        return false;
    // value = m 10^(exponent - digits after the point + trailing zeros dropped)
    long e =
        lies_exponent(text, laenge, z.ende) - z.nach_punkt + static_cast<long>(z.anzahl - z.letzte);
    return dezimal_exakt(als_ganzzahl(text, anfang, z), e);
}

// Below the normal range the digits alone do not tell; the C library converts in the current
// rounding direction, and the word is exact when rounding down and up agree.
bool subnormal_exakt(const char* text)
{
    int vorher = std::fegetround();
    std::fesetround(FE_DOWNWARD);
    long double unten = std::strtold(text, nullptr);
    std::fesetround(FE_UPWARD);
    long double oben = std::strtold(text, nullptr);
    std::fesetround(vorher);
    return unten == oben;
}

} // namespace

long double umwandlungsschranke(const char* text, std::size_t laenge, long double wert)
{
    if (!std::isfinite(wert))
        return 0;
    if (exakt(text, laenge, wert))
        return 0;
    if (!(fabsl(wert) >= LDBL_MIN))
        return wert != 0 && text[laenge] == '\0' && subnormal_exakt(text) ? 0 : LDBL_TRUE_MIN;
    // 2^(exponent - 64), half a unit in the last place, built from its bits where it is normal.
    // Just above the subnormals half a unit is below the smallest subnormal: that one then.
    if (exponentfeld(&wert) <= LDBL_MANT_DIG)
        return std::max(ldexpl(1, ilogbl(wert) - (LDBL_MANT_DIG - 1) - 1), LDBL_TRUE_MIN);
    return zweihoch(exponent(&wert) - LDBL_MANT_DIG);
}
