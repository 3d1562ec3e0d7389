// The quick way in vector lanes (four with AVX2, eight with AVX-512) against one equation at a
// time: the closed form's approximations, the quick way's outcome and disks, and whole batches,
// bit for bit, for every width the processor has.
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "bekannte_wurzeln.h"
#include "eingang/stapel.h"
#include "geschlossen/ferrari.h"
#include "grund/grenzen.h"
#include "quartic/quartic.h"
#include "schritt/schnellweg.h"
#include "schritt/schnellweg_n.h"
#include "spurbreite.h"

using namespace quartic::eingang; // the names of every layer

namespace {

// The bytes of a long double that hold its value (the x87 format pads ten to sixteen).
constexpr std::size_t wertbytes = LDBL_MANT_DIG == 64 ? 10 : 16;

bool gleiche_bits(const void* a, const void* b, std::size_t n)
{
    return std::memcmp(a, b, n) == 0;
}

// The same bits, or both NaN: the compiler may fold a negation into a division by a negative
// constant, which leaves a NaN's sign to it (no NaN goes further: the quick way refuses it).
bool gleich(double x, double y)
{
    return (std::isnan(x) && std::isnan(y)) || gleiche_bits(&x, &y, sizeof x);
}

bool gleich(const Naeherungen& a, const Naeherungen& b)
{
    bool ja = a.anzahl == b.anzahl;
    for (int i = 0; i < 4; ++i)
        ja = ja && gleich(a.z[i].re, b.z[i].re) && gleich(a.z[i].im, b.z[i].im);
    return ja;
}

class Spuren : public JedeSpurbreite {};

// A double of random sign and size 2^-lo .. 2^hi, or one of the values at the edges.
double zufallszahl(Zufall& z, int spanne)
{
    static const double besondere[] = {0.0,
                                       -0.0,
                                       1.0,
                                       -1.0,
                                       0x1p-1074,
                                       -0x1p-1022,
                                       1e300,
                                       -1e-300,
                                       std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::max()};
    if (z.zwischen(0, 19) == 0)
        return besondere[z.zwischen(0, std::size(besondere) - 1)];
    double m = 1 + static_cast<double>(z.zwischen(0, 1L << 30)) * 0x1p-30;
    double x = std::ldexp(m, static_cast<int>(z.zwischen(-spanne, spanne)));
    return z.zwischen(0, 1) != 0 ? -x : x;
}

// Monic quartics of every kind the closed form meets: random coefficients of moderate and of
// extreme sizes with the edge values among them, and products of quadratics from known roots
// (four real roots take the resolvent's trigonometric branch, pairs Cardano's, biquadratics
// the branch for s = 0, a double pair a resolvent root of 0).
std::vector<std::array<double, 4>> monische_faelle()
{
    std::vector<std::array<double, 4>> faelle;
    Zufall z{41};
    for (int spanne : {3, 60, 1100})
        for (int i = 0; i < 3000; ++i)
            faelle.push_back({zufallszahl(z, spanne), zufallszahl(z, spanne),
                              zufallszahl(z, spanne), zufallszahl(z, spanne)});
    const std::array<double, 4> gebaute[] = {
        {-10, 35, -50, 24}, // 1, 2, 3, 4
        {0, -5, 0, 4},      // biquadratic, +-1, +-2
        {0, 2, 0, 1},       // (x^2 + 1)^2
        {0, 0, 0, -1},      // x^4 - 1
        {0, 0, 0, 1},       // x^4 + 1
        {-4, 6, -4, 1},     // (x - 1)^4
        {0, 0, 0, 0},       // x^4
        {1, 0, 0, 0},       // x^3 (x + 1)
        {0, -2, 0, 1},      // (x^2 - 1)^2
        {2, 3, 2, 1},       // (x^2 + x + 1)^2
        {-2, 2, 0, 0},      // x^2 (x^2 - 2x + 2)
        {0, 1e-300, 0, 1e-300},
    };
    faelle.insert(faelle.end(), std::begin(gebaute), std::end(gebaute));
    for (int i = 0; i < 2000; ++i) {
        Koeffizienten k =
            koeffizienten_aus(wurzeln_verschiedener_groesse(z, i % 2 == 0 ? 3 : 12), 1);
        faelle.push_back({static_cast<double>(k[1]), static_cast<double>(k[2]),
                          static_cast<double>(k[3]), static_cast<double>(k[4])});
    }
    return faelle;
}

TEST_P(Spuren, GeschlossenWieEinzeln)
{
    const int breite = GetParam();
    std::vector<std::array<double, 4>> faelle = monische_faelle();
    int abweichend = 0;
    for (std::size_t anfang = 0, gruppe = 0; anfang < faelle.size(); ++gruppe) {
        // Groups that are not full too: the lanes left over must not change the others.
        int anzahl = static_cast<int>(std::min<std::size_t>(
            static_cast<std::size_t>(breite) - gruppe % static_cast<std::size_t>(breite),
            faelle.size() - anfang));
        double m[8][4];
        for (int j = 0; j < anzahl; ++j)
            for (int i = 0; i < 4; ++i)
                m[j][i] = faelle[anfang + j][i];
        Naeherungen n[8];
        geschlossen_n(anzahl, m, n, breite);
        for (int j = 0; j < anzahl; ++j) {
            Naeherungen e = ferrari(m[j][0], m[j][1], m[j][2], m[j][3]);
            if (!gleich(e, n[j]) && ++abweichend <= 5)
                ADD_FAILURE() << "case " << anfang + j << ": " << m[j][0] << " " << m[j][1] << " "
                              << m[j][2] << " " << m[j][3] << " | " << e.anzahl << " "
                              << n[j].anzahl << " | " << e.z[0].re << " " << n[j].z[0].re << " "
                              << e.z[0].im << " " << n[j].z[0].im << " " << e.z[1].re << " "
                              << n[j].z[1].re << " " << e.z[2].re << " " << n[j].z[2].re << " "
                              << e.z[3].re << " " << n[j].z[3].re;
        }
        anfang += static_cast<std::size_t>(anzahl);
    }
    EXPECT_EQ(abweichend, 0);
}

// Equations of every kind the quick way meets, degree 4 with a nonzero constant term: uniform
// coefficients, roots from 1e-3 to 1e3 and from 1e-30 to 1e30, close and multiple roots (which
// it leaves to the full iteration), coefficients at the ends of the range (which the scaling
// refuses).
std::vector<Koeffizienten> quartische_faelle(Zufall& z, int anzahl)
{
    std::vector<Koeffizienten> faelle;
    const Koeffizienten besondere[] = {
        {1, -4, 6, -4, 1},
        {1, 0, 2, 0, 1},
        {1, -2, -3, 8, -4},
        {1, -1e4900L, 1, 1, 1},
        {0x1p-16000L, 0, 0, 0, -1},
        {1, 0, 0, 0, 0x1p-16440L},
        {3, 0, 0, 0, -2},
        {-1, 1e-9L, 0, 1e-9L, 1},
        // significands that round up to the next power of two when split into doubles, and
        // ties of the rounding (to even: down, then up)
        {1 - 0x1p-64L, -5 + 0x1p-61L, 3 - 0x1p-63L, 7, 2 - 0x1p-63L},
        {3 + 0x1p-52L, -5 + 0x1p-51L, 1.5L + 0x3p-53L, 7, 2 + 0x3p-52L},
        // just inside and just outside the range of gemaessigt (the largest and the smallest
        // exponent 8000 and -8000, then one beyond)
        {3 * 0x1p7998L, -5 * 0x1p7998L, 1.5L * 0x1p7998L, 7 * 0x1p7998L, 2 * 0x1p7998L},
        {3 * 0x1p7999L, -5 * 0x1p7999L, 1.5L * 0x1p7999L, 7 * 0x1p7999L, 2 * 0x1p7999L},
        {3 * 0x1p-8000L, -5 * 0x1p-8000L, 1.5L * 0x1p-8000L, 7 * 0x1p-8000L, 2 * 0x1p-8000L},
        {3 * 0x1p-8001L, -5 * 0x1p-8001L, 1.5L * 0x1p-8001L, 7 * 0x1p-8001L, 2 * 0x1p-8001L},
    };
    for (int i = 0; i < anzahl; ++i) {
        switch (i % 7) {
        case 0:
        case 1:
            faelle.push_back(gleichverteilte_koeffizienten(z));
            break;
        case 2:
        case 3:
            faelle.push_back(
                koeffizienten_aus(wurzeln_verschiedener_groesse(z, i % 7 == 2 ? 3 : 30),
                                  static_cast<long double>(z.zwischen(1, 9)) / 7));
            break;
        case 4: {
            long double a = static_cast<long double>(z.zwischen(1, 1000)) / 100;
            long double e = std::ldexp(1.0L, static_cast<int>(z.zwischen(-40, -5)));
            faelle.push_back(koeffizienten_aus({a, a * (1 + e), -a, Zahl{a, a * e}}, 1));
            break;
        }
        case 5: // spread levels: a single call tries their own way first, the batch as well
            faelle.push_back(koeffizienten_aus(weit_gestreute_wurzeln(z), 1));
            break;
        default:
            faelle.push_back(besondere[z.zwischen(0, std::size(besondere) - 1)]);
        }
    }
    return faelle;
}

TEST_P(Spuren, SchnellerWegWieEinzeln)
{
    const int breite = GetParam();
    Zufall z{43};
    std::vector<Koeffizienten> faelle = quartische_faelle(z, 6000);
    std::vector<Koeffizienten> schranken(faelle.size());
    for (std::size_t i = 0; i < faelle.size(); ++i)
        for (int j = 0; j < 5; ++j)
            schranken[i][j] = i % 3 == 0 ? 0 : std::fabs(faelle[i][j]) * 0x1p-45L;
    int abweichend = 0;
    int genommen = 0;
    for (std::size_t anfang = 0, gruppe = 0; anfang < faelle.size(); ++gruppe) {
        int anzahl = static_cast<int>(std::min<std::size_t>(
            static_cast<std::size_t>(breite) - gruppe % static_cast<std::size_t>(breite),
            faelle.size() - anfang));
        const long double* k[8];
        const long double* f[8];
        for (int j = 0; j < anzahl; ++j) {
            k[j] = faelle[anfang + j].data();
            f[j] = (anfang + j) % 4 == 1 ? nullptr : schranken[anfang + j].data();
        }
        Einschluss aus[8][4];
        Einschluss* ziele[8];
        for (int j = 0; j < 8; ++j)
            ziele[j] = aus[j];
        bool gelungen[8];
        std::memset(aus, 0x5a, sizeof aus);
        schnell_einschliessen_n(anzahl, k, f, ziele, gelungen, breite);
        for (int j = 0; j < anzahl; ++j) {
            Einschluss einzeln[4];
            bool ja = schnell_einschliessen(k[j], f[j], einzeln);
            bool gleich = ja == gelungen[j];
            for (int i = 0; gleich && ja && i < 4; ++i)
                gleich = gleiche_bits(&einzeln[i].mitte.re, &aus[j][i].mitte.re, wertbytes) &&
                         gleiche_bits(&einzeln[i].mitte.im, &aus[j][i].mitte.im, wertbytes) &&
                         gleiche_bits(&einzeln[i].radius, &aus[j][i].radius, wertbytes);
            genommen += ja ? 1 : 0;
            if (!gleich && ++abweichend <= 5)
                ADD_FAILURE() << "case " << anfang + j << " taken " << ja;
        }
        anfang += static_cast<std::size_t>(anzahl);
    }
    EXPECT_EQ(abweichend, 0);
    // Both outcomes are met often (in the x87 format: in binary128 the quick way takes nothing).
    if (x87_format) {
        EXPECT_GT(genommen, 3000);
        EXPECT_LT(genommen, 5500);
    } else {
        EXPECT_EQ(genommen, 0);
    }
}

// Whole batches of every length up to a few groups and a long one, with and without bounds, rows
// the quick way takes, rows it refuses, rows of lower degree and with zero roots, refused rows:
// every row as a single call gives it, the slots of refused rows untouched.
TEST_P(Spuren, StapelWieEinzeln)
{
    const int breite = GetParam();
    Zufall z{44};
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    std::vector<Koeffizienten> zeilen = quartische_faelle(z, 1200);
    for (std::size_t i = 0; i < zeilen.size(); i += 7) {
        switch (i % 5) {
        case 0:
            zeilen[i][1] = nan; // refused
            break;
        case 1:
            zeilen[i][0] = 0; // degree 3
            break;
        case 2:
            zeilen[i][4] = 0; // a zero root
            break;
        case 3:
            zeilen[i] = {0, 0, 0, 0, 0}; // refused
            break;
        default:
            zeilen[i] = {0, 0, 0, 2, 3};
        }
    }
    std::vector<long double> k, f;
    for (const Koeffizienten& zeile : zeilen)
        for (int j = 0; j < 5; ++j) {
            k.push_back(zeile[j]);
            f.push_back(std::fabs(zeile[j]) * 0x1p-50L);
        }
    f[5 * 3 + 2] = -1; // a negative bound: refused
    std::vector<std::size_t> laengen;
    for (std::size_t n = 0; n <= 3 * 8 + 1; ++n)
        laengen.push_back(n);
    laengen.push_back(zeilen.size());
    int abweichend = 0;
    for (bool mit_schranken : {false, true})
        for (std::size_t n : laengen) {
            const long double* fehler = mit_schranken ? f.data() : nullptr;
            // One slot more than the rows take, so that no pointer is NULL for n = 0.
            std::vector<quartic_disk> einzeln(4 * n + 1), stapel(4 * n + 1);
            std::memset(einzeln.data(), 0x5a, einzeln.size() * sizeof(quartic_disk));
            std::memset(stapel.data(), 0x5a, stapel.size() * sizeof(quartic_disk));
            std::vector<int> grad_einzeln(n + 1), grad_stapel(n + 1, 99);
            std::size_t abgelehnt = 0;
            for (std::size_t i = 0; i < n; ++i) {
                grad_einzeln[i] =
                    quartic_roots(&k[5 * i], mit_schranken ? &f[5 * i] : nullptr, &einzeln[4 * i]);
                abgelehnt += grad_einzeln[i] < 0 ? 1 : 0;
            }
            EXPECT_EQ(quartic_roots_n_breit(n, k.data(), fehler, stapel.data(), grad_stapel.data(),
                                            breite),
                      abgelehnt);
            for (std::size_t i = 0; i < n; ++i) {
                bool gleich = grad_einzeln[i] == grad_stapel[i];
                for (int j = 0; gleich && j < 4; ++j) {
                    const quartic_disk& a = einzeln[4 * i + static_cast<std::size_t>(j)];
                    const quartic_disk& b = stapel[4 * i + static_cast<std::size_t>(j)];
                    gleich = j < grad_einzeln[i] ? gleiche_bits(&a.re, &b.re, wertbytes) &&
                                                       gleiche_bits(&a.im, &b.im, wertbytes) &&
                                                       gleiche_bits(&a.radius, &b.radius, wertbytes)
                                                 : gleiche_bits(&a, &b, sizeof a);
                }
                if (!gleich && ++abweichend <= 5)
                    ADD_FAILURE() << "row " << i << " of " << n << " bounds " << mit_schranken;
            }
        }
    EXPECT_EQ(abweichend, 0);
}

INSTANTIATE_TEST_SUITE_P(Breite, Spuren, testing::Values(1, 4, 8),
                         [](const testing::TestParamInfo<int>& info) {
                             return "breite_" + std::to_string(info.param);
                         });

} // namespace
