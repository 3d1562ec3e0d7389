// The unit roundoff of long double and the thresholds that promises of the manual page rest on,
// each named once.
#pragma once

#include <cfloat>

#include "grund/namensraeume.h"

namespace quartic::grund {

// The unit roundoff of the 64-bit significand: every bound on a rounding error is a multiple.
inline constexpr long double einheit = LDBL_EPSILON / 2;

// A disk of one root that a way gives back counts as tight only below this part of its centre's
// size: the manual page promises a radius of at most 10^-18 of the size for a simple root apart
// from the others (2^-61 is about 4.3 10^-19).
inline constexpr long double eng_genug = 0x1p-61L;

// Approximations within 2^-7 of their size of each other are taken for one cluster of roots by
// the quick ways for clusters and for the close-up; the manual page promises tight disks only for
// roots more than 10^-3 of their size apart, far outside it.
inline constexpr long double haufen_abstand = 0x1p-7L;

// The manual page promises no tightness for a root within 10^-3 of its size of another; the
// close-up tests for that with 2^-10 (about 0.98 10^-3), inside it, and leaves such roots as they
// are.
inline constexpr long double kein_versprechen_naeher = 0x1p-10L;

} // namespace quartic::grund
