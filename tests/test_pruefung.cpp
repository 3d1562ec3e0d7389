// Pairing of the radical solutions with the verified roots, and radii printed rounded up.
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "ausgabe_fangen.h"
#include "lesbare_namen.h"
#include "pruefung.h"

namespace {

// Checks that four computed solutions are matched to four root disks whatever their order, and
// that a bound printed rounded up does not fall below its number. The table's rows reach the
// parameterised test one by one; each gives the solutions, the disks, and the verdict and
// deviation expected of vergleiche. The rounding tests catch the printed text and read it back or
// compare it.
struct Paarungsfall {
    const char* name;
    std::array<komplex, 4> loesungen;
    std::array<Wurzelkreis, 4> wurzeln;
    bool bestaetigt;
    long double abweichung; // expected to 1 %
};

const std::array<Wurzelkreis, 4> eins_bis_vier{
    {{{1, 0}, 0}, {{2, 0}, 0}, {{3, 0}, 0}, {{4, 0}, 0}}};

// The expected deviation is the distance over the root's size: 3.9e-6 / 4 = 9.75e-7 still passes,
// 4.1e-6 / 4 = 1.025e-6 does not. For a root at 0 the size is 4, that of the largest root, so
// 1e-13 gives 2.5e-14; the limit there is far tighter, as 2.5e-12 already fails.
const Paarungsfall paarungen[] = {
    {"gleich", {{{1, 0}, {2, 0}, {3, 0}, {4, 0}}}, eins_bis_vier, true, 0},
    {"vertauscht", {{{4, 0}, {2, 0}, {1, 0}, {3, 0}}}, eins_bis_vier, true, 0},
    {"knapp_innen", {{{1, 0}, {2, 0}, {3, 0}, {4 + 3.9e-6L, 0}}}, eins_bis_vier, true, 9.75e-7L},
    {"knapp_aussen", {{{1, 0}, {2, 0}, {3, 0}, {4 + 4.1e-6L, 0}}}, eins_bis_vier, false, 1.025e-6L},
    {"radius_zaehlt",
     {{{1, 0}, {2, 0}, {3, 0}, {4.001L, 0}}},
     {{{{1, 0}, 0}, {{2, 0}, 0}, {{3, 0}, 0}, {{4, 0}, 1e-3L}}},
     true,
     2.5e-4L},
    {"zweimal_dieselbe", {{{1, 0}, {1, 0}, {3, 0}, {4, 0}}}, eins_bis_vier, false, 0.5L},
    {"null_genau_genug",
     {{{1e-13L, 0}, {2, 0}, {3, 0}, {4, 0}}},
     {{{{0, 0}, 0}, {{2, 0}, 0}, {{3, 0}, 0}, {{4, 0}, 0}}},
     true,
     2.5e-14L},
    {"null_zu_weit",
     {{{1e-11L, 0}, {2, 0}, {3, 0}, {4, 0}}},
     {{{{0, 0}, 0}, {{2, 0}, 0}, {{3, 0}, 0}, {{4, 0}, 0}}},
     false,
     2.5e-12L},
    {"nan", {{{NAN, 0}, {2, 0}, {3, 0}, {4, 0}}}, eins_bis_vier, false, HUGE_VALL},
};

class Paarung : public testing::TestWithParam<Paarungsfall> {};

TEST_P(Paarung, BesteDerVierundzwanzig)
{
    const Paarungsfall& fall = GetParam();
    Vergleich v = vergleiche(fall.loesungen, fall.wurzeln);
    EXPECT_EQ(v.bestaetigt, fall.bestaetigt);
    // Infinity minus infinity is NaN, which is within no tolerance, so the NaN row is tested
    // apart.
    if (std::isinf(fall.abweichung))
        EXPECT_TRUE(std::isinf(v.abweichung));
    else
        EXPECT_NEAR(v.abweichung, fall.abweichung, fall.abweichung * 0.01L);
}

INSTANTIATE_TEST_SUITE_P(Faelle, Paarung, testing::ValuesIn(paarungen),
                         [](const testing::TestParamInfo<Paarungsfall>& info) {
                             return std::string(info.param.name);
                         });

TEST(Aufgerundet, GedruckteZahlIstNieKleiner)
{
    for (long double wert : {1.001L, 1.00000000001L, 9.9951L, 2.5e-19L, 1.0L, 7.77e300L}) {
        std::string text = fange_ausgabe([&] { schreibe_aufgerundet("%.2Le", wert); });
        EXPECT_GE(std::strtold(text.c_str(), nullptr), wert) << text;
    }
    // Rounding to nearest would print 1.001 as 1.00, below the value; the exact 1.0 must not gain
    // a unit.
    EXPECT_EQ(fange_ausgabe([] { schreibe_aufgerundet("%.2Le", 1.001L); }), "1.01e+00");
    EXPECT_EQ(fange_ausgabe([] { schreibe_aufgerundet("%.2Le", 1.0L); }), "1.00e+00");
    // The rounding direction is restored afterwards.
    EXPECT_EQ(fange_ausgabe([] { std::printf("%.2Le", 1.001L); }), "1.00e+00");
}

} // namespace
