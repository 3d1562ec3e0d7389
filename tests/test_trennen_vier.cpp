// The quick tests of separation and order four rows at a time (schnell_trennen_vier) against the
// scalar end of the quick way (schnell_vollenden) and single calls: which rows the lanes take,
// and for those the same bytes. Rows at each edge of each quick test, built step by step, and
// rows of equations of every kind, as the batch forms their steps.
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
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
#include "schritt/schnellweg_trennen.h"

using namespace quartic::eingang; // the names of every layer

namespace {

#if QUARTIC_VIER_SPUREN

// A row of the batch after its steps.
struct Zeile {
    std::string name;
    std::array<Schritt, 4> t{};
    std::array<bool, 4> bestanden{{true, true, true, true}};
    int anzahl = 0;
    bool in_spuren = false;   // what the lanes are to decide
    bool vergleichbar = true; // all steps passed and tight: schnell_vollenden needs no equation
    bool einzeln = false;     // schnell_vollenden's outcome
};

Schritt schritt(double re, double im, double radius, double anteil = 0)
{
    Schritt s;
    std::memset(&s, 0, sizeof s);
    s.kreis = {{re, im}, radius};
    s.anteil_des_starts = anteil;
    s.mitte = {re, im};
    s.radius = radius;
    return s;
}

Zeile zeile(std::string name, std::vector<Schritt> t, bool in_spuren, bool einzeln)
{
    Zeile z;
    z.name = std::move(name);
    z.anzahl = static_cast<int>(t.size());
    for (std::size_t i = 0; i < t.size(); ++i)
        z.t[i] = t[i];
    z.in_spuren = in_spuren;
    z.einzeln = einzeln;
    return z;
}

// The largest positive double x from lo to hi where gilt(x) holds, gilt(lo) holding and gilt(hi)
// not, for a gilt that changes once: bisection on the bits.
template <typename F>
double letztes(double lo, double hi, F gilt)
{
    std::uint64_t a = 0, b = 0;
    std::memcpy(&a, &lo, 8);
    std::memcpy(&b, &hi, 8);
    while (b - a > 1) {
        std::uint64_t m = a + (b - a) / 2;
        double x = 0;
        std::memcpy(&x, &m, 8);
        (gilt(x) ? a : b) = m;
    }
    std::memcpy(&lo, &a, 8);
    return lo;
}

// The quick tests as the single call writes them, only to find the inputs at their edges.
bool fern(const Schritt& a, double aim, const Schritt& b, double bim)
{
    double ga = std::fabs(a.mitte.re) + std::fabs(aim), gb = std::fabs(b.mitte.re) + std::fabs(bim);
    double dre = a.mitte.re - b.mitte.re, dim = aim - bim;
    double fehler = 0x1p-50 * (ga + gb);
    double summe = (a.radius + b.radius + fehler) * (1 + 0x1p-50);
    return (dre * dre + dim * dim) * (1 - 0x1p-48) > summe * summe * (1 + 0x1p-48);
}

bool klar(double are, double aim, double bre, double bim)
{
    double fehler =
        0x1p-50 * ((std::fabs(are) + std::fabs(aim)) + (std::fabs(bre) + std::fabs(bim)));
    return std::fabs(are - bre) > fehler;
}

bool spiegel_schnell(double re, double im, double r)
{
    double fehler = 0x1p-51 * (std::fabs(re) + std::fabs(im));
    return std::fabs(im) * (1 - 0x1p-50) > (r + fehler) * (1 + 0x1p-50);
}

double danach(double x)
{
    return std::nextafter(x, 2 * x + 1);
}

// Rows at the edges of every quick test, and of every layout of real and complex steps.
std::vector<Zeile> gebaute_zeilen()
{
    const double r = 0x1p-60;
    std::vector<Zeile> z;
    z.push_back(zeile("four real",
                      {schritt(-3, 0, r), schritt(5, 0, r), schritt(-1, 0, r), schritt(2, 0, r)},
                      true, true));
    z.push_back(
        zeile("pair first", {schritt(1, 2, r), schritt(-4, 0, r), schritt(3, 0, r)}, true, true));
    z.push_back(
        zeile("pair between", {schritt(-4, 0, r), schritt(1, 2, r), schritt(3, 0, r)}, true, true));
    z.push_back(
        zeile("pair last", {schritt(-4, 0, r), schritt(3, 0, r), schritt(1, 0.5, r)}, true, true));
    z.push_back(zeile("two pairs", {schritt(1, 2, r), schritt(-1, 0.5, r)}, true, true));
    // A centre below the real axis: its mirror image goes before it.
    z.push_back(zeile("pair below", {schritt(1, -2, r), schritt(-1, 0.5, r)}, true, true));
    // Equal real parts of different steps: vor_genau decides, not the lanes.
    z.push_back(zeile("equal real parts", {schritt(1, 2, r), schritt(1, 0.5, r)}, false, true));
    z.push_back(zeile("equal real parts, reals",
                      {schritt(-4, 0, r), schritt(3, 0, r), schritt(-4, 1, r)}, false, true));
    // Not four disks.
    z.push_back(zeile("four steps, one complex",
                      {schritt(-3, 0, r), schritt(5, 0, r), schritt(-1, 1, r), schritt(2, 0, r)},
                      false, false));
    z.push_back(zeile("three real", {schritt(-3, 0, r), schritt(5, 0, r), schritt(-1, 0, r)}, false,
                      false));
    z.push_back(zeile("three, two complex",
                      {schritt(-3, 1, r), schritt(5, 0, r), schritt(-1, 2, r)}, false, false));
    z.push_back(zeile("two, one complex", {schritt(-3, 1, r), schritt(5, 0, r)}, false, false));
    z.push_back(zeile("one complex", {schritt(-3, 1, r)}, false, false));
    // A real pair apart by just enough, and by just too little for the quick test (the test in
    // extended precision then tells them apart).
    {
        Schritt a = schritt(1, 0, 0), b = schritt(1.5, 0, 0);
        double innen = letztes(0x1p-80, 0.25, [&](double x) {
            a.radius = b.radius = x;
            return fern(a, 0, b, 0);
        });
        for (double x : {innen, danach(innen)})
            z.push_back(
                zeile(x == innen ? "real pair just apart" : "real pair just close",
                      {schritt(1, 0, x), schritt(-7, 0, r), schritt(1.5, 0, x), schritt(9, 0, r)},
                      x == innen, true));
    }
    // A disk and its mirror image next to the real axis: the quick test of the pair decides
    // before the one of the mirror image; just outside the latter too, and apart by nothing.
    {
        const double re = 10, im = 0x1p-10;
        Schritt a = schritt(re, im, 0);
        double innen = letztes(0x1p-80, im, [&](double x) {
            a.radius = x;
            return fern(a, im, a, -im);
        });
        double spiegel = letztes(0x1p-80, im, [&](double x) { return spiegel_schnell(re, im, x); });
        EXPECT_LT(innen, spiegel);
        const char* namen[4] = {"mirror image just apart", "mirror image just close",
                                "mirror image just outside its quick test",
                                "mirror image touching"};
        const double radien[4] = {innen, danach(innen), danach(spiegel), im};
        for (int i = 0; i < 4; ++i)
            z.push_back(zeile(namen[i],
                              {schritt(-50, 0, r), schritt(re, im, radien[i]), schritt(60, 0, r)},
                              i == 0, i != 3));
    }
    // Real parts of different steps just apart enough for the order, and just not.
    {
        double innen = danach(letztes(1, 2, [&](double x) { return !klar(1, 2, x, 0.5); }));
        for (double x : {innen, std::nextafter(innen, 0.0)})
            z.push_back(zeile(x == innen ? "real parts just apart" : "real parts just not",
                              {schritt(1, 2, r), schritt(x, 0.5, r)}, x == innen, true));
    }
    // Real parts apart by exactly the error of the test, which must exceed it: 2^-47 and
    // 2^-50 (3 + 5).
    z.push_back(zeile("real parts apart by the error",
                      {schritt(1, 2, r), schritt(1 + 0x1p-47, 4 - 0x1p-47, r)}, false, true));
    // Steps that are tight just so, or not, and one that did not pass: the lanes leave them.
    {
        Zeile w = zeile("tight at radius / 4",
                        {schritt(-3, 0, 0x1p-20, 0x1p-22), schritt(5, 0, r), schritt(-1, 0, r),
                         schritt(2, 0, r)},
                        true, true);
        z.push_back(w);
        w.name = "loose above radius / 4";
        w.t[0].anteil_des_starts = danach(0x1p-22);
        w.in_spuren = false;
        w.vergleichbar = false;
        z.push_back(w);
        // -1 has 2^-62 as its edge of size.
        w = zeile(
            "tight at 2^-62 of the size",
            {schritt(-3, 0, r), schritt(5, 0, r), schritt(-1, 0, 0x1p-62, 1), schritt(2, 0, r)},
            true, true);
        z.push_back(w);
        w.name = "loose above 2^-62 of the size";
        w.t[2].radius = danach(0x1p-62);
        w.in_spuren = false;
        w.vergleichbar = false;
        z.push_back(w);
        w = zeile("one step failed", {schritt(1, 2, r), schritt(-4, 0, r), schritt(3, 0, r)}, false,
                  false);
        w.bestanden[1] = false;
        w.vergleichbar = false;
        z.push_back(w);
    }
    // All of them at both ends of the range of the steps' scale (2^-100 .. 2^100 in size): the
    // tests scale with them, exactly.
    std::size_t gebaut = z.size();
    for (int e : {-96, 96})
        for (std::size_t i = 0; i < gebaut; ++i) {
            Zeile w = z[i];
            w.name += " times 2^" + std::to_string(e);
            for (Schritt& s : w.t)
                s = schritt(std::ldexp(s.mitte.re, e), std::ldexp(s.mitte.im, e),
                            std::ldexp(s.radius, e), std::ldexp(s.anteil_des_starts, e));
            z.push_back(w);
        }
    return z;
}

// The scalar end of the quick way on the same steps (none of them improved: they all passed).
bool vollenden(const Zeile& z, Einschluss aus[4])
{
    Skaliert q{};
    const double m[4] = {};
    const Doppelzahl y[4] = {};
    std::array<Schritt, 4> t = z.t;
    const bool wiederholt[4] = {};
    return schnell_vollenden(q, m, y, z.anzahl, t.data(), z.bestanden.data(), wiederholt, aus);
}

// The rows in every group of one to four lanes, each row in every lane, some lanes without a row
// (anzahl 0, as the batch gives a row the scaling refused).
TEST(TrennenVier, GebauteZeilenAnJederKante)
{
    if (schnell_breite() < 4)
        GTEST_SKIP() << "the processor has no four lanes";
    std::vector<Zeile> zeilen = gebaute_zeilen();
    for (const Zeile& z : zeilen) {
        if (!z.vergleichbar)
            continue;
        Einschluss e[4];
        EXPECT_EQ(vollenden(z, e), z.einzeln) << z.name;
    }
    const std::size_t n = zeilen.size();
    int genommen = 0, gelassen = 0;
    for (std::size_t anfang = 0; anfang < n; ++anfang)
        for (int breite = 1; breite <= 4; ++breite)
            for (int leer = -1; leer < breite; ++leer) {
                Schritt t[4][4];
                bool bestanden[4][4];
                int anzahl[4] = {0, 0, 0, 0};
                const Zeile* z[4] = {};
                for (int l = 0; l < breite; ++l) {
                    z[l] = &zeilen[(anfang + 7 * static_cast<std::size_t>(l)) % n];
                    std::memcpy(t[l], z[l]->t.data(), sizeof t[l]);
                    std::memcpy(bestanden[l], z[l]->bestanden.data(), sizeof bestanden[l]);
                    anzahl[l] = l == leer ? 0 : z[l]->anzahl;
                }
                Einschluss aus[4][4];
                std::memset(aus, 0x5a, sizeof aus);
                Einschluss* ziele[4] = {aus[0], aus[1], aus[2], aus[3]};
                bool fertig[4] = {true, true, true, true};
                schnell_trennen_vier(breite, t, bestanden, anzahl, ziele, fertig);
                for (int l = 0; l < breite; ++l) {
                    bool erwartet = l != leer && z[l]->in_spuren;
                    EXPECT_EQ(fertig[l], erwartet) << z[l]->name << " lane " << l;
                    if (!fertig[l]) {
                        Einschluss unberuehrt[4];
                        std::memset(unberuehrt, 0x5a, sizeof unberuehrt);
                        EXPECT_EQ(std::memcmp(aus[l], unberuehrt, sizeof unberuehrt), 0)
                            << z[l]->name;
                        ++gelassen;
                        continue;
                    }
                    ++genommen;
                    Einschluss e[4];
                    std::memset(e, 0x5a, sizeof e);
                    EXPECT_TRUE(vollenden(*z[l], e)) << z[l]->name;
                    EXPECT_EQ(std::memcmp(aus[l], e, sizeof e), 0) << z[l]->name;
                }
            }
    EXPECT_GT(genommen, 500);
    EXPECT_GT(gelassen, 500);
}

// A row as the batch forms it before its tests: scaling, closed form, starts, steps.
bool wie_im_stapel(const Koeffizienten& k, const long double* f, Zeile& z)
{
    Skaliert q;
    if (!schnell_skalieren(k.data(), f, q))
        return false;
    double m[4];
    schnell_monisch(q, m);
    Naeherungen n = ferrari(m[0], m[1], m[2], m[3]);
    Doppelzahl y[4] = {};
    if (n.anzahl == 0 || !schnell_startpunkte(m, n, y))
        return false;
    Doppelzahl p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = y[i < n.anzahl ? i : 0];
    bool gelungen[4] = {false, false, false, false}; // written for the first anzahl
    krawczyk_vier(q, p, n.anzahl, z.t.data(), gelungen);
    z.anzahl = n.anzahl;
    for (int i = 0; i < 4; ++i)
        z.bestanden[i] = gelungen[i];
    return true;
}

// Equations of every kind, their rows in groups of four mixing the kinds: the lanes take a row
// only where a single call takes the quick way, and give its disks; the rows of each kind meet
// the outcomes they are built for; the batch's quick way on the same groups leaves the rows a
// single call's quick way leaves, and gives the others its disks.
enum Art {
    gleichverteilt,
    verschieden,
    nahes_paar,
    flaches_paar,
    gleicher_realteil,
    schranken,
    arten
};

const char* const art_namen[arten] = {"uniform",          "roots 1e-3 .. 1e3",
                                      "close pair",       "pair next to the axis",
                                      "equal real parts", "uniform with bounds"};

Koeffizienten gleichung(Art art, Zufall& z)
{
    auto groesse = [&](long double von, long double bis) {
        return gleichmaessig(z, von, bis) * (z.zwischen(0, 1) != 0 ? 1 : -1);
    };
    switch (art) {
    case gleichverteilt:
    case schranken:
        return gleichverteilte_koeffizienten(z);
    case verschieden:
        return koeffizienten_aus(wurzeln_verschiedener_groesse(z, 3), 1);
    case nahes_paar: {
        long double a = groesse(0.5L, 4),
                    e = std::ldexp(1.0L, static_cast<int>(z.zwischen(-44, -8)));
        return koeffizienten_aus({a, a * (1 + e), groesse(5, 9), Zahl{groesse(0.5L, 2), 3}}, 1);
    }
    case flaches_paar: {
        long double a = groesse(0.5L, 4),
                    e = std::ldexp(1.0L, static_cast<int>(z.zwischen(-50, -4)));
        return koeffizienten_aus(
            {Zahl{a, a * e}, std::conj(Zahl{a, a * e}), groesse(5, 9), groesse(0.1L, 0.4L)}, 1);
    }
    default: {
        // a +- bi and a +- ci, or a +- bi and the real roots a and -c, exactly.
        long a = z.zwischen(-9, 9), b = z.zwischen(1, 9), c = b + z.zwischen(1, 9);
        std::array<std::complex<long>, 4> ganz = {
            std::complex<long>{a, b}, {a, -b}, {a, c}, {a, -c}};
        if (z.zwischen(0, 2) == 0)
            ganz = {std::complex<long>{a, b}, {a, -b}, {a, 0}, {-c, 0}};
        ExakteGleichung g;
        bool passt = exakt_aus_ganzen(ganz, static_cast<int>(z.zwischen(-3, 3)), 0, g);
        EXPECT_TRUE(passt);
        return g.k;
    }
    }
}

TEST(TrennenVier, GleichungenJederArt)
{
    if (schnell_breite() < 4)
        GTEST_SKIP() << "the processor has no four lanes";
    Zufall z{53};
    int genommen[arten] = {}, gelassen[arten] = {}, schnellweg[arten] = {};
    std::vector<Zeile> gruppe;
    std::vector<Koeffizienten> k_gruppe;
    std::vector<std::array<long double, 5>> f_gruppe;
    std::vector<Art> art_gruppe;
    for (int fall = 0; fall < 6 * 600; ++fall) {
        Art art = static_cast<Art>(fall % arten);
        Koeffizienten k = gleichung(art, z);
        std::array<long double, 5> f{};
        for (int i = 0; i < 5; ++i)
            f[i] = std::fabs(k[i]) * 0x1p-40L;
        const long double* fehler = art == schranken ? f.data() : nullptr;
        Zeile w;
        if (!wie_im_stapel(k, fehler, w))
            continue;
        gruppe.push_back(w);
        k_gruppe.push_back(k);
        f_gruppe.push_back(f);
        art_gruppe.push_back(art);
        if (gruppe.size() < 4 && fall + 1 < 6 * 600)
            continue;
        int breite = static_cast<int>(gruppe.size());
        Schritt t[4][4];
        bool bestanden[4][4];
        int anzahl[4] = {0, 0, 0, 0};
        for (int l = 0; l < breite; ++l) {
            std::memcpy(t[l], gruppe[l].t.data(), sizeof t[l]);
            std::memcpy(bestanden[l], gruppe[l].bestanden.data(), sizeof bestanden[l]);
            anzahl[l] = gruppe[l].anzahl;
        }
        Einschluss aus[4][4];
        std::memset(aus, 0x5a, sizeof aus);
        Einschluss* ziele[4] = {aus[0], aus[1], aus[2], aus[3]};
        bool fertig[4];
        schnell_trennen_vier(breite, t, bestanden, anzahl, ziele, fertig);
        // The same rows through the whole quick way of the batch.
        const long double* kp[4];
        const long double* fp[4];
        for (int l = 0; l < breite; ++l) {
            kp[l] = k_gruppe[l].data();
            fp[l] = art_gruppe[l] == schranken ? f_gruppe[l].data() : nullptr;
        }
        Einschluss stapel[4][4];
        Einschluss* stapel_ziele[4] = {stapel[0], stapel[1], stapel[2], stapel[3]};
        bool gelungen[4];
        schnell_einschliessen_n(breite, kp, fp, stapel_ziele, gelungen, 4);
        for (int l = 0; l < breite; ++l) {
            Art a = art_gruppe[l];
            Einschluss e[4];
            bool einzeln = schnell_einschliessen(kp[l], fp[l], e);
            schnellweg[a] += einzeln ? 1 : 0;
            EXPECT_EQ(gelungen[l], einzeln) << art_namen[a];
            for (int i = 0; einzeln && gelungen[l] && i < 4; ++i)
                EXPECT_TRUE(gleiche_scheibe(stapel[l][i], e[i])) << art_namen[a];
            if (!fertig[l]) {
                Einschluss unberuehrt[4];
                std::memset(unberuehrt, 0x5a, sizeof unberuehrt);
                EXPECT_EQ(std::memcmp(aus[l], unberuehrt, sizeof unberuehrt), 0);
                ++gelassen[a];
                continue;
            }
            ++genommen[a];
            EXPECT_TRUE(einzeln) << art_namen[a];
            for (int i = 0; einzeln && i < 4; ++i) {
                EXPECT_EQ(std::memcmp(&aus[l][i].mitte.re, &e[i].mitte.re, 10), 0) << art_namen[a];
                EXPECT_EQ(std::memcmp(&aus[l][i].mitte.im, &e[i].mitte.im, 10), 0) << art_namen[a];
                EXPECT_EQ(std::memcmp(&aus[l][i].radius, &e[i].radius, 10), 0) << art_namen[a];
            }
        }
        gruppe.clear();
        k_gruppe.clear();
        f_gruppe.clear();
        art_gruppe.clear();
    }
    for (int a = 0; a < arten; ++a)
        std::printf("%-24s lanes %4d, left %4d, quick way %4d\n", art_namen[a], genommen[a],
                    gelassen[a], schnellweg[a]);
    // The common kinds mostly in the lanes (roots of different sizes leave more steps to be
    // improved); equal real parts never (vor_genau decides them); close pairs both ways.
    for (Art a : {gleichverteilt, schranken})
        EXPECT_GT(genommen[a], schnellweg[a] * 9 / 10) << art_namen[a];
    EXPECT_GT(genommen[verschieden], schnellweg[verschieden] * 3 / 4);
    EXPECT_EQ(genommen[gleicher_realteil], 0);
    EXPECT_GT(schnellweg[gleicher_realteil], 100);
    for (Art a : {nahes_paar, flaches_paar}) {
        EXPECT_GT(genommen[a], 20) << art_namen[a];
        EXPECT_GT(gelassen[a], 20) << art_namen[a];
    }
}

// Whole batches of these kinds, of every length up to a few groups and a long one, with the
// bounds of every row or none, in lanes of four and eight: every row as a single call gives it,
// and every disk holding as many roots as it is reported for.
TEST(TrennenVier, StapelJederArtWieEinzeln)
{
    if (schnell_breite() < 4)
        GTEST_SKIP() << "the processor has no four lanes";
    Zufall z{59};
    std::vector<long double> k, f;
    const int zeilen = 700;
    for (int fall = 0; fall < zeilen; ++fall) {
        Art art = static_cast<Art>((fall * 5 + fall / 3) % arten);
        Koeffizienten g = gleichung(art, z);
        for (int i = 0; i < 5; ++i) {
            k.push_back(g[i]);
            f.push_back(art == schranken ? std::fabs(g[i]) * 0x1p-40L : 0);
        }
    }
    std::vector<std::size_t> laengen;
    for (std::size_t n = 1; n <= 13; ++n)
        laengen.push_back(n);
    laengen.push_back(zeilen);
    int abweichend = 0, falsch = 0, gezaehlt = 0;
    for (int breite : {4, 8}) {
        if (breite > schnell_breite())
            continue;
        for (bool mit_schranken : {false, true})
            for (std::size_t n : laengen) {
                const long double* fehler = mit_schranken ? f.data() : nullptr;
                std::vector<quartic_disk> einzeln(4 * n), stapel(4 * n);
                std::memset(einzeln.data(), 0x5a, einzeln.size() * sizeof(quartic_disk));
                std::memset(stapel.data(), 0x5a, stapel.size() * sizeof(quartic_disk));
                std::vector<int> grad_einzeln(n), grad_stapel(n, 99);
                for (std::size_t i = 0; i < n; ++i)
                    grad_einzeln[i] = quartic_roots(&k[5 * i], mit_schranken ? &f[5 * i] : nullptr,
                                                    &einzeln[4 * i]);
                EXPECT_EQ(quartic_roots_n_breit(n, k.data(), fehler, stapel.data(),
                                                grad_stapel.data(), breite),
                          0U);
                for (std::size_t i = 0; i < n; ++i) {
                    bool gleich = grad_einzeln[i] == grad_stapel[i] && grad_stapel[i] == 4;
                    for (std::size_t j = 0; gleich && j < 4; ++j) {
                        const quartic_disk& a = einzeln[4 * i + j];
                        const quartic_disk& b = stapel[4 * i + j];
                        gleich = std::memcmp(&a.re, &b.re, 10) == 0 &&
                                 std::memcmp(&a.im, &b.im, 10) == 0 &&
                                 std::memcmp(&a.radius, &b.radius, 10) == 0;
                    }
                    if (!gleich && ++abweichend <= 5)
                        ADD_FAILURE() << "row " << i << " of " << n << " width " << breite
                                      << " bounds " << mit_schranken;
                    if (!gleich || n != zeilen || breite != 4 || mit_schranken)
                        continue;
                    // The exact coefficients' roots, from the disks' centres.
                    Koeffizienten g{k[5 * i], k[5 * i + 1], k[5 * i + 2], k[5 * i + 3],
                                    k[5 * i + 4]};
                    Vier start;
                    Scheibe sch[4];
                    for (std::size_t j = 0; j < 4; ++j) {
                        const quartic_disk& d = stapel[4 * i + j];
                        start[j] = {d.re, d.im};
                        sch[j] = {{d.re, d.im}, d.radius};
                    }
                    std::string fehlt = falsch_gezaehlt(genaue_wurzeln(g, start), sch, 4);
                    ++gezaehlt;
                    if (!fehlt.empty() && ++falsch <= 5)
                        ADD_FAILURE() << "row " << i << ": " << fehlt;
                }
            }
    }
    EXPECT_EQ(abweichend, 0);
    EXPECT_EQ(falsch, 0);
    EXPECT_EQ(gezaehlt, zeilen);
}

#endif

} // namespace
