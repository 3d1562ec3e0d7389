// Reduction, resolvent helpers, complex square roots and the choice of sign pattern.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "lesbare_namen.h"
#include "loesen.h"

namespace {

// Exercises a quartic solver step by step, from the reduced equation through cube root, arccos and
// complex square root to the finished solutions. The steps pass their values on through globals:
// setze_koeffizienten comes first, then standardform and reduktion leave b1, c1 and d1 to be read.
// skalenexponent is shared in the same way and shifts the dead zones of kubikwurzel and comsqrt2,
// so a test that raises it must put it back to 0 for the tests that follow.
const long double nan_wert = std::numeric_limits<long double>::quiet_NaN();
// The literal has no L suffix, so this is the double nearest pi/2, widened. The exact comparison
// with arccos(nan_wert) depends on that.
constexpr long double pi_halbe = 1.5707963267948966;

// A to E are the coefficients from x^4 down to the constant; b1, c1 and d1 are those expected in
// y^4 + b1 y^2 + c1 y + d1 = 0.
struct Reduktionsfall {
    long double A, B, C, D, E;
    long double b1, c1, d1;
};

// googletest finds this by argument-dependent lookup and uses it to show the parameter of a
// failing case.
void PrintTo(const Reduktionsfall& f, std::ostream* aus)
{
    *aus << static_cast<double>(f.A) << " " << static_cast<double>(f.B) << " "
         << static_cast<double>(f.C) << " " << static_cast<double>(f.D) << " "
         << static_cast<double>(f.E);
}

class Reduktion : public testing::TestWithParam<Reduktionsfall> {};

TEST_P(Reduktion, ReduzierteKoeffizienten)
{
    const Reduktionsfall& f = GetParam();
    setze_koeffizienten(f.A, f.B, f.C, f.D, f.E);
    std::string zeile = fange_ausgabe([] {
        standardform();
        reduktion();
    });
    // Exact comparison works because the expected values are all dyadic fractions, such as 0.5625
    // = 9/16.
    EXPECT_EQ(b1, f.b1);
    EXPECT_EQ(c1, f.c1);
    EXPECT_EQ(d1, f.d1);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // numbers to the lines above.
    EXPECT_EQ(zeile.rfind("Reduzierte Gleichung  b1 =  ", 0), 0u) << zeile;
}

// The first row has the roots 1, 2, 3, 4; moved by their mean 2.5 they are ±1.5 and ±0.5, and (y^2
// - 2.25)(y^2 - 0.25) gives -2.5, 0, 0.5625. The fifth row is the first times 2 and must reduce to
// the same values. With B = 0 there is no shift, so 7, -3, 2 come through unchanged.
INSTANTIATE_TEST_SUITE_P(Beispiele, Reduktion,
                         testing::Values(Reduktionsfall{1, -10, 35, -50, 24, -2.5L, 0, 0.5625L},
                                         Reduktionsfall{1, 2, 3, 4, 5, 1.5L, 2, 3.5625L},
                                         Reduktionsfall{1, 6, -9, 3, 4, -22.5L, 57, -35.9375L},
                                         Reduktionsfall{1, 0, 7, -3, 2, 7, -3, 2},
                                         Reduktionsfall{2, -20, 70, -100, 48, -2.5L, 0, 0.5625L},
                                         // A = 0 leaves a to d at 0: y^4 = 0
                                         Reduktionsfall{0, 1, 2, 3, 4, 0, 0, 0}));

TEST(Reduktion, ZeileWieImTranskript)
{
    setze_koeffizienten(1, -10, 35, -50, 24);
    std::string zeile = fange_ausgabe([] {
        standardform();
        reduktion();
    });
    // The text also fixes the sign of a zero: EXPECT_EQ(c1, 0) would accept -0, but that would
    // print as -0.00000.
    EXPECT_EQ(zeile, "Reduzierte Gleichung  b1 =    -2.50000   c1 =    0.00000 d1 =     0.56250\n");
}

TEST(Skalenexponent, NurFuerKleineGleichungen)
{
    EXPECT_EQ(skalenexponent_von(-2.5L, 0, 0.5625L), 0);
    EXPECT_EQ(skalenexponent_von(0, 0, 0), 0);
    // A NaN switches the scaling off even though the coefficient beside it is tiny.
    EXPECT_EQ(skalenexponent_von(nan_wert, 1e-9L, 0), 0);
    EXPECT_EQ(skalenexponent_von(-HUGE_VALL, 0, 0), 0);
    // fourth root of 1e-5 is 0.0562, 2^5 * 0.0562 = 1.8
    EXPECT_EQ(skalenexponent_von(0, 0, -1e-5L), 5);
    // the largest of the three sizes decides: sqrt(2^-20) = 2^-10
    EXPECT_EQ(skalenexponent_von(0x1p-20L, 0x1p-60L, 0x1p-80L), 10);
    // Here the middle coefficient decides: the cube root of 2^-27 is 2^-9, larger than sqrt(2^-20)
    // = 2^-10.
    EXPECT_EQ(skalenexponent_von(0x1p-20L, 0x1p-27L, 0), 9);
}

TEST(Kubikwurzel, VorzeichenUndToteZone)
{
    skalenexponent = 0;
    EXPECT_NEAR(kubikwurzel(27), 3, 1e-15L);
    EXPECT_NEAR(kubikwurzel(-8), -2, 1e-15L);
    EXPECT_NEAR(kubikwurzel(1e-9L), 1e-3L, 1e-17L);
    EXPECT_EQ(kubikwurzel(1e-12L * 0.5L), 0);
    EXPECT_FALSE(std::signbit(kubikwurzel(-1e-13L))); // +0, not -0
    EXPECT_EQ(kubikwurzel(nan_wert), 0);
    // at the scale of a small equation the same tiny argument has a cube root
    skalenexponent = 4; // the argument counts 2^24 times larger
    EXPECT_NEAR(kubikwurzel(-1e-13L), -cbrtl(1e-13L), 1e-18L);
    // Even 2^24 times larger this is only about 1.7e-13, still inside the dead zone.
    EXPECT_EQ(kubikwurzel(1e-20L), 0);
    skalenexponent = 0;
}

TEST(Kubikwurzel, ExponentWirdAufDoubleGerundet)
{
    // exp of the double-rounded exponent, not cbrtl: 2.0 comes out as 1.2599210498948731...
    double exponent = static_cast<double>(logl(2.0L) * static_cast<long double>(1.0 / 3.0));
    EXPECT_EQ(kubikwurzel(2), static_cast<long double>(exp(exponent)));
}

struct ArccosFall {
    const char* name;
    long double x;
    long double erwartet;
};

class Arccos : public testing::TestWithParam<ArccosFall> {};

TEST_P(Arccos, Wert)
{
    const ArccosFall& f = GetParam();
    // The tolerance leaves room for the rounded literals: 3.141592653589793L lies about 2.4e-16
    // below pi.
    EXPECT_NEAR(arccos(f.x), f.erwartet, 1e-15L) << f.x;
}

// Arguments beyond ±1 must give the value at the nearer end, whether they miss by rounding or by
// far, as 1.5 does. The dead zone rows can tell the difference: the true arccos of 1e-13 is 1e-13
// below pi/2, a hundred times the tolerance.
INSTANTIATE_TEST_SUITE_P(
    Werte, Arccos,
    testing::Values(ArccosFall{"eins", 1, 0}, ArccosFall{"minus_eins", -1, 3.141592653589793L},
                    ArccosFall{"knapp_ueber_eins", 1 + 1e-18L, 0},
                    ArccosFall{"knapp_unter_minus_eins", -1 - 1e-18L, 3.141592653589793L},
                    ArccosFall{"weit_ueber_eins", 1.5L, 0},
                    ArccosFall{"halb", 0.5L, 1.0471975511965976L},
                    ArccosFall{"minus_halb", -0.5L, 2.0943951023931957L},
                    ArccosFall{"tote_zone", 1e-13L, pi_halbe},
                    ArccosFall{"minus_tote_zone", -1e-13L, pi_halbe},
                    ArccosFall{"nan", nan_wert, pi_halbe}),
    [](const testing::TestParamInfo<ArccosFall>& info) { return std::string(info.param.name); });

TEST(Arccos, RaenderExakt)
{
    EXPECT_EQ(arccos(1), 0);
    EXPECT_FALSE(std::signbit(arccos(1)));
    // This too is a double literal, so the result must be the double nearest pi, not the closer
    // long double.
    EXPECT_EQ(arccos(-1), static_cast<long double>(3.141592653589793));
    EXPECT_EQ(arccos(nan_wert), pi_halbe);
}

// Of the two square roots the expected one has an imaginary part of at least 0: for 3 - 4i that is
// -2 + i, not 2 - i.
struct WurzelFall {
    const char* name;
    long double re, im;
    long double wurzel_re, wurzel_im;
};

class Comsqrt2 : public testing::TestWithParam<WurzelFall> {};

TEST_P(Comsqrt2, Wurzel)
{
    const WurzelFall& f = GetParam();
    skalenexponent = 0;
    // No row expects an imaginary part of -1, so a call that left im unwritten would fail.
    long double re = -1, im = -1;
    comsqrt2(f.re, f.im, &re, &im);
    EXPECT_NEAR(re, f.wurzel_re, 1e-15L);
    EXPECT_NEAR(im, f.wurzel_im, 1e-15L);
    EXPECT_GE(im, 0);
}

// In the last row the exact root has a real part of about -1e-13 / 4 = -2.5e-14, outside the
// tolerance of 1e-15; it passes only if the imaginary part is treated as 0.
INSTANTIATE_TEST_SUITE_P(Werte, Comsqrt2,
                         testing::Values(WurzelFall{"negativ_reell", -4, 0, 0, 2},
                                         WurzelFall{"negativ_reell_minus_null", -4, -0.0L, 0, 2},
                                         WurzelFall{"positiv_reell", 9, 0, 3, 0},
                                         WurzelFall{"positiver_imaginaerteil", 0, 2, 1, 1},
                                         WurzelFall{"negativer_imaginaerteil", 0, -2, -1, 1},
                                         WurzelFall{"komplex", 3, 4, 2, 1},
                                         WurzelFall{"komplex_unten", 3, -4, -2, 1},
                                         WurzelFall{"winziger_imaginaerteil", -4, -1e-13L, 0, 2}),
                         [](const testing::TestParamInfo<WurzelFall>& info) {
                             return std::string(info.param.name);
                         });

// EXPECT_NEAR cannot tell -0 from +0, so the signs of zero parts are checked here with signbit.
TEST(Comsqrt2, VorzeichenDerNullen)
{
    skalenexponent = 0;
    long double re = -1, im = -1;
    comsqrt2(-4, 0, &re, &im);
    EXPECT_FALSE(std::signbit(re));
    comsqrt2(9, 0, &re, &im);
    EXPECT_FALSE(std::signbit(im));
    // an imaginary part in the dead zone counts as positive: the real part stays positive
    comsqrt2(4, -1e-13L, &re, &im);
    EXPECT_EQ(re, 2);
    EXPECT_GE(im, 0);
    comsqrt2(-4, -1e-13L, &re, &im);
    EXPECT_FALSE(std::signbit(re));
    EXPECT_EQ(im, 2);
}

TEST(Comsqrt2, WinzigerImaginaerteilZaehltBeiKleinerSkala)
{
    skalenexponent = 10; // the imaginary part counts 2^20 times larger
    long double re = 0, im = 0;
    comsqrt2(0, -1e-13L, &re, &im);
    // Scaled by 2^20 the imaginary part counts as about -1e-7, outside the dead zone, so its sign
    // takes effect and selects the root with a negative real part.
    EXPECT_LT(re, 0);
    skalenexponent = 0;
}

// negiert is the answer expected from muster_negiert for the values the solver ends with.
struct MusterFall {
    const char* name;
    long double A, B, C, D, E;
    bool negiert;
    // the expected solutions, in the printed order
    std::complex<long double> x[4];
};

class Muster : public testing::TestWithParam<MusterFall> {};

TEST_P(Muster, WahlUndLoesungen)
{
    const MusterFall& f = GetParam();
    auto x = loese(f.A, f.B, f.C, f.D, f.E);
    // Must follow loese, which leaves c1 and the parts of p1 to p3 for this equation in the
    // globals.
    EXPECT_EQ(muster_negiert(c1, p1re, p1im, p2re, p2im, p3re, p3im), f.negiert);
    for (int i = 0; i < 4; ++i) {
        // The expected values have five decimals, so 5e-6 is half a unit of their last digit.
        // Comparing by index makes the order of the solutions part of the check.
        EXPECT_NEAR(x[i].real(), f.x[i].real(), 5e-6L) << "x" << i + 1;
        EXPECT_NEAR(x[i].imag(), f.x[i].imag(), 5e-6L) << "x" << i + 1;
    }
}

// The last two rows are mirror images: x to -x flips the signs of B and D, so c1 turns from 57 to
// -57 and each solution changes sign but keeps its place. In the first row c1 is 0, which counts
// as not negated.
INSTANTIATE_TEST_SUITE_P(
    Beispiele, Muster,
    testing::Values(
        MusterFall{"c1_null", 1, -10, 35, -50, 24, false, {{4, 0}, {3, 0}, {2, 0}, {1, 0}}},
        MusterFall{"komplexe_paare",
                   1,
                   2,
                   3,
                   4,
                   5,
                   false,
                   {{0.28782L, 1.41609L},
                    {0.28782L, -1.41609L},
                    {-1.28782L, -0.85790L},
                    {-1.28782L, 0.85790L}}},
        // all real parts of the resolvent roots positive, with a complex pair: the signs of
        // the real parts alone would pick the wrong pattern here
        MusterFall{"resolvente_mit_komplexem_paar",
                   1,
                   6,
                   -9,
                   3,
                   4,
                   false,
                   {{0.87698L, 0.62852L}, {0.87698L, -0.62852L}, {-7.28212L, 0}, {-0.47184L, 0}}},
        // c1 < 0 with the same resolvent: the mirrored equation takes the negated pattern
        MusterFall{"gespiegelt",
                   1,
                   -6,
                   -9,
                   -3,
                   4,
                   true,
                   {{-0.87698L, -0.62852L}, {-0.87698L, 0.62852L}, {7.28212L, 0}, {0.47184L, 0}}}),
    [](const testing::TestParamInfo<MusterFall>& info) { return std::string(info.param.name); });

} // namespace
