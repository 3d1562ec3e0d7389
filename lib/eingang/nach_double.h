// The disks of one equation rounded outward from long double to double.
#pragma once

#include "grund/namensraeume.h"
#include "quartic/quartic.h"

namespace quartic::eingang {

// The n long double disks of one equation (n >= 1) as double disks that hold them: each centre
// to the nearest double, each radius grown by that rounding and rounded up; a disk beyond
// DBL_MAX by more than its radius gets radius INFINITY; clusters whose disks grew into each other
// become one. Ordered by real part, then imaginary part. Runs in the default floating-point
// environment, which the caller sets.
void runde_nach_aussen(const quartic_disk* lang, int n, quartic_disk_d* aus);

// quartic_roots_d in the solver's environment, which the caller has set up.
int doppelt_einschliessen(const double coeff[5], const double error[5], quartic_disk_d roots[4]);

} // namespace quartic::eingang
