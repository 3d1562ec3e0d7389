// Newton's method on a monic quartic in double precision, to polish the closed form's roots.
#pragma once

#include "geschlossen/ferrari.h"
#include "grund/namensraeume.h"

namespace quartic::geschlossen {

// Newton's method on x^4 + m[0] x^3 + ... + m[3] from z, at most schritte steps, until the step
// is small; in real arithmetic for a real z.
void newton(const double m[4], Doppelzahl& z, int schritte);

} // namespace quartic::geschlossen
