// The solver's answer for one root: a disk that provably holds it.
#pragma once

#include "grund/namensraeume.h"
#include "grund/punkt.h"

namespace quartic::grund {

struct Einschluss {
    Punkt mitte;        // approximation of the root
    long double radius; // the root lies within this distance of mitte
};

} // namespace quartic::grund
