// Stage 14: the solutions of the radical method against the verified roots.
#include "pruefung.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>

#include "bericht.h"
#include "quantities.h"

namespace {

// Deliberate double values, as the tolerances of the other stages.
constexpr long double relative_grenze = 1e-6;
// Applies to a root that is exactly 0, where a deviation relative to the root itself would divide
// by 0; it is scaled by the largest root instead.
constexpr long double null_grenze = 1e-12;
// The transcript prints five decimals, so a root of 0.000123456 appears there as 0.00012.
constexpr long double winzig_grenze = 1e-3;

// hypotl forms the distance without overflow or underflow of the squares in between.
long double abstand(komplex x, komplex y)
{
    return hypotl(x.re - y.re, x.im - y.im);
}

// A root that is exactly 0 (a trailing zero coefficient).
bool genau_null(const Wurzelkreis& e)
{
    // The radius must be 0 too: a disk around 0 with a positive radius may hold a root other than
    // 0.
    return e.mitte.re == 0 && e.mitte.im == 0 && e.radius == 0;
}

// passt holds only if all four pairs lie within their tolerance; abweichung is the largest
// relative deviation among them.
struct Paarung {
    bool passt;
    long double abweichung;
};

// One pairing; groesste is the size of the largest verified root.
Paarung bewerte(const std::array<komplex, 4>& x, const std::array<Wurzelkreis, 4>& w,
                const int reihenfolge[4], long double groesste)
{
    Paarung p{true, 0};
    for (int i = 0; i < 4; ++i) {
        const Wurzelkreis& z = w[i];
        // reihenfolge[i] is the index of the solution assigned to root i.
        const komplex& loesung = x[reihenfolge[i]];
        long double d = abstand(loesung, z.mitte);
        long double groesse = hypotl(z.mitte.re, z.mitte.im);
        bool null = genau_null(z);
        // The radius is added because the true root may lie anywhere in its disk. A root of size 2
        // with radius 0 allows a distance of about 2e-6; an exact 0 beside a largest root of size
        // 5 allows about 5e-12.
        bool gut = null ? d <= null_grenze * groesste : d <= relative_grenze * groesse + z.radius;
        // If all roots are 0, groesste is 0 as well and the plain distance is used, which avoids
        // 0/0.
        long double relativ = null ? (groesste > 0 ? d / groesste : d) : d / groesse;
        // std::max would keep the earlier value when given a NaN as its second argument and so
        // hide it; HUGE_VALL makes the pairing count as infinitely far off.
        if (!gut || std::isnan(relativ)) {
            p.passt = false;
            if (std::isnan(relativ))
                relativ = HUGE_VALL;
        }
        p.abweichung = std::max(p.abweichung, relativ);
    }
    return p;
}

bool koeffizienten_endlich()
{
    return std::isfinite(an) && std::isfinite(bn) && std::isfinite(cn) && std::isfinite(dn) &&
           std::isfinite(en);
}

// The numbers X1 to X4 follow the order of the array. The 20 passed to radius_fuer_druck equals
// the decimals of the centre in the format; change both together.
void schreibe_wurzeln(const std::array<Wurzelkreis, 4>& wurzeln)
{
    for (int i = 0; i < 4; ++i) {
        const Wurzelkreis& e = wurzeln[i];
        std::printf("X%d = %+.20Le %+.20Le*i   Fehler <= ", i + 1, e.mitte.re, e.mitte.im);
        schreibe_aufgerundet("%.2Le", radius_fuer_druck(e, 20));
        std::printf("\n");
    }
}

// A verified root other than an exact 0 below 1e-3 in size: the fixed-point lines of the
// transcript show at most two significant digits of it.
bool hat_winzige_wurzel(const std::array<Wurzelkreis, 4>& wurzeln)
{
    for (const Wurzelkreis& e : wurzeln) {
        if (!genau_null(e) && hypotl(e.mitte.re, e.mitte.im) < winzig_grenze)
            return true;
    }
    return false;
}

} // namespace

// The two lists need not have the same order, so all 24 assignments are tried and one that fits is
// enough.
Vergleich vergleiche(const std::array<komplex, 4>& loesungen,
                     const std::array<Wurzelkreis, 4>& wurzeln)
{
    long double groesste = 0;
    for (const Wurzelkreis& e : wurzeln)
        groesste = std::max(groesste, hypotl(e.mitte.re, e.mitte.im));
    // std::next_permutation stops at the last order in sorting sequence, so it reaches all 24 only
    // from this ascending start.
    int reihenfolge[4] = {0, 1, 2, 3};
    Vergleich v{false, HUGE_VALL};
    do {
        Paarung p = bewerte(loesungen, wurzeln, reihenfolge, groesste);
        // Both results are gathered separately: the smallest deviation may come from another
        // assignment than the one that fits.
        v.bestaetigt = v.bestaetigt || p.passt;
        v.abweichung = std::min(v.abweichung, p.abweichung);
    } while (std::next_permutation(reihenfolge, reihenfolge + 4));
    return v;
}

void formatiere_aufgerundet(const char* format, const long double* werte, int anzahl,
                            char text[][aufgerundet_laenge])
{
    // The C library rounds decimal conversions in the current rounding direction.
    int vorher = std::fegetround();
    // A printed bound must not fall below its value: with "%.2Le", 1.234e-20 becomes 1.24e-20 and
    // not 1.23e-20.
    std::fesetround(FE_UPWARD);
    for (int i = 0; i < anzahl; ++i)
        std::snprintf(text[i], aufgerundet_laenge, format, werte[i]);
    // The rounding direction also governs later floating-point arithmetic, so it has to be put
    // back before returning.
    std::fesetround(vorher);
}

void schreibe_aufgerundet(const char* format, long double wert)
{
    char text[1][aufgerundet_laenge];
    formatiere_aufgerundet(format, &wert, 1, text);
    std::fputs(text[0], stdout);
}

// Reads the globals x1re to x4im, so the solutions must have been computed before. It prints
// nothing when they are confirmed, the coefficients count as real and no root is tiny.
void pruefung()
{
    if (!koeffizienten_endlich()) {
        std::printf("\nPruefung: nicht moeglich, weil ein Koeffizient nicht endlich ist.\n");
        return;
    }
    // The disks hold the roots of the equation as typed, not only of its binary values.
    std::array<Wurzelkreis, 4> wurzeln = einschliessen(an, bn, cn, dn, en, eingabeschranken);
    std::array<komplex, 4> loesungen{{{x1re, x1im}, {x2re, x2im}, {x3re, x3im}, {x4re, x4im}}};
    Vergleich v = vergleiche(loesungen, wurzeln);
    bool reell = koeffizienten_reell(A, B, C, D);
    bool winzig = hat_winzige_wurzel(wurzeln);
    if (v.bestaetigt && reell && !winzig)
        return;
    // Both notes may appear in one run, since rounding errors in the coefficients and tiny roots
    // are independent of each other.
    if (v.bestaetigt) {
        std::printf("\n");
        if (!reell)
            std::printf("Pruefung: Die Loesungen stimmen mit der unabhaengigen Nachrechnung bis "
                        "auf eine relative Abweichung von %.2Le ueberein; "
                        "die Imaginaerteile der Koeffizienten oben sind Rundungsfehler.\n",
                        v.abweichung);
        if (winzig) {
            std::printf("Pruefung: Die Loesungen sind bestaetigt, oben aber mit zu wenigen "
                        "Stellen gezeigt:\n");
            schreibe_wurzeln(wurzeln);
        }
        return;
    }
    // The deviation is that of the best assignment; it prints as inf if every assignment met a
    // NaN.
    std::printf("\nPruefung: Die Loesungen oben sind ungenau (groesste relative Abweichung "
                "%.2Le).\n",
                v.abweichung);
    std::printf("Nachgerechnete Loesungen mit bewiesener Fehlerschranke:\n");
    schreibe_wurzeln(wurzeln);
}
