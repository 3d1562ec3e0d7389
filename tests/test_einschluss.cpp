// The verified roots: every exact root lies in its disk, the centres are right, and simple
// well-separated roots come out near the limit of extended precision.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "bekannte_wurzeln.h"
#include "lesbare_namen.h"
#include "wurzelkreise.h"

namespace {

long double dyadisch(Zufall& z, int e, long bis)
{
    long m = 0;
    while (m == 0)
        m = z.zwischen(-bis, bis);
    return std::ldexp(static_cast<long double>(m), e);
}

// Two real roots or a conjugate pair, at the given binary scale.
void paar(Zufall& z, int e, Vier& w, int i)
{
    if (z.zwischen(0, 1) == 0) {
        w[i] = {dyadisch(z, e, 255), 0};
        w[i + 1] = {dyadisch(z, e, 255), 0};
    } else {
        long double re = dyadisch(z, e, 255);
        long double im = std::fabs(dyadisch(z, e, 255));
        w[i] = {re, im};
        w[i + 1] = {re, -im};
    }
}

using Erzeuger = Vier (*)(Zufall&);

long double naechster_nachbar(const Vier& w, int i)
{
    long double d = HUGE_VALL;
    for (int j = 0; j < 4; ++j)
        if (j != i)
            d = std::min(d, std::abs(w[i] - w[j]));
    return d;
}

// No two roots closer than 10^-3 of their size.
bool getrennt(const Vier& w)
{
    for (int i = 0; i < 4; ++i)
        if (naechster_nachbar(w, i) <= 1e-3L * std::abs(w[i]))
            return false;
    return true;
}

Vier getrennt(Zufall& z)
{
    Vier w;
    do {
        int e = static_cast<int>(z.zwischen(-60, 60));
        paar(z, e, w, 0);
        paar(z, e, w, 2);
    } while (!getrennt(w));
    return w;
}

// Sizes up to 10^300 apart: each pair at its own scale.
Vier weit(Zufall& z)
{
    Vier w;
    do {
        paar(z, static_cast<int>(z.zwischen(-500, 500)), w, 0);
        paar(z, static_cast<int>(z.zwischen(-500, 500)), w, 2);
    } while (!getrennt(w));
    return w;
}

Vier sehr_weit(Zufall& z)
{
    Vier w;
    do {
        for (int i = 0; i < 4; ++i)
            w[i] = {dyadisch(z, static_cast<int>(z.zwischen(-500, 500)), 255), 0};
    } while (!getrennt(w));
    return w;
}

// Four roots of 16-bit integers times a power of two, as close as 2^-16 of their size, so that
// the coefficients are exact.
Vier haufen(Zufall& z)
{
    int e = static_cast<int>(z.zwischen(-40, 40));
    long mitte = z.zwischen(40000, 65000) * (z.zwischen(0, 1) == 0 ? 1 : -1);
    auto w = [&](long versatz, long im) {
        return Zahl(std::ldexp(static_cast<long double>(mitte + versatz), e),
                    std::ldexp(static_cast<long double>(im), e));
    };
    if (z.zwischen(0, 1) == 0)
        return {w(0, 0), w(1, 0), w(-2, 0), w(z.zwischen(2, 9), 0)};
    return {w(0, 1), w(0, -1), w(2, 0), w(-1, 0)};
}

// Two roots 10^-6 of their size apart, next to two others.
Vier paar_haufen(Zufall& z)
{
    Vier w = getrennt(z);
    long double abstand = std::abs(w[0]) * 1e-6L;
    if (w[0].imag() == 0)
        w[1] = w[0] + abstand;
    else
        w[1] = std::conj(w[0] = Zahl(w[0].real(), abstand / 2));
    return w;
}

// A double, triple or fourfold root, exact in the coefficients.
Vier mehrfach(Zufall& z)
{
    int e = static_cast<int>(z.zwischen(-40, 40));
    Zahl m(dyadisch(z, e, 15), 0);
    Zahl n(dyadisch(z, e, 15), 0);
    switch (z.zwischen(0, 3)) {
    case 0:
        return {m, m, n, Zahl(n.real() + std::ldexp(3.0L, e), 0)};
    case 1:
        return {m, m, n, n};
    case 2:
        return {m, m, m, n};
    default:
        return {m, m, m, m};
    }
}

// One or two roots 0 (two when they replace a conjugate pair).
Vier mit_null(Zufall& z)
{
    Vier w = getrennt(z);
    if (w[0].imag() != 0 || z.zwischen(0, 1) == 0)
        w[1] = 0;
    w[0] = 0;
    return w;
}

struct Familie {
    const char* name;
    Erzeuger erzeuge;
    int anzahl;
    // Multiple roots and clusters need exact coefficients: their roots would move far with the
    // rounding of a leading coefficient such as 0.7.
    bool exakte_fuehrende;
};

class VerifizierteWurzeln : public testing::TestWithParam<Familie> {};

// The disks, paired with the exact roots so that each root lies in its own disk if that can be.
// The reference knows a root only to within its schranke, which can exceed a tight disk (in the
// wide family, a disk of radius 8e80 around a root of size 2e115 that the reference knows to
// within 3e85): the root counts as in the disk where the disk widened by that bound holds it.
bool alle_im_kreis(const GenaueVier& genau, const std::array<Wurzelkreis, 4>& e)
{
    std::array<int, 4> zu{0, 1, 2, 3};
    do {
        bool alle = true;
        for (int i = 0; i < 4 && alle; ++i) {
            const Wurzelkreis& k = e[zu[i]];
            alle = genau[i].abstand({k.mitte.re, k.mitte.im}) <= k.radius + genau[i].schranke;
        }
        if (alle)
            return true;
    } while (std::next_permutation(zu.begin(), zu.end()));
    return false;
}

TEST_P(VerifizierteWurzeln, HaltenDieGenauenWurzeln)
{
    const long double gerundete[] = {1, -3, 0.7L, 1e-12L, 12345.678L};
    const long double exakte[] = {1, -2, 0.5L, 0x1p-40L, 1024};
    const long double* fuehrende = GetParam().exakte_fuehrende ? exakte : gerundete;
    Zufall zufall{std::hash<std::string>{}(GetParam().name)};
    for (int fall = 0; fall < GetParam().anzahl; ++fall) {
        Vier bekannt = GetParam().erzeuge(zufall);
        Koeffizienten k = koeffizienten_aus(bekannt, fuehrende[fall % 5]);
        GenaueVier genau = genaue_wurzeln(k, bekannt);
        Vier exakt = naeherungen(genau);
        std::array<Wurzelkreis, 4> e = einschliessen(k[0], k[1], k[2], k[3], k[4]);
        Vier mitten;
        for (int i = 0; i < 4; ++i)
            mitten[i] = {e[i].mitte.re, e[i].mitte.im};
        char wo[200];
        std::snprintf(wo, sizeof wo, "case %d: %La %La %La %La %La", fall, k[0], k[1], k[2], k[3],
                      k[4]);

        EXPECT_TRUE(alle_im_kreis(genau, e)) << wo;
        Zuordnung z = ordne_zu(exakt, mitten);
        EXPECT_LE(z.relativ, 1e-6L) << wo;
        for (int i = 0; i < 4; ++i) {
            long double groesse = std::abs(exakt[i]);
            if (groesse == 0 || naechster_nachbar(exakt, i) <= 1e-3L * groesse)
                continue;
            const Wurzelkreis& disk = e[z.zu[i]];
            EXPECT_LE(genau[i].abstand(mitten[z.zu[i]]), 1e-18L * groesse) << wo << " root " << i;
            EXPECT_LE(disk.radius, 1e-18L * groesse) << wo << " root " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Familien, VerifizierteWurzeln,
                         testing::Values(Familie{"getrennt", getrennt, 400, false},
                                         Familie{"weit", weit, 400, false},
                                         Familie{"sehr_weit", sehr_weit, 400, false},
                                         Familie{"haufen", haufen, 400, true},
                                         Familie{"paar_haufen", paar_haufen, 400, false},
                                         Familie{"mehrfach", mehrfach, 400, true},
                                         Familie{"mit_null", mit_null, 200, false}),
                         [](const testing::TestParamInfo<Familie>& info) {
                             return std::string(info.param.name);
                         });

TEST(VerifizierteWurzeln, NullenAmEndeSindGenauNull)
{
    std::array<Wurzelkreis, 4> e = einschliessen(2, -6, 4, 0, 0); // 2x^2 (x - 1)(x - 2)
    int nullen = 0;
    for (const Wurzelkreis& w : e)
        if (w.mitte.re == 0 && w.mitte.im == 0 && w.radius == 0)
            ++nullen;
    EXPECT_EQ(nullen, 2);
}

TEST(VerifizierteWurzeln, SindNachRealteilUndImaginaerteilGeordnet)
{
    // (x - 2)(x + 1)(x^2 - 2x + 5): roots -1, 2, 1 - 2i, 1 + 2i.
    Koeffizienten k = koeffizienten_aus({Zahl(2, 0), Zahl(-1, 0), Zahl(1, 2), Zahl(1, -2)}, 1);
    std::array<Wurzelkreis, 4> e = einschliessen(k[0], k[1], k[2], k[3], k[4]);
    const long double re[] = {-1, 1, 1, 2};
    const long double im[] = {0, -2, 2, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(e[i].mitte.re, re[i], 1e-17L);
        EXPECT_NEAR(e[i].mitte.im, im[i], 1e-17L);
    }
    // Isolated real roots are reported as real.
    EXPECT_EQ(e[0].mitte.im, 0);
    EXPECT_EQ(e[3].mitte.im, 0);
}

TEST(VerifizierteWurzeln, UnbrauchbareKoeffizientenGebenNaN)
{
    for (const Koeffizienten& k : {Koeffizienten{0, 1, 2, 3, 4}, Koeffizienten{1, NAN, 2, 3, 4},
                                   Koeffizienten{1, 2, 3, 4, HUGE_VALL}})
        for (const Wurzelkreis& e : einschliessen(k[0], k[1], k[2], k[3], k[4]))
            EXPECT_TRUE(std::isnan(e.radius));
}

TEST(VerifizierteWurzeln, RadiusFuerDruckDecktDieRundungDerMitte)
{
    Wurzelkreis e{{3, -4}, 1e-19L};
    EXPECT_GE(radius_fuer_druck(e, 20), 1e-19L + 7e-20L * 0.5L);
    EXPECT_LE(radius_fuer_druck(e, 20), 1e-19L + 8e-20L);
}

} // namespace
