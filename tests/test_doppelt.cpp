// quartic_roots_d and quartic_roots_d_n against exact roots: every root in its disk, the counts of
// the clusters, the tightness, the ends of the double range, the batch's bits, the caller's
// environment and errno.
#include <array>
#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "bekannte_wurzeln.h"
#include "quad.h"
#include "quartic/quartic.h"
#include "schritt/schnellweg_doppelt.h"
#include "steuerwoerter.h"

namespace {

using Fuenf = std::array<double, 5>;

struct Wurzel {
    double re, im;
};

// The coefficients of the monic polynomial with these roots, scaled by 2^skala: exact in double
// for roots k / 8 with small k.
Fuenf aus_wurzeln(const std::vector<Wurzel>& w, int skala = 0)
{
    // Products of (x - w) in 113-bit complex arithmetic; the imaginary parts cancel exactly.
    Quad re[5] = {1, 0, 0, 0, 0};
    Quad im[5] = {0, 0, 0, 0, 0};
    int n = 0;
    for (const Wurzel& z : w) {
        for (int i = n + 1; i > 0; --i) {
            Quad neu_re = re[i] - (re[i - 1] * z.re - im[i - 1] * z.im);
            Quad neu_im = im[i] - (re[i - 1] * z.im + im[i - 1] * z.re);
            re[i] = neu_re;
            im[i] = neu_im;
        }
        ++n;
    }
    Fuenf k{};
    for (int i = 0; i <= n; ++i)
        k[static_cast<std::size_t>(4 - n + i)] = static_cast<double>(
            static_cast<Quad>(std::ldexp(static_cast<long double>(re[i]), skala)));
    return k;
}

// The square root in 113 bits, by Newton's method from the long double one.
Quad wurzel_q(Quad x)
{
    Quad w = std::sqrt(static_cast<long double>(x));
    for (int i = 0; i < 3 && w != 0; ++i)
        w = (w + x / w) / 2;
    return w;
}

Quad abstand_quadrat(const quartic_disk_d& d, const Wurzel& w)
{
    Quad dre = static_cast<Quad>(d.re) - w.re;
    Quad dim = static_cast<Quad>(d.im) - w.im;
    return dre * dre + dim * dim;
}

bool haelt(const quartic_disk_d& d, const Wurzel& w)
{
    return std::isfinite(d.radius) &&
           abstand_quadrat(d, w) <= static_cast<Quad>(d.radius) * static_cast<Quad>(d.radius);
}

bool gleich(const quartic_disk_d& a, const quartic_disk_d& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every promise for exact roots w, as a list of faults; eng bounds centre and radius of a root
// whose other roots are more than 1e-3 of its size away, in units of its size.
std::string fehler_von(int n, const quartic_disk_d* d, const std::vector<Wurzel>& w,
                       const std::vector<double>& eng)
{
    std::string f;
    if (n != static_cast<int>(w.size()))
        return "degree " + std::to_string(n);
    for (int i = 0; i < n; ++i) {
        if (std::isnan(d[i].re) || std::isnan(d[i].im) || std::isnan(d[i].radius))
            f += "NaN in disk " + std::to_string(i) + "; ";
        if (!std::isfinite(d[i].radius))
            f += "radius INFINITY in disk " + std::to_string(i) + "; ";
        if (i > 0 && (d[i - 1].re > d[i].re || (d[i - 1].re == d[i].re && d[i - 1].im > d[i].im)))
            f += "order at disk " + std::to_string(i) + "; ";
    }
    // Each cluster of m equal disks holds m of the roots.
    for (int i = 0; i < n; ++i) {
        int m = 0;
        for (int j = 0; j < n; ++j)
            m += gleich(d[i], d[j]) ? 1 : 0;
        int drin = 0;
        for (const Wurzel& z : w)
            drin += haelt(d[i], z) ? 1 : 0;
        if (drin != m)
            f += "disk " + std::to_string(i) + " holds " + std::to_string(drin) + " roots for " +
                 std::to_string(m) + "; ";
    }
    // Tightness of the roots whose other roots lie apart.
    for (std::size_t j = 0; j < w.size(); ++j) {
        double groesse = std::hypot(w[j].re, w[j].im);
        if (groesse < DBL_MIN / DBL_EPSILON)
            continue;
        bool allein = true;
        for (std::size_t l = 0; l < w.size(); ++l)
            if (l != j && (w[l].re != w[j].re || w[l].im != w[j].im) &&
                std::hypot(w[l].re - w[j].re, w[l].im - w[j].im) <= 1e-3 * groesse)
                allein = false;
        if (!allein)
            continue;
        for (int i = 0; i < n; ++i)
            if (haelt(d[i], w[j]) && !(d[i].radius <= eng[j] * groesse))
                f += "root " + std::to_string(j) + ": radius " +
                     std::to_string(d[i].radius / groesse) + " of its size; ";
    }
    return f;
}

struct Gleichung {
    std::vector<Wurzel> wurzeln;
    std::vector<double> eng;
};

// Roots k / 8 (|k| <= 80) times 2^skala: four simple, pairs, double, triple and fourfold roots.
Gleichung zufaellig(Zufall& z, int skala)
{
    auto wert = [&] { return std::ldexp(static_cast<double>(z.zwischen(-80, 80)) / 8, skala); };
    Gleichung g;
    switch (z.zwischen(0, 5)) {
    case 0: // four real roots
        for (int i = 0; i < 4; ++i)
            g.wurzeln.push_back({wert(), 0});
        break;
    case 1: { // two real roots and a pair
        double a = wert(), b = std::fabs(wert()) + std::ldexp(1.0, skala - 3);
        g.wurzeln = {{wert(), 0}, {wert(), 0}, {a, b}, {a, -b}};
        break;
    }
    case 2: { // two pairs
        double a = wert(), b = std::fabs(wert()) + std::ldexp(1.0, skala - 3);
        double c = wert(), e = std::fabs(wert()) + std::ldexp(1.0, skala - 3);
        g.wurzeln = {{a, b}, {a, -b}, {c, e}, {c, -e}};
        break;
    }
    case 3: { // a double root and two simple ones
        double a = wert();
        g.wurzeln = {{a, 0}, {a, 0}, {wert(), 0}, {wert(), 0}};
        break;
    }
    case 4: { // a triple root and a simple one
        double a = wert();
        g.wurzeln = {{a, 0}, {a, 0}, {a, 0}, {wert(), 0}};
        break;
    }
    default: { // a fourfold root
        double a = wert();
        g.wurzeln = {{a, 0}, {a, 0}, {a, 0}, {a, 0}};
        break;
    }
    }
    for (const Wurzel& w : g.wurzeln) {
        int gleiche = 0;
        for (const Wurzel& v : g.wurzeln)
            gleiche += v.re == w.re && v.im == w.im ? 1 : 0;
        static constexpr double grenzen[5] = {0, 1e-15, 2e-15, 1e-10 + 1e-15, 1e-7 + 1e-15};
        g.eng.push_back(grenzen[gleiche]);
    }
    return g;
}

// Every promise on equations from exact roots at scales over the double range, single calls and
// the batch with the same bits.
TEST(Doppelt, HaeltJedesVersprechenAnBekanntenWurzeln)
{
    Zufall z{71};
    std::vector<Fuenf> zeilen;
    std::vector<Gleichung> gleichungen;
    int fehlschlaege = 0;
    // Beyond 2^+-250 the polynomial is scaled by 2^(-2 skala), so that its coefficients stay in
    // the range.
    for (int skala : {-500, -400, -250, -120, -20, 0, 20, 120, 250, 400, 500}) {
        for (int fall = 0; fall < 300; ++fall) {
            Gleichung g = zufaellig(z, skala);
            Fuenf k = aus_wurzeln(g.wurzeln, std::abs(skala) > 250 ? -2 * skala : 0);
            if (k[4] == 0)
                continue; // a root 0: its own rule, tested below
            quartic_disk_d d[4];
            int n = quartic_roots_d(k.data(), nullptr, d);
            std::string f = fehler_von(n, d, g.wurzeln, g.eng);
            if (!f.empty() && ++fehlschlaege <= 5)
                ADD_FAILURE() << "scale " << skala << " case " << fall << ": " << f;
            zeilen.push_back(k);
            gleichungen.push_back(g);
        }
    }
    EXPECT_EQ(fehlschlaege, 0);
    std::vector<quartic_disk_d> stapel(4 * zeilen.size());
    std::vector<int> grade(zeilen.size());
    EXPECT_EQ(
        quartic_roots_d_n(zeilen.size(), zeilen[0].data(), nullptr, stapel.data(), grade.data()),
        0u);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        quartic_disk_d d[4];
        int n = quartic_roots_d(zeilen[i].data(), nullptr, d);
        ASSERT_EQ(grade[i], n);
        for (int j = 0; j < n; ++j)
            ASSERT_TRUE(gleich(d[j], stapel[4 * i + static_cast<std::size_t>(j)])) << "row " << i;
    }
}

// x^2 - S x + P with roots about 2^51 apart by one or two units of them: the long double disks
// are apart, their rounding to double lets them meet; every disk keeps its count. The roots of
// the rounded P are exact from the integer discriminant.
TEST(Doppelt, NahePaareBehaltenIhreZaehlung)
{
    Zufall z{72};
    int fehlschlaege = 0;
    for (int fall = 0; fall < 2000; ++fall) {
        long a = (1L << 51) + z.zwischen(0, 1L << 40);
        long b = a + z.zwischen(-3, 3);
        double s = static_cast<double>(a + b);
        double p = static_cast<double>(static_cast<__int128>(a) * b);
        __int128 diskriminante = static_cast<__int128>(a + b) * (a + b) -
                                 4 * static_cast<__int128>(static_cast<long double>(p));
        Quad wurzel =
            wurzel_q(static_cast<Quad>(diskriminante < 0 ? -diskriminante : diskriminante));
        Fuenf k{0, 0, 1, -s, p};
        quartic_disk_d d[4];
        int n = quartic_roots_d(k.data(), nullptr, d);
        // The exact roots in 113 bits, checked in 113 bits.
        int fehler = n == 2 ? 0 : 1;
        for (int i = 0; i < n && fehler == 0; ++i) {
            int m = 0;
            for (int j = 0; j < n; ++j)
                m += gleich(d[i], d[j]) ? 1 : 0;
            int drin = 0;
            for (int vorzeichen : {-1, 1}) {
                Quad re = diskriminante >= 0 ? (static_cast<Quad>(s) + vorzeichen * wurzel) / 2
                                             : static_cast<Quad>(s) / 2;
                Quad im = diskriminante >= 0 ? 0 : vorzeichen * wurzel / 2;
                Quad dre = static_cast<Quad>(d[i].re) - re;
                Quad dim = static_cast<Quad>(d[i].im) - im;
                Quad r = d[i].radius;
                drin += dre * dre + dim * dim <= r * r ? 1 : 0;
            }
            fehler += drin != m ? 1 : 0;
        }
        if (fehler != 0 && ++fehlschlaege <= 5)
            ADD_FAILURE() << "a " << a << " b " << b << ": " << n << " disks";
    }
    EXPECT_EQ(fehlschlaege, 0);
}

struct Randfall {
    const char* name;
    Fuenf k;
    int grad;
    int unendlich; // radii INFINITY: the roots beyond DBL_MAX
};

class DoppeltRand : public testing::TestWithParam<Randfall> {};

// The ends of the range: no NaN, INFINITY exactly for the roots beyond DBL_MAX, every finite
// disk holding a root of the equation where it is known.
TEST_P(DoppeltRand, UnendlichNurJenseitsDerGroessten)
{
    const Randfall& fall = GetParam();
    quartic_disk_d d[4];
    int n = quartic_roots_d(fall.k.data(), nullptr, d);
    ASSERT_EQ(n, fall.grad);
    int unendlich = 0;
    for (int i = 0; i < n; ++i) {
        EXPECT_FALSE(std::isnan(d[i].re) || std::isnan(d[i].im) || std::isnan(d[i].radius));
        unendlich += std::isinf(d[i].radius) ? 1 : 0;
    }
    EXPECT_EQ(unendlich, fall.unendlich);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, DoppeltRand,
    testing::Values(Randfall{"groesste", {0, 0, 0, 1, -DBL_MAX}, 1, 0},
                    Randfall{"doppelt_die_groesste", {0, 0, 0, 0.5, -DBL_MAX}, 1, 1},
                    Randfall{"weit_jenseits", {0, 0, 0, 1e-300, -1e300}, 1, 1},
                    Randfall{"paar_im_bereich", {0, 0, 1e-300, 0, 1e300}, 2, 0},
                    Randfall{"paar_jenseits", {0, 0, DBL_TRUE_MIN, 0, 1e300}, 2, 2},
                    Randfall{"kleinste", {0, 0, 0, 1, -DBL_TRUE_MIN}, 1, 0},
                    Randfall{"unter_der_kleinsten", {0, 0, 0, 4, -DBL_TRUE_MIN}, 1, 0},
                    Randfall{"von_klein_zu_gross", {DBL_TRUE_MIN, 0, 0, 0, -DBL_MAX}, 4, 0},
                    Randfall{"von_gross_zu_klein", {DBL_MAX, 0, 0, 0, -DBL_TRUE_MIN}, 4, 0},
                    Randfall{
                        "alle_die_groesste", {DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX, DBL_MAX}, 4, 0},
                    Randfall{"weit_auseinander", {1, -0x1p500, 0x1p700, -0x1p800, 0x1p810}, 4, 0},
                    Randfall{"null_und_jenseits", {1e-300, -1e300, 0, 0, 0}, 4, 1}),
    [](const testing::TestParamInfo<Randfall>& info) { return std::string(info.param.name); });

TEST(Doppelt, GroessteUndKleinsteHaltenIhreWurzel)
{
    quartic_disk_d d[4];
    const Fuenf groesste{0, 0, 0, 1, -DBL_MAX};
    ASSERT_EQ(quartic_roots_d(groesste.data(), nullptr, d), 1);
    EXPECT_TRUE(haelt(d[0], {DBL_MAX, 0}));
    const Fuenf kleinste{0, 0, 0, 1, -DBL_TRUE_MIN};
    ASSERT_EQ(quartic_roots_d(kleinste.data(), nullptr, d), 1);
    EXPECT_TRUE(haelt(d[0], {DBL_TRUE_MIN, 0}));
    // 2^-1076, no double: the disk reaches it from a double.
    const Fuenf darunter{0, 0, 0, 4, -DBL_TRUE_MIN};
    ASSERT_EQ(quartic_roots_d(darunter.data(), nullptr, d), 1);
    EXPECT_LE(std::fabs(d[0].re - 0x1p-1076L), d[0].radius);
    const Fuenf null{0, 1, -3, 2, 0};
    ASSERT_EQ(quartic_roots_d(null.data(), nullptr, d), 3);
    EXPECT_EQ(d[0].re, 0.0);
    EXPECT_EQ(d[0].radius, 0.0);
}

// Refused input returns -1 and writes nothing; a batch goes on after its refused rows.
TEST(Doppelt, AbgelehnteEingabe)
{
    const double nan = NAN;
    struct Fall {
        Fuenf k, f;
        bool mit_fehler;
    } faelle[] = {
        {{nan, 1, 1, 1, 1}, {}, false},
        {{1, 1, HUGE_VAL, 1, 1}, {}, false},
        {{0, 0, 0, 0, 0}, {}, false},
        {{1, 2, 3, 4, 5}, {0, 0, -1e-300, 0, 0}, true},
        {{0, 1, 2, 3, 4}, {1e-300, 0, 0, 0, 0}, true},
        {{1, 2, 3, 4, 5}, {2, 0, 0, 0, 0}, true},
    };
    for (const Fall& fall : faelle) {
        quartic_disk_d d[4];
        std::memset(d, 0x5a, sizeof d);
        quartic_disk_d vorher[4];
        std::memcpy(vorher, d, sizeof d);
        EXPECT_EQ(quartic_roots_d(fall.k.data(), fall.mit_fehler ? fall.f.data() : nullptr, d), -1);
        EXPECT_EQ(std::memcmp(vorher, d, sizeof d), 0);
    }
    quartic_disk_d d[4];
    const Fuenf gut{1, -10, 35, -50, 24};
    EXPECT_EQ(quartic_roots_d(nullptr, nullptr, d), -1);
    EXPECT_EQ(quartic_roots_d(gut.data(), nullptr, nullptr), -1);
    int grad[3];
    EXPECT_EQ(quartic_roots_d_n(3, nullptr, nullptr, d, grad), 3u);
    const double zeilen[15] = {1, -10, 35, -50, 24, 0, 0, 0, 0, 0, 1, 0, 0, 0, -16};
    quartic_disk_d s[12];
    EXPECT_EQ(quartic_roots_d_n(3, zeilen, nullptr, s, grad), 1u);
    EXPECT_EQ(grad[0], 4);
    EXPECT_EQ(grad[1], -1);
    EXPECT_EQ(grad[2], 4);
}

// Bounds: the disks hold the roots of the polynomials at the corners of the box.
TEST(Doppelt, SchrankenUmfassenDieEcken)
{
    const Fuenf k{1, -10, 35, -50, 24};
    const Fuenf f{0, 0, 0, 0, 1e-6};
    quartic_disk_d d[4];
    ASSERT_EQ(quartic_roots_d(k.data(), f.data(), d), 4);
    for (double e : {24 - 1e-6, 24 + 1e-6}) {
        long double ke[5] = {1, -10, 35, -50, e};
        quartic_disk l[4];
        ASSERT_EQ(quartic_roots(ke, nullptr, l), 4);
        for (const quartic_disk& w : l) {
            bool drin = false;
            for (const quartic_disk_d& s : d)
                drin = drin || std::hypot(static_cast<double>(w.re) - s.re,
                                          static_cast<double>(w.im) - s.im) +
                                       static_cast<double>(w.radius) <=
                                   s.radius;
            EXPECT_TRUE(drin) << static_cast<double>(w.re);
        }
    }
}

// The caller's rounding, flags, precision and errno: the same disks, and all of them as they were.
TEST(Doppelt, UmgebungUndErrnoBleiben)
{
    const Fuenf k{1, -10, 35, -50, 24};
    const double subnormal[5] = {DBL_TRUE_MIN, 0, 0, 0, -1};
    quartic_disk_d ruhig[4];
    ASSERT_EQ(quartic_roots_d(k.data(), nullptr, ruhig), 4);
    Steuerwoerter alt = steuerwoerter();
    for (int rundung : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        for (bool flaggen : {false, true}) {
            std::feclearexcept(FE_ALL_EXCEPT);
            std::fesetround(rundung);
            if (flaggen)
                std::feraiseexcept(FE_INEXACT | FE_UNDERFLOW);
            int vorher_flaggen = std::fetestexcept(FE_ALL_EXCEPT);
            Steuerwoerter vorher = steuerwoerter();
            errno = 4711;
            quartic_disk_d d[4];
            int n = quartic_roots_d(k.data(), nullptr, d);
            quartic_disk_d u[4];
            int m = quartic_roots_d(subnormal, nullptr, u);
            Steuerwoerter nachher = steuerwoerter();
            int nachher_flaggen = std::fetestexcept(FE_ALL_EXCEPT);
            int nachher_errno = errno;
            std::fesetround(FE_TONEAREST);
            EXPECT_EQ(n, 4);
            EXPECT_EQ(m, 4);
            EXPECT_EQ(nachher_flaggen, vorher_flaggen) << rundung;
            EXPECT_EQ(nachher.sse, vorher.sse);
            EXPECT_EQ(nachher.x87, vorher.x87);
            EXPECT_EQ(nachher_errno, 4711);
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE(gleich(d[i], ruhig[i]));
        }
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    lade(alt);
}

} // namespace

namespace {

struct Reellfall {
    const char* name;
    std::vector<Wurzel> wurzeln;
    int reelle; // what the disks decide, -1 where they leave it open
    int intervalle;
};

class DoppeltReell : public testing::TestWithParam<Reellfall> {};

// Real roots as intervals: each real root in one, an interval of one root holding exactly one,
// pairs off the axis in none, and the count where the disks decide it.
TEST_P(DoppeltReell, IntervalleHaltenDieReellenWurzeln)
{
    const Reellfall& fall = GetParam();
    Fuenf k = aus_wurzeln(fall.wurzeln);
    quartic_interval_d iv[4];
    int reelle = 99;
    int n = quartic_roots_real_d(k.data(), nullptr, iv, &reelle);
    ASSERT_EQ(n, fall.intervalle);
    EXPECT_EQ(reelle, fall.reelle);
    for (int i = 0; i < n; ++i) {
        int drin = 0;
        for (const Wurzel& w : fall.wurzeln)
            drin += w.im == 0 && iv[i].lo <= w.re && w.re <= iv[i].hi ? 1 : 0;
        if (iv[i].roots == 1) {
            EXPECT_EQ(drin, 1) << "interval " << i;
        }
        EXPECT_LE(drin, iv[i].roots);
        if (i > 0) {
            EXPECT_LT(iv[i - 1].hi, iv[i].lo);
        }
    }
    for (const Wurzel& w : fall.wurzeln) {
        if (w.im != 0)
            continue;
        bool gefunden = false;
        for (int i = 0; i < n; ++i)
            gefunden = gefunden || (iv[i].lo <= w.re && w.re <= iv[i].hi);
        EXPECT_TRUE(gefunden) << w.re;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, DoppeltReell,
    testing::Values(
        Reellfall{"vier_reelle", {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, 4, 4},
        Reellfall{"zwei_und_ein_paar", {{1, 0}, {2, 0}, {0, 1}, {0, -1}}, 2, 2},
        Reellfall{"zwei_paare", {{0, 1}, {0, -1}, {3, 2}, {3, -2}}, 0, 0},
        Reellfall{"doppelte_wurzel", {{1, 0}, {1, 0}, {2, 0}, {3, 0}}, -1, 3},
        Reellfall{"paar_nah_an_der_achse", {{1, 0x1p-13}, {1, -0x1p-13}, {2, 0}, {-5, 0}}, 2, 2},
        Reellfall{
            "nahe_reelle", {{1 - 0x1p-13, 0}, {1, 0}, {1 + 0x1p-13, 0}, {1 + 0x1p-12, 0}}, 4, 4},
        Reellfall{"kubisch", {{-1, 0}, {0.5, 0}, {7, 0}}, 3, 3}),
    [](const testing::TestParamInfo<Reellfall>& info) { return std::string(info.param.name); });

TEST(Doppelt, ReelleWurzelnAbgelehnt)
{
    const Fuenf null{0, 0, 0, 0, 0};
    quartic_interval_d iv[4];
    std::memset(iv, 0x5a, sizeof iv);
    int reelle = 7;
    EXPECT_EQ(quartic_roots_real_d(null.data(), nullptr, iv, &reelle), -1);
    EXPECT_EQ(reelle, 7);
    const Fuenf gut{1, -10, 35, -50, 24};
    EXPECT_EQ(quartic_roots_real_d(gut.data(), nullptr, nullptr, &reelle), -1);
    EXPECT_EQ(quartic_roots_real_d(gut.data(), nullptr, iv, nullptr), -1);
    // A root beyond DBL_MAX, real or not: [DBL_MAX, INFINITY] and the count left open.
    const Fuenf jenseits{0, 0, 0, 1e-300, -1e300};
    EXPECT_EQ(quartic_roots_real_d(jenseits.data(), nullptr, iv, &reelle), 1);
    EXPECT_EQ(iv[0].lo, DBL_MAX);
    EXPECT_EQ(reelle, -1);
}

} // namespace

namespace {

// Whether d are the disks of the quick way in double precision for k (and f).
bool vom_schnellen_weg(const Fuenf& k, const double* f, const quartic_disk_d d[4])
{
    quartic::schritt::DoppelScheibe s[4];
    if (k[0] == 0 || k[4] == 0 || !quartic::schritt::schnell_einschliessen_doppelt(k.data(), f, s))
        return false;
    return std::memcmp(s, d, sizeof s) == 0;
}

// The disks of the quick way in double precision beside the long double ones: each holds exactly
// one root, and each long double disk of a single root holds one: so every double disk meets a
// long double disk, and every long double disk meets as many double disks as its cluster has
// entries, at least.
std::string schnelle_gegen_lange(const quartic_disk_d d[4], const quartic_disk l[4], int n)
{
    auto treffen = [](const quartic_disk_d& a, const quartic_disk& b) {
        long double dre = static_cast<long double>(a.re) - b.re;
        long double dim = static_cast<long double>(a.im) - b.im;
        long double r = static_cast<long double>(a.radius) + b.radius;
        return dre * dre + dim * dim <= r * r * (1 + 0x1p-60L);
    };
    std::string fehler;
    for (int i = 0; i < n; ++i) {
        bool getroffen = false;
        for (int j = 0; j < n; ++j)
            getroffen = getroffen || !std::isfinite(l[j].radius) || treffen(d[i], l[j]);
        if (!getroffen)
            fehler += "quick disk " + std::to_string(i) + " meets no long double disk; ";
    }
    for (int j = 0; j < n; ++j) {
        if (!std::isfinite(l[j].radius))
            continue;
        int eintraege = 0, getroffen = 0;
        for (int i = 0; i < n; ++i) {
            eintraege += std::memcmp(&l[i], &l[j], sizeof l[j]) == 0 ? 1 : 0;
            getroffen += treffen(d[i], l[j]) ? 1 : 0;
        }
        if (getroffen < eintraege)
            fehler += "long double disk " + std::to_string(j) + " meets too few quick disks; ";
    }
    return fehler;
}

// Coefficients of random sign, significand and exponent over the whole double range (subnormals
// and zeros among them), with and without bounds: each double disk of the long double ways is
// the rounding of long double disks it holds whole, each cluster of m double disks holds long
// double clusters of m roots in all; the quick way's disks meet the long double ones as their
// roots demand; no disk is NaN.
TEST(Doppelt, JedeScheibeUmfasstDieLangen)
{
    int schnelle = 0;
    Zufall z{73};
    int fehlschlaege = 0;
    for (int fall = 0; fall < 20000; ++fall) {
        Fuenf k{}, f{};
        for (int i = 0; i < 5; ++i) {
            long art = z.zwischen(0, 9);
            double m = 1 + static_cast<double>(z.zwischen(0, (1L << 40) - 1)) * 0x1p-40;
            int e = static_cast<int>(art < 2   ? z.zwischen(-1074, -1000)
                                     : art < 4 ? z.zwischen(900, 1023)
                                               : z.zwischen(-60, 60));
            k[static_cast<std::size_t>(i)] =
                art == 9 ? 0 : std::ldexp(z.zwischen(0, 1) ? m : -m, e);
            f[static_cast<std::size_t>(i)] = std::ldexp(std::fabs(k[static_cast<std::size_t>(i)]),
                                                        -static_cast<int>(z.zwischen(20, 60)));
        }
        bool mit = z.zwischen(0, 3) == 0;
        quartic_disk_d d[4];
        int n = quartic_roots_d(k.data(), mit ? f.data() : nullptr, d);
        long double kl[5], fl[5];
        for (int i = 0; i < 5; ++i) {
            kl[i] = k[static_cast<std::size_t>(i)];
            fl[i] = f[static_cast<std::size_t>(i)];
        }
        quartic_disk l[4];
        int nl = quartic_roots(kl, mit ? fl : nullptr, l);
        std::string fehler;
        if (n != nl)
            fehler += "degree; ";
        const bool schnell = n == 4 && vom_schnellen_weg(k, mit ? f.data() : nullptr, d);
        if (schnell) {
            ++schnelle;
            fehler += schnelle_gegen_lange(d, l, n);
        }
        for (int i = 0; i < n && fehler.empty() && !schnell; ++i) {
            if (std::isnan(d[i].re) || std::isnan(d[i].im) || std::isnan(d[i].radius))
                fehler += "NaN; ";
            if (!std::isfinite(d[i].radius))
                continue;
            // The long double disks within this one, counted with their clusters' entries.
            int gehalten = 0, gleiche = 0;
            for (int j = 0; j < n; ++j) {
                gleiche += gleich(d[i], d[j]) ? 1 : 0;
                if (!std::isfinite(l[j].radius))
                    continue;
                long double dre = static_cast<long double>(d[i].re) - l[j].re;
                long double dim = static_cast<long double>(d[i].im) - l[j].im;
                long double r = static_cast<long double>(d[i].radius) - l[j].radius;
                gehalten += r >= 0 && dre * dre + dim * dim <= r * r ? 1 : 0;
            }
            if (gehalten != gleiche)
                fehler += "disk " + std::to_string(i) + " holds " + std::to_string(gehalten) +
                          " long double entries for " + std::to_string(gleiche) + "; ";
        }
        if (!fehler.empty() && ++fehlschlaege <= 5) {
            char text[200];
            std::snprintf(text, sizeof text, "%a %a %a %a %a", k[0], k[1], k[2], k[3], k[4]);
            ADD_FAILURE() << text << (mit ? " with bounds" : "") << ": " << fehler;
        }
    }
    EXPECT_EQ(fehlschlaege, 0);
    EXPECT_GT(schnelle, 100); // both kinds of disks met
}

// The same rows as a batch, exact and with bounds: the bits of single calls.
TEST(Doppelt, StapelGibtDieBitsVonEinzelaufrufenUeberDenGanzenBereich)
{
    Zufall z{74};
    std::vector<double> k(5 * 3000), f(5 * 3000);
    for (std::size_t i = 0; i < k.size(); ++i) {
        double m = 1 + static_cast<double>(z.zwischen(0, (1L << 40) - 1)) * 0x1p-40;
        int e = static_cast<int>(z.zwischen(-1074, 1023));
        k[i] = z.zwischen(0, 9) == 0 ? 0 : std::ldexp(z.zwischen(0, 1) ? m : -m, e);
        f[i] = std::ldexp(std::fabs(k[i]), -static_cast<int>(z.zwischen(20, 60)));
    }
    for (bool mit : {false, true}) {
        std::vector<quartic_disk_d> stapel(4 * 3000);
        std::vector<int> grade(3000);
        quartic_roots_d_n(3000, k.data(), mit ? f.data() : nullptr, stapel.data(), grade.data());
        for (std::size_t i = 0; i < 3000; ++i) {
            quartic_disk_d d[4];
            int n = quartic_roots_d(&k[5 * i], mit ? &f[5 * i] : nullptr, d);
            ASSERT_EQ(n, grade[i]) << i;
            for (int j = 0; j < n; ++j)
                ASSERT_TRUE(gleich(d[j], stapel[4 * i + static_cast<std::size_t>(j)])) << i;
        }
    }
}

} // namespace
