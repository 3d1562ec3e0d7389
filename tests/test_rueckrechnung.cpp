// Complex arithmetic, coefficients from the roots, and the realness test of the report.
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "ausgabe_fangen.h"
#include "bericht.h"
#include "komplex.h"
#include "lesbare_namen.h"
#include "quantities.h"
#include "rueckrechnung.h"

namespace {

// Checks complex arithmetic, the way back from four solutions to the coefficients of the quartic,
// and the text printed about them. rueck4 and rueckeingabe take their input from global variables,
// and rueck4 leaves its results in A to D, so their tests reset that state before setting their
// own values. Printed text is caught and compared as a whole. The comparison here takes -0 and +0
// as equal, so the sign of a zero needs signbit.
void erwarte_komplex(const komplex& z, long double re, long double im)
{
    EXPECT_EQ(z.re, re);
    EXPECT_EQ(z.im, im);
}

TEST(Komplex, Rechenarten)
{
    erwarte_komplex(kmult({0, 1}, {0, 1}), -1, 0);
    erwarte_komplex(kmult({1, 0}, {2, 3}), 2, 3);
    erwarte_komplex(kmult({1, 2}, {3, 4}), -5, 10);
    erwarte_komplex(kadd({1, 2}, {3, -4}), 4, -2);
    erwarte_komplex(kneg({1, -2}), -1, 2);
}

// Negation has to flip the sign bit: 0 - 0 would give +0 and print as +0.0000.
TEST(Komplex, NegierteNullDruecktSichMitVorzeichen)
{
    komplex null = kneg({0, 0});
    EXPECT_TRUE(std::signbit(null.re));
    EXPECT_TRUE(std::signbit(null.im));
    char text[32];
    std::snprintf(text, sizeof text, "%+8.4Lf|%+8.4Lf", null.re, null.im);
    EXPECT_STREQ(text, " -0.0000| -0.0000");
}

TEST(Komplex, ZielDarfOperandSein)
{
    komplex z{1, 2};
    // With -3 stored too early the imaginary part would become -3 * 2 + 2 * -3 = -12 instead of 4.
    z = kmult(z, z); // (1 + 2i)^2 = -3 + 4i: the real part must not be overwritten early
    erwarte_komplex(z, -3, 4);
    z = kadd(z, z);
    erwarte_komplex(z, -6, 8);
    z = kneg(z);
    erwarte_komplex(z, 6, -8);
}

void setze_loesungen(komplex l1, komplex l2, komplex l3, komplex l4)
{
    groessen_zuruecksetzen();
    x1 = l1;
    x2 = l2;
    x3 = l3;
    x4 = l4;
}

TEST(Rueck4, ReelleLoesungen)
{
    setze_loesungen({4, 0}, {3, 0}, {2, 0}, {1, 0});
    rueck4();
    // A is minus the sum of the solutions, -(4 + 3 + 2 + 1) = -10; negating its zero imaginary
    // part makes that -0.
    erwarte_komplex(A, -10, -0.0L);
    erwarte_komplex(B, 35, 0);
    erwarte_komplex(C, -50, -0.0L);
    erwarte_komplex(D, 24, 0);
    EXPECT_TRUE(std::signbit(A.im));
}

TEST(Rueck4, KonjugiertePaare)
{
    // (x^2 + 1)(x^2 - 2x + 5) = x^4 - 2x^3 + 6x^2 - 2x + 5
    setze_loesungen({0, 1}, {0, -1}, {1, 2}, {1, -2});
    rueck4();
    erwarte_komplex(A, -2, 0);
    erwarte_komplex(B, 6, 0);
    erwarte_komplex(C, -2, 0);
    erwarte_komplex(D, 5, 0);
}

TEST(Rueckeingabe, ListeMitVorzeichenUndSechsStellen)
{
    // Two of the eight parts are set below; the other six must print as the zeros the reset left.
    groessen_zuruecksetzen();
    x1re = 4;
    x2im = -0.5L;
    std::string text = fange_ausgabe(rueckeingabe);
    EXPECT_EQ(text, "\n\n\nFolgende Loesungen werden fuer die Rueckrechnung verwendet:\n"
                    "Loesung x1:   +4.000000  +0.000000*i\n"
                    "Loesung x2:   +0.000000  -0.500000*i\n"
                    "Loesung x3:   +0.000000  +0.000000*i\n"
                    "Loesung x4:   +0.000000  +0.000000*i\n\n");
}

struct RealFall {
    const char* name;
    long double imaginaerteil;
    bool reell;
};

class Realtest : public testing::TestWithParam<RealFall> {};

TEST_P(Realtest, JederKoeffizientEinzeln)
{
    for (int welcher = 0; welcher < 4; ++welcher) {
        // Built anew in each round, so that just one coefficient carries the imaginary part under
        // test.
        komplex k[4] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
        k[welcher].im = GetParam().imaginaerteil;
        EXPECT_EQ(koeffizienten_reell(k[0], k[1], k[2], k[3]), GetParam().reell) << welcher;
    }
}

// The limit itself counts as complex, for either sign only smaller parts pass as real. genau_1e_6
// is written without the suffix L, so it is the double nearest 1e-6, which differs from 1e-6L
// where long double is wider. NaN must count as complex too.
INSTANTIATE_TEST_SUITE_P(
    Grenzen, Realtest,
    testing::Values(RealFall{"plus_1e_3", 1e-3L, false}, RealFall{"minus_1e_3", -1e-3L, false},
                    RealFall{"knapp_unter_1e_6", 0.999e-6L, true},
                    RealFall{"minus_knapp_unter_1e_6", -0.999e-6L, true},
                    RealFall{"genau_1e_6", 1e-6, false},
                    RealFall{"knapp_ueber_1e_6", 1.001e-6L, false},
                    RealFall{"nan", std::numeric_limits<long double>::quiet_NaN(), false},
                    RealFall{"null", 0, true}),
    [](const testing::TestParamInfo<RealFall>& info) { return std::string(info.param.name); });

TEST(Bericht, KomplexerZweig)
{
    groessen_zuruecksetzen();
    komplex ka{1, 1e-3L}, kb{-2.5L, 0}, kc{0, -0.25L}, kd{1234.56789L, 0};
    std::string text = fange_ausgabe([&] {
        rueckausgabe1(ka, kb, kc, kd);
        rueckausgabe2(ka, kb, kc, kd, 2);
    });
    EXPECT_EQ(text, "\n\nEs ergeben sich komplexe Koeffizienten:\n"
                    "A =  +1.0000      i   +0.0010\n"
                    "B =  -2.5000      i   +0.0000\n"
                    "C =  +0.0000      i   -0.2500\n"
                    "D = +1234.5679      i   +0.0000\n");
    // scaled back even though nothing is printed
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(rbn, 2);
    EXPECT_EQ(rcn, -5);
    // Doubling is exact in binary, so 2 * 1234.56789L equals the literal bit for bit and needs no
    // tolerance.
    EXPECT_EQ(ren, 2469.13578L);
}

TEST(Bericht, ReellerZweigBleibtOffen)
{
    groessen_zuruecksetzen();
    komplex ka{-10, 0}, kb{35, 0}, kc{-50, 0}, kd{24, 0};
    std::string text = fange_ausgabe([&] {
        rueckausgabe1(ka, kb, kc, kd);
        rueckausgabe2(ka, kb, kc, kd, -0.5L);
    });
    // The second equation is the first times -0.5, so -10 becomes +5 and 35 becomes -17.5. The
    // text ends after the 0 without a line break.
    EXPECT_EQ(text, "\n\nDie rueckgerechnete normierte Gleichung lautet:\n"
                    "x^4   -10.0000*x^3   +35.0000*x^2   -50.0000*x   +24.0000   =   0\n"
                    "Die rueckgerechnete Ausgangsgleichung lautet:\n"
                    "  -0.50000*x^4     +5.00000*x^3    -17.50000*x^2    +25.00000*x    "
                    "-12.00000   =   0");
}

} // namespace
