// Values of a real polynomial at a complex point with a proven error bound: compensated Horner.
#pragma once

#include "grund/namensraeume.h"
#include "grund/punkt.h"

namespace quartic::grund {

// Coefficients are given highest power first: k[0] x^n + k[1] x^(n-1) + ... + k[n].

struct Hornerwert {
    Punkt wert;                   // p(x) as computed
    Punkt ableitung;              // p'(x) as computed (plain arithmetic)
    long double fehler;           // an upper bound of |p(x) - wert|
    long double ableitung_fehler; // an upper bound of |p'(x) - ableitung|
};

// Compensated Horner scheme: p(x) as accurate as if evaluated in twice the working precision,
// with a proven bound of its error (round to nearest, no overflow; a margin covers underflow).
// p'(x) is evaluated plainly, also with a bound of its error.
Hornerwert horner_kompensiert(const long double* k, int n, Punkt x);

} // namespace quartic::grund
