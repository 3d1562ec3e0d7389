// The solver's answer for one root: a disk that provably holds it.
#pragma once

#include "grund/punkt.h"

struct Einschluss {
    Punkt mitte;        // approximation of the root
    long double radius; // the root lies within this distance of mitte
};
