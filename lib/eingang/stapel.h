// The batch call with a chosen width of vector lanes, for the tests of every variant.
#pragma once

#include <cstddef>

#include "grund/namensraeume.h"
#include "quartic/quartic.h"

namespace quartic::eingang {

// quartic_roots_n with the quick way's closed form in lanes of width breite (1, 4 or 8, at
// most schnell_breite()); quartic_roots_n takes schnell_breite_im_stapel().
std::size_t quartic_roots_n_breit(std::size_t n, const long double* coeff, const long double* error,
                                  quartic_disk* roots, int* degree, int breite);

} // namespace quartic::eingang
