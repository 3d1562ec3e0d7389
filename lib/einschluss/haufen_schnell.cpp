// The quick way for clusters: the closed form's approximations grouped, each group's disk from
// Pellet's test at its centre.
#include "einschluss/haufen_schnell.h"

#include <algorithm>
#include <cmath>

#include "einschluss/exakt_mehrfach.h"
#include "einschluss/zusammenfassen.h"
#include "grund/grenzen.h"
#include "grund/namensraeume.h"
#include "pellet/pellet_kreis.h"
#include "schritt/schnellweg.h"

namespace quartic::einschluss {

namespace {

// The closed form's approximations of the roots of p, a quartic or a cubic (whose roots are
// those of (x - s) p(x) for an s beyond all of them, twice Cauchy's bound, but for s itself).
bool schnelle_naeherungen_fuer(const Polynom& p, Punkt z[4])
{
    if (p.n == 4)
        return schnelle_naeherungen(p.k, z);
    if (p.n != 3)
        return false;
    long double schranke = 0;
    for (int i = 1; i <= 3; ++i)
        schranke = std::max(schranke, fabsl(p.k[i] / p.k[0]));
    long double s = 2 * (1 + schranke);
    const long double k[5] = {p.k[0], p.k[1] - s * p.k[0], p.k[2] - s * p.k[1], p.k[3] - s * p.k[2],
                              -s * p.k[3]};
    Punkt w[4];
    bool endlich_alle = true;
    for (long double c : k)
        endlich_alle = endlich_alle && std::isfinite(c);
    if (!endlich_alle || !schnelle_naeherungen(k, w))
        return false;
    int weg = 0;
    for (int i = 1; i < 4; ++i)
        if (betrag1(w[i] - Punkt{s, 0}) < betrag1(w[weg] - Punkt{s, 0}))
            weg = i;
    for (int i = 0, j = 0; i < 4; ++i)
        if (i != weg)
            z[j++] = w[i];
    return true;
}

} // namespace

bool haufen_schnell(const Polynom& p, Einschluss aus[4])
{
    // Exact multiple roots are proven by exact divisions, far more cheaply than by the shifts.
    Punkt z[4];
    return schnelle_naeherungen_fuer(p, z) &&
           (exakt_mehrfach(p, z, aus) || haufen_schnell(p, z, aus));
}

bool haufen_schnell(const Polynom& p, const Punkt z[4], Einschluss aus[4])
{
    int n = p.n;
    int gruppe[4];
    gruppiere(z, n, gruppe);
    Einschluss kreis[4];
    for (int g = 0; g < n; ++g) {
        if (wurzel_der_gruppe(gruppe, g) != g)
            continue;
        int m = 0;
        Punkt summe = summe_der_gruppe(z, n, gruppe, g, &m);
        Punkt mitte{summe.re / m, summe.im / m};
        if (fabsl(mitte.im) <= 0x1p-20L * betrag1(mitte))
            mitte.im = 0;
        if (!pellet_kreis(p, mitte, m, &kreis[g]))
            return false;
        // A cluster confined to 2^-20 of its size (else its roots may be apart), a single root
        // as tight as the full iteration makes it.
        long double grenze = m > 1 ? 0x1p-20L : eng_genug;
        if (!(kreis[g].radius <= grenze * betrag1(kreis[g].mitte)))
            return false;
    }
    return gruppen_ausgeben(kreis, n, gruppe, aus);
}

} // namespace quartic::einschluss
