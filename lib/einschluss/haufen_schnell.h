// The quick way for clusters, from the closed form's approximations and Pellet's test.
#pragma once

#include "grund/einschluss.h"
#include "grund/namensraeume.h"
#include "grund/polynom.h"

namespace quartic::einschluss {

// The quick way for clusters of a quartic, or of the cubic left when exact zero roots are split
// off: the closed form's approximations, grouped where they lie close together; each group's disk
// (a single root's too) from Pellet's test at its centre, a real one where the group is its own
// mirror image; all disks apart and the clusters confined. False where a test fails: the full
// iteration then finds the disks.
bool haufen_schnell(const Polynom& p, Einschluss aus[4]);
// The same with the closed form's approximations z of a quartic's roots already found.
bool haufen_schnell(const Polynom& p, const Punkt z[4], Einschluss aus[4]);

} // namespace quartic::einschluss
