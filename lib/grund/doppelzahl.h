// A complex number in double precision, for the closed form, the quick way's steps and the
// coarse phase of the iteration.
#pragma once

#include "grund/namensraeume.h"

namespace quartic::grund {

struct Doppelzahl {
    double re, im;
};

} // namespace quartic::grund
