// Merging of overlapping disks by connected components, real centres for clusters that are their
// own mirror image, tighter disks from Pellet's test, and further merging until the disks are
// apart.
#include "einschluss/zusammenfassen.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "grund/grenzen.h"
#include "grund/namensraeume.h"
#include "pellet/pellet_kreis.h"

namespace quartic::einschluss {

namespace {

// True when the mirror image of every disk of group g meets no disk of another group and one
// disk meets the mirror image of one of the group. The mirror image of the group's union is
// then that union's own component: the roots in it are closed under conjugation, and their
// mean is real.
bool spiegelbild_in_gruppe(const Punkt z[4], const long double r[4], int n, int gruppe[4], int g)
{
    bool trifft = false;
    for (int i = 0; i < n; ++i) {
        if (wurzel_der_gruppe(gruppe, i) != g)
            continue;
        for (int j = 0; j < n; ++j) {
            if (!ueberlappen({z[i].re, -z[i].im}, r[i], z[j], r[j]))
                continue;
            if (wurzel_der_gruppe(gruppe, j) != g)
                return false;
            trifft = true;
        }
    }
    return trifft;
}

// The disk of group g (connected overlapping Weierstrass disks): a single disk as it is, with a
// real centre where its mirror image meets no other disk (its root is then real); else the
// smaller of the disk around the members' mean that covers their disks and the disk that
// Pellet's test proves there, with a real centre for a group that is its own mirror image. Either
// holds at least the group's roots (Pellet's exactly as many).
Einschluss kreis_der_gruppe(const Polynom& p, const Punkt z[4], const long double r[4],
                            int gruppe[4], int g)
{
    int n = p.n;
    int groesse = 0;
    Punkt summe = summe_der_gruppe(z, n, gruppe, g, &groesse);
    if (groesse == 1) {
        Einschluss e{z[g], r[g]};
        bool reell = true;
        for (int j = 0; j < n && reell; ++j)
            reell = j == g || !ueberlappen({z[g].re, -z[g].im}, r[g], z[j], r[j]);
        if (reell && fabsl(z[g].im) <= r[g])
            e.mitte.im = 0;
        return e;
    }
    Punkt mitte{summe.re / groesse, summe.im / groesse};
    if (spiegelbild_in_gruppe(z, r, n, gruppe, g))
        mitte.im = 0;
    long double radius = 0;
    for (int j = 0; j < n; ++j)
        if (wurzel_der_gruppe(gruppe, j) == g)
            radius = std::max(radius, betrag(z[j] - mitte) * (1 + 4 * einheit) + r[j]);
    Einschluss e{mitte, radius * (1 + 4 * einheit)};
    Einschluss kreis{};
    if (pellet_kreis(p, mitte, groesse, &kreis) && kreis.radius < e.radius)
        e = kreis;
    return e;
}

} // namespace

void fasse_zusammen(const Polynom& p, const Punkt z[4], const long double r[4], Einschluss aus[4])
{
    int n = p.n;
    int gruppe[4] = {0, 1, 2, 3};
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (ueberlappen(z[i], r[i], z[j], r[j]))
                gruppe[wurzel_der_gruppe(gruppe, j)] = wurzel_der_gruppe(gruppe, i);
    Einschluss kreis[4];
    for (int g = 0; g < n; ++g)
        if (wurzel_der_gruppe(gruppe, g) == g)
            kreis[g] = kreis_der_gruppe(p, z, r, gruppe, g);
    for (bool verschmolzen = true; verschmolzen;) {
        verschmolzen = false;
        for (int i = 0; i < n && !verschmolzen; ++i)
            for (int j = i + 1; j < n && !verschmolzen; ++j)
                if (wurzel_der_gruppe(gruppe, i) == i && wurzel_der_gruppe(gruppe, j) == j &&
                    ueberlappen(kreis[i].mitte, kreis[i].radius, kreis[j].mitte, kreis[j].radius)) {
                    gruppe[j] = i;
                    kreis[i] = kreis_der_gruppe(p, z, r, gruppe, i);
                    verschmolzen = true;
                }
    }
    for (int i = 0; i < n; ++i)
        aus[i] = kreis[wurzel_der_gruppe(gruppe, i)];
}

void nullen_einbeziehen(Einschluss* aus, int rest, int n)
{
    bool dabei[4] = {false, false, false, false};
    long double radius = 0;
    for (bool gewachsen = rest < n; gewachsen;) {
        gewachsen = false;
        for (int i = 0; i < rest; ++i) {
            const Einschluss e = aus[i];
            if (dabei[i] || !endlich(e.mitte) || !std::isfinite(e.radius) ||
                !ueberlappen({0, 0}, radius, e.mitte, e.radius))
                continue;
            // The whole cluster (the disks with the same centre and radius) at once.
            for (int j = i; j < rest; ++j)
                dabei[j] = dabei[j] || (aus[j].mitte.re == e.mitte.re &&
                                        aus[j].mitte.im == e.mitte.im && aus[j].radius == e.radius);
            long double weit =
                (betrag(e.mitte) * (1 + 4 * einheit) + e.radius) * (1 + 4 * einheit) +
                LDBL_TRUE_MIN;
            radius = std::max(radius, weit);
            gewachsen = true;
        }
    }
    if (radius == 0)
        return;
    for (int i = 0; i < n; ++i)
        if (i >= rest || dabei[i])
            aus[i] = {{0, 0}, radius};
}

} // namespace quartic::einschluss
