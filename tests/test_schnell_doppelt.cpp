// The quick way in double precision against roots in the tests' reference precision (quad.h): its
// four disks apart, each holding exactly one root of every polynomial within the bounds, mirror
// images, real centres on real roots, the order and the tightness; at the ends of the double range,
// for subnormal coefficients, next to close roots and at the bounds that decide the degree; and
// quartic_roots_d and the batch giving its disks.
#include <array>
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
#include "spurbreite.h"

namespace {

using quartic::schritt::DoppelScheibe;
using quartic::schritt::schnell_einschliessen_doppelt;
using quartic::schritt::schnell_einschliessen_doppelt_n;
using quartic::schritt::schnell_stapel;
using Fuenf = std::array<double, 5>;

Koeffizienten lang(const Fuenf& k)
{
    return {k[0], k[1], k[2], k[3], k[4]};
}

// The 113-bit roots of k, from the disks' centres as starting points.
GenaueVier genau_bei(const Fuenf& k, const DoppelScheibe d[4])
{
    Vier start;
    for (int i = 0; i < 4; ++i)
        start[static_cast<std::size_t>(i)] = {d[i].re, d[i].im};
    return genaue_wurzeln(lang(k), start);
}

Quad abstand(const DoppelScheibe& d, const GenaueWurzel& w)
{
    Quad dre = static_cast<Quad>(d.re) - w.re;
    Quad dim = static_cast<Quad>(d.im) - w.im;
    Quad q = dre * dre + dim * dim;
    // The square root in 113 bits by Newton's method from the long double one.
    Quad s = std::sqrt(static_cast<long double>(q));
    for (int i = 0; i < 3 && s != 0; ++i)
        s = (s + q / s) / 2;
    return s;
}

// Every promise of the quick way's disks d for the roots w of k: a list of faults. eng: the
// tightness is checked (exact coefficients).
std::string pruefe(const DoppelScheibe d[4], const GenaueVier& w, bool eng)
{
    std::string f;
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(d[i].re) || !std::isfinite(d[i].im) || !std::isfinite(d[i].radius) ||
            !(d[i].radius > 0))
            f += "disk " + std::to_string(i) + " not finite; ";
        if (i > 0 && (d[i - 1].re > d[i].re || (d[i - 1].re == d[i].re && d[i - 1].im >= d[i].im)))
            f += "order at " + std::to_string(i) + "; ";
        // Apart from each other, exactly in 113 bits (the parts are doubles).
        for (int j = i + 1; j < 4; ++j) {
            Quad dre = static_cast<Quad>(d[i].re) - d[j].re;
            Quad dim = static_cast<Quad>(d[i].im) - d[j].im;
            Quad r = static_cast<Quad>(d[i].radius) + d[j].radius;
            if (!(dre * dre + dim * dim > r * r))
                f += "disks " + std::to_string(i) + " and " + std::to_string(j) + " meet; ";
        }
        // A mirror image beside each disk off the axis.
        if (d[i].im != 0) {
            bool spiegel = false;
            for (int j = 0; j < 4; ++j)
                spiegel = spiegel ||
                          (d[j].re == d[i].re && d[j].im == -d[i].im && d[j].radius == d[i].radius);
            if (!spiegel)
                f += "disk " + std::to_string(i) + " without its mirror image; ";
        }
    }
    // Each disk holds exactly one root, surely (the root's own bound inside the disk).
    for (int i = 0; i < 4; ++i) {
        int sicher = 0, vielleicht = 0;
        for (const GenaueWurzel& z : w) {
            Quad a = abstand(d[i], z);
            sicher += a + z.schranke <= d[i].radius ? 1 : 0;
            vielleicht += a - z.schranke <= d[i].radius ? 1 : 0;
        }
        if (sicher != 1 || vielleicht != 1)
            f += "disk " + std::to_string(i) + " holds " + std::to_string(sicher) + " roots (" +
                 std::to_string(vielleicht) + " perhaps); ";
        // With exact coefficients no disk of the quick way wider than 2^-51 of its centre's
        // size, so within 1e-15 of its root's size whatever the other roots (the promise asks it
        // of roots apart).
        if (eng && !(d[i].radius <= 0x1p-51 * (std::fabs(d[i].re) + std::fabs(d[i].im))))
            f += "disk " + std::to_string(i) + " wider than 2^-51 of its centre; ";
        // A real centre: its root is real (its conjugate lies in the same disk).
        if (d[i].im == 0)
            for (const GenaueWurzel& z : w)
                if (abstand(d[i], z) <= d[i].radius && std::fabs(static_cast<long double>(z.im)) >
                                                           z.schranke + 0x1p-100L * d[i].radius)
                    f += "disk " + std::to_string(i) + " with a real centre on a complex root; ";
    }
    if (!eng)
        return f;
    // Tightness for roots whose other roots lie more than 1e-3 of their size away.
    for (const GenaueWurzel& z : w) {
        long double groesse =
            std::hypot(static_cast<long double>(z.re), static_cast<long double>(z.im));
        if (groesse < DBL_MIN / DBL_EPSILON)
            continue;
        bool allein = true;
        for (const GenaueWurzel& v : w)
            if (&v != &z && std::abs(v.naeherung() - z.naeherung()) <= 1e-3L * groesse)
                allein = false;
        if (!allein)
            continue;
        for (int i = 0; i < 4; ++i)
            if (abstand(d[i], z) <= d[i].radius && !(d[i].radius <= 1e-15L * groesse))
                f += "radius " + std::to_string(static_cast<double>(d[i].radius / groesse)) +
                     " of its root's size; ";
    }
    return f;
}

// The public call gives the quick way's disks where it proves them, single and in a batch.
std::string wie_oeffentlich(const Fuenf& k, const double* fehler, const DoppelScheibe d[4])
{
    quartic_disk_d e[4];
    if (quartic_roots_d(k.data(), fehler, e) != 4 || std::memcmp(e, d, sizeof e) != 0)
        return "quartic_roots_d gives other disks; ";
    quartic_disk_d s[4];
    int grad = 0;
    if (quartic_roots_d_n(1, k.data(), fehler, s, &grad) != 0 || grad != 4 ||
        std::memcmp(s, d, sizeof s) != 0)
        return "quartic_roots_d_n gives other disks; ";
    return "";
}

// The coefficients of a x^4 + ... with the roots times 2^s: coefficient i times 2^(i s), exact
// while it stays normal.
Fuenf skaliert(const Fuenf& k, int s)
{
    Fuenf aus;
    for (int i = 0; i < 5; ++i)
        aus[static_cast<std::size_t>(i)] = std::ldexp(k[static_cast<std::size_t>(i)], i * s);
    return aus;
}

struct Familie {
    const char* name;
    bool gestreut; // roots from 1e-3 to 1e3, else uniform coefficients
};

class SchnellDoppelt : public testing::TestWithParam<Familie> {};

// The benchmarks' families rounded to double, their roots moved over the double range by
// powers of two: every promise where the quick way proves the disks, which it does for nearly all.
TEST_P(SchnellDoppelt, HaeltJedesVersprechenUeberDenBereich)
{
    Zufall z{GetParam().gestreut ? 91U : 92U};
    int fehlschlaege = 0, bewiesen = 0, versucht = 0;
    for (int s : {-240, -120, -30, 0, 30, 120, 240}) {
        for (int fall = 0; fall < 300; ++fall) {
            Fuenf k;
            if (GetParam().gestreut) {
                Koeffizienten l = koeffizienten_aus(wurzeln_verschiedener_groesse(z, 3), 1);
                for (int i = 0; i < 5; ++i)
                    k[static_cast<std::size_t>(i)] =
                        static_cast<double>(l[static_cast<std::size_t>(i)]);
            } else {
                Koeffizienten l = gleichverteilte_koeffizienten(z);
                for (int i = 0; i < 5; ++i)
                    k[static_cast<std::size_t>(i)] =
                        static_cast<double>(l[static_cast<std::size_t>(i)]);
            }
            k = skaliert(k, s);
            if (!std::isfinite(k[4]) || std::fabs(k[4]) < DBL_MIN)
                continue;
            ++versucht;
            DoppelScheibe d[4];
            if (!schnell_einschliessen_doppelt(k.data(), nullptr, d))
                continue;
            ++bewiesen;
            std::string f = pruefe(d, genau_bei(k, d), true) + wie_oeffentlich(k, nullptr, d);
            if (!f.empty() && ++fehlschlaege <= 5)
                ADD_FAILURE() << "scale 2^" << s << " case " << fall << ": " << f;
        }
    }
    EXPECT_EQ(fehlschlaege, 0);
    EXPECT_GT(bewiesen, versucht * 9 / 10) << "of " << versucht;
}

INSTANTIATE_TEST_SUITE_P(Familien, SchnellDoppelt,
                         testing::Values(Familie{"gleichverteilt", false},
                                         Familie{"gestreut", true}),
                         [](const testing::TestParamInfo<Familie>& info) {
                             return std::string(info.param.name);
                         });

// With bounds: the disks hold the roots of the corners of the box of coefficients (each
// coefficient at one end of its bound), which are polynomials within the bounds.
TEST(SchnellDoppeltSchranken, HaltenDieWurzelnDerEcken)
{
    Zufall z{93};
    int fehlschlaege = 0, bewiesen = 0;
    for (int fall = 0; fall < 400; ++fall) {
        Koeffizienten l = gleichverteilte_koeffizienten(z);
        Fuenf k, f;
        const int stellen = static_cast<int>(z.zwischen(8, 44));
        for (int i = 0; i < 5; ++i) {
            k[static_cast<std::size_t>(i)] = static_cast<double>(l[static_cast<std::size_t>(i)]);
            f[static_cast<std::size_t>(i)] =
                std::ldexp(std::fabs(k[static_cast<std::size_t>(i)]), -stellen);
        }
        DoppelScheibe d[4];
        if (!schnell_einschliessen_doppelt(k.data(), f.data(), d))
            continue;
        ++bewiesen;
        std::string fehler = wie_oeffentlich(k, f.data(), d);
        for (int ecke = 0; ecke < 32; ecke += 5) {
            Fuenf e = k;
            for (int i = 0; i < 5; ++i) {
                auto j = static_cast<std::size_t>(i);
                const double weg = f[j] * (1 - 0x1p-4);
                e[j] = ((ecke >> i) & 1) != 0 ? k[j] + weg : k[j] - weg;
            }
            // 15/16 of the way to the corner, rounded to double: a bound of at least 2^-44 of
            // the coefficient keeps the rounding's half unit within the last sixteenth.
            fehler += pruefe(d, genau_bei(e, d), false);
        }
        if (!fehler.empty() && ++fehlschlaege <= 5)
            ADD_FAILURE() << "case " << fall << " bounds 2^-" << stellen << ": " << fehler;
    }
    EXPECT_EQ(fehlschlaege, 0);
    EXPECT_GT(bewiesen, 150); // the wider bounds keep the disks from being proven
}

struct Rand {
    const char* name;
    Fuenf k, f;
    bool mit_schranken;
    bool schnell; // the quick way proves the disks
};

class SchnellDoppeltRand : public testing::TestWithParam<Rand> {};

// Equations at the edges of what the quick way takes: it proves them with every promise, or
// refuses them, and quartic_roots_d's answer holds either way (other tests check it in full).
TEST_P(SchnellDoppeltRand, BeweistOderLehntAb)
{
    const Rand& r = GetParam();
    const double* fehler = r.mit_schranken ? r.f.data() : nullptr;
    DoppelScheibe d[4];
    const bool schnell = schnell_einschliessen_doppelt(r.k.data(), fehler, d);
    ASSERT_EQ(schnell, r.schnell);
    quartic_disk_d e[4];
    const int n = quartic_roots_d(r.k.data(), fehler, e);
    ASSERT_EQ(n, 4);
    for (int i = 0; i < n; ++i)
        EXPECT_FALSE(std::isnan(e[i].re) || std::isnan(e[i].im) || std::isnan(e[i].radius));
    if (!schnell)
        return;
    EXPECT_EQ(pruefe(d, genau_bei(r.k, d), !r.mit_schranken), "");
    EXPECT_EQ(wie_oeffentlich(r.k, fehler, d), "");
}

// (x - 1)(x - 2)(x - 3)(x - 4) times 2^t, its roots times 2^s: coefficient i times 2^(i s + t)
// in one step, exact while it stays within the subnormals' grid.
Fuenf vier_wurzeln(int s, int t)
{
    const Fuenf b{1, -10, 35, -50, 24};
    Fuenf k;
    for (int i = 0; i < 5; ++i)
        k[static_cast<std::size_t>(i)] = std::ldexp(b[static_cast<std::size_t>(i)], i * s + t);
    return k;
}

// (x - 1)(x - 1 - d)(x^2 + 1): roots apart by d, exact for d = 2^-k, k <= 20.
Fuenf nahe(double d)
{
    // (x^2 - (2 + d) x + 1 + d)(x^2 + 1)
    double b = -(2 + d), c = 1 + d;
    return {1, b, c + 1, b, c};
}

const Fuenf keine{0, 0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Faelle, SchnellDoppeltRand,
    testing::Values(
        Rand{"mitten", vier_wurzeln(0, 0), keine, false, true},
        // Coefficients next to DBL_MAX and subnormal coefficients (all of them).
        Rand{"koeffizienten_an_der_groessten", vier_wurzeln(0, 1018), keine, false, true},
        Rand{"subnormale_koeffizienten", vier_wurzeln(0, -1060), keine, false, true},
        Rand{"subnormales_absolutglied", vier_wurzeln(-260, 0), keine, false, true},
        // Roots of 2^254 (the constant term 24 2^1016) and of 2^-520 (with 2^1023 in front).
        Rand{"grosse_wurzeln", vier_wurzeln(254, 0), keine, false, true},
        Rand{"kleine_wurzeln", vier_wurzeln(-520, 1023), keine, false, true},
        // Four complex roots of 2^-250, and of 2^-524 from the ends of the range.
        Rand{"vier_kleine_komplexe", {1, 0, 0, 0, 0x1p-1000}, keine, false, true},
        Rand{"weit_auseinander", {1, -0x1p500, 0x1p700, -0x1p800, 0x1p810}, keine, false, false},
        Rand{"groesste_und_kleinste", {DBL_MAX, 0, 0, 0, -DBL_TRUE_MIN}, keine, false, false},
        // A subnormal root 3 2^-1060 beside 1, 2 and 3: the scaled coefficients leave the range.
        Rand{"subnormale_wurzel", {1, -6, 11, -6 - 0x1.8p-1059, 0x1.2p-1057}, keine, false, false},
        // Close roots: 2^-10 and 2^-20 apart proven, a double root refused.
        Rand{"nah_2_hoch_minus_10", nahe(0x1p-10), keine, false, true},
        Rand{"nah_2_hoch_minus_20", nahe(0x1p-20), keine, false, true},
        Rand{"doppelwurzel", nahe(0), keine, false, false},
        // Bounds: small ones proven; the leading coefficient's just below its size (the degree
        // decided, the roots unbounded) refused; a constant term's bound that lets a root reach
        // 0 refused.
        Rand{"kleine_schranken",
             vier_wurzeln(0, 0),
             {0x1p-40, 0x1p-40, 0x1p-40, 0x1p-40, 0x1p-40},
             true,
             true},
        Rand{"schranke_fast_der_fuehrende",
             vier_wurzeln(0, 0),
             {0x1.fffffffffffffp-1, 0, 0, 0, 0},
             true,
             false},
        Rand{"schranke_erreicht_die_null", vier_wurzeln(0, 0), {0, 0, 0, 0, 24}, true, false},
        Rand{"winzige_schranken",
             vier_wurzeln(0, 0),
             {DBL_TRUE_MIN, DBL_TRUE_MIN, DBL_TRUE_MIN, DBL_TRUE_MIN, DBL_TRUE_MIN},
             true,
             true}),
    [](const testing::TestParamInfo<Rand>& info) { return std::string(info.param.name); });

// The bound of the leading coefficient at its size and above leaves the degree open: refused,
// and nothing written (just below it the table above finds the degree 4).
TEST(SchnellDoppeltSchranken, FuehrenderAnDerGrenzeDesGrades)
{
    const Fuenf k = vier_wurzeln(0, 0);
    for (double f0 : {1.0, std::nextafter(1.0, 2.0)}) {
        const Fuenf f{f0, 0, 0, 0, 0};
        quartic_disk_d e[4];
        std::memset(e, 0x5a, sizeof e);
        EXPECT_EQ(quartic_roots_d(k.data(), f.data(), e), -1);
        unsigned char muster[sizeof e];
        std::memset(muster, 0x5a, sizeof muster);
        EXPECT_EQ(std::memcmp(e, muster, sizeof e), 0);
    }
}

// Two roots 1 and 1 + 2^-k beside the pair +-i, for k from 4 up to a double root: the quick way
// proves them up to some k and refuses them beyond, and wherever it proves them every promise
// holds (the last proven k and the first refused one included).
TEST(SchnellDoppeltNah, BisZurGrenzeBewiesenDarueberAbgelehnt)
{
    int letzter_bewiesener = 0, erster_abgelehnter = 0;
    for (int k = 4; k <= 53; ++k) {
        const Fuenf e = k == 53 ? nahe(0) : nahe(std::ldexp(1.0, -k));
        DoppelScheibe d[4];
        if (!schnell_einschliessen_doppelt(e.data(), nullptr, d)) {
            if (erster_abgelehnter == 0)
                erster_abgelehnter = k;
            continue;
        }
        letzter_bewiesener = k;
        EXPECT_EQ(pruefe(d, genau_bei(e, d), true), "") << "2^-" << k;
        EXPECT_EQ(wie_oeffentlich(e, nullptr, d), "") << "2^-" << k;
    }
    EXPECT_GE(letzter_bewiesener, 20);
    EXPECT_GT(erster_abgelehnter, 20);
    EXPECT_LE(erster_abgelehnter, 53); // the double root at least
}

class SchnellDoppeltSpuren : public JedeSpurbreite {};

// The closed forms in lanes of each width give every equation the outcome and the bits of its
// single call: rows of both families, some with bounds, some the quick way refuses (a double
// root, a scale out of its range), groups of every size up to schnell_stapel.
TEST_P(SchnellDoppeltSpuren, WieEinzeln)
{
    const int breite = GetParam();
    Zufall z{94};
    int abweichend = 0, bewiesen = 0;
    for (int gruppe = 0; gruppe < 300; ++gruppe) {
        const int anzahl = 1 + gruppe % schnell_stapel;
        Fuenf k[schnell_stapel], f[schnell_stapel];
        const double* kz[schnell_stapel];
        const double* fz[schnell_stapel];
        DoppelScheibe d[schnell_stapel][4];
        DoppelScheibe* ziel[schnell_stapel];
        for (int j = 0; j < anzahl; ++j) {
            Koeffizienten l = z.zwischen(0, 1)
                                  ? gleichverteilte_koeffizienten(z)
                                  : koeffizienten_aus(wurzeln_verschiedener_groesse(z, 3), 1);
            for (int i = 0; i < 5; ++i)
                k[j][static_cast<std::size_t>(i)] =
                    static_cast<double>(l[static_cast<std::size_t>(i)]);
            const long art = z.zwischen(0, 9);
            if (art == 0)
                k[j] = nahe(0);
            else if (art == 1)
                k[j] = {1, 0, 0, 0, 0x1p-1020};
            for (int i = 0; i < 5; ++i)
                f[j][static_cast<std::size_t>(i)] =
                    std::ldexp(std::fabs(k[j][static_cast<std::size_t>(i)]), -40);
            kz[j] = k[j].data();
            fz[j] = z.zwischen(0, 3) == 0 ? f[j].data() : nullptr;
            ziel[j] = d[j];
            std::memset(d[j], 0x5a, sizeof d[j]);
        }
        bool gelungen[schnell_stapel];
        schnell_einschliessen_doppelt_n(anzahl, kz, fz, ziel, gelungen, breite);
        for (int j = 0; j < anzahl; ++j) {
            DoppelScheibe e[4];
            std::memset(e, 0x5a, sizeof e);
            const bool einzeln = schnell_einschliessen_doppelt(kz[j], fz[j], e);
            bewiesen += einzeln ? 1 : 0;
            if ((einzeln != gelungen[j] || std::memcmp(e, d[j], sizeof e) != 0) &&
                ++abweichend <= 5)
                ADD_FAILURE() << "group " << gruppe << " row " << j;
        }
    }
    EXPECT_EQ(abweichend, 0);
    EXPECT_GT(bewiesen, 1000);
}

INSTANTIATE_TEST_SUITE_P(Breite, SchnellDoppeltSpuren, testing::Values(1, 4, 8),
                         [](const testing::TestParamInfo<int>& info) {
                             return "breite_" + std::to_string(info.param);
                         });

} // namespace
