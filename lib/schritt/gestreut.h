// Roots spread far apart in size: each root found from its level of the Newton polygon and proven
// by one step on its own scale, where the double scheme's bounds hold however far the levels lie
// apart.
#pragma once

#include "grund/einschluss.h"

// k: five coefficients, highest power first, k[0] and k[4] nonzero; fehler: nullptr or five
// bounds as for schnell_einschliessen. Takes only quartics whose Newton polygon has at least three
// levels of sizes (2^24 and more apart), none of more than two roots, and sizes within 2^±8000.
// On success the four disks in aus (sorted by real part, then imaginary part) are pairwise
// disjoint and each holds exactly one root of every polynomial within the bounds; a disk with a
// real centre holds a real root, and the disks of a conjugate pair are mirror images. False
// where it cannot take or prove the equation: another way must then find the disks. Expects
// rounding to nearest.
bool gestreut_einschliessen(const long double k[5], const long double fehler[5], Einschluss aus[4]);
