// The independent solver of the check: the four roots of the entered equation, each in a disk
// that provably holds it.
#pragma once

#include <array>

#include "komplex.h"

struct Einschluss {
    komplex mitte;      // approximation of the root
    long double radius; // the root lies within this distance of mitte
};

// The n roots (1 <= n <= 4) of k[0] x^n + k[1] x^(n-1) + ... + k[n], with multiplicity, sorted
// by real part, then imaginary part. The coefficients are finite and k[0] != 0; fehler is
// nullptr (exact coefficients) or n + 1 finite bounds with fehler[0] < |k[0]|, and the disks then
// hold the roots of every polynomial whose coefficients lie within them. Every root lies in its
// disk; disks that overlapped are merged, so roots of one cluster share one centre and radius; a
// disk of one root with a real centre holds a real root, a cluster with a real centre roots that
// are closed under conjugation. A trailing zero coefficient with zero bound gives a
// root 0 with radius 0. Expects rounding to nearest.
void einschliessen_polynom(const long double* k, const long double* fehler, int n, Einschluss* aus);

// The four roots of A x^4 + B x^3 + C x^2 + D x + E = 0 through quartic_roots, for exact
// coefficients or, with fehler, for every equation whose coefficients lie within these five
// bounds of them; every centre and radius is NaN when quartic_roots refuses the equation or
// its degree is not four.
std::array<Einschluss, 4> einschliessen(long double A, long double B, long double C, long double D,
                                        long double E, const long double* fehler = nullptr);

// The radius enlarged so that the disk still holds its root when its centre is printed with
// `stellen` decimals in exponent notation (%.<stellen>Le rounds each part to stellen + 1
// significant digits).
long double radius_fuer_druck(const Einschluss& e, int stellen);
