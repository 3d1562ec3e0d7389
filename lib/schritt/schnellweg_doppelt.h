// The quick way for double coefficients in double precision alone: the scaling, the closed form
// and Newton's method as for extended precision, then one proven step per root whose disk stays
// in double precision, and the tests of separation and order on those disks themselves.
#pragma once

#include "grund/namensraeume.h"

namespace quartic::schritt {

// A disk in double precision: centre re + im i and radius (quartic_disk_d's layout).
struct DoppelScheibe {
    double re, im, radius;
};

// k: five finite coefficients, highest power first, k[0] != 0 and k[4] != 0; fehler: nullptr for
// exact coefficients, or five finite bounds >= 0 with fehler[0] < |k[0]|. On success the four
// disks in aus (sorted by the real parts of their centres, then the imaginary parts) are pairwise
// disjoint and each holds exactly one root of every polynomial whose coefficients lie within the
// bounds, a simple one; a root with a nonzero imaginary part has its mirror image's disk beside
// it, and a disk with a real centre holds a real root. False where that is not proven in double
// precision (close or multiple roots, a part of a disk out of double's normal range, with exact
// coefficients a disk wider than 2^-51 of its centre's size that two more steps did not make
// tighter: so every disk it gives for exact coefficients is within 1e-15 of its root's size). Every
// operation is one of IEEE double (fused multiply-adds where the processor has them); it expects
// rounding to nearest and no flushing of subnormals, and leaves the x87 unit alone (the closed
// form's square roots may set errno, which the entry puts back).
bool schnell_einschliessen_doppelt(const double k[5], const double fehler[5], DoppelScheibe aus[4]);

// anzahl <= schnell_stapel equations at once, their closed forms in lanes of width breite (1, 4
// or 8, at most schnell_breite()): gelungen[j] and aus[j] are those of
// schnell_einschliessen_doppelt(k[j], fehler[j], aus[j]), bit for bit (aus[j] written only where
// gelungen[j]).
void schnell_einschliessen_doppelt_n(int anzahl, const double* const k[],
                                     const double* const fehler[], DoppelScheibe* const aus[],
                                     bool gelungen[], int breite);

} // namespace quartic::schritt
