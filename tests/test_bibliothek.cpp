// The promise of quartic_roots: degree, order, exact zeros, refusals, coefficient bounds, threads,
// rounding modes and the whole exponent range.
#include <algorithm>
#include <array>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "bekannte_wurzeln.h"
#include "ecken.h"
#include "gleiche_bits.h"
#include "lesbare_namen.h"
#include "quartic/quartic.h"
#include "steuerwoerter.h"

namespace {

using Fuenf = std::array<long double, 5>;

struct Ergebnis {
    int n;
    std::array<quartic_disk, 4> wurzeln;
};

Ergebnis loese(const Fuenf& k, const long double* fehler = nullptr)
{
    Ergebnis e{0, {}};
    // A pattern the function must overwrite for the roots it reports, and leave elsewhere.
    std::memset(e.wurzeln.data(), 0x5a, sizeof e.wurzeln);
    e.n = quartic_roots(k.data(), fehler, e.wurzeln.data());
    return e;
}

bool gleiche_bits(const Ergebnis& x, const Ergebnis& y)
{
    if (x.n != y.n)
        return false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(x.n, 0)); ++i) {
        if (!gleiche_scheibe(x.wurzeln[i], y.wurzeln[i]))
            return false;
    }
    return true;
}

bool enthaelt(const quartic_disk& d, Zahl z)
{
    return std::abs(z - Zahl(d.re, d.im)) <= d.radius;
}

struct Grad {
    const char* name;
    Fuenf k;
    int n;
    std::vector<Zahl> wurzeln; // in the order promised
    int nullen;                // how many are exact zeros with radius 0
};

class Grade : public testing::TestWithParam<Grad> {};

TEST_P(Grade, GradReihenfolgeUndNullen)
{
    const Grad& fall = GetParam();
    Ergebnis e = loese(fall.k);
    ASSERT_EQ(e.n, fall.n);
    int nullen = 0;
    for (int i = 0; i < e.n; ++i) {
        const quartic_disk& d = e.wurzeln[static_cast<std::size_t>(i)];
        EXPECT_TRUE(enthaelt(d, fall.wurzeln[static_cast<std::size_t>(i)])) << "root " << i;
        EXPECT_LE(d.radius, 1e-17L) << "root " << i;
        if (d.re == 0 && d.im == 0 && d.radius == 0)
            ++nullen;
        if (fall.wurzeln[static_cast<std::size_t>(i)].imag() == 0) {
            EXPECT_EQ(d.im, 0) << "a real root is reported real: " << i;
        }
    }
    EXPECT_EQ(nullen, fall.nullen);
    // Entries past the degree are left alone.
    unsigned char muster[sizeof(quartic_disk)];
    std::memset(muster, 0x5a, sizeof muster);
    for (int i = e.n; i < 4; ++i)
        EXPECT_EQ(std::memcmp(&e.wurzeln[static_cast<std::size_t>(i)], muster, sizeof muster), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Grade,
    testing::Values(
        Grad{"vier", {1, -10, 35, -50, 24}, 4, {1, 2, 3, 4}, 0},
        Grad{"komplex_geordnet", {1, -3, 5, -1, -10}, 4, {-1, Zahl(1, -2), Zahl(1, 2), 2}, 0},
        Grad{"drei", {0, 2, -12, 22, -12}, 3, {1, 2, 3}, 0},
        Grad{"zwei", {0, 0, 1, 0, 1}, 2, {Zahl(0, -1), Zahl(0, 1)}, 0},
        Grad{"eins", {0, 0, 0, 4, -2}, 1, {0.5L}, 0}, Grad{"konstant", {0, 0, 0, 0, 7}, 0, {}, 0},
        Grad{"null_am_ende", {2, -6, 4, 0, 0}, 4, {0, 0, 1, 2}, 2},
        Grad{"nur_nullen", {0, -3, 0, 0, 0}, 3, {0, 0, 0}, 3},
        Grad{"null_und_negativ", {0, 1, 1, 0, 0}, 3, {-1, 0, 0}, 2}),
    [](const testing::TestParamInfo<Grad>& info) { return std::string(info.param.name); });

struct Abgelehnt {
    const char* name;
    Fuenf k;
    std::array<long double, 5> fehler;
    bool mit_fehler;
};

class Ablehnungen : public testing::TestWithParam<Abgelehnt> {};

TEST_P(Ablehnungen, GebenMinusEinsUndSchreibenNichts)
{
    const Abgelehnt& fall = GetParam();
    Ergebnis e = loese(fall.k, fall.mit_fehler ? fall.fehler.data() : nullptr);
    EXPECT_EQ(e.n, -1);
    unsigned char muster[sizeof e.wurzeln];
    std::memset(muster, 0x5a, sizeof muster);
    EXPECT_EQ(std::memcmp(e.wurzeln.data(), muster, sizeof muster), 0);
}

constexpr long double inf = HUGE_VALL;

INSTANTIATE_TEST_SUITE_P(
    Faelle, Ablehnungen,
    testing::Values(
        Abgelehnt{"nan", {1, NAN, 0, 0, 1}, {}, false},
        Abgelehnt{"unendlich", {1, 0, 0, 0, -inf}, {}, false},
        Abgelehnt{"alle_null", {0, 0, 0, 0, 0}, {}, false},
        Abgelehnt{"alle_null_mit_fehlern", {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, true},
        Abgelehnt{"negative_schranke", {1, 2, 3, 4, 5}, {0, 0, -1e-20L, 0, 0}, true},
        Abgelehnt{"minus_null_ist_keine_schranke", {1, 2, 3, 4, 5}, {0, 0, 0, 0, NAN}, true},
        Abgelehnt{"unendliche_schranke", {1, 2, 3, 4, 5}, {0, inf, 0, 0, 0}, true},
        Abgelehnt{"fuehrender_gleich_schranke", {0.5L, 2, 3, 4, 5}, {0.5L, 0, 0, 0, 0}, true},
        Abgelehnt{"fuehrender_unter_schranke", {-0.5L, 2, 3, 4, 5}, {1, 0, 0, 0, 0}, true},
        Abgelehnt{"weggelassene_null_mit_schranke", {0, 1, 2, 3, 4}, {1e-30L, 0, 0, 0, 0}, true}),
    [](const testing::TestParamInfo<Abgelehnt>& info) { return std::string(info.param.name); });

TEST(Bibliothek, NegativeNullAlsSchrankeIstNull)
{
    const Fuenf k{1, -10, 35, -50, 24};
    const long double fehler[5] = {-0.0L, 0, 0, 0, 0};
    EXPECT_TRUE(gleiche_bits(loese(k, fehler), loese(k)));
}

// Encodings that the x87 unit takes as invalid operands are refused like NaNs: an "unnormal"
// (integer bit clear, exponent nonzero) and a pseudo-denormal (integer bit set, exponent zero).
// (binary128 has no such encodings.)
#if LDBL_MANT_DIG == 64
TEST(Bibliothek, UngueltigeKodierungenGebenMinusEins)
{
    const unsigned char unnormal[10] = {0, 0, 0, 0, 0, 0, 0, 0x40, 0xff, 0x3f};
    const unsigned char pseudo_denormal[10] = {1, 0, 0, 0, 0, 0, 0, 0x80, 0, 0};
    for (const unsigned char* bits : {unnormal, pseudo_denormal}) {
        for (int wo = 0; wo < 5; ++wo) {
            long double k[5] = {1, 2, 3, 4, 5};
            long double fehler[5] = {0, 0, 0, 0, 0};
            std::memcpy(&k[wo], bits, 10);
            quartic_disk d[4];
            EXPECT_EQ(quartic_roots(k, nullptr, d), -1) << wo;
            k[wo] = 1;
            std::memcpy(&fehler[wo], bits, 10);
            EXPECT_EQ(quartic_roots(k, fehler, d), -1) << wo;
        }
    }
}
#endif

// NULL for the coefficients or the roots is refused, with or without bounds, also for a
// constant, which has no root to write.
TEST(Bibliothek, NullZeigerGebenMinusEins)
{
    const long double k[5] = {1, -10, 35, -50, 24};
    const long double konstant[5] = {0, 0, 0, 0, 7};
    const long double fehler[5] = {0, 0, 0, 0, 0};
    quartic_disk d[4];
    std::memset(d, 0x5a, sizeof d);
    unsigned char muster[sizeof d];
    std::memset(muster, 0x5a, sizeof muster);
    for (const long double* f : {static_cast<const long double*>(nullptr), fehler}) {
        EXPECT_EQ(quartic_roots(nullptr, f, d), -1);
        EXPECT_EQ(quartic_roots(k, f, nullptr), -1);
        EXPECT_EQ(quartic_roots(konstant, f, nullptr), -1);
        EXPECT_EQ(quartic_roots(nullptr, f, nullptr), -1);
    }
    EXPECT_EQ(std::memcmp(d, muster, sizeof d), 0);
}

// A zero bound means an exact coefficient: the same bits as without bounds.
TEST(Bibliothek, NullschrankenSindExakt)
{
    const Fuenf k{0.7L, -3, 1e-3L, 5, -2};
    const long double fehler[5] = {0, 0, 0, 0, 0};
    EXPECT_TRUE(gleiche_bits(loese(k, fehler), loese(k)));
}

namespace {

} // namespace

// Every polynomial within the bounds has its roots in the disks: checked on polynomials at the
// corners and inside of the box, each solved exactly. A root of one of them lies outside the
// disks only when its own disk lies outside all of them.
TEST(Bibliothek, SchrankenUmfassenJedesPolynomInnerhalb)
{
    Zufall z{11};
    for (int fall = 0; fall < 300; ++fall) {
        Vier w;
        for (int i = 0; i < 4; i += 2) {
            long double re = static_cast<long double>(z.zwischen(-300, 300)) / 64;
            long double im = static_cast<long double>(z.zwischen(0, 300)) / 64;
            if (z.zwischen(0, 2) == 0) {
                w[i] = Zahl(re, im);
                w[i + 1] = std::conj(w[i]);
            } else {
                w[i] = re;
                w[i + 1] = static_cast<long double>(z.zwischen(-300, 300)) / 64;
            }
        }
        Koeffizienten k = koeffizienten_aus(w, 1);
        long double relativ = std::ldexp(1.0L, -static_cast<int>(z.zwischen(10, 60)));
        long double fehler[5];
        for (int i = 0; i < 5; ++i)
            fehler[i] = relativ * (std::fabs(k[i]) + (z.zwischen(0, 3) == 0 ? 1 : 0));
        Fuenf kf{k[0], k[1], k[2], k[3], k[4]};
        Ergebnis familie = loese(kf, fehler);
        ASSERT_EQ(familie.n, 4);
        for (int probe = 0; probe < 12; ++probe) {
            Fuenf p = kf;
            for (int i = 0; i < 5; ++i) {
                long double t = probe < 8 ? static_cast<long double>(z.zwischen(0, 1) * 2 - 1)
                                          : static_cast<long double>(z.zwischen(-64, 64)) / 64;
                p[i] = innerhalb(p[i], t * fehler[i]);
            }
            Ergebnis einzeln = loese(p);
            ASSERT_EQ(einzeln.n, 4);
            for (int i = 0; i < 4; ++i) {
                const quartic_disk& d = einzeln.wurzeln[static_cast<std::size_t>(i)];
                bool drin = false;
                for (const quartic_disk& g : familie.wurzeln)
                    drin = drin || std::abs(Zahl(d.re - g.re, d.im - g.im)) - d.radius <= g.radius;
                EXPECT_TRUE(drin) << "case " << fall << " probe " << probe << " root " << i;
            }
        }
    }
}

// A constant term 0 that may be off: no exact zero, but disks around the tiny roots.
TEST(Bibliothek, UnsichereNullAmEnde)
{
    const Fuenf k{1, 0, 0, 0, 0};
    const long double fehler[5] = {0, 0, 0, 0, 0x1p-16445L};
    Ergebnis e = loese(k, fehler);
    ASSERT_EQ(e.n, 4);
    // The roots of x^4 + t for |t| <= 2^-16445 lie from 0 up to 2^-4111.25 in size: the disks
    // reach from 0 to beyond that, and not far beyond.
    long double weiteste = 0;
    bool null_drin = false;
    for (const quartic_disk& d : e.wurzeln) {
        EXPECT_GT(d.radius, 0);
        EXPECT_LE(std::abs(Zahl(d.re, d.im)) + d.radius, 0x1p-4100L);
        weiteste = std::max(weiteste, std::abs(Zahl(d.re, d.im)) + d.radius);
        null_drin = null_drin || enthaelt(d, 0);
    }
    EXPECT_GE(weiteste, 0x1p-4112L);
    EXPECT_TRUE(null_drin);
}

std::vector<Fuenf> gemischte_gleichungen(int anzahl)
{
    Zufall z{5};
    std::vector<Fuenf> g;
    for (int i = 0; i < anzahl; ++i) {
        Fuenf k;
        for (long double& c : k)
            c = static_cast<long double>(z.zwischen(-1000000, 1000000)) / 99991;
        k[0] = k[0] == 0 ? 1 : k[0];
        g.push_back(k);
    }
    g.push_back({1, -4, 6, -4, 1});
    g.push_back({1, -1e4900L, 1, 1, 1});
    g.push_back({1, 0, 1e4900L, 0, 1e-4940L});
    return g;
}

TEST(Bibliothek, VieleFaedenGebenDieselbenBits)
{
    std::vector<Fuenf> g = gemischte_gleichungen(2000);
    std::vector<Ergebnis> erwartet;
    for (const Fuenf& k : g)
        erwartet.push_back(loese(k));
    std::vector<int> abweichungen(8, 0);
    std::vector<std::thread> faeden;
    for (int t = 0; t < 8; ++t)
        faeden.emplace_back([&, t] {
            for (int runde = 0; runde < 3; ++runde)
                for (std::size_t i = 0; i < g.size(); ++i)
                    if (!gleiche_bits(loese(g[(i + static_cast<std::size_t>(t) * 97) % g.size()]),
                                      erwartet[(i + static_cast<std::size_t>(t) * 97) % g.size()]))
                        ++abweichungen[static_cast<std::size_t>(t)];
        });
    for (std::thread& f : faeden)
        f.join();
    for (int a : abweichungen)
        EXPECT_EQ(a, 0);
}

TEST(Bibliothek, JederRundungsmodusGibtDieselbenBitsUndBleibt)
{
    std::vector<Fuenf> g = gemischte_gleichungen(300);
    const int modi[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    const char* namen[] = {"nearest", "upward", "downward", "towardzero"};
    std::vector<Ergebnis> erwartet;
    for (const Fuenf& k : g)
        erwartet.push_back(loese(k));
    const int flaggen_vorher[] = {FE_DIVBYZERO, FE_INEXACT, FE_INEXACT | FE_UNDERFLOW, 0};
    for (int fall = 0; fall < 16; ++fall) {
        int m = fall % 4;
        // With flags of the caller raised, and with none.
        int vorher = flaggen_vorher[fall / 4];
        ASSERT_EQ(std::fesetround(modi[m]), 0);
        std::feclearexcept(FE_ALL_EXCEPT);
        if (vorher != 0)
            std::feraiseexcept(vorher);
        int abweichungen = 0;
        bool modus_geblieben = true;
        for (std::size_t i = 0; i < g.size(); ++i) {
            abweichungen += gleiche_bits(loese(g[i]), erwartet[i]) ? 0 : 1;
            modus_geblieben = modus_geblieben && std::fegetround() == modi[m];
        }
        // The caller's flags come back as they were: the one raised here, and no other.
        int flaggen = std::fetestexcept(FE_ALL_EXCEPT);
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(abweichungen, 0) << namen[m];
        EXPECT_TRUE(modus_geblieben) << namen[m];
        EXPECT_EQ(flaggen, vorher) << namen[m];
    }
}

#if defined(__x86_64__)
// A caller that flushes subnormals to zero (as -ffast-math programs do) or rounds the x87
// significand to 53 bits gets the same bits, and its settings back.
TEST(Bibliothek, FremdeSteuerwoerterGebenDieselbenBits)
{
    std::vector<Fuenf> g = gemischte_gleichungen(100);
    g.push_back({1, 0, 0, 0, 0x1p-16400L});
    std::vector<Ergebnis> erwartet;
    for (const Fuenf& k : g)
        erwartet.push_back(loese(k));
    const Steuerwoerter vorher = steuerwoerter();
    for (int art = 0; art < 2; ++art) {
        const Steuerwoerter fremd = art == 0 ? Steuerwoerter{mit_ftz(vorher.sse), vorher.x87}
                                             : Steuerwoerter{vorher.sse, mit_53_bits(vorher.x87)};
        lade(fremd);
        int abweichungen = 0;
        for (std::size_t i = 0; i < g.size(); ++i)
            abweichungen += gleiche_bits(loese(g[i]), erwartet[i]) ? 0 : 1;
        const Steuerwoerter danach = steuerwoerter();
        lade(vorher);
        EXPECT_EQ(abweichungen, 0) << art;
        if (art == 0) {
            EXPECT_EQ(danach.sse & 0xffc0, fremd.sse & 0xffc0);
        } else {
            EXPECT_EQ(danach.x87, fremd.x87);
        }
    }
}
#endif

// Roots 1, -3, 5 +- 2i or four real ones at 2^e, with A = 2^-2e: coefficients and roots in the
// normal range for |e| up to 8000. Simple separated roots to 1e-18 of their size.
TEST(Bibliothek, GanzerExponentenbereich)
{
    const Vier formen[] = {{1, -3, Zahl(5, 2), Zahl(5, -2)}, {1, -3, 2.5L, -0.75L}};
    for (int e = -8000; e <= 8000; e += 250) {
        for (const Vier& form : formen) {
            Vier w;
            for (int i = 0; i < 4; ++i)
                w[i] = Zahl(std::ldexp(form[i].real(), e), std::ldexp(form[i].imag(), e));
            Fuenf k;
            Koeffizienten c = koeffizienten_aus(form, 1);
            for (int i = 0; i < 5; ++i)
                k[i] = std::ldexp(c[i], -2 * e + i * e);
            Ergebnis r = loese(k);
            ASSERT_EQ(r.n, 4) << e;
            for (const Zahl& x : w) {
                bool gefunden = false;
                for (const quartic_disk& d : r.wurzeln) {
                    long double groesse = std::abs(x);
                    if (std::abs(Zahl(d.re, d.im) - x) <= eng_einfach * groesse && enthaelt(d, x) &&
                        d.radius <= eng_einfach * groesse)
                        gefunden = true;
                }
                EXPECT_TRUE(gefunden) << "e = " << e << ", root " << x.real() << " " << x.imag();
            }
        }
    }
}

struct Rand {
    const char* name;
    Fuenf k;
    std::vector<Zahl> wurzeln; // to within 1e-15 of their size
};

class Raender : public testing::TestWithParam<Rand> {};

TEST_P(Raender, AmRandDesExponentenbereichs)
{
    const Rand& fall = GetParam();
    Ergebnis r = loese(fall.k);
    ASSERT_EQ(r.n, 4);
    for (const quartic_disk& d : r.wurzeln)
        EXPECT_TRUE(std::isfinite(d.radius));
    for (const Zahl& x : fall.wurzeln) {
        bool gefunden = false;
        for (const quartic_disk& d : r.wurzeln)
            gefunden = gefunden || (std::abs(Zahl(d.re, d.im) - x) <= 1e-15L * std::abs(x) &&
                                    d.radius <= 1e-15L * std::abs(x));
        EXPECT_TRUE(gefunden) << x.real() << " " << x.imag();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Raender,
    testing::Values(
        Rand{"ganz_oben", {1, -1e4932L, 0, 0, 1}, {1e4932L, 1.0000000000000000000e-1644L}},
        Rand{"oben_mit_allen", {1, 1e4932L, 1e4932L, 1e4932L, 1e4932L}, {-1e4932L, -1}},
        Rand{"oben_getrennt", {1, -1e4900L, 1, 1, 1}, {1e4900L}},
        // E is subnormal, with 28 significant bits: the small pair is i sqrt(E / C) of E as stored.
        Rand{"paar_ganz_unten",
             {1, 0, 1e4900L, 0, 1e-4940L},
             {Zahl(0,
                   std::ldexp(std::sqrt(std::ldexp(1e-4940L, 16000)) / std::sqrt(1e4900L), -8000)),
              Zahl(0, 1e2450L)}},
        Rand{
            "unten_drei", {1, 1e4000L, 0, 0, -1e-4000L}, {-1e4000L, 2.1544346900318837217e-2667L}}),
    [](const testing::TestParamInfo<Rand>& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct Mehrfach {
    const char* name;
    Vier wurzeln;        // exact in the coefficients
    long double relativ; // every disk within this of its root's size
};

class MehrfacheWurzeln : public testing::TestWithParam<Mehrfach> {};

// Exact multiple roots: a real centre, the multiplicity shared, and a tight radius.
TEST_P(MehrfacheWurzeln, EngUndReell)
{
    const Mehrfach& fall = GetParam();
    for (int e : {-8000, -40, 0, 40, 8000}) {
        Vier w;
        for (int i = 0; i < 4; ++i)
            w[i] =
                Zahl(std::ldexp(fall.wurzeln[i].real(), e), std::ldexp(fall.wurzeln[i].imag(), e));
        Koeffizienten c = koeffizienten_aus(fall.wurzeln, 1);
        Fuenf k;
        for (int i = 0; i < 5; ++i)
            k[i] = std::ldexp(c[i], -2 * e + i * e);
        Ergebnis r = loese(k);
        ASSERT_EQ(r.n, 4);
        std::array<bool, 4> vergeben{};
        for (const Zahl& x : w) {
            bool gefunden = false;
            for (std::size_t j = 0; j < 4 && !gefunden; ++j) {
                const quartic_disk& d = r.wurzeln[j];
                if (vergeben[j] || !enthaelt(d, x))
                    continue;
                gefunden = vergeben[j] = true;
                EXPECT_LE(d.radius, fall.relativ * std::abs(x)) << "e = " << e;
                if (x.imag() == 0) {
                    EXPECT_EQ(d.im, 0) << "e = " << e;
                }
            }
            EXPECT_TRUE(gefunden) << "e = " << e << ": " << x.real();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, MehrfacheWurzeln,
    testing::Values(
        Mehrfach{"doppelt", {1, 1, -3, 5}, 1e-15L},
        Mehrfach{"doppelt_neben_paar", {2, 2, Zahl(1, 1), Zahl(1, -1)}, 1e-15L},
        Mehrfach{"zwei_doppelte", {-1, -1, 3, 3}, 1e-15L},
        Mehrfach{"doppeltes_paar", {Zahl(1, 2), Zahl(1, -2), Zahl(1, 2), Zahl(1, -2)}, 1e-15L},
        Mehrfach{"doppelt_imaginaer", {Zahl(0, 3), Zahl(0, -3), Zahl(0, 3), Zahl(0, -3)}, 1e-15L},
        Mehrfach{"dreifach", {1, 1, 1, -1}, 1e-10L},
        Mehrfach{"dreifach_negativ", {-3, -3, -3, 2}, 1e-10L},
        Mehrfach{"vierfach", {1, 1, 1, 1}, 1e-7L},
        Mehrfach{"vierfach_sieben", {-7, -7, -7, -7}, 1e-7L}),
    [](const testing::TestParamInfo<Mehrfach>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Exact and near multiple roots, and tight real and complex clusters, all with exact
// coefficients (integers below 2^15 times one power of two, so that every product fits the
// 64-bit significand): every exact root lies in a disk, with multiplicity.
TEST(Bibliothek, HaufenHaltenIhreWurzeln)
{
    Zufall z{23};
    for (int fall = 0; fall < 4000; ++fall) {
        int e = static_cast<int>(z.zwischen(-40, 40));
        auto zahl = [&](long ganz) { return std::ldexp(static_cast<long double>(ganz), e); };
        long m = z.zwischen(-30000, 30000);
        long n = z.zwischen(-30000, 30000);
        Vier w;
        switch (fall % 5) {
        case 0: // a double root next to a near double one
            w = {zahl(m), zahl(m), zahl(n + 1), zahl(n - 1)};
            break;
        case 1: // a triple root with a fourth root next to it
            w = {zahl(m), zahl(m), zahl(m), zahl(m + 1)};
            break;
        case 2: // a real cluster of three
            w = {zahl(m - 1), zahl(m), zahl(m + 1), zahl(n)};
            break;
        case 3: // a double complex pair
            w = {Zahl(zahl(m), zahl(1)), Zahl(zahl(m), zahl(-1)), Zahl(zahl(m), zahl(1)),
                 Zahl(zahl(m), zahl(-1))};
            break;
        default: // a pair next to the real axis and a real root next to it
            w = {Zahl(zahl(m), zahl(1)), Zahl(zahl(m), zahl(-1)), zahl(m + 1), zahl(n)};
            break;
        }
        Koeffizienten c = koeffizienten_aus(w, 1);
        Ergebnis r = loese({c[0], c[1], c[2], c[3], c[4]});
        ASSERT_EQ(r.n, 4);
        std::array<bool, 4> vergeben{};
        for (const Zahl& x : w) {
            bool drin = false;
            for (std::size_t j = 0; j < 4 && !drin; ++j)
                if (!vergeben[j] && enthaelt(r.wurzeln[j], x))
                    drin = vergeben[j] = true;
            EXPECT_TRUE(drin) << "case " << fall << ": root " << x.real() << " " << x.imag();
        }
    }
}

} // namespace
