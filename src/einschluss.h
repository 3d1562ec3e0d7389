// The independent solver of the check: the four roots of the entered equation, each in a disk
// that provably holds it.
#pragma once

#include <array>

#include "komplex.h"

struct Einschluss {
    komplex mitte;      // approximation of the root
    long double radius; // the root lies within this distance of mitte
};

// The roots of A x^4 + B x^3 + C x^2 + D x + E = 0 for finite coefficients with A != 0, with
// multiplicity. Every root lies in its disk; disks that overlapped are merged, so roots of one
// cluster share one centre and radius; an isolated disk that meets the real axis holds a real
// root, and its centre is then real. Trailing zero coefficients give roots 0 with radius 0.
// Otherwise every centre and radius is NaN.
std::array<Einschluss, 4> einschliessen(long double A, long double B, long double C, long double D,
                                        long double E);

// The radius enlarged so that the disk still holds its root when its centre is printed with
// `stellen` decimals in exponent notation (%.<stellen>Le rounds each part to stellen + 1
// significant digits).
long double radius_fuer_druck(const Einschluss& e, int stellen);
