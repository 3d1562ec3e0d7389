// The parts of quartic_roots and quartic_roots_n that the double functions share: the checks of
// the input and the solving in the solver's environment, which the caller has set up.
#pragma once

#include <cstddef>

#include "grund/namensraeume.h"
#include "quartic/quartic.h"

namespace quartic::eingang {

// True when the coefficients and bounds can be taken; *erster is then the first nonzero
// coefficient.
bool annehmbar(const long double coeff[5], const long double error[5], int* erster);

// The n = 4 - erster disks of an accepted equation whose first nonzero coefficient is
// coeff[erster].
void einschliessen_angenommen(const long double coeff[5], const long double error[5], int erster,
                              quartic_disk roots[4]);

// The usual case, degree 4 and a nonzero constant term, with the quick way first.
void einschliessen_vier(const long double coeff[5], const long double error[5],
                        quartic_disk roots[4]);

// quartic_roots_n_breit without setting up the environment.
std::size_t stapel_loesen(std::size_t n, const long double* coeff, const long double* error,
                          quartic_disk* roots, int* degree, int breite);

} // namespace quartic::eingang
