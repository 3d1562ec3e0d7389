// The Aberth-Ehrlich iteration: a coarse phase in double precision, and the phases in extended
// precision, the fine one with compensated residuals.
#pragma once

#include "grund/namensraeume.h"
#include "grund/polynom.h"
#include "iteration/ansicht.h"

namespace quartic::iteration {

// Runs the coarse phase in double precision; false (z unchanged) when the equation does not fit
// or the iteration leaves the range, so that the extended-precision phase runs instead.
bool iteriere_in_double(const Polynom& p, Punkt z[4], int durchgaenge);

// At most durchgaenge rounds of Aberth steps in extended precision on the approximations z of
// the roots of p, evaluated by the compensated scheme where kompensiert; ansicht[i] keeps the
// scaled polynomial at z[i] and a proven bound of its value there when the last step gave one.
void iteriere(const Polynom& p, Punkt z[4], bool kompensiert, int durchgaenge, Ansicht ansicht[4]);

} // namespace quartic::iteration
