// The disk of a cluster from Pellet's test at the cluster's mean.
#pragma once

#include "grund/einschluss.h"
#include "grund/namensraeume.h"
#include "grund/polynom.h"

namespace quartic::pellet {

// For a cluster of m roots whose mean lies near c (real for a cluster that is its own mirror
// image, and then kept real): the mean itself, as the root of the (m-1)-th derivative (Newton's
// method on the Taylor coefficient of t^(m-1)), and a radius from Pellet's test at it. False
// when the test proves nothing.
bool pellet_kreis(const Polynom& p, Punkt c, int m, Einschluss* kreis);

} // namespace quartic::pellet
