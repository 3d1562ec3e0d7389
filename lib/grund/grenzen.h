// The unit roundoff of long double and the thresholds that promises of the manual page rest on,
// each named once.
#pragma once

#include <cfloat>

#include "grund/namensraeume.h"

namespace quartic::grund {

// long double is the x87 unit's 80-bit format (64-bit significand, x86-64) or IEEE binary128
// (113-bit significand, 64-bit ARM Linux); the configuration takes no other. The quick ways build
// and read the x87 format's bits and prove their disks in its units: in binary128 they refuse
// every equation, and the general ways, which count in einheit, prove its disks.
inline constexpr bool x87_format = LDBL_MANT_DIG == 64;
static_assert(LDBL_MANT_DIG == 64 || LDBL_MANT_DIG == 113, "long double of another format");

// The unit roundoff of the significand (2^-64 in the x87 format, 2^-113 in binary128): every
// bound on a rounding error is a multiple.
inline constexpr long double einheit = LDBL_EPSILON / 2;

// The binary exponent of the smallest subnormal (-16445 in the x87 format, -16494 in binary128).
inline constexpr int tiefster_exponent = LDBL_MIN_EXP - LDBL_MANT_DIG;

// A disk of one root that a way gives back counts as tight only below this part of its centre's
// size, eight units: the manual page promises a radius of at most 10^-18 of the size for a simple
// root apart from the others in the x87 format (2^-61 is about 4.3 10^-19), and 10^-32 in
// binary128 (2^-110 is about 7.7 10^-34).
inline constexpr long double eng_genug = 4 * LDBL_EPSILON;

// A root can lie on the rim of a proven disk: 2^-16 units of its size more keep it off by more
// than a check in twice the precision can err, even next to a close root (2^-80 in the x87
// format).
inline constexpr long double randabstand = 0x1p-16L * einheit;

// Approximations within 2^-7 of their size of each other are taken for one cluster of roots by
// the quick ways for clusters and for the close-up; the manual page promises tight disks only for
// roots more than 10^-3 of their size apart, far outside it.
inline constexpr long double haufen_abstand = 0x1p-7L;

// The manual page promises no tightness for a root within 10^-3 of its size of another; the
// close-up tests for that with 2^-10 (about 0.98 10^-3), inside it, and leaves such roots as they
// are.
inline constexpr long double kein_versprechen_naeher = 0x1p-10L;

} // namespace quartic::grund
