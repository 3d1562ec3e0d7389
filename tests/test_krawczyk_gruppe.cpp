// The proven step over the points of several equations in one group of four lanes against the
// step over one equation's points: the same outcome and the same bits in every lane, whatever the
// other lanes hold, for groups that mix equations with two, three and four points, real and
// complex points, bounds and none, passing and failing lanes.
#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "bekannte_wurzeln.h"
#include "geschlossen/ferrari.h"
#include "gleiche_bits.h"
#include "schritt/krawczyk.h"
#include "schritt/schnellweg_n.h"
#include "schritt/schnellweg_teile.h"

using namespace quartic::eingang; // the names of every layer

namespace {

#if QUARTIC_VIER_SPUREN

// An equation scaled as the quick way scales it, and the points of its steps.
struct Gleichung {
    Skaliert q;
    std::array<Doppelzahl, 4> y;
    int anzahl;
    bool komplex; // a point off the real axis: krawczyk_vier takes the complex scheme
};

// The points the quick way starts from; some moved off their roots, so that their steps fail.
bool gleichung(const Koeffizienten& k, const long double* f, Zufall& z, Gleichung& g)
{
    if (!schnell_skalieren(k.data(), f, g.q))
        return false;
    double m[4];
    for (int i = 0; i < 4; ++i)
        m[i] = g.q.hoch[i + 1] / g.q.hoch[0];
    Naeherungen n = ferrari(m[0], m[1], m[2], m[3]);
    g.y = {};
    if (n.anzahl == 0 || !schnell_startpunkte(m, n, g.y.data()))
        return false;
    g.anzahl = n.anzahl;
    g.komplex = false;
    for (int i = 0; i < g.anzahl; ++i) {
        if (z.zwischen(0, 5) == 0)
            g.y[i].re *= 1.01;
        g.komplex = g.komplex || g.y[i].im != 0;
    }
    return true;
}

// The bits of a step: the long doubles without their padding, and the doubles.
bool gleiche_bits(const Schritt& a, const Schritt& b)
{
    return gleiche_scheibe(a.kreis, b.kreis) &&
           std::memcmp(&a.anteil_des_starts, &b.anteil_des_starts, 8) == 0 &&
           std::memcmp(&a.mitte, &b.mitte, 16) == 0 && std::memcmp(&a.radius, &b.radius, 8) == 0;
}

TEST(KrawczykGruppe, JedeSpurWieDieSchritteIhrerGleichung)
{
    if (schnell_breite() < 4)
        GTEST_SKIP() << "the processor has no four lanes";
    Zufall z{47};
    std::vector<Gleichung> gleichungen;
    int echte_reelle = 0, echte_komplexe = 0, gescheitert = 0, bestanden = 0, winzig = 0;
    for (int fall = 0; fall < 3000; ++fall) {
        Koeffizienten k;
        bool winzige_realteile = fall % 10 == 9;
        long double b = gleichmaessig(z, 0.5L, 2), c = gleichmaessig(z, 3, 5);
        if (winzige_realteile) {
            // Roots on the imaginary axis, x^4 + (b^2 + c^2) x^2 + b^2 c^2.
            k = {1, 0, b * b + c * c, 0, b * b * c * c};
        } else if (fall % 3 == 0) {
            for (long double& c : k)
                c = static_cast<double>(gleichmaessig(z, -10, 10));
        } else {
            k = koeffizienten_aus(wurzeln_verschiedener_groesse(z, fall % 3 == 1 ? 3 : 30),
                                  std::ldexp(1.0L, static_cast<int>(z.zwischen(-3000, 3000))));
        }
        // Bounds in some rows: the lanes' bounds differ then.
        long double f[5];
        for (int i = 0; i < 5; ++i)
            f[i] = fabsl(k[i]) * 0x1p-70L;
        Gleichung g;
        if (k[0] == 0 || k[4] == 0 || !gleichung(k, fall % 4 == 0 ? f : nullptr, z, g))
            continue;
        // Starts next to the roots with real parts below 2^-900: the centres' real parts lie out
        // of the range of the long doubles built from bits.
        for (int i = 0; winzige_realteile && i < g.anzahl; ++i) {
            double ib = static_cast<double>(b * g.q.hin), ic = static_cast<double>(c * g.q.hin);
            g.y[i].im = std::fabs(g.y[i].im - ib) < std::fabs(g.y[i].im - ic) ? ib : ic;
            g.y[i].re = std::ldexp(1.0, static_cast<int>(z.zwischen(-980, -920)));
        }
        gleichungen.push_back(g);
    }
    // Each equation's steps one by one, as the quick way takes them.
    std::vector<std::array<Schritt, 4>> einzeln(gleichungen.size());
    std::vector<std::array<bool, 4>> einzeln_gelungen(gleichungen.size());
    for (std::size_t e = 0; e < gleichungen.size(); ++e) {
        const Gleichung& g = gleichungen[e];
        Doppelzahl y[4];
        for (int i = 0; i < 4; ++i)
            y[i] = g.y[i < g.anzahl ? i : 0];
        krawczyk_vier(g.q, y, g.anzahl, einzeln[e].data(), einzeln_gelungen[e].data());
    }
    // The same points in groups of four lanes across equations, each scheme apart; groups of
    // one to four lanes, the rest repeating the first.
    for (bool komplex : {false, true}) {
        std::vector<std::pair<std::size_t, int>> spuren;
        for (std::size_t e = 0; e < gleichungen.size(); ++e)
            if (gleichungen[e].komplex == komplex)
                for (int i = 0; i < gleichungen[e].anzahl; ++i)
                    spuren.emplace_back(e, i);
        (komplex ? echte_komplexe : echte_reelle) = static_cast<int>(spuren.size());
        for (std::size_t von = 0; von < spuren.size();) {
            std::size_t voll = std::min<std::size_t>(1 + z.zwischen(0, 3), spuren.size() - von);
            const Skaliert* p[4];
            Doppelzahl y[4];
            Schritt aus[4];
            Schritt* ziele[4];
            bool gelungen[4];
            bool* ziele_gelungen[4] = {&gelungen[0], &gelungen[1], &gelungen[2], &gelungen[3]};
            for (std::size_t l = 0; l < 4; ++l) {
                auto [e, i] = spuren[von + (l < voll ? l : 0)];
                p[l] = &gleichungen[e].q;
                y[l] = gleichungen[e].y[i];
                ziele[l] = &aus[l];
            }
            krawczyk_gruppe(p, y, komplex, ziele, ziele_gelungen);
            for (std::size_t l = 0; l < voll; ++l) {
                auto [e, i] = spuren[von + l];
                EXPECT_EQ(gelungen[l], einzeln_gelungen[e][i]) << e << " " << i;
                EXPECT_TRUE(gleiche_bits(aus[l], einzeln[e][i])) << e << " " << i;
                (gelungen[l] ? bestanden : gescheitert) += 1;
                double re = std::fabs(aus[l].mitte.re);
                winzig += gelungen[l] && re != 0 && re < 0x1p-900 ? 1 : 0;
            }
            von += voll;
        }
    }
    // Both schemes met, lanes that pass and lanes that fail, and lanes out of the range of the
    // bits.
    EXPECT_GT(echte_reelle, 100);
    EXPECT_GT(echte_komplexe, 100);
    EXPECT_GT(gescheitert, 50);
    EXPECT_GT(bestanden, 1000);
    EXPECT_GT(winzig, 20);
}

#endif

} // namespace
