// Overlapping disks merged into clusters, and the clusters' disks confined by Pellet's test.
#pragma once

#include <cfloat>

#include "grund/einschluss.h"
#include "grund/polynom.h"

// The disks around z1 and z2 meet (with a margin for the roundings of the test).
inline bool ueberlappen(Punkt z1, long double r1, Punkt z2, long double r2)
{
    constexpr long double einheit = LDBL_EPSILON / 2;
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

// Merges overlapping disks into one disk around their mean; marks isolated disks whose mirror
// image meets no other disk as holding a real root. A cluster that is its own mirror image gets
// a real centre. Where Pellet's test proves a smaller disk for a cluster, that disk replaces the
// merged one, provided that it meets no disk of another cluster (so that it holds exactly the
// cluster's roots).
void fasse_zusammen(const Polynom& p, const Punkt z[4], const long double r[4], Einschluss aus[4]);
