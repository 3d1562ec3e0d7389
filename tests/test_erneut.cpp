// The batch's first retry of the improvement, taken across equations in groups of four lanes,
// against single calls: every row's outcome and disks bit for bit, for groups of every length up
// to the sixteen rows the lanes take at once, rows that need the retry and rows that do not,
// retries from real and from complex points, retries after which the improvement goes on,
// bounds and none, and sizes at both ends of the range the quick way takes.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "bekannte_wurzeln.h"
#include "eingang/stapel.h"
#include "geschlossen/ferrari.h"
#include "gleiche_bits.h"
#include "quartic/quartic.h"
#include "schritt/krawczyk.h"
#include "schritt/schnellweg.h"
#include "schritt/schnellweg_n.h"
#include "schritt/schnellweg_teile.h"
#include "spurbreite.h"

using namespace quartic::eingang; // the names of every layer

namespace {

#if QUARTIC_VIER_SPUREN

// What a single call's improvement does with a row's roots: the first retry from a real point,
// from a complex one, and retries after which it goes on.
struct Wiederholungen {
    int reell = 0;
    int komplex = 0;
    int weiter = 0;
};

// The quick way's first steps and first retries for the row k, taken one by one as a single
// call takes them.
Wiederholungen wiederholungen(const long double* k, const long double* f)
{
    Wiederholungen w;
    Skaliert q;
    if (!schnell_skalieren(k, f, q))
        return w;
    double m[4];
    schnell_monisch(q, m);
    Naeherungen n = ferrari(m[0], m[1], m[2], m[3]);
    Doppelzahl y[4] = {};
    if (n.anzahl == 0 || !schnell_startpunkte(m, n, y))
        return w;
    Doppelzahl z[4];
    for (int i = 0; i < 4; ++i)
        z[i] = y[i < n.anzahl ? i : 0];
    Schritt t[4];
    bool gelungen[4];
    krawczyk_vier(q, z, n.anzahl, t, gelungen);
    for (int i = 0; i < n.anzahl; ++i) {
        if (gelungen[i] && !schnell_locker(t[i]))
            continue;
        Doppelzahl x = t[i].mitte;
        if (!std::isfinite(x.re) || !std::isfinite(x.im) || !schnell_im_bereich(x))
            continue;
        (x.im == 0 ? w.reell : w.komplex) += 1;
        Schritt erneut;
        if (!krawczyk(q, x, erneut) || schnell_locker(erneut))
            w.weiter += 1;
    }
    return w;
}

// Rows the quick way takes, most of them with roots from 1e-3 to 1e3, half of those with two
// real roots 10^-1 to 10^-4 of their size apart or a pair as close to the real axis (whose first
// steps often fail or are loose), some with uniform coefficients (which seldom need a retry); the
// polynomial or its roots scaled towards both ends of the range.
std::vector<Koeffizienten> zeilen(Zufall& z, int anzahl)
{
    std::vector<Koeffizienten> alle;
    while (static_cast<int>(alle.size()) < anzahl) {
        long fall = z.zwischen(0, 9);
        Koeffizienten k;
        if (fall == 0) {
            for (long double& c : k)
                c = static_cast<double>(gleichmaessig(z, -10, 10));
        } else {
            Vier w = wurzeln_verschiedener_groesse(z, 3);
            long double nah = powl(10, -gleichmaessig(z, 1, 4));
            long double x = w[0].real();
            if (fall >= 3 && fall <= 5) { // two real roots close together
                w[0] = x;
                w[1] = x * (1 + nah);
            } else if (fall >= 6 && fall <= 7) { // a pair next to the real axis
                w[0] = ::Zahl(x, x * nah);
                w[1] = std::conj(w[0]);
            }
            int e = fall == 1 ? static_cast<int>(z.zwischen(-1800, 1800)) : 0;
            for (::Zahl& r : w)
                r = {std::ldexp(r.real(), e), std::ldexp(r.imag(), e)};
            int t = fall == 2 ? static_cast<int>(z.zwischen(-3000, 3000)) : 0;
            k = koeffizienten_aus(w, std::ldexp(static_cast<long double>(z.zwischen(1, 9)) / 7, t));
        }
        if (k[0] != 0 && k[4] != 0)
            alle.push_back(k);
    }
    return alle;
}

static_assert(sizeof(Einschluss) == 48 && sizeof(quartic_disk) == 48 &&
              offsetof(Einschluss, mitte.im) == 16 && offsetof(Einschluss, radius) == 32 &&
              offsetof(quartic_disk, im) == 16 && offsetof(quartic_disk, radius) == 32);

class Erneut : public JedeSpurbreite {};

// Groups of 1 to schnell_stapel rows, each row with or without bounds: the lanes' outcome and
// disks are those of the quick way for that row alone. The counts show that the groups met
// every kind of retry, and rows that need none beside rows that do.
TEST_P(Erneut, GruppenWieEinzeln)
{
    const int breite = GetParam();
    Zufall z{53};
    std::vector<Koeffizienten> faelle = zeilen(z, 16000);
    std::vector<Koeffizienten> schranken(faelle.size());
    for (std::size_t i = 0; i < faelle.size(); ++i)
        for (int j = 0; j < 5; ++j)
            schranken[i][j] = std::fabs(faelle[i][j]) * (i % 2 == 0 ? 0x1p-60L : 0x1p-45L);
    Wiederholungen summe;
    int abweichend = 0, genommen = 0, gemischt = 0, mit_schranken = 0;
    for (std::size_t anfang = 0; anfang < faelle.size();) {
        int anzahl = static_cast<int>(std::min<std::size_t>(
            static_cast<std::size_t>(z.zwischen(1, schnell_stapel)), faelle.size() - anfang));
        const long double* k[schnell_stapel];
        const long double* f[schnell_stapel];
        Einschluss aus[schnell_stapel][4];
        Einschluss* ziele[schnell_stapel];
        bool gelungen[schnell_stapel];
        int mit = 0, ohne = 0;
        for (int j = 0; j < anzahl; ++j) {
            std::size_t i = anfang + static_cast<std::size_t>(j);
            k[j] = faelle[i].data();
            f[j] = z.zwischen(0, 3) == 0 ? schranken[i].data() : nullptr;
            ziele[j] = aus[j];
            Wiederholungen w = wiederholungen(k[j], f[j]);
            summe.reell += w.reell;
            summe.komplex += w.komplex;
            summe.weiter += w.weiter;
            (w.reell + w.komplex > 0 ? mit : ohne) += 1;
            mit_schranken += f[j] != nullptr && w.reell + w.komplex > 0 ? 1 : 0;
        }
        gemischt += mit > 0 && ohne > 0 ? 1 : 0;
        std::memset(aus, 0x5a, sizeof aus);
        schnell_einschliessen_n(anzahl, k, f, ziele, gelungen, breite);
        for (int j = 0; j < anzahl; ++j) {
            Einschluss einzeln[4];
            bool ja = schnell_einschliessen(k[j], f[j], einzeln);
            genommen += ja ? 1 : 0;
            if ((ja != gelungen[j] || (ja && !gleiche_scheiben(einzeln, aus[j], 4))) &&
                ++abweichend <= 5)
                ADD_FAILURE() << "row " << anfang + static_cast<std::size_t>(j) << " of a group of "
                              << anzahl << ", taken " << ja;
        }
        anfang += static_cast<std::size_t>(anzahl);
    }
    EXPECT_EQ(abweichend, 0);
    EXPECT_GT(genommen, 14000);
    EXPECT_GT(summe.reell, 500);
    EXPECT_GT(summe.komplex, 500);
    EXPECT_GT(summe.weiter, 80);
    EXPECT_GT(gemischt, 300);
    EXPECT_GT(mit_schranken, 80);
}

// Whole batches of lengths that are not multiples of four or of sixteen, with bounds and
// without: every row as a single call gives it.
TEST_P(Erneut, StapelWieEinzeln)
{
    const int breite = GetParam();
    Zufall z{54};
    std::vector<Koeffizienten> faelle = zeilen(z, 2000);
    std::vector<long double> k, f;
    for (const Koeffizienten& zeile : faelle)
        for (int j = 0; j < 5; ++j) {
            k.push_back(zeile[j]);
            f.push_back(std::fabs(zeile[j]) * 0x1p-52L);
        }
    int abweichend = 0;
    for (bool mit_schranken : {false, true})
        for (std::size_t n : {1, 3, 5, 15, 16, 17, 31, 33, 63, 1001, 2000}) {
            const long double* fehler = mit_schranken ? f.data() : nullptr;
            std::vector<quartic_disk> einzeln(4 * n), stapel(4 * n);
            std::vector<int> grad_einzeln(n), grad_stapel(n, 99);
            for (std::size_t i = 0; i < n; ++i)
                grad_einzeln[i] =
                    quartic_roots(&k[5 * i], mit_schranken ? &f[5 * i] : nullptr, &einzeln[4 * i]);
            EXPECT_EQ(quartic_roots_n_breit(n, k.data(), fehler, stapel.data(), grad_stapel.data(),
                                            breite),
                      0U);
            for (std::size_t i = 0; i < n; ++i) {
                bool gleich = grad_einzeln[i] == 4 && grad_stapel[i] == 4 &&
                              gleiche_scheiben(&einzeln[4 * i], &stapel[4 * i], 4);
                if (!gleich && ++abweichend <= 5)
                    ADD_FAILURE() << "row " << i << " of " << n << " bounds " << mit_schranken;
            }
        }
    EXPECT_EQ(abweichend, 0);
}

INSTANTIATE_TEST_SUITE_P(Breite, Erneut, testing::Values(4, 8),
                         [](const testing::TestParamInfo<int>& info) {
                             return "breite_" + std::to_string(info.param);
                         });

#endif

} // namespace
