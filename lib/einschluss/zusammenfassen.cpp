// Merging of overlapping disks by connected components, real centres for clusters that are their
// own mirror image, and tighter disks from Pellet's test.
#include "einschluss/zusammenfassen.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "pellet/pellet_kreis.h"

namespace {

constexpr long double einheit = LDBL_EPSILON / 2;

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

} // namespace

void fasse_zusammen(const Polynom& p, const Punkt z[4], const long double r[4], Einschluss aus[4])
{
    int n = p.n;
    int gruppe[4] = {0, 1, 2, 3};
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (ueberlappen(z[i], r[i], z[j], r[j]))
                gruppe[wurzel_der_gruppe(gruppe, j)] = wurzel_der_gruppe(gruppe, i);
    for (int i = 0; i < n; ++i) {
        int g = wurzel_der_gruppe(gruppe, i);
        if (g != i && wurzel_der_gruppe(gruppe, g) == g && g < i) {
            aus[i] = aus[g]; // computed for the group already
            continue;
        }
        int groesse = 0;
        Punkt summe{0, 0};
        for (int j = 0; j < n; ++j)
            if (wurzel_der_gruppe(gruppe, j) == g) {
                summe = summe + z[j];
                ++groesse;
            }
        if (groesse == 1) {
            aus[i] = {z[i], r[i]};
            bool reell = true;
            for (int j = 0; j < n && reell; ++j)
                reell = j == i || !ueberlappen({z[i].re, -z[i].im}, r[i], z[j], r[j]);
            if (reell && fabsl(z[i].im) <= r[i])
                aus[i].mitte.im = 0;
            continue;
        }
        Punkt mitte{summe.re / groesse, summe.im / groesse};
        bool symmetrisch = spiegelbild_in_gruppe(z, r, n, gruppe, g);
        if (symmetrisch)
            mitte.im = 0;
        long double radius = 0;
        for (int j = 0; j < n; ++j)
            if (wurzel_der_gruppe(gruppe, j) == g)
                radius = std::max(radius, betrag(z[j] - mitte) * (1 + 4 * einheit) + r[j]);
        aus[i] = {mitte, radius * (1 + 4 * einheit)};
        Einschluss kreis{};
        if (pellet_kreis(p, mitte, groesse, &kreis) && kreis.radius < aus[i].radius) {
            bool getrennt = true;
            for (int j = 0; j < n; ++j)
                if (wurzel_der_gruppe(gruppe, j) != g)
                    getrennt = getrennt && !ueberlappen(kreis.mitte, kreis.radius, z[j], r[j]);
            if (getrennt)
                aus[i] = kreis;
        }
    }
}
