// The solver's answer for one root: a disk that provably holds it.
#pragma once

#include <cmath>
#include <cstring>
#include <utility>

#include "grund/grenzen.h"
#include "grund/namensraeume.h"
#include "grund/punkt.h"

namespace quartic::grund {

struct Einschluss {
    Punkt mitte;        // approximation of the root
    long double radius; // the root lies within this distance of mitte
};

// a's centre before b's, by real part, then imaginary part: the order in which the header promises
// the disks.
inline bool vor(const Einschluss& a, const Einschluss& b)
{
    if (a.mitte.re != b.mitte.re)
        return a.mitte.re < b.mitte.re;
    return a.mitte.im < b.mitte.im;
}

// The n <= 4 disks von[] in the order vor into nach[] (another array): the order found on
// indices, then the disks moved once as bytes (moving them through the x87 unit costs more than
// the comparisons).
inline void ordne(const Einschluss* von, int n, Einschluss* nach)
{
    int reihe[4] = {0, 1, 2, 3};
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && vor(von[reihe[j]], von[reihe[j - 1]]); --j)
            std::swap(reihe[j], reihe[j - 1]);
    for (int i = 0; i < n; ++i)
        std::memcpy(&nach[i], &von[reihe[i]], sizeof(Einschluss));
}

// Two disks apart, with a margin of 32 units for the roundings of the test: the squared distance
// of the centres above the square of the sum of the radii.
inline bool auseinander(const Einschluss& a, const Einschluss& b)
{
    long double dre = a.mitte.re - b.mitte.re;
    long double dim = a.mitte.im - b.mitte.im;
    long double summe = (a.radius + b.radius) * (1 + 32 * einheit);
    return dre * dre + dim * dim > summe * summe * (1 + 32 * einheit);
}

// The disk apart from its mirror image, with the same margin: it holds no real point, and its
// root's conjugate lies in the mirror image, outside it.
inline bool vom_spiegelbild_auseinander(const Einschluss& k)
{
    return fabsl(k.mitte.im) > k.radius * (1 + 32 * einheit);
}

} // namespace quartic::grund
