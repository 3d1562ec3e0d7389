// The whole exponent range: roots next to LDBL_MAX and LDBL_TRUE_MIN, roots beyond LDBL_MAX,
// mixed with ordinary ones; no NaN, a finite tight disk for every root long double holds.
#include <algorithm>
#include <array>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ecken.h"
#include "ferne_wurzeln.h"
#include "quartic/quartic.h"

namespace {

using Fuenf = std::array<long double, 5>;

// The binary exponent of LDBL_TRUE_MIN: -16445 in the x87 format, -16494 in binary128.
constexpr int tiefster = LDBL_MIN_EXP - LDBL_MANT_DIG;

struct Befund {
    int n = 0;
    std::array<quartic_disk, 4> d{};
};

Befund loese(const Fuenf& k, const long double* fehler = nullptr)
{
    Befund b;
    b.n = quartic_roots(k.data(), fehler, b.d.data());
    return b;
}

bool gleich(const quartic_disk& a, const quartic_disk& b)
{
    return a.re == b.re && a.im == b.im && a.radius == b.radius;
}

// Everything the library promises for these roots (the exact ones, mirror images included),
// as a list of faults; a simple root whose other roots are far gets its disk within
// eng_einfach of its size, or a few smallest subnormals where it is that small.
std::vector<std::string> fehler_von(const Befund& b, const std::vector<FerneWurzel>& genau,
                                    long double eng = eng_einfach)
{
    std::vector<std::string> f;
    if (b.n != static_cast<int>(genau.size())) {
        f.push_back("degree " + std::to_string(b.n));
        return f;
    }
    for (int i = 0; i < b.n; ++i) {
        const quartic_disk& d = b.d[static_cast<std::size_t>(i)];
        if (std::isnan(d.re) || std::isnan(d.im) || std::isnan(d.radius))
            f.push_back("NaN in disk " + std::to_string(i));
        if (!(d.radius >= 0))
            f.push_back("radius of disk " + std::to_string(i));
        if (i > 0) {
            const quartic_disk& v = b.d[static_cast<std::size_t>(i - 1)];
            if (v.re > d.re || (v.re == d.re && v.im > d.im))
                f.push_back("order at disk " + std::to_string(i));
        }
    }
    // Every root that long double holds lies in a finite disk, tight, and every cluster of m
    // equal disks holds m of them; the others lie in a finite disk that reaches beyond the range
    // or have disks of radius INFINITY, their signs.
    std::array<bool, 4> vergeben{};
    int unendlich = 0;
    for (int i = 0; i < b.n; ++i)
        unendlich += std::isinf(b.d[static_cast<std::size_t>(i)].radius) ? 1 : 0;
    int jenseitige = 0;
    for (std::size_t j = 0; j < genau.size(); ++j) {
        const FerneWurzel& w = genau[j];
        std::string name = "root " + std::to_string(j);
        bool endlich_gehalten = false;
        for (int i = 0; i < b.n; ++i) {
            const quartic_disk& d = b.d[static_cast<std::size_t>(i)];
            endlich_gehalten = endlich_gehalten || (std::isfinite(d.radius) &&
                                                    lage(w, d.re, d.im, d.radius).abstand <= 0);
        }
        if (jenseits(w) && !endlich_gehalten) {
            ++jenseitige;
            bool gefunden = false;
            for (std::size_t i = 0; i < 4 && !gefunden; ++i) {
                const quartic_disk& d = b.d[i];
                if (vergeben[i] || !std::isinf(d.radius))
                    continue;
                bool zeichen = std::signbit(d.re) == deutlich_negativ(w, true) &&
                               std::signbit(d.im) == deutlich_negativ(w, false);
                if (zeichen)
                    gefunden = vergeben[i] = true;
            }
            if (!gefunden)
                f.push_back(name + " beyond the range: no infinite disk with its signs");
            continue;
        }
        if (jenseits(w))
            continue;
        bool drin = false;
        for (std::size_t i = 0; i < static_cast<std::size_t>(b.n); ++i) {
            Lage l = lage(w, b.d[i].re, b.d[i].im, b.d[i].radius);
            if (!std::isfinite(b.d[i].radius) || !(l.abstand <= 0))
                continue;
            drin = true;
            Quad grenze = static_cast<Quad>(eng) * groesse(w) +
                          8 * zweihoch_q(tiefster - static_cast<long>(w.e));
            if (!(l.radius <= grenze))
                f.push_back(name + ": radius " +
                            std::to_string(static_cast<double>(l.radius / groesse(w))) +
                            " of its size");
        }
        if (!drin)
            f.push_back(name + " in no finite disk");
    }
    if (unendlich != jenseitige)
        f.push_back(std::to_string(unendlich) + " infinite radii for " +
                    std::to_string(jenseitige) + " roots beyond the range");
    for (int i = 0; i < b.n; ++i) {
        const quartic_disk& d = b.d[static_cast<std::size_t>(i)];
        if (!std::isfinite(d.radius))
            continue;
        int gleiche = 0;
        for (int j = 0; j < b.n; ++j)
            gleiche += gleich(d, b.d[static_cast<std::size_t>(j)]) ? 1 : 0;
        int wurzeln = 0;
        for (const FerneWurzel& w : genau)
            wurzeln += lage(w, d.re, d.im, d.radius).abstand <= 0 ? 1 : 0;
        if (wurzeln != gleiche)
            f.push_back("disk " + std::to_string(i) + " holds " + std::to_string(wurzeln) +
                        " roots for " + std::to_string(gleiche));
    }
    return f;
}

std::string zusammen(const std::vector<std::string>& f)
{
    std::string s;
    for (const std::string& t : f)
        s += t + "; ";
    return s;
}

struct Vertrag {
    const char* name;
    Fuenf k;
    std::vector<FerneWurzel> start; // mirror images included
    bool genau_so = false;          // the roots are exact as given (multiple ones too)
    long double eng = eng_einfach;  // the disks' radii within this of the roots' sizes
};

class Bereichsvertraege : public testing::TestWithParam<Vertrag> {};

TEST_P(Bereichsvertraege, HaeltJedesVersprechen)
{
    const Vertrag& fall = GetParam();
    std::vector<FerneWurzel> genau = fall.start;
    if (!fall.genau_so) {
        ASSERT_TRUE(genaue_ferne(fall.k, fall.start, genau));
    }
    Befund b = loese(fall.k);
    std::vector<std::string> f = fehler_von(b, genau, fall.eng);
    EXPECT_TRUE(f.empty()) << zusammen(f);
}

constexpr long double groesste = LDBL_MAX;

// LDBL_TRUE_MIN x^4 - LDBL_MAX x^2 has the roots +-(LDBL_MAX / LDBL_TRUE_MIN)^(1/2), about
// 2^((16384 - tiefster) / 2): 2^16414.5 in the x87 format, 2^16439 in binary128.
constexpr int jenseits_quadrat = 16384 - tiefster;
constexpr long double jenseits_mantisse =
    jenseits_quadrat % 2 != 0 ? 1.4142135623730950488016887242096980786L : 1;
constexpr int jenseits_exponent = jenseits_quadrat / 2;

INSTANTIATE_TEST_SUITE_P(
    Faelle, Bereichsvertraege,
    testing::Values(
        // 2^-4 (x - LDBL_MAX)(x - 1), rounded
        Vertrag{"eins_und_groesste",
                {0, 0, 0x1p-4L, -groesste / 16, groesste / 16},
                {{1, 0, 0}, {0x1.fffffffffffffffep0L, 0, 16383}}},
        // LDBL_TRUE_MIN x^4 - LDBL_MAX x^2: two roots 2^16414.5 beyond, two exact zeros
        Vertrag{"zwei_jenseits",
                {LDBL_TRUE_MIN, 0, -groesste, 0, 0},
                {{0, 0, 0},
                 {0, 0, 0},
                 {jenseits_mantisse, 0, jenseits_exponent},
                 {-jenseits_mantisse, 0, jenseits_exponent}}},
        // one root near 1e4933, and -1, +-i
        Vertrag{"jenseits_vergiftet_nicht",
                {1e-12L, -1e4921L, -1e4921L, -1e4921L, -1e4921L},
                {{-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {1.0506572322232190L, 0, 16387}}},
        // x^3 (1e-4940 x + 1e4930): a negative root near -1e9870
        Vertrag{"jenseits_negativ",
                {1e-4940L, 1e4930L, 0, 0, 0},
                {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {-1.3475105219992156L, 0, 32787}}},
        Vertrag{"genau_die_groesste",
                {0, 0, 0, 0x1p-4L, -groesste / 16},
                {{0x1.fffffffffffffffep0L, 0, 16383}}},
        Vertrag{"groesste_negativ",
                {0, 0, 0, 0x1p-4L, groesste / 16},
                {{-0x1.fffffffffffffffep0L, 0, 16383}}},
        Vertrag{"kleinste", {0, 0, 0, 1, -LDBL_TRUE_MIN}, {{1, 0, tiefster}}},
        Vertrag{
            "unter_der_kleinsten", {0, 0, 0, groesste, -LDBL_TRUE_MIN}, {{1, 0, tiefster - 16384}}},
        // LDBL_TRUE_MIN (x - R)^2 x^2, R = 1.5 2^16382: exact, a double root next to LDBL_MAX
        Vertrag{"doppelt_oben",
                {LDBL_TRUE_MIN, -3 * std::ldexp(1.0L, 16382 + tiefster),
                 2.25L * std::ldexp(1.0L, 32764 + tiefster), 0, 0},
                {{1.5L, 0, 16382}, {1.5L, 0, 16382}, {0, 0, 0}, {0, 0, 0}},
                true,
                1e-15L},
        // 2^16383 (x - r)^2, r = 1.5 2^-16000: exact, a double root next to LDBL_MIN
        Vertrag{"doppelt_unten",
                {0, 0, 0x1p16383L, -3 * 0x1p383L, 2.25L * 0x1p-15617L},
                {{1.5L, 0, -16000}, {1.5L, 0, -16000}},
                true,
                1e-15L},
        // 2^1000 (x - 1.75)(x - 2^-5500)(x - 1.5 2^-5500)(x + 2^-5499), rounded: on the scale of
        // the root 1.75 the constant term lies below the smallest subnormal
        Vertrag{"konstante_unter_der_skala",
                {0x1p1000L, -1.75L * 0x1p1000L, 0.875L * 0x1p-4500L, 6.125L * 0x1p-10000L,
                 -5.25L * 0x1p-15500L},
                {{1.75L, 0, 0}, {1, 0, -5500}, {1.5L, 0, -5500}, {-1, 0, -5499}}},
        // Two real roots next to -LDBL_MAX and LDBL_MAX, the one above it beyond the range
        Vertrag{"knapp_jenseits_der_groessten",
                {0, 0, 0x799ef0f65a64c1dp-16445L, -0x7e6df6b358faf875p-129L,
                 -0x799ef0f65a64c1cfp+16319L},
                {{-0x1.fffffffffffffffcp0L, 0, 16383}, {0x1.fffffffffffffffep0L, 0, 16383}},
                false,
                1},
        Vertrag{"paar_jenseits",
                {1e-4000L, 0, 1e4000L, 0, 1},
                {{0, 1.6385044027074762L, 13287},
                 {0, -1.6385044027074762L, 13287},
                 {0, 1.104819145325486L, -6644},
                 {0, -1.104819145325486L, -6644}}}),
    [](const testing::TestParamInfo<Vertrag>& info) { return std::string(info.param.name); });

struct Familie {
    const char* name;
    Groessen arten[4]; // each root draws its size from one of these
};

class Bereichsfamilien : public testing::TestWithParam<Familie> {};

TEST_P(Bereichsfamilien, KeinNanKeinUnendlichFuerWurzelnImBereich)
{
    const Familie& familie = GetParam();
    Zufall z{static_cast<std::uint64_t>(std::hash<std::string>{}(familie.name))};
    int geprueft = 0;
    int fehlschlaege = 0;
    for (int fall = 0; fall < 1500; ++fall) {
        Koeffizienten k{};
        std::vector<FerneWurzel> genau;
        if (!zufallsgleichung(z, familie.arten, k, genau))
            continue;
        ++geprueft;
        std::vector<std::string> f = fehler_von(loese({k[0], k[1], k[2], k[3], k[4]}), genau);
        if (!f.empty() && ++fehlschlaege <= 5) {
            char text[200];
            std::snprintf(text, sizeof text, "%La %La %La %La %La", k[0], k[1], k[2], k[3], k[4]);
            ADD_FAILURE() << "case " << fall << " (" << text << "): " << zusammen(f);
        }
    }
    EXPECT_EQ(fehlschlaege, 0);
    EXPECT_GE(geprueft, 250);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Bereichsfamilien,
    testing::Values(Familie{"oben", {gewoehnlich, oben, oben, gewoehnlich}},
                    Familie{"jenseits", {gewoehnlich, oben, jenseits_oben, gewoehnlich}},
                    Familie{"unten", {gewoehnlich, unten, unten, gewoehnlich}},
                    Familie{"beide_enden", {unten, oben, jenseits_oben, gewoehnlich}}),
    [](const testing::TestParamInfo<Familie>& info) { return std::string(info.param.name); });

// With bounds: the polynomials at the corners of the box (and one inside), each solved
// exactly, have their roots in the family's disks, each cluster of m disks holding m of them.
TEST_P(Bereichsfamilien, SchrankenUmfassenDieEcken)
{
    const Familie& familie = GetParam();
    Zufall z{static_cast<std::uint64_t>(std::hash<std::string>{}(familie.name)) + 1};
    int geprueft = 0;
    int fehlschlaege = 0;
    for (int fall = 0; fall < 300; ++fall) {
        Koeffizienten k{};
        std::vector<FerneWurzel> genau;
        if (!zufallsgleichung(z, familie.arten, k, genau))
            continue;
        long double fehler[5];
        for (int i = 0; i < 5; ++i)
            fehler[i] = std::ldexp(std::fabs(k[static_cast<std::size_t>(i)]),
                                   -static_cast<int>(z.zwischen(20, 62)));
        Befund familien_kreise = loese({k[0], k[1], k[2], k[3], k[4]}, fehler);
        for (int ecke = 0; ecke < 6; ++ecke) {
            Koeffizienten p = k;
            for (int i = 0; i < 5; ++i) {
                long double t = ecke < 5 ? static_cast<long double>(z.zwischen(0, 1) * 2 - 1)
                                         : static_cast<long double>(z.zwischen(-64, 64)) / 64;
                p[static_cast<std::size_t>(i)] =
                    innerhalb(p[static_cast<std::size_t>(i)], t * fehler[i]);
            }
            std::vector<FerneWurzel> genau_ecke;
            if (!genaue_ferne(p, genau, genau_ecke))
                continue;
            ++geprueft;
            std::vector<std::string> f = fehler_von(familien_kreise, genau_ecke, 1);
            if (!f.empty() && ++fehlschlaege <= 5) {
                char text[200];
                std::snprintf(text, sizeof text, "%La %La %La %La %La", k[0], k[1], k[2], k[3],
                              k[4]);
                ADD_FAILURE() << "case " << fall << " corner " << ecke << " (" << text
                              << "): " << zusammen(f);
            }
        }
    }
    EXPECT_EQ(fehlschlaege, 0);
    EXPECT_GE(geprueft, 200);
}

// The roots of c x^2 + d x + e = 0 on the scale 2^16383, a conjugate pair: the real part
// -d / 2c and the imaginary part from e / c - re^2, each quotient taken on that scale. The
// difference loses about 60 of the 113 bits, far fewer than the disks' radii allow.
std::vector<FerneWurzel> flaches_paar(const Koeffizienten& k)
{
    Quad groesste = zweihoch_q(16383);
    Quad c = static_cast<Quad>(k[2]) * groesste;
    Quad re = -static_cast<Quad>(k[3]) / (2 * c);
    Quad quadrat = static_cast<Quad>(k[4]) / (c * groesste) - re * re;
    if (!(quadrat > 0))
        return {};
    // The square root by Newton's method from the long double one.
    Quad im = std::sqrt(static_cast<long double>(quadrat));
    for (int i = 0; i < 3; ++i)
        im = (im + quadrat / im) / 2;
    return {{re, im, 16383}, {re, -im, 16383}};
}

// Quadratics c (x - w1)(x - w2) with roots next to LDBL_MAX in size, the leading coefficient
// down among the subnormals so that the constant term stays in range. Every disk is checked
// against the exact roots (in 113 bits: polished by Newton's method, a flat pair's by its
// formula), and conjugate roots must get mirror images.
template <typename Wurzeln>
void oben_am_rand(std::uint64_t saat, const Koeffizienten& erster_fall, Wurzeln wurzeln)
{
    Zufall z{saat};
    int geprueft = 0;
    int fehlschlaege = 0;
    for (int fall = 0; fall < 400; ++fall) {
        FerneWurzel w1{}, w2{};
        wurzeln(z, w1, w2);
        Quad c =
            static_cast<Quad>(z.zwischen(1, 1L << 40)) * zweihoch_q(tiefster + z.zwischen(0, 15));
        Quad s1 = w1.re * zweihoch_q(w1.e - 16383);
        Quad s2 = w2.re * zweihoch_q(w2.e - 16383);
        Quad t1 = w1.im * zweihoch_q(w1.e - 16383);
        // c (x^2 - (w1 + w2) x + w1 w2), w2 real or the mirror image of w1, each product taken
        // in an order that stays in range.
        Quad groesste = zweihoch_q(16383);
        Koeffizienten k{0, 0, static_cast<long double>(c),
                        static_cast<long double>(-(c * groesste) * (s1 + s2)),
                        static_cast<long double>((c * groesste) * groesste * (s1 * s2 + t1 * t1))};
        if (fall == 0)
            k = erster_fall;
        std::vector<FerneWurzel> genau;
        if (t1 != 0)
            genau = flaches_paar(k);
        else if (!genaue_ferne(k, {w1, w2}, genau))
            genau.clear();
        if (genau.empty())
            continue;
        ++geprueft;
        Befund b = loese({k[0], k[1], k[2], k[3], k[4]});
        std::vector<std::string> f = fehler_von(b, genau, 1);
        if (t1 != 0 && b.n == 2 &&
            !(b.d[0].re == b.d[1].re && b.d[0].im == -b.d[1].im && b.d[0].radius == b.d[1].radius))
            f.push_back("the disks of a conjugate pair are no mirror images");
        if (!f.empty() && ++fehlschlaege <= 5) {
            char text[200];
            std::snprintf(text, sizeof text, "%La %La %La", k[2], k[3], k[4]);
            ADD_FAILURE() << "case " << fall << " (" << text << "): " << zusammen(f);
        }
    }
    EXPECT_EQ(fehlschlaege, 0);
    EXPECT_GE(geprueft, 300);
}

Quad gleichverteilt(Zufall& z)
{
    return static_cast<Quad>(z.zwischen(0, (1L << 40) - 1)) * zweihoch_q(-40);
}

// The largest long double, 2 - 2^-63 on the scale 2^16383 (2 - 2^-112 in binary128), and the
// unit of its last place there.
const Quad einheit_oben = zweihoch_q(1 - LDBL_MANT_DIG);
const Quad groesste_q = 2 - einheit_oben;

// Conjugate pairs re (1 +- tau i), re below LDBL_MAX by 2^-62 to 2^-28 of it, tau from 1e-9 to
// 2e-8: every root is within the range and gets a finite disk.
TEST(Bereich, FlachePaareUnterDerGroesstenHabenEndlicheSpiegelbilder)
{
    // Its roots 1.18973149535723015e4932 +- 7.46e4923 i once got radius INFINITY: the level's
    // approximate centres lay beyond LDBL_MAX.
    const Koeffizienten gefunden{0, 0, 0x125b59768bc9d7p-16444L, -0x24b6b2ed17939ff9p-68L,
                                 0x125b59768bc9c92dp+16316L};
    oben_am_rand(43, gefunden, [](Zufall& z, FerneWurzel& w1, FerneWurzel& w2) {
        Quad delta = zweihoch_q(-z.zwischen(28, LDBL_MANT_DIG - 2)) * (1 + gleichverteilt(z));
        Quad tau = static_cast<Quad>(1e-9L) * (1 + 19 * gleichverteilt(z));
        Quad re = groesste_q * (1 - delta);
        w1 = {re, re * tau, 16383};
        w2 = {re, -re * tau, 16383};
    });
}

// Real roots next to -LDBL_MAX and LDBL_MAX, the upper one on either side of it by less than a
// unit: each lies in a finite disk or, beyond the range, in one of radius INFINITY.
TEST(Bereich, WurzelnAnDerGroesstenUndKnappDahinter)
{
    // A root just beyond LDBL_MAX that a finite disk centred on LDBL_MAX holds.
    const Koeffizienten gefunden{0, 0, 0x799ef0f65a64c1dp-16445L, -0x7e6df6b358faf875p-129L,
                                 -0x799ef0f65a64c1cfp+16319L};
    oben_am_rand(44, gefunden, [](Zufall& z, FerneWurzel& w1, FerneWurzel& w2) {
        const Quad& einheit = einheit_oben;
        w1 = {-(groesste_q - einheit * static_cast<Quad>(z.zwischen(0, 1L << 20))), 0, 16383};
        w2 = {groesste_q + einheit * (gleichverteilt(z) - static_cast<Quad>(0.5)), 0, 16383};
    });
}

// 2^t (x - (2^63 - j) 2^16321)(x - 2^16384), exact: a root within the range next to
// LDBL_MAX and one just beyond it, 2^-63 to 2^-23 of their size apart. The finite disks hold
// their roots, clusters included; a root beyond the range without one has radius INFINITY.
TEST(Bereich, ZweiNaheWurzelnBeiderseitsDerGroessten)
{
    Zufall z{45};
    int fehlschlaege = 0;
    for (int fall = 0; fall < 400; ++fall) {
        long j = fall < 8 ? fall + 1 : z.zwischen(1, 1L << 40);
        int t = static_cast<int>(z.zwischen(-16440, -16386));
        long double m1 = 0x1p63L - static_cast<long double>(j);
        Koeffizienten k{0, 0, std::ldexp(1.0L, t), -std::ldexp(0x1p63L + m1, 16321 + t),
                        std::ldexp(m1, 63 + 32642 + t)};
        std::vector<FerneWurzel> genau{{static_cast<Quad>(m1) * zweihoch_q(-62), 0, 16383},
                                       {2, 0, 16383}};
        std::vector<std::string> f = fehler_von(loese(k), genau, 1);
        if (!f.empty() && ++fehlschlaege <= 5)
            ADD_FAILURE() << "j " << j << ", t " << t << ": " << zusammen(f);
    }
    EXPECT_EQ(fehlschlaege, 0);
}

} // namespace

namespace {

// A coefficient of random sign and significand, its exponent next to an end of the range or
// anywhere, or 0.
long double beliebig(Zufall& z)
{
    if (z.zwischen(0, 7) == 0)
        return 0;
    long double m = 1 + static_cast<long double>(z.zwischen(0, (1L << 40) - 1)) * 0x1p-40L;
    // Next to either end, ordinary, or anywhere.
    static constexpr long baender[4][2] = {
        {-16445, -16300}, {16250, 16383}, {-100, 100}, {-16445, 16383}};
    const long* band = baender[z.zwischen(0, 3)];
    long double x = std::ldexp(m, static_cast<int>(z.zwischen(band[0], band[1])));
    return z.zwischen(0, 1) == 0 ? -x : x;
}

// Equations with coefficients from all over the range, with and without bounds: never a NaN,
// always the order by real part, and infinite radii only for roots that may be beyond the
// range (their coefficients give some root a size beyond 2^16000).
TEST(Bereich, BeliebigeKoeffizientenGebenNieNan)
{
    Zufall z{41};
    int geloest = 0;
    for (int fall = 0; fall < 20000; ++fall) {
        Fuenf k;
        for (long double& c : k)
            c = beliebig(z);
        long double fehler[5];
        bool mit_fehler = z.zwischen(0, 3) == 0;
        for (int i = 0; i < 5; ++i)
            fehler[i] = z.zwischen(0, 1) == 0
                            ? 0
                            : std::ldexp(std::fabs(k[static_cast<std::size_t>(i)]),
                                         -static_cast<int>(z.zwischen(10, 70)));
        Befund b = loese(k, mit_fehler ? fehler : nullptr);
        if (b.n <= 0)
            continue;
        ++geloest;
        // Fujiwara's bound: every root lies within 2 max |a_(n-j) / a_n|^(1/j) (the last term
        // halved). Below 2^16383 long double holds every root: no radius may be infinite.
        int erster = 4 - b.n;
        long double schranke = -HUGE_VALL;
        for (int j = 1; j <= b.n; ++j) {
            long double a = k[static_cast<std::size_t>(erster + j)];
            if (a != 0)
                schranke =
                    std::max(schranke, (std::log2(std::fabs(a)) -
                                        std::log2(std::fabs(k[static_cast<std::size_t>(erster)])) -
                                        (j == b.n ? 1 : 0)) /
                                           j);
        }
        bool alle_im_bereich = !mit_fehler && schranke + 1 < 16382;
        for (int i = 0; i < b.n && alle_im_bereich; ++i)
            EXPECT_TRUE(std::isfinite(b.d[static_cast<std::size_t>(i)].radius))
                << static_cast<double>(k[0]) << " " << static_cast<double>(k[1]) << " case "
                << fall;
        for (int i = 0; i < b.n; ++i) {
            const quartic_disk& d = b.d[static_cast<std::size_t>(i)];
            bool nan = std::isnan(d.re) || std::isnan(d.im) || std::isnan(d.radius);
            bool geordnet = i == 0 || b.d[static_cast<std::size_t>(i - 1)].re < d.re ||
                            (b.d[static_cast<std::size_t>(i - 1)].re == d.re &&
                             b.d[static_cast<std::size_t>(i - 1)].im <= d.im);
            if (nan || !geordnet || !(d.radius >= 0)) {
                char text[200];
                std::snprintf(text, sizeof text, "%La %La %La %La %La", k[0], k[1], k[2], k[3],
                              k[4]);
                ADD_FAILURE() << text << (mit_fehler ? " with bounds" : "") << ": disk " << i;
                break;
            }
        }
    }
    EXPECT_GE(geloest, 10000);
}

} // namespace
