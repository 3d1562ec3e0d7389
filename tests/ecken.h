// Points of a box of coefficients: k moved by d without leaving the box.
#pragma once

#include <cfenv>

// k + d rounded towards k, so that the sum stays within |d| of k (a rounded sum can leave the
// box by half a unit, and the disks may be as tight as the box).
inline long double innerhalb(long double k, long double d)
{
    std::fesetround(d > 0 ? FE_DOWNWARD : FE_UPWARD);
    volatile long double summe = k + d;
    std::fesetround(FE_TONEAREST);
    return summe;
}
