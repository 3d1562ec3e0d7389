// The quick way in its parts, for callers that take the closed form of several equations at
// once (schnellweg_n): the scaling, then from the closed form's approximations to the disks.
#pragma once

#include "geschlossen/ferrari.h"
#include "geschlossen/skaliert.h"
#include "grund/einschluss.h"

// The checks of the sizes and the scaling of schnell_einschliessen: false where the quick way
// cannot take k and fehler.
bool schnell_skalieren(const long double k[5], const long double fehler[5], schnell::Skaliert& q);

// The rest of schnell_einschliessen from the monic coefficients m (q.hoch[i + 1] / q.hoch[0]
// as it forms them) and the closed form's approximations n = geschlossen(m): the same disks and
// the same outcome.
bool schnell_abschliessen(const schnell::Skaliert& q, const double m[4],
                          const schnell::Naeherungen& n, Einschluss aus[4], bool breit);
