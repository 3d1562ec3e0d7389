// The quick way: it takes nearly every equation with four simple roots apart, its disks hold the
// exact roots and are tight, and it leaves multiple roots to the full iteration.
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "bekannte_wurzeln.h"
#include "grund/grenzen.h"
#include "lesbare_namen.h"
#include "schritt/schnellweg.h"
#include "schritt/schnellweg_teile.h"

using namespace quartic::eingang; // the names of every layer

namespace {

const long double exakt[5] = {0, 0, 0, 0, 0};

// Each disk holds the root polished from its centre in 113 bits, the disks are tight, and a
// disk with a real centre holds a real root.
void pruefe(const Koeffizienten& k, const Einschluss aus[4], const char* wo)
{
    Vier mitten;
    for (int i = 0; i < 4; ++i)
        mitten[i] = {aus[i].mitte.re, aus[i].mitte.im};
    GenaueVier genau = genaue_wurzeln(k, mitten);
    for (int i = 0; i < 4; ++i) {
        long double groesse = std::abs(mitten[i]);
        EXPECT_LE(genau[i].abstand(mitten[i]), aus[i].radius) << wo << " root " << i;
        EXPECT_LE(aus[i].radius, 1e-18L * groesse) << wo << " root " << i;
        if (aus[i].mitte.im == 0) {
            EXPECT_EQ(static_cast<long double>(genau[i].im), 0) << wo << " root " << i;
        }
    }
}

// Four steps at once (where the processor can) and one at a time, as without AVX2.
class SchnellerWeg : public testing::TestWithParam<bool> {};

TEST_P(SchnellerWeg, NimmtFastJedeGleichverteilteGleichung)
{
    Zufall z{5};
    int genommen = 0;
    const int anzahl = 3000;
    for (int fall = 0; fall < anzahl; ++fall) {
        Koeffizienten k = gleichverteilte_koeffizienten(z);
        Einschluss aus[4];
        if (!schnell_einschliessen(k.data(), exakt, aus, GetParam()))
            continue;
        ++genommen;
        pruefe(k, aus, ("case " + std::to_string(fall)).c_str());
    }
    // The quick way proves in the x87 format's bits and units; in binary128 it takes nothing.
    if (x87_format)
        EXPECT_GE(genommen, 0.98 * anzahl);
    else
        EXPECT_EQ(genommen, 0);
}

// Roots of sizes far apart, from 1e-3 to 1e3 and from 1e-30 to 1e30, real or in pairs: the
// quick way takes nearly all of the first.
TEST_P(SchnellerWeg, WurzelnVerschiedenerGroesse)
{
    Zufall z{6};
    for (long double spanne : {3.0L, 30.0L}) {
        int genommen = 0;
        for (int fall = 0; fall < 1000; ++fall) {
            Koeffizienten k = koeffizienten_aus(wurzeln_verschiedener_groesse(z, spanne), 1);
            Einschluss aus[4];
            if (!schnell_einschliessen(k.data(), exakt, aus, GetParam()))
                continue;
            ++genommen;
            pruefe(k, aus,
                   ("span " + std::to_string(spanne) + " case " + std::to_string(fall)).c_str());
        }
        // Wider spans leave more to the full iteration; what the quick way takes must be right.
        if (!x87_format) {
            EXPECT_EQ(genommen, 0);
        } else if (spanne < 10) {
            EXPECT_GE(genommen, 990);
        }
    }
}

// Roots from 2^(-s/2) to 2^(s/2) in size for s from 100 to 200 (weit_gestreute_wurzeln, the
// family of bench/percall): the quick way takes about a quarter of these rows (the smaller factor
// of the closed form rebuilt from the larger one keeps the smallest roots accurate; improved alone,
// the factors lost them, and it took a tenth), and its disks are right.
TEST_P(SchnellerWeg, WeitGestreuteWurzeln)
{
    Zufall z{9};
    int genommen = 0;
    const int anzahl = 4000;
    for (int fall = 0; fall < anzahl; ++fall) {
        Koeffizienten k = koeffizienten_aus(weit_gestreute_wurzeln(z), 1);
        Einschluss aus[4];
        if (!schnell_einschliessen(k.data(), exakt, aus, GetParam()))
            continue;
        ++genommen;
        pruefe(k, aus, ("case " + std::to_string(fall)).c_str());
    }
    if (x87_format)
        EXPECT_GE(genommen, anzahl / 5);
    else
        EXPECT_EQ(genommen, 0);
}

// Roots apart by a thousandth of their size or less: the closed form's approximations are poor
// there, but the quick way still proves tight disks (further steps from the centres the first
// ones found).
TEST_P(SchnellerWeg, NaheWurzeln)
{
    const Vier faelle[] = {
        {0.999L, 1.0L, 1.001L, 1.002L},
        {100.0L, 100.1L, 100.2L, -50.0L},
        {Zahl{1, 1e-3L}, Zahl{1, -1e-3L}, 2.0L, -1.0L},
        {Zahl{-3, 2}, Zahl{-3, -2}, Zahl{-3.003L, 2}, Zahl{-3.003L, -2}},
        {1.0L, 1.0001L, 2.0L, 3.0L},
    };
    for (const Vier& wurzeln : faelle) {
        Koeffizienten k = koeffizienten_aus(wurzeln, 1);
        Einschluss aus[4];
        std::string wo = "roots near " + std::to_string(static_cast<double>(wurzeln[0].real()));
        bool genommen = schnell_einschliessen(k.data(), exakt, aus, GetParam());
        ASSERT_EQ(genommen, x87_format) << wo;
        if (genommen)
            pruefe(k, aus, wo.c_str());
    }
}

#if defined(__x86_64__)
// The quick way does its arithmetic in SSE registers and builds its long doubles from bits: it
// raises no x87 flag, which the caller would see (and which is slow to clear again). Only the
// rare steps in extended precision may.
TEST_P(SchnellerWeg, HebtKeineX87Flagge)
{
    Zufall z{7};
    int mit_flagge = 0;
    const int anzahl = 2000;
    for (int fall = 0; fall < anzahl; ++fall) {
        Koeffizienten k = gleichverteilte_koeffizienten(z);
        Einschluss aus[4];
        __asm__ volatile("fnclex");
        bool genommen = schnell_einschliessen(k.data(), exakt, aus, GetParam());
        unsigned short statuswort = 0;
        __asm__ volatile("fnstsw %0" : "=a"(statuswort));
        if (genommen && (statuswort & 0x3f) != 0)
            ++mit_flagge;
    }
    EXPECT_LE(mit_flagge, anzahl / 100);
}
#endif

INSTANTIATE_TEST_SUITE_P(Breite, SchnellerWeg, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "vier_auf_einmal" : "einzeln");
                         });

// The closed form's factors improved by a step of Newton's method where they are inaccurate:
// for roots from 1e-3 to 1e3 the first proven step from its approximations is tight for every
// root in nine rows of ten (before that step, in four of five), and for uniform coefficients in
// all but a few rows of a thousand.
TEST(GeschlosseneForm, ErsteSchritteReichenMeist)
{
    Zufall z{8};
    for (int familie = 0; familie < 2; ++familie) {
        int gereicht = 0;
        const int anzahl = 4000;
        for (int fall = 0; fall < anzahl; ++fall) {
            Koeffizienten k = familie == 0
                                  ? gleichverteilte_koeffizienten(z)
                                  : koeffizienten_aus(wurzeln_verschiedener_groesse(z, 3), 1);
            Skaliert q;
            if (!schnell_skalieren(k.data(), nullptr, q))
                continue;
            double m[4];
            schnell_monisch(q, m);
            Naeherungen n = ferrari(m[0], m[1], m[2], m[3]);
            Doppelzahl y[4] = {};
            if (n.anzahl == 0 || !schnell_startpunkte(m, n, y))
                continue;
            bool alle = true;
            for (int i = 0; i < n.anzahl; ++i) {
                Schritt s;
                alle = alle && krawczyk(q, y[i], s) && !schnell_locker(s);
            }
            gereicht += alle ? 1 : 0;
        }
        if (x87_format)
            EXPECT_GE(gereicht, (familie == 0 ? 0.995 : 0.9) * anzahl) << "family " << familie;
        else
            EXPECT_EQ(gereicht, 0) << "family " << familie;
    }
}

struct Mehrfach {
    const char* name;
    Koeffizienten k;
};

class MehrfachFuerDenSchnellenWeg : public testing::TestWithParam<Mehrfach> {};

TEST_P(MehrfachFuerDenSchnellenWeg, GehenDenVollenWeg)
{
    Einschluss aus[4];
    EXPECT_FALSE(schnell_einschliessen(GetParam().k.data(), exakt, aus));
}

INSTANTIATE_TEST_SUITE_P(Faelle, MehrfachFuerDenSchnellenWeg,
                         testing::Values(Mehrfach{"vierfach", {1, -4, 6, -4, 1}},
                                         Mehrfach{"dreifach", {1, -2, 0, 2, -1}},
                                         Mehrfach{"doppelt", {1, -2, -3, 8, -4}},
                                         Mehrfach{"doppeltes_paar", {1, 0, 2, 0, 1}}),
                         [](const testing::TestParamInfo<Mehrfach>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
