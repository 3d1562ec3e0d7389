// The check's verified roots: the disks of quartic_roots as the program's complex records.
#pragma once

#include <array>

#include "komplex.h"

struct Wurzelkreis {
    komplex mitte;      // approximation of the root
    long double radius; // the root lies within this distance of mitte
};

// The four roots of A x^4 + B x^3 + C x^2 + D x + E = 0 through quartic_roots, for exact
// coefficients or, with fehler, for every equation whose coefficients lie within these five
// bounds of them; every centre and radius is NaN when quartic_roots refuses the equation or
// its degree is not four.
std::array<Wurzelkreis, 4> einschliessen(long double A, long double B, long double C, long double D,
                                         long double E, const long double* fehler = nullptr);

// The radius enlarged so that the disk still holds its root when its centre is printed with
// `stellen` decimals in exponent notation (%.<stellen>Le rounds each part to stellen + 1
// significant digits).
long double radius_fuer_druck(const Wurzelkreis& e, int stellen);
