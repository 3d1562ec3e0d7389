// Values of a real polynomial at a complex point with a proven error bound: compensated Horner.
#pragma once

#include "komplex.h"

// Coefficients are given highest power first: k[0] x^n + k[1] x^(n-1) + ... + k[n].

struct Hornerwert {
    komplex wert;                 // p(x) as computed
    komplex ableitung;            // p'(x) as computed (plain arithmetic)
    long double fehler;           // an upper bound of |p(x) - wert|
    long double ableitung_fehler; // an upper bound of |p'(x) - ableitung|
};

// Compensated Horner scheme: p(x) as accurate as if evaluated in twice the working precision,
// with a proven bound of its error (round to nearest, no overflow; a margin covers underflow).
// p'(x) is evaluated plainly, also with a bound of its error.
Hornerwert horner_kompensiert(const long double* k, int n, komplex x);

// The same in double precision at a double point x = re + i im, for coefficients given exactly as
// hoch[i] + tief[i] (a long double as the sum of two doubles). No overflow; a margin covers
// underflow.
struct HornerwertD {
    double wert_re, wert_im;
    double ableitung_re, ableitung_im;
    double fehler, ableitung_fehler;
};

HornerwertD horner_kompensiert(const double* hoch, const double* tief, int n, double re, double im);

// The same with Dekker's products throughout, as on a processor without fused multiply-add.
HornerwertD horner_kompensiert_ohne_fma(const double* hoch, const double* tief, int n, double re,
                                        double im);

// The same at two points at once, with the same operations lane by lane: real points (no
// imaginary component in either lane) with one exact product per step, else complex ones.
using Paar = double __attribute__((vector_size(16)));

template <typename V>
struct Hornerwerte {
    V wert_re, wert_im;
    V ableitung_re, ableitung_im;
    V fehler, ableitung_fehler;
};
using HornerwertPaar = Hornerwerte<Paar>;

HornerwertPaar horner_kompensiert_paar(const double* hoch, const double* tief, int n, Paar re,
                                       Paar im);
HornerwertPaar horner_kompensiert_paar_ohne_fma(const double* hoch, const double* tief, int n,
                                                Paar re, Paar im);
