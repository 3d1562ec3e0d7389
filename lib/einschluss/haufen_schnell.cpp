// The quick way for clusters: the closed form's approximations grouped, each group's disk from
// Pellet's test at its centre.
#include "einschluss/haufen_schnell.h"

#include <algorithm>
#include <cmath>

#include "einschluss/zusammenfassen.h"
#include "pellet/pellet_kreis.h"
#include "schritt/schnellweg.h"

bool haufen_schnell(const Polynom& p, Einschluss aus[4])
{
    Punkt z[4];
    if (p.n != 4 || !schnelle_naeherungen(p.k, z))
        return false;
    int gruppe[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (betrag1(z[i] - z[j]) <= 0x1p-7L * std::max(betrag1(z[i]), betrag1(z[j])))
                gruppe[wurzel_der_gruppe(gruppe, j)] = wurzel_der_gruppe(gruppe, i);
    Einschluss kreis[4];
    for (int g = 0; g < 4; ++g) {
        if (wurzel_der_gruppe(gruppe, g) != g)
            continue;
        int m = 0;
        Punkt summe{0, 0};
        for (int j = 0; j < 4; ++j)
            if (wurzel_der_gruppe(gruppe, j) == g) {
                summe = summe + z[j];
                ++m;
            }
        Punkt mitte{summe.re / m, summe.im / m};
        if (fabsl(mitte.im) <= 0x1p-20L * betrag1(mitte))
            mitte.im = 0;
        if (!pellet_kreis(p, mitte, m, &kreis[g]))
            return false;
        // A cluster confined to 2^-20 of its size (else its roots may be apart), a single root
        // as tight as the full iteration makes it.
        long double grenze = m > 1 ? 0x1p-20L : 0x1p-61L;
        if (!(kreis[g].radius <= grenze * betrag1(kreis[g].mitte)))
            return false;
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (wurzel_der_gruppe(gruppe, i) == i && wurzel_der_gruppe(gruppe, j) == j &&
                ueberlappen(kreis[i].mitte, kreis[i].radius, kreis[j].mitte, kreis[j].radius))
                return false;
    for (int i = 0; i < 4; ++i)
        aus[i] = kreis[wurzel_der_gruppe(gruppe, i)];
    return true;
}
