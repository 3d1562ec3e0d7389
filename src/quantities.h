// The quantities the stages hand on to each other, and the tolerant sign that decides every case.
#pragma once

#include "komplex.h"

// Entered coefficients A to E.
extern long double an, bn, cn, dn, en;
// How far each of an to en may lie from the number as typed (0 where the conversion was exact).
extern long double eingabeschranken[5];
// Normalised equation x^4 + a x^3 + b x^2 + c x + d = 0.
extern long double a, b, c, d;
// Reduced equation y^4 + b1 y^2 + c1 y + d1 = 0.
extern long double b1, c1, d1;
// Binary exponent that brings a small reduced equation's root size into [1, 2); 0 otherwise.
extern int skalenexponent;
// Roots of the resolvent cubic.
extern long double t1re, t1im, t2re, t2im, t3re, t3im;
// Chosen square roots of the resolvent roots.
extern long double p1re, p1im, p2re, p2im, p3re, p3im;
// Solutions of the entered equation.
extern long double x1re, x1im, x2re, x2im, x3re, x3im, x4re, x4im;
// Solutions of the reduced equation.
extern long double x1rered, x2rered, x3rered, x4rered;
extern long double x1imred, x2imred, x3imred, x4imred;
// Solutions as complex numbers for the check, scratch values, reconstructed coefficients.
extern komplex x1, x2, x3, x4;
extern komplex H1, H2, H3, H4, H5, H6;
extern komplex A, B, C, D;
// Reconstructed coefficients scaled back by the entered leading coefficient.
extern long double ran, rbn, rcn, rdn, ren;

// The dead zone of sgn: the double nearest to 1e-12, compared in extended precision.
inline constexpr long double epsilon = 1e-12;

// -1, 0 or +1; |x| <= epsilon and NaN give 0.
int sgn(long double x);

// sgn of x * 2^(grad * skalenexponent), for a quantity x of degree grad in the roots, so that
// the dead zone applies at the scale of the reduced equation's roots.
int sgn_skaliert(long double x, int grad);

// Sets every quantity above back to zero, as at program start.
void groessen_zuruecksetzen();
