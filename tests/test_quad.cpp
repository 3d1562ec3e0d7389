// The tests' reference arithmetic (quad.h) against exact results: the pair of binary128 numbers
// where long double is binary128 gives exact sums and products where they fit, and the
// reference roots of equations with integer roots come within their bounds, which lie far below
// the units of long double.
#include <cfloat>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <random>

#include "bekannte_wurzeln.h"
#include "quad.h"

namespace {

#if LDBL_MANT_DIG == 113
// A long double of either sign, with a random significand, between 2^-40 and 2^40 in size.
long double zufallszahl(std::mt19937_64& zufall)
{
    long double m = static_cast<long double>(zufall() >> 11) * 0x1p-53L +
                    static_cast<long double>(zufall() >> 11) * 0x1p-106L;
    int e = static_cast<int>(zufall() % 81) - 40;
    return std::ldexp((zufall() & 1) != 0 ? -1 - m : 1 + m, e);
}

// The product of two long doubles is their rounded product and its exact error; a sum of two
// whose sizes lie far apart keeps both exactly; a quotient times the divisor comes back within
// a few units of the pair.
TEST(Referenz, PaareRechnenGenau)
{
    std::mt19937_64 zufall{113};
    for (int fall = 0; fall < 2000; ++fall) {
        long double a = zufallszahl(zufall);
        long double b = zufallszahl(zufall);
        Quad p = Quad(a) * Quad(b);
        EXPECT_EQ(p.hoch, a * b) << fall;
        EXPECT_EQ(p.tief, std::fmal(a, b, -(a * b))) << fall;
        long double klein = std::ldexp(b, -200);
        Quad s = Quad(a) + Quad(klein);
        EXPECT_EQ(s.hoch, a) << fall;
        EXPECT_EQ(s.tief, klein) << fall;
        EXPECT_TRUE((s - Quad(a)) == Quad(klein)) << fall;
        Quad q = p / Quad(b);
        Quad zurueck = q - Quad(a);
        long double abweichung = std::fabs(static_cast<long double>(zurueck));
        EXPECT_LE(abweichung, 16 * static_cast<long double>(quad_einheit) * std::fabs(a)) << fall;
    }
}
#endif

// Equations whose roots are integers (exact coefficients), the reference roots started off them:
// each lies within its bound of the exact root, and the bounds lie far below the units of long
// double (2^-24 of them).
TEST(Referenz, WurzelnGanzerGleichungenInIhrenSchranken)
{
    const std::array<std::complex<long>, 4> faelle[] = {
        {{{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {{{-7, 0}, {5, 0}, {3, 2}, {3, -2}}},
        {{{1, 1}, {1, -1}, {-2, 5}, {-2, -5}}},
        {{{100, 0}, {-3, 0}, {0, 9}, {0, -9}}},
    };
    for (const auto& ganz : faelle) {
        ExakteGleichung g;
        ASSERT_TRUE(exakt_aus_ganzen(ganz, 0, 0, g));
        Vier start = g.wurzeln;
        for (Zahl& w : start)
            w *= 1 + 0x1p-30L;
        GenaueVier genau = genaue_wurzeln(g.k, start);
        for (std::size_t i = 0; i < 4; ++i) {
            long double naechste = HUGE_VALL;
            for (const Zahl& w : g.wurzeln)
                naechste = std::min(naechste, genau[i].abstand(w));
            long double groesse = std::abs(genau[i].naeherung());
            EXPECT_LE(naechste, genau[i].schranke) << i;
            EXPECT_GT(genau[i].schranke, 0) << i;
            EXPECT_LE(genau[i].schranke, 0x1p-24L * LDBL_EPSILON * groesse) << i;
        }
    }
}

} // namespace
