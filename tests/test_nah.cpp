// Clusters seen close up: four roots a (1 + e) with e from 1e-6 to 1e-4, and a conjugate pair
// whose imaginary parts are 1e-19 to 1e-9 of its size beside two other roots, at the ends of
// these spans and at sizes up to 2^+-8000. The disks count right for the equation as it stands
// (the oracle works on the rounded coefficients), and within bounds at every corner of their
// box; roots apart from the others get tight disks; the close-up itself takes these equations.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "anteil.h"
#include "bekannte_wurzeln.h"
#include "ecken.h"
#include "einschluss/nah.h"
#include "grund/grenzen.h"
#include "pellet/verschiebung.h"
#include "quartic/quartic.h"
#include "schritt/schnellweg.h"

using namespace quartic::eingang; // the names of every layer

namespace {

// Where a family puts its parameter: anywhere in its span, or at one end.
enum class Stelle { ueberall, unten, oben };

long double exponent_in(Zufall& z, Stelle s, long double von, long double bis)
{
    return s == Stelle::unten ? von : s == Stelle::oben ? bis : gleichmaessig(z, von, bis);
}

Vier fast_vierfach(Zufall& z, Stelle s)
{
    long double a = gleichmaessig(z, 1, 10) * (z.zwischen(0, 1) ? 1 : -1);
    Vier w;
    for (Zahl& x : w)
        x = a * (1 + powl(10, exponent_in(z, s, -6, -4)) * (z.zwischen(0, 1) ? 1 : -1));
    return w;
}

Vier flaches_paar(Zufall& z, Stelle s)
{
    long double re = gleichmaessig(z, 1, 10) * (z.zwischen(0, 1) ? 1 : -1);
    Zahl paar(re, fabsl(re) * powl(10, exponent_in(z, s, -19, -9)));
    return {paar, std::conj(paar), gleichmaessig(z, -10, 10), gleichmaessig(z, -10, 10)};
}

// The same pair beside a root far closer to 0 than to the pair (10^-3 to 10^-1 of its size) and
// a real root, or beside a conjugate pair of that size: their disks must still be tight for their
// own size.
Vier paar_neben_kleiner(Zufall& z, Stelle s)
{
    Vier w = flaches_paar(z, s);
    long double klein = fabsl(w[0].real()) * powl(10, gleichmaessig(z, -3, -1));
    if (z.zwischen(0, 1)) {
        w[2] = klein * (z.zwischen(0, 1) ? 1 : -1);
    } else {
        w[2] = Zahl(klein * gleichmaessig(z, -1, 1), klein);
        w[3] = std::conj(w[2]);
    }
    return w;
}

struct Familie {
    const char* name;
    Vier (*erzeuge)(Zufall&, Stelle);
    Stelle stelle;
    int skala; // the roots times 2^skala, coefficient i times 2^(i skala - 2 skala)
    bool nah;  // taken by the close-up (coefficients beyond 2^+-8000 are not the quick way's)
};

struct Antwort {
    int n;
    std::array<Scheibe, 4> scheiben;
};

Antwort loese(const Koeffizienten& k, const long double* fehler)
{
    quartic_disk d[4];
    Antwort a{quartic_roots(k.data(), fehler, d), {}};
    for (int i = 0; i < std::max(a.n, 0); ++i)
        a.scheiben[static_cast<std::size_t>(i)] = {Zahl(d[i].re, d[i].im), d[i].radius};
    return a;
}

// A simple root whose other roots lie more than 10^-3 of its size away has a disk within 10^-18
// of its size (centre and radius). Empty when that holds.
std::string zu_weit(const GenaueVier& genau, const Antwort& a)
{
    for (std::size_t i = 0; i < 4; ++i) {
        long double groesse = std::abs(genau[i].naeherung());
        bool apart = true;
        for (std::size_t j = 0; j < 4; ++j)
            apart = apart && (j == i || genau[i].abstand(genau[j].naeherung()) > 1e-3L * groesse);
        if (!apart)
            continue;
        bool eng = false;
        for (const Scheibe& s : a.scheiben)
            eng = eng || (genau[i].abstand(s.mitte) <= eng_einfach * groesse &&
                          s.radius <= eng_einfach * groesse);
        if (!eng)
            return "root " + std::to_string(i) + " has no tight disk";
    }
    return "";
}

std::string text(const Koeffizienten& k)
{
    char t[200];
    std::snprintf(t, sizeof t, "%La %La %La %La %La", k[0], k[1], k[2], k[3], k[4]);
    return t;
}

class NahFamilien : public testing::TestWithParam<Familie> {};

TEST_P(NahFamilien, ZaehlenRichtigUndSindEng)
{
    const Familie& f = GetParam();
    Zufall z{std::hash<std::string>{}(f.name)};
    int genommen = 0;
    const int anzahl = anteil_der_faelle(300);
    for (int fall = 0; fall < anzahl; ++fall) {
        Vier w = f.erzeuge(z, f.stelle);
        Koeffizienten k = koeffizienten_aus(w, 1);
        for (int i = 0; i < 5; ++i)
            k[static_cast<std::size_t>(i)] =
                std::ldexp(k[static_cast<std::size_t>(i)], i * f.skala - 2 * f.skala);
        for (Zahl& x : w)
            x = Zahl(std::ldexp(x.real(), f.skala), std::ldexp(x.imag(), f.skala));
        std::string wo = "case " + std::to_string(fall) + ": " + text(k);
        GenaueVier genau = genaue_wurzeln(k, w);
        Antwort a = loese(k, nullptr);
        ASSERT_EQ(a.n, 4) << wo;
        for (const Scheibe& s : a.scheiben)
            EXPECT_TRUE(std::isfinite(s.mitte.real()) && std::isfinite(s.mitte.imag()) &&
                        std::isfinite(s.radius))
                << wo;
        EXPECT_EQ(falsch_gezaehlt(genau, a.scheiben.data(), 4), "") << wo;
        EXPECT_EQ(zu_weit(genau, a), "") << wo;

        Polynom p{{k[0], k[1], k[2], k[3], k[4]}, 4, {0, 0, 0, 0, 0}, true};
        Punkt naeherung[4];
        Einschluss nah[4];
        genommen += schnelle_naeherungen(p.k, naeherung) && nah_einschliessen(p, naeherung, nah);

        // Bounds of 2^-100 to 2^-80 of each coefficient: the disks hold the roots of every corner
        // of their box (on every tenth case, each corner costs an oracle).
        if (fall % 10 != 0)
            continue;
        Koeffizienten fehler;
        for (std::size_t i = 0; i < 5; ++i)
            fehler[i] = std::fabs(k[i]) * std::ldexp(1.0L, -static_cast<int>(z.zwischen(80, 100)));
        Antwort b = loese(k, fehler.data());
        ASSERT_EQ(b.n, 4) << wo;
        for (int maske = 0; maske < 32; ++maske) {
            Koeffizienten ecke = k;
            for (std::size_t i = 0; i < 5; ++i)
                ecke[i] = innerhalb(k[i], ((maske >> i) & 1) != 0 ? fehler[i] : -fehler[i]);
            GenaueVier g = genaue_wurzeln(ecke, w);
            EXPECT_EQ(falsch_gezaehlt(g, b.scheiben.data(), 4), "") << wo << ", corner " << maske;
        }
    }
    // Nearly every one of these equations is taken by the close-up (the others by the ways
    // after it), unless the coefficients lie beyond the quick way's range.
    // (The close-up proves with the quick way's steps, which in binary128 take nothing.)
    if (f.nah && x87_format)
        EXPECT_GE(genommen, anzahl * 9 / 10) << f.name;
    else
        EXPECT_EQ(genommen, 0) << f.name;
}

INSTANTIATE_TEST_SUITE_P(
    Familien, NahFamilien,
    testing::Values(Familie{"vierfach", fast_vierfach, Stelle::ueberall, 0, true},
                    Familie{"vierfach_1e6", fast_vierfach, Stelle::unten, 0, true},
                    Familie{"vierfach_1e4", fast_vierfach, Stelle::oben, 0, true},
                    Familie{"vierfach_2h3000", fast_vierfach, Stelle::ueberall, 3000, true},
                    Familie{"vierfach_2hm3000", fast_vierfach, Stelle::ueberall, -3000, true},
                    Familie{"vierfach_2h8000", fast_vierfach, Stelle::ueberall, 8000, false},
                    Familie{"vierfach_2hm8000", fast_vierfach, Stelle::ueberall, -8000, false},
                    Familie{"paar", flaches_paar, Stelle::ueberall, 0, true},
                    Familie{"paar_1e19", flaches_paar, Stelle::unten, 0, true},
                    Familie{"paar_1e9", flaches_paar, Stelle::oben, 0, true},
                    Familie{"paar_neben_kleiner", paar_neben_kleiner, Stelle::ueberall, 0, true},
                    Familie{"paar_2h3000", flaches_paar, Stelle::ueberall, 3000, true},
                    Familie{"paar_2hm3000", flaches_paar, Stelle::ueberall, -3000, true},
                    Familie{"paar_2h8000", flaches_paar, Stelle::ueberall, 8000, false},
                    Familie{"paar_2hm8000", flaches_paar, Stelle::ueberall, -8000, false}),
    [](const testing::TestParamInfo<Familie>& info) { return std::string(info.param.name); });

// Exact coefficients and exact roots (the oracle then has no uncertainty at all): a pair 1 apart
// at 2^26 to 2^28 (real, or M +- i) beside two small integer roots, and four roots within 3 of a
// 16-bit integer, all times 2^e. Every disk holds its root, every root apart gets a tight disk.
TEST(NahExakt, ZaehlenRichtigUndSindEng)
{
    Zufall z{77};
    int genommen = 0;
    int gerechnet = 0;
    for (int fall = 0; fall < 400; ++fall) {
        std::array<std::complex<long>, 4> ganz;
        if (fall % 2 == 0) {
            long m = z.zwischen(1L << 26, 1L << 28) * (z.zwischen(0, 1) ? 1 : -1);
            if (z.zwischen(0, 1))
                ganz = {{{m, 1}, {m, -1}, {0, 0}, {0, 0}}};
            else
                ganz = {{{m, 0}, {m + 1, 0}, {0, 0}, {0, 0}}};
            long a = z.zwischen(-7, 7);
            long b = z.zwischen(-7, 7);
            ganz[2] = {a == 0 ? 1 : a, 0};
            ganz[3] = {b == 0 || b == ganz[2].real() ? ganz[2].real() + 1 : b, 0};
        } else {
            long m = z.zwischen(1L << 14, 1L << 16) * (z.zwischen(0, 1) ? 1 : -1);
            if (z.zwischen(0, 1))
                ganz = {{{m, 1}, {m, -1}, {m + z.zwischen(1, 3), 0}, {m - z.zwischen(1, 3), 0}}};
            else
                ganz = {{{m - 2, 0}, {m, 0}, {m + 1, 0}, {m + z.zwischen(2, 3), 0}}};
        }
        int e = static_cast<int>(z.zwischen(-2000, 2000));
        ExakteGleichung g{};
        if (!exakt_aus_ganzen(ganz, e, -4 * e / 2, g))
            continue;
        ++gerechnet;
        std::string wo = "case " + std::to_string(fall) + ": " + text(g.k);
        GenaueVier genau = exakte_wurzeln(g.wurzeln);
        Antwort a = loese(g.k, nullptr);
        ASSERT_EQ(a.n, 4) << wo;
        EXPECT_EQ(falsch_gezaehlt(genau, a.scheiben.data(), 4), "") << wo;
        EXPECT_EQ(zu_weit(genau, a), "") << wo;
        Polynom p{{g.k[0], g.k[1], g.k[2], g.k[3], g.k[4]}, 4, {0, 0, 0, 0, 0}, true};
        Punkt naeherung[4];
        Einschluss nah[4];
        genommen += schnelle_naeherungen(p.k, naeherung) && nah_einschliessen(p, naeherung, nah);
    }
    EXPECT_GE(gerechnet, 300);
    // The close-up proves with the quick way's steps, which are the x87 format's (in binary128
    // the other ways take these equations).
    if (x87_format)
        EXPECT_GE(genommen, gerechnet * 9 / 10);
    else
        EXPECT_EQ(genommen, 0);
}

// An integer of up to 420 bits: a sign and the digits of its modulus in base 2^30 (carried by
// normalise), for the exact Taylor coefficients.
struct Gross {
    std::array<long long, 14> z{};
    bool negativ = false;

    void normalise()
    {
        for (std::size_t i = 0; i + 1 < z.size(); ++i) {
            long long uebertrag = z[i] >> 30;
            z[i] -= uebertrag * (1LL << 30);
            z[i + 1] += uebertrag;
        }
        // A negative modulus keeps its sign in the top digit: negated, it is positive.
        if (z.back() < 0) {
            for (long long& d : z)
                d = -d;
            negativ = !negativ;
            normalise();
        }
    }
    void mal(long n) // |n| < 2^30
    {
        normalise();
        for (long long& d : z)
            d *= n < 0 ? -n : n;
        negativ = negativ != (n < 0);
        normalise();
    }
    void links(int bits)
    {
        for (; bits >= 30; bits -= 30) {
            for (std::size_t i = z.size() - 1; i > 0; --i)
                z[i] = z[i - 1];
            z[0] = 0;
        }
        mal(1L << bits);
    }
    void plus(const Gross& g, int vorzeichen)
    {
        bool gleich = (negativ == g.negativ) == (vorzeichen > 0);
        for (std::size_t i = 0; i < z.size(); ++i)
            z[i] += gleich ? g.z[i] : -g.z[i];
        normalise();
    }
    // Times 2^exponent, rounded once (nearly) from the digits of the modulus.
    Quad wert(int exponent) const
    {
        Quad w = 0;
        for (std::size_t i = z.size(); i-- > 0;)
            w = w * static_cast<Quad>(1LL << 30) + static_cast<Quad>(z[i]);
        for (int r = 0; r < std::abs(exponent); ++r)
            w = exponent < 0 ? w / 2 : w * 2;
        return negativ ? -w : w;
    }
};

// m 2^x = v exactly, m an integer of as many bits as the significand (64 or 113), taken 30 at
// a time from the top.
Gross als_gross(long double v, int* x)
{
    int e = 0;
    long double rest = std::frexp(fabsl(v), &e);
    Gross g;
    for (int genommen = 0; genommen < LDBL_MANT_DIG;) {
        int bits = std::min(30, LDBL_MANT_DIG - genommen);
        rest = std::ldexp(rest, bits);
        auto ziffer = static_cast<long long>(rest);
        rest -= static_cast<long double>(ziffer);
        g.links(bits);
        g.z[0] += ziffer;
        genommen += bits;
    }
    g.normalise();
    g.negativ = v < 0;
    *x = v == 0 ? 0 : e - LDBL_MANT_DIG;
    return g;
}

// Taylor coefficient j of k at c = n 2^-s, exactly, as an integer times 2^*exponent.
Gross genaue_taylor(const Koeffizienten& k, long n, int s, int j, int* exponent)
{
    const int binom[5][5] = {{1}, {1, 1}, {1, 2, 1}, {1, 3, 3, 1}, {1, 4, 6, 4, 1}};
    Gross t[5];
    int x[5];
    int unten = 1 << 30;
    for (int i = 0; i <= 4 - j; ++i) {
        int d = 4 - i - j;
        t[i] = als_gross(k[static_cast<std::size_t>(i)], &x[i]);
        t[i].mal(binom[4 - i][j]);
        for (int r = 0; r < d; ++r)
            t[i].mal(n);
        x[i] -= s * d;
        unten = std::min(unten, x[i]);
    }
    Gross summe;
    for (int i = 0; i <= 4 - j; ++i) {
        t[i].links(x[i] - unten);
        summe.plus(t[i], 1);
    }
    *exponent = unten;
    return summe;
}

// A cluster (four close roots in even cases, a flat pair in odd ones) moved to the centre
// c = n 2^-s of 16 bits, so that the shift to it rounds: its roots times c over the cluster's own
// centre.
Vier haufen_bei(Zufall& z, int fall, long& n, int& s, long double& c)
{
    n = z.zwischen(1L << 15, (1L << 16) - 1) * (z.zwischen(0, 1) ? 1 : -1);
    s = static_cast<int>(z.zwischen(12, 15));
    c = std::ldexp(static_cast<long double>(n), -s);
    Vier w = fall % 2 == 0 ? fast_vierfach(z, Stelle::ueberall) : flaches_paar(z, Stelle::ueberall);
    Zahl mitte = fall % 2 == 0 ? (w[0] + w[1] + w[2] + w[3]) / 4.0L : Zahl(w[0].real(), 0);
    for (std::size_t i = 0; i < 4; ++i)
        if (fall % 2 == 0 || i < 2)
            w[i] *= c / mitte.real();
    return w;
}

// How far q lies from the exact Taylor coefficient of t^j of k at n 2^-s.
Quad abstand_zur_genauen(const Koeffizienten& k, long n, int s, int j, long double q)
{
    int e = 0;
    Gross genau = genaue_taylor(k, n, s, j, &e);
    int eq = 0;
    Gross wert = als_gross(q, &eq);
    int unten = std::min(e, eq);
    genau.links(e - unten);
    wert.links(eq - unten);
    genau.plus(wert, -1);
    Quad abstand = genau.wert(unten);
    return abstand < 0 ? -abstand : abstand;
}

// The quick Taylor shift's bounds hold the exact coefficients, next to four close roots and to a
// flat pair (where the lower coefficients cancel almost entirely), with both ways of computing
// the higher ones; the centre has 16 bits, so that the shift rounds.
TEST(SchnelleVerschiebung, SchrankenHaltenDieGenauenKoeffizienten)
{
    Zufall z{2024};
    for (int fall = 0; fall < 1000; ++fall) {
        long n = 0;
        int s = 0;
        long double c = 0;
        Vier w = haufen_bei(z, fall, n, s, c);
        // A leading coefficient with 64 bits, so that every coefficient has them.
        const long double fuehrende[] = {0.7L, -3.3L, 12345.678L, 1e-3L};
        Koeffizienten k = koeffizienten_aus(w, fuehrende[fall % 4]);
        Polynom p{{k[0], k[1], k[2], k[3], k[4]}, 4, {0, 0, 0, 0, 0}, true};
        for (bool vier : {false, true}) {
            long double q[5], schranken[5];
            verschiebe(p, c, vier, q, schranken);
            for (int j = 0; j <= 4; ++j) {
                Quad abstand = abstand_zur_genauen(k, n, s, j, q[4 - j]);
                EXPECT_TRUE(abstand <= static_cast<Quad>(schranken[4 - j]))
                    << "case " << fall << ", t^" << j << ": off by "
                    << static_cast<long double>(abstand) << ", bound " << schranken[4 - j] << ", "
                    << text(k) << ", c = " << n << " 2^-" << s << (vier ? ", four" : "");
            }
        }
    }
}

// With bounds of 2^-100 to 2^-40 of each coefficient: the shifted bounds hold the exact Taylor
// coefficients of every corner of the box.
TEST(SchnelleVerschiebung, SchrankenHaltenDieEckenDerSchranken)
{
    Zufall z{2025};
    for (int fall = 0; fall < 200; ++fall) {
        long n = 0;
        int s = 0;
        long double c = 0;
        Vier w = haufen_bei(z, fall, n, s, c);
        Koeffizienten k = koeffizienten_aus(w, 0.7L);
        Polynom p{{k[0], k[1], k[2], k[3], k[4]}, 4, {0, 0, 0, 0, 0}, false};
        for (std::size_t i = 0; i < 5; ++i)
            p.fehler[i] =
                std::fabs(k[i]) * std::ldexp(1.0L, -static_cast<int>(z.zwischen(40, 100)));
        long double q[5], schranken[5];
        verschiebe(p, c, fall % 4 < 2, q, schranken);
        for (int maske = 0; maske < 32; ++maske) {
            Koeffizienten ecke = k;
            for (std::size_t i = 0; i < 5; ++i)
                ecke[i] = innerhalb(k[i], ((maske >> i) & 1) != 0 ? p.fehler[i] : -p.fehler[i]);
            for (int j = 0; j <= 4; ++j) {
                Quad abstand = abstand_zur_genauen(ecke, n, s, j, q[4 - j]);
                EXPECT_TRUE(abstand <= static_cast<Quad>(schranken[4 - j]))
                    << "case " << fall << ", corner " << maske << ", t^" << j << ": off by "
                    << static_cast<long double>(abstand) << ", bound " << schranken[4 - j];
            }
        }
    }
}

} // namespace
