// The quick way in its parts, for callers that take the closed form of several equations at
// once (schnellweg_n): the scaling, then from the closed form's approximations to the disks.
#pragma once

#include <algorithm>
#include <cmath>

#include "geschlossen/ferrari.h"
#include "geschlossen/newton.h"
#include "geschlossen/skaliert.h"
#include "grund/einschluss.h"
#include "grund/namensraeume.h"
#include "schritt/krawczyk.h"

namespace quartic::schritt {

// The quick tests of separation and order on the double copies of the disks (single call and
// batch alike): differences, sums and the copies themselves lie within 2^-50 of their size of the
// long double values, squares within 2^-48, a centre's distance from its mirror image within
// 2^-51; so that what the tests decide holds for the disks themselves, whose separation and order
// the manual page promises. The double quick way's tests on its disks themselves, exact doubles
// whose differences, sums and squares round within 2^-51 of their values, take the same margins.
inline constexpr double schnell_rundung = 0x1p-50;
inline constexpr double schnell_rundung_quadrate = 0x1p-48;
inline constexpr double schnell_rundung_spiegel = 0x1p-51;
// A disk wider than 2^-62 of its centre's size may come out tighter from a better start (the
// promised 10^-18 lies above it).
inline constexpr double schnell_locker_ab = 0x1p-62;

// The checks of the sizes and the scaling of schnell_einschliessen: false where the quick way
// cannot take k and fehler.
inline __attribute__((always_inline)) bool
schnell_skalieren(const long double k[5], const long double fehler[5], Skaliert& q)
{
    return gemaessigte_groessen(k, fehler) && skaliere(k, fehler, q);
}

// The monic coefficients of the scaled polynomial in double precision, from which the quick way's
// closed form starts.
inline __attribute__((always_inline)) void schnell_monisch(const SkaliertDoppelt& q, double m[4])
{
    double kehrwert = 1 / q.hoch[0];
    for (int i = 0; i < 4; ++i) {
        // Loaded one by one, as the scaling has just stored them: loaded in pairs (as the
        // compiler would), they waited for the stores. The empty statement keeps them apart.
        double h = q.hoch[i + 1];
#if defined(__x86_64__)
        __asm__("" : "+x"(h));
#endif
        m[i] = h * kehrwert;
    }
}

// A start within the range of the steps.
inline bool schnell_im_bereich(Doppelzahl y)
{
    double b = std::fabs(y.re) + std::fabs(y.im);
    return b >= 0x1p-100 && b <= 0x1p100;
}

// A step's centre the improvement steps on from: finite and within the range of the steps. (The
// batch's retries across equations take the same points as the improvement, bit for bit.)
inline bool schnell_weiter_von(Doppelzahl x)
{
    return std::isfinite(x.re) && std::isfinite(x.im) && schnell_im_bereich(x);
}

// The part of the radius owed to the start dominates, and the disk is wider than 2^-62 of its
// centre's size: a better start gives a tighter disk.
inline bool schnell_locker(const Schritt& s)
{
    return s.anteil_des_starts > s.radius / 4 &&
           s.radius > schnell_locker_ab * (std::fabs(s.mitte.re) + std::fabs(s.mitte.im));
}

// The closed form's small roots next to large ones are off by about a unit of the large ones:
// Newton's method polishes them first into y (whose entries after n.anzahl stay), as
// schnell_einschliessen forms its starts. False where a start leaves the range of the steps.
inline __attribute__((always_inline)) bool
schnell_startpunkte(const double m[4], const Naeherungen& n, Doppelzahl y[4])
{
    double groesste = 0;
    for (int i = 0; i < n.anzahl; ++i)
        groesste = std::max(groesste, std::fabs(n.z[i].re) + std::fabs(n.z[i].im));
    for (int i = 0; i < n.anzahl; ++i) {
        y[i] = n.z[i];
        if (std::fabs(y[i].re) + std::fabs(y[i].im) < 0x1p-14 * groesste)
            newton(m, y[i], 1);
        if (!schnell_im_bereich(y[i]))
            return false;
    }
    return true;
}

// The rest of schnell_einschliessen from the monic coefficients m (q.hoch[i + 1] / q.hoch[0]
// as it forms them), the starts y[0..anzahl) and the steps t there as krawczyk_vier takes them
// (gelungen telling which passed): each step improved where needed, the tests and the disks; the
// same disks and the same outcome. Where wiederholt[i], t[i] is not the first step but the one
// the improvement takes first, from that step's centre (mitte finite and within range), which
// failed or is not tight: the improvement goes on from there.
bool schnell_vollenden(const Skaliert& q, const double m[4], const Doppelzahl y[4], int anzahl,
                       Schritt t[4], const bool gelungen[4], const bool wiederholt[4],
                       Einschluss aus[4]);

} // namespace quartic::schritt
