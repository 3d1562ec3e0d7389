// The quick way to the inclusion disks of a quartic whose four roots are simple and apart:
// approximations from the closed form in double precision, polished by Newton's method, then one
// proven step for each root in extended precision (Krawczyk's test on a disk around it).
#pragma once

#include "grund/einschluss.h"
#include "grund/namensraeume.h"

namespace quartic::schritt {

// k: five coefficients, highest power first, k[0] != 0 and k[4] != 0; fehler: nullptr for exact
// coefficients, or five bounds with fehler[0] < |k[0]|. On success the four disks in aus (sorted by
// the real parts of their centres, then the imaginary parts) are pairwise disjoint and each holds
// exactly one root of every polynomial whose coefficients lie within the bounds; a disk with a real
// centre holds a real root. False when the quick way cannot prove that (close or multiple roots, an
// extreme range of sizes): the full iteration must then find the disks. Expects rounding to
// nearest.
// breit: the four roots' steps at once where the processor has AVX2; false takes them one by one,
// as on processors without it (for the tests).
bool schnell_einschliessen(const long double k[5], const long double fehler[5], Einschluss aus[4],
                           bool breit = true);

// The closed form's approximations of the four roots of k (as above, exact coefficients), back
// on the scale of x: a root with a positive imaginary part is followed by its mirror image. False
// where they cannot be computed in double precision.
bool schnelle_naeherungen(const long double k[5], Punkt z[4]);

} // namespace quartic::schritt
