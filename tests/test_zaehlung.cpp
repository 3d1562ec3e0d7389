// Proven counts and tightness of quartic_roots at the edges of their conditions: every cluster
// holds as many roots as it has disks (for the exact polynomial and at the corners of the box of
// bounds), and roots apart by more than 10^-3 of their size get tight disks, at both ends of the
// exponent range.
#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "anteil.h"
#include "bekannte_wurzeln.h"
#include "ecken.h"
#include "lesbare_namen.h"
#include "quartic/quartic.h"

namespace {

using Ganze = std::array<std::complex<long>, 4>;

struct Antwort {
    int n;
    std::array<Scheibe, 4> scheiben;
};

Antwort loese(const Koeffizienten& k, const long double* fehler = nullptr)
{
    quartic_disk d[4];
    Antwort a{quartic_roots(k.data(), fehler, d), {}};
    for (int i = 0; i < std::max(a.n, 0); ++i)
        a.scheiben[static_cast<std::size_t>(i)] = {Zahl(d[i].re, d[i].im), d[i].radius};
    return a;
}

Vier mitten(const Antwort& a)
{
    Vier m;
    for (std::size_t i = 0; i < 4; ++i)
        m[i] = a.scheiben[i].mitte;
    return m;
}

std::string text(const Koeffizienten& k)
{
    char t[200];
    std::snprintf(t, sizeof t, "%La %La %La %La %La", k[0], k[1], k[2], k[3], k[4]);
    return t;
}

// The tightness promised for a root of multiplicity m (as an exact root of the equation).
long double zugesagt(int m)
{
    switch (m) {
    case 1:
        return eng_einfach;
    case 2:
        return 1e-15L;
    case 3:
        return 1e-10L;
    default:
        return 1e-7L;
    }
}

// Where the promise of tightness applies, it holds: a root (of multiplicity m, m equal exact
// roots) whose other roots all lie more than 10^-3 of its size away has m disks whose centre and
// radius lie within the promised part of its size. Empty when it holds.
std::string zu_weit(const GenaueVier& genau, const Antwort& a)
{
    for (std::size_t i = 0; i < 4; ++i) {
        Zahl w = genau[i].naeherung();
        long double groesse = std::abs(w);
        int m = 0;
        bool apart = groesse > 0;
        for (std::size_t j = 0; j < 4; ++j) {
            bool gleich = j == i || (genau[j].schranke == 0 && genau[i].schranke == 0 &&
                                     genau[j].re == genau[i].re && genau[j].im == genau[i].im);
            m += gleich ? 1 : 0;
            if (!gleich && genau[i].abstand(genau[j].naeherung()) <= 1e-3L * groesse)
                apart = false;
        }
        if (!apart)
            continue;
        long double grenze = zugesagt(m) * groesse;
        int eng = 0;
        long double naechste = HUGE_VALL;
        for (const Scheibe& s : a.scheiben) {
            long double d = genau[i].abstand(s.mitte);
            naechste = std::min(naechste, std::max(d, s.radius) / groesse);
            eng += d <= grenze && s.radius <= grenze ? 1 : 0;
        }
        if (eng < m) {
            char t[200];
            std::snprintf(t, sizeof t,
                          "root %.17Lg %+.17Lg (%d-fold): nearest disk %.3Lg of its size", w.real(),
                          w.imag(), m, naechste);
            return t;
        }
    }
    return "";
}

// ---- The examples as they were found -------------------------------------------------------

struct Beispiel {
    const char* name;
    Koeffizienten k;
    Koeffizienten fehler;
    bool mit_fehler;
};

class Beispiele : public testing::TestWithParam<Beispiel> {};

// The corners of the box of bounds: each coefficient at one end of its interval.
std::vector<Koeffizienten> ecken(const Koeffizienten& k, const Koeffizienten& fehler)
{
    std::vector<Koeffizienten> e;
    for (int maske = 0; maske < 32; ++maske) {
        Koeffizienten p = k;
        for (int i = 0; i < 5; ++i)
            p[static_cast<std::size_t>(i)] =
                innerhalb(k[static_cast<std::size_t>(i)],
                          ((maske >> i) & 1) != 0 ? fehler[static_cast<std::size_t>(i)]
                                                  : -fehler[static_cast<std::size_t>(i)]);
        e.push_back(p);
    }
    return e;
}

// The counts for the exact polynomial and, with bounds, for each corner of their box; the
// tightness where it is promised (exact coefficients).
void pruefe(const Koeffizienten& k, const long double* fehler, const GenaueVier& genau,
            const std::string& wo)
{
    Antwort a = loese(k, fehler);
    ASSERT_EQ(a.n, 4) << wo;
    for (const Scheibe& s : a.scheiben) {
        EXPECT_TRUE(std::isfinite(s.mitte.real()) && std::isfinite(s.mitte.imag()) &&
                    std::isfinite(s.radius))
            << wo;
    }
    EXPECT_EQ(falsch_gezaehlt(genau, a.scheiben.data(), 4), "") << wo;
    if (fehler == nullptr) {
        EXPECT_EQ(zu_weit(genau, a), "") << wo;
        return;
    }
    Koeffizienten f{fehler[0], fehler[1], fehler[2], fehler[3], fehler[4]};
    int ecke = 0;
    for (const Koeffizienten& p : ecken(k, f)) {
        Antwort einzeln = loese(p);
        ASSERT_EQ(einzeln.n, 4) << wo;
        GenaueVier g = genaue_wurzeln(p, mitten(einzeln));
        EXPECT_EQ(falsch_gezaehlt(g, a.scheiben.data(), 4), "") << wo << ", corner " << ecke;
        ++ecke;
    }
}

TEST_P(Beispiele, ZaehlenRichtigUndSindEng)
{
    const Beispiel& b = GetParam();
    Antwort a = loese(b.k, b.mit_fehler ? b.fehler.data() : nullptr);
    ASSERT_EQ(a.n, 4);
    GenaueVier genau = genaue_wurzeln(b.k, mitten(a));
    pruefe(b.k, b.mit_fehler ? b.fehler.data() : nullptr, genau, text(b.k));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Beispiele,
    testing::Values(
        // (x - 2835)^2 (x - 2835 - 2^-9) (x - 2835 + 2^-9), exact.
        Beispiel{"doppelt_zwischen_zweien",
                 {0x1p+0L, -0xb13p+2L, 0xb7f51d7ffffp-18L, -0x2a70fd1e57f4edp-17L,
                  0xeb00a18b83c95c97p-18L},
                 {},
                 false},
        Beispiel{"schranken_um_einen_haufen",
                 {0x7a999ee333ed6551p-63L, -0x7cef3ea19bc0bac1p-67L, 0x9d2ede2609ca2cc9p-73L,
                  -0x810a86d3560428efp-80L, 0},
                 {0xdc3b2634bcdefb8bp-72L, 0x210109dfbeaf24e5p-71L, 0, 0, 0xf09361a361638405p-98L},
                 true},
        // Simple roots 1.3e-3 of their size apart, coefficients near the top of the range.
        Beispiel{"getrennt_ganz_oben",
                 {-0x5834173b6ce08b53p+16317L, 0x400e5883e3e98ec9p+16182L,
                  -0x45c7734284e6ca9dp+16045L, 0x10e451ec34624d21p+15909L,
                  -0x6223903b4aa978fdp+15767L},
                 {},
                 false},
        // A double root with roots 2.5e-4 and 4.9e-4 of its size away.
        Beispiel{"doppelt_mit_nachbarn",
                 {0x1p+0L, 0x3fa1p+23L, 0x2f71e9bp+47L, 0x1f7252f79p+74L, 0x1f43a51edabp+99L},
                 {},
                 false},
        // An exact zero root inside the wide cluster of the other three roots.
        Beispiel{"null_im_haufen",
                 {0xe.c10b120ed612p-1L, -0xa.44ecb68efbd6p-3L, 0x8.3f087f02ae98p-4L,
                  0xd.93208a6255e4p-2L, 0},
                 {0x8.5f5bc2a187a6799p-3L, 0, 0xa.843250b65b5cb07p-35L, 0xc.b2f55366d25354dp-3L, 0},
                 true}),
    [](const testing::TestParamInfo<Beispiel>& info) { return std::string(info.param.name); });

// ---- Generated families ---------------------------------------------------------------------

// Where the coefficients of a family lie: at the root's own scale, moved so that the largest
// coefficient is near the top of the range, or the smallest near its bottom.
enum class Lage { mitte, oben, unten };

// The power of two 2^t that moves the coefficients of the roots scaled by 2^f (k[i] 2^(i f)) to
// the given place; false when they do not fit.
bool verschiebung(const Koeffizienten& k, int f, Lage lage, int& t)
{
    long klein = 1L << 20;
    long gross = -(1L << 20);
    for (std::size_t i = 0; i < 5; ++i)
        if (k[i] != 0) {
            klein = std::min(klein, std::ilogb(k[i]) + static_cast<long>(i) * f);
            gross = std::max(gross, std::ilogb(k[i]) + static_cast<long>(i) * f);
        }
    if (gross - klein > 32700)
        return false;
    long mitte = -(gross + klein) / 2;
    t = static_cast<int>(lage == Lage::mitte  ? mitte
                         : lage == Lage::oben ? 16380 - gross
                                              : -16380 - klein);
    return true;
}

// A scale 2^f for the roots, from 2^-8000 to 2^8000, where the coefficients fit.
int skala(Zufall& z, const Koeffizienten& k, Lage lage, int& t)
{
    int f = static_cast<int>(z.zwischen(-8000, 8000));
    while (!verschiebung(k, f, lage, t))
        f /= 2;
    return f;
}

// The coefficients of the roots times 2^f, times 2^t.
Koeffizienten verschoben(const Koeffizienten& k, int f, int t)
{
    Koeffizienten v;
    for (std::size_t i = 0; i < 5; ++i)
        v[i] = std::ldexp(k[i], static_cast<int>(i) * f + t);
    return v;
}

Lage lage_von(int fall)
{
    return static_cast<Lage>(fall % 3);
}

// A random size 2^e (1 + f) for e in [-von, von], with f in [0, 1).
long double groesse(Zufall& z, int von)
{
    return std::ldexp(gleichmaessig(z, 1, 2), static_cast<int>(z.zwischen(-von, von)));
}

// Clusters of relative spread 2^-18 to 2^-24 around a: four together, three and one, two and
// two, two and two apart, a conjugate pair of pairs; the coefficients rounded.
Vier haufen(Zufall& z)
{
    long double a = groesse(z, 20) * (z.zwischen(0, 1) == 0 ? 1 : -1);
    long double s = std::ldexp(a, -static_cast<int>(z.zwischen(18, 24)));
    auto v = [&](long double re, long double im) { return Zahl(a + re * s, im * s); };
    auto r = [&] { return gleichmaessig(z, -1, 1); };
    switch (z.zwischen(0, 4)) {
    case 0:
        return {v(r(), 0), v(r(), 0), v(r(), 0), v(r(), 0)};
    case 1: {
        Zahl paar = v(r(), std::fabs(r()));
        return {paar, std::conj(paar), v(r(), 0), Zahl(a * gleichmaessig(z, -3, 3), 0)};
    }
    case 2:
        return {v(r(), 0), v(r(), 0), Zahl(-a, 0), Zahl(-a + r() * s, 0)};
    case 3: {
        Zahl paar = v(r(), std::fabs(r()));
        return {paar, std::conj(paar), v(r(), 0), v(r(), 0)};
    }
    default: {
        Zahl oben(a, a * gleichmaessig(z, 0.1L, 2));
        Zahl zweite = oben + Zahl(r(), r()) * s;
        return {oben, std::conj(oben), zweite, std::conj(zweite)};
    }
    }
}

// Roots whose nearest neighbour lies 0.8 to 1.5 times 10^-3 of their size away (so that some
// just miss the condition of tightness): a chain of real roots, or a conjugate pair between
// real roots, or two conjugate pairs.
Vier getrennt(Zufall& z)
{
    long double a = groesse(z, 20) * (z.zwischen(0, 1) == 0 ? 1 : -1);
    auto abstand = [&] { return a * gleichmaessig(z, 0.8e-3L, 1.5e-3L); };
    switch (z.zwischen(0, 2)) {
    case 0: {
        long double b = a + abstand();
        long double c = b + abstand();
        return {a, b, c, c + abstand()};
    }
    case 1: {
        long double im = abstand() / 2;
        return {Zahl(a, im), Zahl(a, -im), a - abstand(), a + abstand()};
    }
    default: {
        long double im = abstand() / 2;
        Zahl b(a + abstand(), abstand() / 2);
        return {Zahl(a, im), Zahl(a, -im), b, std::conj(b)};
    }
    }
}

// One simple root at an end of the range of sizes, from LDBL_MIN / LDBL_EPSILON up to 2^16382,
// beside three below 1 in size (so that the coefficients stay in range).
Vier am_rand(Zufall& z)
{
    Vier w;
    do {
        long double x =
            z.zwischen(0, 1) == 0
                ? std::ldexp(gleichmaessig(z, 1, 2), static_cast<int>(z.zwischen(16250, 16381)))
                : std::ldexp(gleichmaessig(z, 1, 2), static_cast<int>(z.zwischen(-16319, -16250)));
        Zahl paar(gleichmaessig(z, -0.5L, 0.5L), gleichmaessig(z, 0.01L, 0.5L));
        w = z.zwischen(0, 1) == 0
                ? Vier{x, paar, std::conj(paar), gleichmaessig(z, -0.5L, 0.5L)}
                : Vier{x, gleichmaessig(z, -0.5L, 0.5L), gleichmaessig(z, -0.5L, 0.5L),
                       gleichmaessig(z, -0.5L, 0.5L)};
        w[0] *= z.zwischen(0, 1) == 0 ? 1 : -1;
    } while (std::abs(w[3] - w[1]) < 1e-2L || std::abs(w[3] - w[2]) < 1e-2L ||
             std::abs(w[2] - w[1]) < 1e-2L);
    return w;
}

struct Familie {
    const char* name;
    Vier (*erzeuge)(Zufall&);
    int anzahl;
    bool skaliert; // moved over the exponent range, or taken as generated
};

class GerundeteFamilien : public testing::TestWithParam<Familie> {};

// Rounded coefficients: the roots of the equation as it stands come from the 113-bit iteration.
TEST_P(GerundeteFamilien, ZaehlenRichtigUndSindEng)
{
    const long double fuehrende[] = {1, -3, 0.7L, 1e-12L, 12345.678L};
    Zufall z{std::hash<std::string>{}(GetParam().name)};
    for (int fall = 0; fall < anteil_der_faelle(GetParam().anzahl); ++fall) {
        Vier w = GetParam().erzeuge(z);
        Koeffizienten k = koeffizienten_aus(w, fuehrende[fall % 5]);
        int t = 0;
        int f = GetParam().skaliert ? skala(z, k, lage_von(fall), t) : 0;
        k = verschoben(k, f, t);
        if (!std::all_of(k.begin(), k.end(), [](long double c) { return std::isfinite(c); }))
            continue;
        for (Zahl& x : w)
            x = Zahl(std::ldexp(x.real(), f), std::ldexp(x.imag(), f));
        GenaueVier genau = genaue_wurzeln(k, w);
        pruefe(k, nullptr, genau, "case " + std::to_string(fall) + ": " + text(k));
    }
}

INSTANTIATE_TEST_SUITE_P(Familien, GerundeteFamilien,
                         testing::Values(Familie{"haufen", haufen, 1500, true},
                                         Familie{"getrennt", getrennt, 1500, true},
                                         Familie{"am_rand", am_rand, 500, false}),
                         [](const testing::TestParamInfo<Familie>& info) {
                             return std::string(info.param.name);
                         });

// Exact coefficients from integer roots: clusters 2^-18 to 2^-24 of their size wide with
// multiple roots in them (c 2^s + d for small d), and multiple roots whose neighbours lie 2 to
// 5 times 10^-3 of their size away.
Ganze exakter_haufen(Zufall& z)
{
    int s = static_cast<int>(z.zwischen(8, 14));
    long c = (z.zwischen(1 << 7, 1 << 9) * 2 + 1) << s;
    auto d = [&] { return z.zwischen(-3, 3); };
    switch (z.zwischen(0, 4)) {
    case 0:
        return {c, c, c + 1, c - 1};
    case 1:
        return {c, c, c, c + d()};
    case 2: {
        long e = d();
        return {c, c, c + e, c + e};
    }
    case 3:
        return {c, c, std::complex<long>(c, 1), std::complex<long>(c, -1)};
    default:
        return {c, c, c + d(), -c};
    }
}

Ganze mit_nachbarn(Zufall& z)
{
    long c = z.zwischen(1 << 13, 1 << 15) * (z.zwischen(0, 1) == 0 ? 1 : -1);
    auto nachbar = [&] {
        long d = static_cast<long>(static_cast<long double>(c) * gleichmaessig(z, 2e-3L, 5e-3L));
        return c + (z.zwischen(0, 1) == 0 ? d : -d);
    };
    long ferne = z.zwischen(-(1L << 15), 1L << 15);
    switch (z.zwischen(0, 7)) {
    case 0:
        return {c, c, nachbar(), ferne};
    case 6: // beside an exact zero root, which leaves a cubic
        return {c, c, c, 0};
    case 7:
        return {c, c, nachbar(), 0};
    case 1:
        return {c, c, nachbar(), nachbar()};
    case 2: {
        long im = std::labs(nachbar() - c);
        return {c, c, std::complex<long>(c, im), std::complex<long>(c, -im)};
    }
    case 3:
        return {c, c, c, nachbar()};
    case 4: {
        long im = std::labs(nachbar() - c) / 2 + 1;
        std::complex<long> w(c, im);
        return {w, w, std::conj(w), std::conj(w)};
    }
    default:
        return {c, c, c, c};
    }
}

struct ExakteFamilie {
    const char* name;
    Ganze (*erzeuge)(Zufall&);
    int anzahl;
};

class ExakteFamilien : public testing::TestWithParam<ExakteFamilie> {};

TEST_P(ExakteFamilien, ZaehlenRichtigUndSindEng)
{
    Zufall z{std::hash<std::string>{}(GetParam().name)};
    int geprueft = 0;
    for (int fall = 0; fall < anteil_der_faelle(GetParam().anzahl); ++fall) {
        Ganze g = GetParam().erzeuge(z);
        ExakteGleichung gl{};
        int t = 0;
        if (!exakt_aus_ganzen(g, 0, 0, gl))
            continue;
        int e = skala(z, gl.k, lage_von(fall), t);
        if (!exakt_aus_ganzen(g, e, t, gl))
            continue;
        ++geprueft;
        pruefe(gl.k, nullptr, exakte_wurzeln(gl.wurzeln),
               "case " + std::to_string(fall) + ": " + text(gl.k));
    }
    EXPECT_GE(geprueft, anteil_der_faelle(GetParam().anzahl) / 2);
}

INSTANTIATE_TEST_SUITE_P(Familien, ExakteFamilien,
                         testing::Values(ExakteFamilie{"haufen", exakter_haufen, 1500},
                                         ExakteFamilie{"mit_nachbarn", mit_nachbarn, 1500}),
                         [](const testing::TestParamInfo<ExakteFamilie>& info) {
                             return std::string(info.param.name);
                         });

// The promise of tightness at its condition: neighbours d = 33 / 32768 of a root's size away
// (1.007e-3, just inside it) and d = 32 / 32768 (0.977e-3, just outside, where the roots may form
// one cluster), beside simple and multiple roots, real and complex. The roots' scale runs over the
// whole range where such coefficients are normal, from 2^-16330 to 2^16320 beside exact zero
// roots, and the coefficients lie at its middle and at both of its ends.
TEST(ExakteWurzeln, AnDerGrenzeDerTrennungUeberDenGanzenBereich)
{
    static constexpr long c = 1L << 15;
    using G = std::complex<long>;
    auto formen = [](long d) -> std::vector<Ganze> {
        return {{c, c + d, -3 * c, 5 * c},
                {c, c + d, c + 2 * d, -c},
                {c, -c - d, G(7 * c, 3 * c), G(7 * c, -3 * c)},
                {G(c, d), G(c, -d), c, -2 * c},
                {G(2 * c, d), G(2 * c, -d), -c, 3 * c}, // the pair d / c apart
                {c, c, c + d, 3 * c},
                {c, c, c, c - d},
                {G(c, c), G(c, -c), G(c + d, c), G(c + d, -c)},
                {c, c + d, 0, 0},
                {G(2 * c, d), G(2 * c, -d), 0, 0}};
    };
    const int skalen[] = {-16330, -12000, -8200, -8190, -4000, -63,  0,
                          63,     4000,   8160,  8175,  12000, 16320};
    int geprueft = 0;
    int an_den_enden = 0;
    for (long d : {33L, 32L}) {
        for (const Ganze& g : formen(d)) {
            ExakteGleichung roh{};
            ASSERT_TRUE(exakt_aus_ganzen(g, 0, 0, roh));
            for (int e : skalen) {
                for (Lage lage : {Lage::mitte, Lage::oben, Lage::unten}) {
                    int t = 0;
                    ExakteGleichung gl{};
                    if (!verschiebung(roh.k, e, lage, t) || !exakt_aus_ganzen(g, e, t, gl))
                        continue;
                    ++geprueft;
                    an_den_enden += std::abs(e) >= 8000 ? 1 : 0;
                    pruefe(gl.k, nullptr, exakte_wurzeln(gl.wurzeln),
                           "d = " + std::to_string(d) + ", 2^" + std::to_string(e) + ": " +
                               text(gl.k));
                }
            }
        }
    }
    EXPECT_GE(geprueft, 400);
    EXPECT_GE(an_den_enden, 140);
}

// Bounds of up to 0.9 of their coefficient (and constant terms 0 that may be off, or exact zero
// roots), on roots of moderate and of extreme sizes: the counts hold for the exact polynomial
// and at every corner of the box.
TEST(Schranken, ZaehlenRichtigAnDenEcken)
{
    Zufall z{31};
    for (int fall = 0; fall < anteil_der_faelle(250); ++fall) {
        Vier w;
        for (std::size_t i = 0; i < 4; i += 2) {
            long double re = gleichmaessig(z, -4, 4);
            long double im = gleichmaessig(z, 0, 4);
            if (z.zwischen(0, 2) == 0) {
                w[i] = Zahl(re, im);
                w[i + 1] = std::conj(w[i]);
            } else {
                w[i] = re;
                w[i + 1] = gleichmaessig(z, -4, 4);
            }
        }
        bool null = fall % 7 == 3; // an exact zero root, the others' disks perhaps around it
        if (null) {
            w[2] = gleichmaessig(z, -4, 4);
            w[3] = 0;
        }
        Koeffizienten k = koeffizienten_aus(w, gleichmaessig(z, 0.5L, 2));
        int t = 0;
        int f = skala(z, k, lage_von(fall), t);
        k = verschoben(k, f, t);
        for (Zahl& x : w)
            x = Zahl(std::ldexp(x.real(), f), std::ldexp(x.imag(), f));
        Koeffizienten fehler;
        for (std::size_t i = 0; i < 5; ++i)
            fehler[i] = std::fabs(k[i]) *
                        std::ldexp(gleichmaessig(z, 1, 1.8L), -static_cast<int>(z.zwischen(1, 40)));
        if (fall % 7 == 0) {
            fehler[4] = std::fabs(k[4]) / 2;
            k[4] = 0;
        }
        if (null) {
            fehler[4] = 0;
            fehler[3] = std::max(fehler[3], std::fabs(k[3]) * gleichmaessig(z, 0.5L, 0.9L));
        }
        GenaueVier genau = genaue_wurzeln(k, w);
        pruefe(k, fehler.data(), genau,
               "case " + std::to_string(fall) + ": " + text(k) + " +- " + text(fehler));
    }
}

} // namespace
