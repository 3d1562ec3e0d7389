// Overlapping disks merged into clusters, and the clusters' disks confined by Pellet's test.
#pragma once

#include <algorithm>
#include <cfloat>

#include "grund/einschluss.h"
#include "grund/grenzen.h"
#include "grund/namensraeume.h"
#include "grund/polynom.h"

namespace quartic::einschluss {

// The disks around z1 and z2 meet (with a margin for the roundings of the test).
inline bool ueberlappen(Punkt z1, long double r1, Punkt z2, long double r2)
{
    Punkt d = z1 - z2;
    long double summe = (r1 + r2) * (1 + 4 * einheit);
    // |d| >= (|re| + |im|) / sqrt(2): far apart disks need no square root.
    if (betrag1(d) * 0.7L > summe)
        return false;
    return betrag(d) * (1 - 4 * einheit) <= summe;
}

// The representative of i's group in the union-find forest gruppe.
inline int wurzel_der_gruppe(int gruppe[4], int i)
{
    while (gruppe[i] != i)
        i = gruppe[i];
    return i;
}

// The groups of the approximations z[0..n): those within abstand (haufen_abstand unless given)
// of their size of each other joined, as a union-find forest over all four slots.
inline void gruppiere(const Punkt z[4], int n, int gruppe[4], long double abstand = haufen_abstand)
{
    for (int i = 0; i < 4; ++i)
        gruppe[i] = i;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (betrag1(z[i] - z[j]) <= abstand * std::max(betrag1(z[i]), betrag1(z[j])))
                gruppe[wurzel_der_gruppe(gruppe, j)] = wurzel_der_gruppe(gruppe, i);
}

// The sum of the approximations in group g, in the order of their indices; *anzahl is their
// number.
inline Punkt summe_der_gruppe(const Punkt z[4], int n, int gruppe[4], int g, int* anzahl)
{
    Punkt summe{0, 0};
    *anzahl = 0;
    for (int j = 0; j < n; ++j)
        if (wurzel_der_gruppe(gruppe, j) == g) {
            summe = summe + z[j];
            ++*anzahl;
        }
    return summe;
}

// The groups' disks kreis[g] (g the first approximation of its group, gruppe as gruppiere forms
// it) pairwise apart: then each slot i of aus gets the disk of its group, true; false where two
// meet.
inline bool gruppen_ausgeben(const Einschluss kreis[4], int n, int gruppe[4], Einschluss aus[4])
{
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (wurzel_der_gruppe(gruppe, i) == i && wurzel_der_gruppe(gruppe, j) == j &&
                ueberlappen(kreis[i].mitte, kreis[i].radius, kreis[j].mitte, kreis[j].radius))
                return false;
    for (int i = 0; i < n; ++i)
        aus[i] = kreis[wurzel_der_gruppe(gruppe, i)];
    return true;
}

// Merges overlapping disks into groups, each with one disk: a single one as it is, marked as
// holding a real root where its mirror image meets no other disk; a cluster's around its mean
// (real for a cluster that is its own mirror image), or Pellet's where that is smaller. Groups
// whose disks meet are merged further until all are apart. The counts are then proven: each disk
// holds at least its group's roots, the disks are disjoint, and the groups' sizes add up to the
// degree, so that each holds exactly its group's roots.
void fasse_zusammen(const Polynom& p, const Punkt z[4], const long double r[4], Einschluss aus[4]);

// The disks aus[0..rest) of a polynomial's other roots beside its exact zero roots aus[rest..n)
// (centre 0, radius 0): a disk that holds 0 holds the zeros too, so its cluster joins them in one
// disk around 0, grown until it meets no other disk. The counts stay proven (the disks are apart
// and hold their clusters' roots), and a disk around 0 is its own mirror image.
void nullen_einbeziehen(Einschluss* aus, int rest, int n);

} // namespace quartic::einschluss
