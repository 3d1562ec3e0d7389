// Close roots seen close up: the polynomial shifted to the centre of their cluster, where the
// quick way can tell them apart.
#pragma once

#include "grund/einschluss.h"
#include "grund/namensraeume.h"
#include "grund/polynom.h"

namespace quartic::einschluss {

// For a quartic whose closed-form approximations z (see schnelle_naeherungen) show one cluster (all
// four roots, or a real or nearly real pair beside two other roots): the Taylor coefficients at the
// cluster's centre c with proven bounds, the quick way's disks for them, moved back by c. True when
// the four disks so found are pairwise apart, each holding exactly one root of every polynomial
// within p's bounds (a real one where its centre is real), and tight where the roots lie apart; aus
// is then unsorted. False otherwise: the other ways must find the disks.
bool nah_einschliessen(const Polynom& p, const Punkt z[4], Einschluss aus[4]);

} // namespace quartic::einschluss
