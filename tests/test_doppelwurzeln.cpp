// Exact double roots (beside two simple real roots, beside a conjugate pair, two of them) and the
// other exact multiple roots, with exact coefficients from Gaussian integers times a power of two:
// the counts against the exact roots, the disks' tightness, real centres, no NaN, and the batch's
// bits those of single calls; at every scale the range holds, next to the distances at which the
// promises and the grouping of the approximations change, and with bounds.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstring>
#include <string>
#include <vector>

#include "bekannte_wurzeln.h"
#include "quartic/quartic.h"

namespace {

using Ganz4 = std::array<std::complex<long>, 4>;

// Drawn roots of one kind: art 0 a double root beside two simple real roots, 1 beside a pair, 2 two
// double roots; integers from 1 to groesse in size, all different but where they are the double.
Ganz4 gezogen(Zufall& z, int art, long groesse)
{
    auto zahl = [&] { return z.zwischen(1, groesse) * (z.zwischen(0, 1) ? 1 : -1); };
    long a = zahl();
    long b = zahl();
    while (b == a)
        b = zahl();
    if (art == 2)
        return {{{a, 0}, {a, 0}, {b, 0}, {b, 0}}};
    if (art == 1) {
        long im = z.zwischen(1, groesse);
        return {{{a, 0}, {a, 0}, {b, im}, {b, -im}}};
    }
    long c = zahl();
    while (c == a || c == b)
        c = zahl();
    return {{{a, 0}, {a, 0}, {b, 0}, {c, 0}}};
}

struct Loesung {
    int n;
    quartic_disk d[4];
};

// The multiplicity of w[i] among the four.
int vielfachheit(const Vier& w, int i)
{
    int m = 0;
    for (const Zahl& x : w)
        m += x == w[static_cast<std::size_t>(i)] ? 1 : 0;
    return m;
}

// What every call promises on exact roots w of k: the counts, no NaN, a real centre (im 0 exactly)
// for a cluster of real roots; with tight, the radius and the distance of the centre within
// 1e-15 |x| of a double root and 1e-18 |x| of a simple one, each apart from the other roots by more
// than 10^-3 of its size (a triple root 1e-10, a fourfold one 1e-7).
std::string pruefe(const Vier& w, const Loesung& l, bool eng)
{
    if (l.n != 4)
        return "degree " + std::to_string(l.n);
    Scheibe s[4];
    for (int i = 0; i < 4; ++i) {
        const quartic_disk& d = l.d[i];
        if (std::isnan(d.re) || std::isnan(d.im) || std::isnan(d.radius))
            return "NaN";
        s[i] = {Zahl(d.re, d.im), d.radius};
    }
    std::string falsch = falsch_gezaehlt(exakte_wurzeln(w), s, 4);
    if (!falsch.empty())
        return falsch;
    for (int i = 0; i < 4; ++i) {
        const Zahl& x = w[static_cast<std::size_t>(i)];
        int m = vielfachheit(w, i);
        long double abstand = INFINITY;
        for (const Zahl& y : w)
            if (y != x)
                abstand = std::min(abstand, std::abs(y - x));
        // The disk nearest to x holds it (the counts above); its cluster's size.
        int j = 0;
        for (int i2 = 1; i2 < 4; ++i2)
            if (std::abs(Zahl(l.d[i2].re, l.d[i2].im) - x) <
                std::abs(Zahl(l.d[j].re, l.d[j].im) - x))
                j = i2;
        const quartic_disk& d = l.d[j];
        if (x.imag() == 0 && m % 2 == 1 && abstand > 1e-3L * std::abs(x) && d.im != 0)
            return "the disk of the real root " + std::to_string(static_cast<double>(x.real())) +
                   " is off the axis";
        if (!eng || !(abstand > 1e-3L * std::abs(x)))
            continue;
        long double grenze = m == 1 ? 1e-18L : m == 2 ? 1e-15L : m == 3 ? 1e-10L : 1e-7L;
        if (!(d.radius <= grenze * std::abs(x)) ||
            !(std::abs(Zahl(d.re, d.im) - x) <= grenze * std::abs(x)))
            return "not tight at " + std::to_string(static_cast<double>(x.real())) +
                   " (m = " + std::to_string(m) + ", radius " +
                   std::to_string(static_cast<double>(d.radius / std::abs(x))) + " of it)";
    }
    return "";
}

Loesung einzeln(const Koeffizienten& k, const long double* fehler)
{
    Loesung l{};
    std::memset(l.d, 0x5a, sizeof l.d);
    l.n = quartic_roots(k.data(), fehler, l.d);
    return l;
}

// The rows of a family solved single and in one batch, the batch's bytes compared with the single
// calls'.
void batch_wie_einzeln(const std::vector<Koeffizienten>& zeilen, const long double* fehler)
{
    std::vector<quartic_disk> stapel(4 * zeilen.size());
    std::vector<int> grad(zeilen.size());
    std::vector<long double> k;
    for (const Koeffizienten& z : zeilen)
        k.insert(k.end(), z.begin(), z.end());
    ASSERT_EQ(quartic_roots_n(zeilen.size(), k.data(), fehler, stapel.data(), grad.data()), 0u);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        Loesung l = einzeln(zeilen[i], fehler != nullptr ? fehler + 5 * i : nullptr);
        ASSERT_EQ(grad[i], l.n);
        for (int j = 0; j < 4; ++j) {
            const quartic_disk& a = stapel[4 * i + static_cast<std::size_t>(j)];
            const quartic_disk& b = l.d[j];
            // The ten bytes of each long double, not the padding after them.
            EXPECT_TRUE(std::memcmp(&a.re, &b.re, 10) == 0 && std::memcmp(&a.im, &b.im, 10) == 0 &&
                        std::memcmp(&a.radius, &b.radius, 10) == 0)
                << "row " << i << ", disk " << j;
        }
    }
}

struct Art {
    const char* name;
    int art;
};

class Doppelwurzeln : public testing::TestWithParam<Art> {};

// Random roots of each kind, small (k/8 for |k| <= 80, as the benchmark draws them) and up to 2^14,
// at scales from 2^-8000 to 2^8000 (the span of the coefficients, four times the roots' exponent,
// then fills the range of long double), and the whole family in one batch.
TEST_P(Doppelwurzeln, ZaehlungEngeUndStapel)
{
    const int art = GetParam().art;
    Zufall z{static_cast<std::uint64_t>(17 + art)};
    const int skalen[] = {-8000, -2003, -2000, -1000, -64, -3, 0, 3, 64, 1000, 2000, 2003, 8000};
    for (int e : skalen)
        for (long groesse : {80L, 1L << 10, 1L << 14}) {
            std::vector<Koeffizienten> zeilen;
            for (int i = 0; i < 40; ++i) {
                ExakteGleichung g{};
                if (!exakt_aus_ganzen(gezogen(z, art, groesse), e, -2 * e, g))
                    continue;
                Loesung l = einzeln(g.k, nullptr);
                std::string f = pruefe(g.wurzeln, l, true);
                EXPECT_EQ(f, "") << "e = " << e << ", roots "
                                 << static_cast<double>(g.wurzeln[0].real()) << " "
                                 << static_cast<double>(g.wurzeln[2].real()) << " "
                                 << static_cast<double>(g.wurzeln[3].real());
                zeilen.push_back(g.k);
            }
            ASSERT_GE(zeilen.size(), 10u) << "e = " << e;
            batch_wie_einzeln(zeilen, nullptr);
        }
}

// With bounds the disks hold the roots of every polynomial within them: here checked for the exact
// one among them, from bounds of 2^-64 of each coefficient to 2^-20; single calls and the batch.
TEST_P(Doppelwurzeln, MitSchranken)
{
    const int art = GetParam().art;
    Zufall z{static_cast<std::uint64_t>(71 + art)};
    for (int e : {-2000, -3, 0, 1000}) {
        std::vector<Koeffizienten> zeilen;
        std::vector<long double> fehler;
        for (int i = 0; i < 60; ++i) {
            ExakteGleichung g{};
            if (!exakt_aus_ganzen(gezogen(z, art, 80), e, -2 * e, g))
                continue;
            long double f[5];
            int stelle = static_cast<int>(z.zwischen(20, 64));
            for (int j = 0; j < 5; ++j)
                f[j] = std::ldexp(std::fabs(g.k[static_cast<std::size_t>(j)]), -stelle);
            Loesung l = einzeln(g.k, f);
            EXPECT_EQ(pruefe(g.wurzeln, l, false), "") << "e = " << e << ", 2^-" << stelle;
            zeilen.push_back(g.k);
            fehler.insert(fehler.end(), f, f + 5);
        }
        ASSERT_GE(zeilen.size(), 10u);
        batch_wie_einzeln(zeilen, fehler.data());
    }
}

INSTANTIATE_TEST_SUITE_P(Arten, Doppelwurzeln,
                         testing::Values(Art{"neben_zwei_reellen", 0}, Art{"neben_paar", 1},
                                         Art{"zwei_doppelte", 2}),
                         [](const testing::TestParamInfo<Art>& info) {
                             return std::string(info.param.name);
                         });

struct Nachbar {
    const char* name;
    long abstand; // of the simple root b from the double root a = 2^20, in units
    bool eng;     // tightness promised: more than 10^-3 |a| apart
    bool paar;    // b +- i abstand instead of a + abstand and a real root far off
};

class Nachbarn : public testing::TestWithParam<Nachbar> {};

// A simple root (or a pair) next to the double root a = 2^20, just inside and just outside the
// distances that change the promise (10^-3 |a| = 1048.576) and the grouping of approximations
// (2^-7 |a| = 8192), and far off; at several scales, exact and with bounds.
TEST_P(Nachbarn, AnDenSchwellen)
{
    const Nachbar& fall = GetParam();
    const long a = 1L << 20;
    Ganz4 ganz = fall.paar ? Ganz4{{{a, 0}, {a, 0}, {a, fall.abstand}, {a, -fall.abstand}}}
                           : Ganz4{{{a, 0}, {a, 0}, {a + fall.abstand, 0}, {-3 * a, 0}}};
    for (int e : {-8000, -1000, -20, 0, 20, 1000, 8000}) {
        ExakteGleichung g{};
        ASSERT_TRUE(exakt_aus_ganzen(ganz, e, -2 * e - 80, g)) << e;
        EXPECT_EQ(pruefe(g.wurzeln, einzeln(g.k, nullptr), fall.eng), "") << "e = " << e;
        long double f[5];
        for (int j = 0; j < 5; ++j)
            f[j] = std::ldexp(std::fabs(g.k[static_cast<std::size_t>(j)]), -64);
        EXPECT_EQ(pruefe(g.wurzeln, einzeln(g.k, f), false), "") << "bounds, e = " << e;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Abstaende, Nachbarn,
    testing::Values(
        Nachbar{"eins", 1, false, false}, Nachbar{"vor_versprechen", 1048, false, false},
        Nachbar{"nach_versprechen", 1049, true, false}, Nachbar{"vor_gruppe", 8191, true, false},
        Nachbar{"an_gruppe", 8192, true, false}, Nachbar{"nach_gruppe", 8193, true, false},
        Nachbar{"weit", 1L << 19, true, false}, Nachbar{"paar_vor_versprechen", 1048, false, true},
        Nachbar{"paar_nach_versprechen", 1049, true, true},
        Nachbar{"paar_an_gruppe", 8192, true, true}, Nachbar{"paar_weit", 1L << 19, true, true}),
    [](const testing::TestParamInfo<Nachbar>& info) { return std::string(info.param.name); });

struct Vielfach {
    const char* name;
    Ganz4 ganz;
};

class Vielfache : public testing::TestWithParam<Vielfach> {};

// Triple and fourfold roots and double roots beside a zero root or a double pair, exact, at the
// scales of the range; and the double root that is not one: a root and its neighbour one unit
// (of the last place of the roots) apart, which no test may take for one.
TEST_P(Vielfache, Zaehlung)
{
    const Vielfach& fall = GetParam();
    int gerechnet = 0;
    for (int e : {-8000, -2000, -3, 0, 3, 2000, 8000}) {
        ExakteGleichung g{};
        if (!exakt_aus_ganzen(fall.ganz, e, -2 * e, g))
            continue;
        ++gerechnet;
        EXPECT_EQ(pruefe(g.wurzeln, einzeln(g.k, nullptr), true), "") << "e = " << e;
    }
    EXPECT_GE(gerechnet, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Vielfache,
    testing::Values(Vielfach{"dreifach", {{{5, 0}, {5, 0}, {5, 0}, {-2, 0}}}},
                    Vielfach{"dreifach_neben_null", {{{5, 0}, {5, 0}, {5, 0}, {0, 0}}}},
                    Vielfach{"doppelt_neben_null", {{{5, 0}, {5, 0}, {-7, 0}, {0, 0}}}},
                    Vielfach{"vierfach", {{{-9, 0}, {-9, 0}, {-9, 0}, {-9, 0}}}},
                    Vielfach{"doppeltes_paar", {{{1, 2}, {1, -2}, {1, 2}, {1, -2}}}},
                    Vielfach{"fast_doppelt",
                             {{{(1L << 20) + 1, 0}, {1L << 20, 0}, {3, 0}, {-5, 0}}}},
                    Vielfach{"fast_doppelt_neben_paar",
                             {{{(1L << 20) - 1, 0}, {1L << 20, 0}, {3, 4}, {3, -4}}}},
                    Vielfach{"ungerade_doppelt",
                             {{{(1L << 20) + 1, 0}, {(1L << 20) + 1, 0}, {3, 0}, {-5, 0}}}}),
    [](const testing::TestParamInfo<Vielfach>& info) { return std::string(info.param.name); });

} // namespace
