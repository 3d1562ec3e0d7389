// The conversion bound of number words: 0 exactly when the conversion is exact, otherwise at
// least the true error.
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "bekannte_wurzeln.h"
#include "lesbare_namen.h"
#include "umwandlung.h"

namespace {

long double schranke(const std::string& wort)
{
    long double wert = std::strtold(wort.c_str(), nullptr);
    return umwandlungsschranke(wort.c_str(), wort.size(), wert);
}

struct Wort {
    const char* name;
    const char* text;
    long double erwartet; // the bound
};

class Woerter : public testing::TestWithParam<Wort> {};

TEST_P(Woerter, Schranke)
{
    EXPECT_EQ(schranke(GetParam().text), GetParam().erwartet) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Woerter,
    testing::Values(Wort{"eins", "1", 0}, Wort{"minus_null", "-0", 0},
                    Wort{"nullen", "000.000e7", 0}, Wort{"halb", "+0.5", 0},
                    Wort{"viertel_mit_exponent", "2.5e-1", 0}, Wort{"zehn_hoch_27", "1e27", 0},
                    Wort{"zehn_hoch_28", "1e28", 0x1p29L}, // 5^28 > 2^64; half a unit of 2^93,
                    Wort{"zehntel", "0.1", 0x1p-4L / 0x1p64L},
                    Wort{"fuenfzehn_hundertstel", "1.5e-1", 0x1p-3L / 0x1p64L},
                    Wort{"nachkommanullen", "24.000000000000000000000000", 0},
                    Wort{"neunzehn_ziffern", "1234567890123456789", 0},
                    Wort{"einundzwanzig_ziffern", "123456789012345678901", 0x1p66L / 0x1p64L},
                    Wort{"hex", "-0x1.8p-3", 0}, Wort{"hex_16_ziffern", "0xffffffffffffffff", 0},
                    Wort{"hex_17_ziffern", "0x1ffffffffffffffff", 0x1p65L / 0x1p64L},
                    Wort{"unterlauf", "1e-5000", LDBL_TRUE_MIN},
                    Wort{"subnormal", "1e-4940", LDBL_TRUE_MIN},
                    // Half a unit of the smallest normal numbers is below every subnormal.
                    Wort{"knapp_normal", "3.4e-4932", LDBL_TRUE_MIN},
                    Wort{"normal_mit_feinster_einheit", "6.8e-4932", LDBL_TRUE_MIN},
                    Wort{"subnormal_genau", "0x1p-16445", 0},
                    Wort{"subnormal_hex_zu_fein", "0x1.8p-16445", LDBL_TRUE_MIN},
                    Wort{"unendlich", "-inf", 0}),
    [](const testing::TestParamInfo<Wort>& info) { return std::string(info.param.name); });

long double umgewandelt(const std::string& wort, int richtung)
{
    std::fesetround(richtung);
    long double wert = std::strtold(wort.c_str(), nullptr);
    std::fesetround(FE_TONEAREST);
    return wert;
}

// The C library converts in the current rounding direction: the values rounded down and up
// bracket the typed number. A bound of 0 needs them to agree; any other bound must cover half
// their gap, the largest error of the value rounded to nearest.
TEST(Umwandlung, DecktDenWahrenFehler)
{
    Zufall z{17};
    const char* muster[] = {"%ld.%lde%ld", "%ld.%ld", "-%ld.%lde-%ld", "0.000%ld%lde%ld"};
    for (int i = 0; i < 200000; ++i) {
        char wort[80];
        long ganz = z.zwischen(0, 1000000) * (z.zwischen(0, 3) == 0 ? 1000000 : 1);
        long bruch = z.zwischen(0, 100000);
        long exponent = z.zwischen(-60, 60) * (z.zwischen(0, 9) == 0 ? 80 : 1);
        std::snprintf(wort, sizeof wort, muster[i % 4], ganz, bruch, std::labs(exponent));
        if (i % 4 == 0)
            std::snprintf(wort, sizeof wort, muster[0], ganz, bruch, exponent);
        long double nahe = std::strtold(wort, nullptr);
        long double unten = umgewandelt(wort, FE_DOWNWARD);
        long double oben = umgewandelt(wort, FE_UPWARD);
        long double s = umwandlungsschranke(wort, std::strlen(wort), nahe);
        if (s == 0) {
            EXPECT_EQ(unten, oben) << wort;
        } else if (std::isfinite(oben) && std::isfinite(unten)) {
            EXPECT_GE(s, (oben - unten) / 2) << wort;
        }
    }
}

} // namespace
