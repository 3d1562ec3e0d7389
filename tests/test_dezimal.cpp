// The decimal output writes the same bytes as snprintf's "%.<stellen>Le" in the same rounding
// direction: on many random values of every kind, on ties and carries, and at the edges where it
// hands over to snprintf.
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "bekannte_wurzeln.h"
#include "dezimal.h"

namespace {

// Works as the reference: the C library's printf rounds in the current mode of the floating-point
// environment, so the direction is set there and not passed as an argument.
std::string von_printf(long double x, int stellen, Rundung rundung)
{
    // The longest finite text at 20 places takes 29 characters: sign, digit, point, 20 digits, e,
    // sign and four exponent digits.
    char text[64];
    std::fesetround(rundung == Rundung::aufwaerts ? FE_UPWARD : FE_TONEAREST);
    std::snprintf(text, sizeof text, "%.*Le", stellen, x);
    // Goes back to nearest whatever the mode was before, so the order in which vergleiche's two
    // sides are evaluated does not matter.
    std::fesetround(FE_TONEAREST);
    return text;
}

std::string von_dezimal(long double x, int stellen, Rundung rundung)
{
    char text[dezimal_laenge];
    std::size_t n = dezimal(x, stellen, rundung, text);
    // The returned length leaves out the terminating zero, which dezimal must have written itself.
    EXPECT_EQ(n, std::strlen(text));
    return text;
}

// A failed ASSERT_EQ leaves only this helper: the other direction is skipped for this value, but
// the caller's loop goes on.
void vergleiche(long double x, int stellen)
{
    for (Rundung r : {Rundung::naechste, Rundung::aufwaerts})
        ASSERT_EQ(von_dezimal(x, stellen, r), von_printf(x, stellen, r))
            << static_cast<double>(x) << " stellen " << stellen
            << (r == Rundung::aufwaerts ? " upwards" : " to nearest");
}

// Any significand and sign with exponents around the range the integers cover; short decimal
// numbers (exact ties at many places); integers and halves at powers of ten.
long double zufallswert(Zufall& z, int art)
{
    auto bits = [&] {
        return static_cast<std::uint64_t>(z.zwischen(0, 0xffffffffL)) << 32 |
               static_cast<std::uint64_t>(z.zwischen(0, 0xffffffffL));
    };
    switch (art) {
    case 0: {
        // The x87 format stores the leading bit of the significand explicitly; without it the
        // pattern would be no valid normal number.
        std::uint64_t m = bits() | 1ULL << 63;
        // 16383 is the exponent bias, so magnitudes run from 2^-95 to just under 2^96, past both
        // edges at 2^-84 and 2^84; bit 15 is the sign.
        std::uint16_t oben = static_cast<std::uint16_t>(16383 + z.zwischen(-95, 95)) |
                             static_cast<std::uint16_t>(z.zwischen(0, 1) << 15);
        long double x = 0;
        std::memcpy(&x, &m, sizeof m);
        std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &oben, sizeof oben);
        return x;
    }
    case 1:
        // For example -125 / 10^3 is exactly -0.125, a tie at one place.
        return static_cast<long double>(z.zwischen(-1000000, 1000000)) /
               powl(10, static_cast<long double>(z.zwischen(0, 30)));
    case 2:
        // The shift leaves 1 to 64 significant bits, which long double holds exactly, so scaling
        // by a power of two rounds nothing.
        return ldexpl(static_cast<long double>(bits() >> z.zwischen(0, 63)),
                      static_cast<int>(z.zwischen(-60, 60)));
    default:
        // For example 99999 + 0.5 at four places is a tie that carries through every digit to
        // 1.0000e+05.
        return static_cast<long double>(z.zwischen(0, 99999)) *
                   powl(10, static_cast<long double>(z.zwischen(-20, 20))) +
               static_cast<long double>(z.zwischen(0, 2)) * 0.5L;
    }
}

TEST(Dezimal, WieSnprintfAufZufallswerten)
{
    Zufall z{17};
    for (int i = 0; i < 200000; ++i)
        vergleiche(zufallswert(z, i % 4), static_cast<int>(z.zwischen(0, 20)));
}

TEST(Dezimal, WieSnprintfBeiGleichstandUndUebertrag)
{
    // At 0 places 2.5 gives 2e+00 to nearest and 3e+00 upwards, while 9.5 carries to 1e+01; -2.5
    // upwards gives -2e+00. 1.35 and 0.1 have no exact binary form, so they only come close to a
    // tie.
    const long double werte[] = {0.5L,
                                 1.5L,
                                 2.5L,
                                 3.5L,
                                 9.5L,
                                 0.25L,
                                 1.25L,
                                 1.35L,
                                 9.995L,
                                 99.5L,
                                 999.5L,
                                 -2.5L,
                                 -9.5L,
                                 1e20L,
                                 1e21L,
                                 1e-20L,
                                 0.1L,
                                 1 / 3.0L,
                                 2 / 3.0L,
                                 123456789012345678901.0L,
                                 9.999999999999999999999e24L,
                                 -1e-25L};
    for (long double x : werte)
        for (int stellen = 0; stellen <= 20; ++stellen)
            vergleiche(x, stellen);
}

// 0, subnormals, the ends of the range, and the edges at 2^-84 and 2^84 where snprintf takes
// over, with their neighbours.
TEST(Dezimal, WieSnprintfAnDenRaendern)
{
    const long double werte[] = {0.0L,      -0.0L,    LDBL_TRUE_MIN, LDBL_MIN, -LDBL_MIN, LDBL_MAX,
                                 -LDBL_MAX, 0x1p-84L, 0x1p84L,       -0x1p84L, INFINITY,  -INFINITY,
                                 NAN};
    for (long double x : werte) {
        for (int stellen = 0; stellen <= 20; ++stellen) {
            vergleiche(x, stellen);
            // Infinities and NaN have no neighbours worth testing; the upper neighbour of LDBL_MAX
            // is INFINITY itself.
            if (std::isfinite(x)) {
                vergleiche(nextafterl(x, INFINITY), stellen);
                vergleiche(nextafterl(x, -INFINITY), stellen);
            }
        }
    }
}

TEST(Dezimal, LaesstDenRundungsmodusStehen)
{
    char text[dezimal_laenge];
    // Neither direction of Rundung nor the default mode, so a call that left its own mode behind
    // or simply reset to nearest would show.
    std::fesetround(FE_DOWNWARD);
    dezimal(0.0L, 20, Rundung::aufwaerts, text); // through snprintf
    dezimal(1 / 3.0L, 20, Rundung::aufwaerts, text);
    EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
    std::fesetround(FE_TONEAREST);
}

} // namespace
