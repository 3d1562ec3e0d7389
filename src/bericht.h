// The result of the check: the reconstructed equations, or the complex coefficients.
#pragma once

#include "komplex.h"

// True when the imaginary parts of A, B, C, D are each below 1e-6 in size; NaN is not real.
bool koeffizienten_reell(const komplex& A, const komplex& B, const komplex& C, const komplex& D);

// Stage 11. The normalised equation the solutions reproduce, left open without a line feed, or
// the four complex coefficients.
void rueckausgabe1(komplex& A, komplex& B, komplex& C, komplex& D);
// Stage 12. Scales the reconstruction by f into ran to ren and, when it is real, prints the
// reconstructed entered equation, again without a closing line feed.
void rueckausgabe2(komplex& A, komplex& B, komplex& C, komplex& D, long double f);
