// The rounding of long double disks to double: disks apart in long double that meet once rounded
// become one cluster that holds them all, with its centre on the real axis where it should be.
#include <cfenv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "eingang/nach_double.h"
#include "quad.h"

using namespace quartic::eingang;

namespace {

bool gleich(const quartic_disk_d& a, const quartic_disk_d& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

namespace {

// Whether the double disk holds the long double one: every point of it.
bool umfasst(const quartic_disk_d& d, const quartic_disk& l)
{
    Quad dre = static_cast<Quad>(d.re) - static_cast<Quad>(l.re);
    Quad dim = static_cast<Quad>(d.im) - static_cast<Quad>(l.im);
    Quad r = static_cast<Quad>(d.radius) - static_cast<Quad>(l.radius);
    return r >= 0 && dre * dre + dim * dim <= r * r;
}

struct Rundungsfall {
    const char* name;
    int n;
    quartic_disk lang[4];
    int gruppen;        // distinct double disks
    bool auf_der_achse; // the merged cluster's centre on the real axis
};

class DoppeltRunden : public testing::TestWithParam<Rundungsfall> {};

// Disks apart in long double that meet once rounded become one cluster that holds them all; a
// cluster of mirror images keeps its centre on the real axis, one that is not closed under
// conjugation keeps it off.
TEST_P(DoppeltRunden, GetrennteScheibenBleibenGetrenntOderWerdenEins)
{
    const Rundungsfall& fall = GetParam();
    quartic_disk_d d[4];
    std::fesetenv(FE_DFL_ENV);
    runde_nach_aussen(fall.lang, fall.n, d);
    for (int i = 0; i < fall.n; ++i) {
        bool gehalten = false;
        for (int j = 0; j < fall.n; ++j)
            gehalten = gehalten || umfasst(d[j], fall.lang[i]);
        EXPECT_TRUE(gehalten) << "long double disk " << i;
    }
    int gruppen = 0;
    for (int i = 0; i < fall.n; ++i) {
        bool neu = true;
        for (int j = 0; j < i; ++j)
            neu = neu && !gleich(d[i], d[j]);
        gruppen += neu ? 1 : 0;
    }
    EXPECT_EQ(gruppen, fall.gruppen);
    // Distinct disks stay apart.
    for (int i = 0; i < fall.n; ++i) {
        for (int j = 0; j < fall.n; ++j) {
            if (!gleich(d[i], d[j]) && std::isfinite(d[i].radius) && std::isfinite(d[j].radius)) {
                EXPECT_GT(std::hypot(d[i].re - d[j].re, d[i].im - d[j].im),
                          d[i].radius + d[j].radius);
            }
        }
    }
    if (fall.gruppen < fall.n) {
        EXPECT_EQ(d[0].im == 0, fall.auf_der_achse);
    }
}

constexpr long double ulp = 0x1p-52L; // of 1 in double

INSTANTIATE_TEST_SUITE_P(
    Faelle, DoppeltRunden,
    testing::Values(Rundungsfall{"weit_getrennt", 2, {{1, 0, 1e-19L}, {2, 0, 1e-19L}}, 2, true},
                    Rundungsfall{"ein_viertel_ulp_getrennt",
                                 2,
                                 {{1 + ulp / 8, 0, ulp / 64}, {1 + 3 * ulp / 8, 0, ulp / 64}},
                                 1,
                                 true},
                    Rundungsfall{
                        "paar_an_der_achse",
                        2,
                        {{1 + ulp / 4, -ulp / 8, ulp / 16}, {1 + ulp / 4, ulp / 8, ulp / 16}},
                        1,
                        true},
                    Rundungsfall{"reell_und_komplex",
                                 2,
                                 {{1 + ulp / 4, 0, ulp / 16}, {1 + ulp / 4, ulp / 2, ulp / 16}},
                                 1,
                                 false},
                    Rundungsfall{"haufen_und_einzeln",
                                 3,
                                 {{1, 0, ulp / 8}, {1, 0, ulp / 8}, {1 + ulp / 2, 0, ulp / 8}},
                                 1,
                                 true},
                    Rundungsfall{"jenseits_und_nah",
                                 2,
                                 {{0x1p1100L, 0, 1}, {0x1.0000000000001p0L, 0, 0x1p-70L}},
                                 2,
                                 true}),
    [](const testing::TestParamInfo<Rundungsfall>& info) { return std::string(info.param.name); });

} // namespace
