// Long doubles built from bits: the same bits as the x87 unit's rounding of a - b and its exact
// product by 2^sigma, on random pairs and on the places where the rounding changes binade.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

#include "gleiche_bits.h"
#include "grund/bits.h"
#include "grund/grenzen.h"
#include "grund/lange_bits.h"

using namespace quartic::eingang; // the names of every layer

// These long doubles are the x87 format's, built for the quick way's disks; in binary128 the
// quick way takes nothing, and nothing builds them.
#define NUR_IM_X87_FORMAT()                                                                        \
    if (!x87_format)                                                                               \
    GTEST_SKIP() << "long doubles of the x87 format"

namespace {

using lange_bits::LangeBits;

long double aus_bits(const LangeBits<Paar>& b, int spur)
{
    long double x = 0;
    lange_bits::setze(&x, b.mantisse[spur], b.oben[spur]);
    return x;
}

// Both lanes at once, each against the x87 unit; the lanes must not disturb each other.
void vergleiche(double a0, double b0, double a1, double b1, int sigma)
{
    LangeBits<Paar> d = lange_bits::differenz_bits(Paar{a0, a1}, Paar{b0, b1}, sigma);
    const double a[2] = {a0, a1};
    const double b[2] = {b0, b1};
    for (int spur = 0; spur < 2; ++spur) {
        long double erwartet = (static_cast<long double>(a[spur]) - b[spur]) * zweihoch(sigma);
        if (d.ausserhalb[spur] != 0)
            continue;
        long double gebaut = aus_bits(d, spur);
        EXPECT_TRUE(gleiche_bits(gebaut, erwartet))
            << std::hexfloat << a[spur] << " - " << b[spur] << " times 2^" << sigma << ": "
            << gebaut << " instead of " << erwartet;
    }
}

TEST(LangeBits, DifferenzenWieImX87)
{
    NUR_IM_X87_FORMAT();
    std::mt19937_64 zufall{17};
    std::uniform_real_distribution<double> eins(-1, 1);
    std::uniform_int_distribution<int> exponent(-300, 300);
    std::uniform_int_distribution<int> verschiebung(-70, 0);
    std::uniform_int_distribution<int> sigma(-4000, 4000);
    for (int fall = 0; fall < 200000; ++fall) {
        double a[2];
        double b[2];
        for (int spur = 0; spur < 2; ++spur) {
            int e = exponent(zufall);
            a[spur] = std::ldexp(eins(zufall), e);
            // b from far below a (a step near a root) to as large as a (cancellation)
            b[spur] = std::ldexp(eins(zufall), e + verschiebung(zufall));
        }
        vergleiche(a[0], b[0], a[1], b[1], sigma(zufall));
    }
}

// a = +-2^k and b of a few units of the last of the 64 places of 2^k, either sign: the result
// lies on either side of the power of two, and where it lies below, its units are half as large.
// Ties to even on both sides.
TEST(LangeBits, UmZweierpotenzen)
{
    NUR_IM_X87_FORMAT();
    for (int k : {-800, -1, 0, 1, 52, 64, 800}) {
        for (double vorzeichen : {1.0, -1.0}) {
            double a = vorzeichen * std::ldexp(1.0, k);
            for (int achtel = -40; achtel <= 40; ++achtel) {
                double b = std::ldexp(static_cast<double>(achtel), k - 63 - 3);
                vergleiche(a, b, a, -b, 7);
                vergleiche(a, b * 3, a, b / 3, -7);
            }
        }
    }
}

TEST(LangeBits, NullenMitVorzeichen)
{
    NUR_IM_X87_FORMAT();
    vergleiche(1.5, 1.5, -2.0, -2.0, 100);
    vergleiche(-0.0, 0.0, 0.0, 0.0, -100);
    vergleiche(0.0, -0.0, -0.0, -0.0, 3);
    LangeBits<Paar> d = lange_bits::differenz_bits(Paar{1.5, -0.0}, Paar{1.5, 0.0}, 9);
    EXPECT_EQ(d.ausserhalb[0], 0U);
    EXPECT_EQ(d.ausserhalb[1], 0U);
}

// Outside 2^-900 to 2^900, and for non-finite values, a lane says it is not formed.
TEST(LangeBits, AusserhalbGemeldet)
{
    LangeBits<Paar> d = lange_bits::differenz_bits(Paar{0x1p-950, 0x1p950}, Paar{0, 0}, 0);
    EXPECT_NE(d.ausserhalb[0], 0U);
    EXPECT_NE(d.ausserhalb[1], 0U);
    d = lange_bits::differenz_bits(Paar{INFINITY, 1}, Paar{0, NAN}, 0);
    EXPECT_NE(d.ausserhalb[0], 0U);
    EXPECT_NE(d.ausserhalb[1], 0U);
    d = lange_bits::differenz_bits(Paar{0x1p-900, 0x1p900}, Paar{0, 0}, 0);
    EXPECT_EQ(d.ausserhalb[0], 0U);
    EXPECT_EQ(d.ausserhalb[1], 0U);
    LangeBits<Paar> s = lange_bits::skaliert_bits(Paar{0, -1}, 0);
    EXPECT_NE(s.ausserhalb[0], 0U);
    EXPECT_NE(s.ausserhalb[1], 0U);
}

TEST(LangeBits, ProdukteMitZweierpotenzen)
{
    NUR_IM_X87_FORMAT();
    std::mt19937_64 zufall{18};
    std::uniform_real_distribution<double> eins(0.5, 1);
    std::uniform_int_distribution<int> exponent(-899, 900);
    std::uniform_int_distribution<int> sigma(-4000, 4000);
    for (int fall = 0; fall < 100000; ++fall) {
        double x[2] = {std::ldexp(eins(zufall), exponent(zufall)),
                       std::ldexp(eins(zufall), exponent(zufall))};
        int s = sigma(zufall);
        LangeBits<Paar> b = lange_bits::skaliert_bits(Paar{x[0], x[1]}, s);
        for (int spur = 0; spur < 2; ++spur) {
            ASSERT_EQ(b.ausserhalb[spur], 0U) << x[spur];
            EXPECT_TRUE(gleiche_bits(aus_bits(b, spur), x[spur] * zweihoch(s)))
                << std::hexfloat << x[spur] << " times 2^" << s;
        }
    }
}

} // namespace
