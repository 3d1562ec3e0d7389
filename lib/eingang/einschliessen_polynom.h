// The solver for a polynomial of degree one to four: the choice of path and the order of the disks.
#pragma once

#include "grund/einschluss.h"
#include "grund/namensraeume.h"

namespace quartic::eingang {

// The n roots (1 <= n <= 4) of k[0] x^n + k[1] x^(n-1) + ... + k[n], with multiplicity, sorted
// by real part, then imaginary part. The coefficients are finite and k[0] != 0; fehler is
// nullptr (exact coefficients) or n + 1 finite bounds with fehler[0] < |k[0]|, and the disks then
// hold the roots of every polynomial whose coefficients lie within them. Every root lies in its
// disk; disks that overlapped are merged, so roots of one cluster share one centre and radius; a
// disk of one root with a real centre holds a real root, a cluster with a real centre roots that
// are closed under conjugation. A trailing zero coefficient with zero bound gives a
// root 0 with radius 0. Expects rounding to nearest.
void einschliessen_polynom(const long double* k, const long double* fehler, int n, Einschluss* aus);

// The first two ways for a quartic with k[4] != 0: the spread roots where the exponents show
// levels far apart (schritt::vielleicht), then the quick way. On success the disks are in aus
// (written there only then, sorted, each holding one root); false leaves aus as it was.
bool schnell_oder_gestreut(const long double k[5], const long double fehler[5], Einschluss aus[4]);

// The same for a quartic with k[4] != 0 that schnell_oder_gestreut has refused (the batch tries
// the quick way in vector lanes first, on rows whose exponents show no spread levels): the disks
// einschliessen_polynom gives it, without those ways again.
void einschliessen_ohne_schnellweg(const long double k[5], const long double fehler[5],
                                   Einschluss aus[4]);

// The last resort of a call: where a disk has radius INFINITY though its centre is finite (no way
// proved anything tighter), all n disks become one cluster around 0 whose radius bounds the size
// of every root of every polynomial within the bounds (Fujiwara's bound), where that bound is
// finite; else the disks stay. Coefficients and bounds as for einschliessen_polynom.
void endlich_umfassen(const long double* k, const long double* fehler, int n, Einschluss* aus);

} // namespace quartic::eingang
