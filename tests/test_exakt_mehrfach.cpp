// The proof of exact multiple roots by divisions without rounding: which equations it takes and
// which it leaves to the other ways, at the edges of its range of exponents, and what it gives
// for those it takes (the points with radius 0, the other disks holding the roots, the counts).
#include <array>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <string>

#include "bekannte_wurzeln.h"
#include "eingang/umgebung.h"
#include "einschluss/exakt_mehrfach.h"
#include "schritt/schnellweg.h"

using namespace quartic::eingang; // the names of every layer

namespace {

using Ganz4 = std::array<std::complex<long>, 4>;

struct Fall {
    const char* name;
    Ganz4 ganz; // the roots times 2^e, the polynomial times 2^t
    int e, t;
    int bis_fehler; // > 0: bounds of 2^-bis_fehler of each coefficient
    bool genommen;  // the proof takes it
};

class ExaktMehrfach : public testing::TestWithParam<Fall> {};

TEST_P(ExaktMehrfach, NimmtGenauDieExakten)
{
    const Fall& fall = GetParam();
    ExakteGleichung g{};
    ASSERT_TRUE(exakt_aus_ganzen(fall.ganz, fall.e, fall.t, g));
    Polynom p{{0, 0, 0, 0, 0}, 4, {0, 0, 0, 0, 0}, fall.bis_fehler == 0};
    for (int i = 0; i <= 4; ++i) {
        p.k[i] = g.k[static_cast<std::size_t>(i)];
        p.fehler[i] = fall.bis_fehler > 0 ? std::ldexp(std::fabs(p.k[i]), -fall.bis_fehler) : 0;
    }
    Umgebung u = umgebung_einrichten();
    Punkt z[4];
    bool genaehert = schnelle_naeherungen(p.k, z);
    Einschluss aus[4];
    bool genommen = genaehert && exakt_mehrfach(p, z, aus);
    umgebung_zurueck(u);
    ASSERT_TRUE(genaehert);
    ASSERT_EQ(genommen, fall.genommen);
    if (!genommen)
        return;
    // Each root in a disk of its own cluster, a multiple one exactly at its point.
    std::array<Scheibe, 4> s;
    for (int i = 0; i < 4; ++i)
        s[static_cast<std::size_t>(i)] = {Zahl(aus[i].mitte.re, aus[i].mitte.im), aus[i].radius};
    EXPECT_EQ(falsch_gezaehlt(exakte_wurzeln(g.wurzeln), s.data(), 4), "");
    for (std::size_t i = 0; i < 4; ++i) {
        int m = 0;
        for (const Zahl& w : g.wurzeln)
            m += w == g.wurzeln[i] ? 1 : 0;
        bool gefunden = false;
        for (const Einschluss& d : aus)
            gefunden =
                gefunden ||
                (m > 1 ? d.radius == 0 && d.mitte.re == g.wurzeln[i].real() && d.mitte.im == 0
                       : std::abs(Zahl(d.mitte.re, d.mitte.im) - g.wurzeln[i]) <= d.radius);
        EXPECT_TRUE(gefunden) << "root " << i;
    }
}

constexpr long a20 = 1L << 20;
constexpr long a14 = 1L << 14;

INSTANTIATE_TEST_SUITE_P(
    Faelle, ExaktMehrfach,
    testing::Values(
        Fall{"doppelt", {{{3, 0}, {3, 0}, {-5, 0}, {7, 0}}}, -3, 0, 0, true},
        Fall{"doppelt_neben_paar", {{{3, 0}, {3, 0}, {-5, 2}, {-5, -2}}}, -3, 0, 0, true},
        Fall{"zwei_doppelte", {{{3, 0}, {3, 0}, {-5, 0}, {-5, 0}}}, -3, 0, 0, true},
        Fall{"dreifach", {{{3, 0}, {3, 0}, {3, 0}, {-5, 0}}}, 0, 0, 0, true},
        Fall{"vierfach", {{{-9, 0}, {-9, 0}, {-9, 0}, {-9, 0}}}, 0, 0, 0, true},
        // Roots of fifteen significant bits beside a small one.
        Fall{
            "doppelt_lang", {{{a14 + 7, 0}, {a14 + 7, 0}, {-a14 + 3, 0}, {5, 0}}}, -14, 0, 0, true},
        // The largest coefficient 2^2000 and just beyond, the smallest 2^-2000 (2^(t - 4)) and just
        // beyond.
        Fall{"rand_innen", {{{3, 0}, {3, 0}, {-5, 0}, {7, 0}}}, -3, 2000, 0, true},
        Fall{"rand_aussen", {{{3, 0}, {3, 0}, {-5, 0}, {7, 0}}}, -3, 2001, 0, false},
        Fall{"rand_unten_innen", {{{3, 0}, {3, 0}, {-5, 0}, {7, 0}}}, -3, -1996, 0, true},
        Fall{"rand_unten_aussen", {{{3, 0}, {3, 0}, {-5, 0}, {7, 0}}}, -3, -1997, 0, false},
        // Not multiple: two roots one unit apart, a pair one unit off the axis, and bounds.
        Fall{"fast_doppelt", {{{a20 + 1, 0}, {a20, 0}, {-5, 0}, {7, 0}}}, 0, 0, 0, false},
        Fall{"paar_knapp", {{{a20, 1}, {a20, -1}, {-5, 0}, {7, 0}}}, 0, 0, 0, false},
        Fall{"mit_schranken", {{{3, 0}, {3, 0}, {-5, 0}, {7, 0}}}, -3, 0, 64, false},
        // A double pair off the axis is left to Pellet's test.
        Fall{"doppeltes_paar", {{{1, 2}, {1, -2}, {1, 2}, {1, -2}}}, 0, 0, 0, false}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

} // namespace
