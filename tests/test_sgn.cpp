// The tolerant sign and the scaled sign.
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>

#include "lesbare_namen.h"
#include "quantities.h"

namespace {

struct SgnFall {
    // Becomes the suffix of the generated test's name, so it must be unique in the list and hold
    // only letters, digits and underscores.
    const char* name;
    long double x;
    int erwartet;
};

const long double inf = std::numeric_limits<long double>::infinity();
// What "%Lf" and strtold make of the text 1e-12: the long double nearest to 1e-12, above epsilon.
const long double gelesen_1e_12 = std::strtold("1e-12", nullptr);

class Sgn : public testing::TestWithParam<SgnFall> {};

TEST_P(Sgn, Ergebnis)
{
    EXPECT_EQ(sgn(GetParam().x), GetParam().erwartet);
}

// Both ends of the dead zone belong to it: epsilon itself gives 0, the slightly larger 1e-12 read
// from text gives 1. NaN counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Werte, Sgn,
    testing::Values(SgnFall{"epsilon", epsilon, 0}, SgnFall{"minus_epsilon", -epsilon, 0},
                    SgnFall{"gelesen_1e_12", gelesen_1e_12, 1},
                    SgnFall{"minus_gelesen_1e_12", -gelesen_1e_12, -1},
                    SgnFall{"zwei_e_12", 2e-12L, 1}, SgnFall{"minus_zwei_e_12", -2e-12L, -1},
                    SgnFall{"null", 0.0L, 0}, SgnFall{"minus_null", -0.0L, 0},
                    SgnFall{"nan", std::numeric_limits<long double>::quiet_NaN(), 0},
                    SgnFall{"unendlich", inf, 1}, SgnFall{"minus_unendlich", -inf, -1},
                    SgnFall{"eins", 1.0L, 1}, SgnFall{"minus_eins", -1.0L, -1}),
    [](const testing::TestParamInfo<SgnFall>& info) { return std::string(info.param.name); });

TEST(Sgn, EpsilonIstDasDoubleVon1eMinus12)
{
    EXPECT_EQ(epsilon, static_cast<long double>(1e-12));
    // The double nearest to 1e-12 lies just below it, and widening keeps that gap.
    EXPECT_LT(epsilon, gelesen_1e_12);
}

TEST(SgnSkaliert, HebtDieToteZoneMitDemGradAn)
{
    // The scale exponent is shared state, so it is reset before the first check and again after
    // the last.
    groessen_zuruecksetzen();
    EXPECT_EQ(sgn_skaliert(1e-13L, 3), 0);
    skalenexponent = 5; // the quantity is multiplied by 2^(5 * grad)
    // 1e-13 * 2^15 is about 3.3e-9, now above epsilon.
    EXPECT_EQ(sgn_skaliert(1e-13L, 3), 1);
    EXPECT_EQ(sgn_skaliert(-1e-13L, 3), -1);
    // Still only about 3.3e-26 after scaling.
    EXPECT_EQ(sgn_skaliert(1e-30L, 3), 0);
    // 2^-60 * 2^(5 * 12) is exactly 1.
    EXPECT_EQ(sgn_skaliert(std::ldexp(1.0L, -60), 12), 1);
    EXPECT_EQ(sgn_skaliert(0.0L, 12), 0);
    groessen_zuruecksetzen();
}

} // namespace
