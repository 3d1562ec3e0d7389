// The closed form of a monic quartic in double precision: Ferrari's way through the resolvent
// cubic, for the quick way's approximations.
#pragma once

#include "grund/doppelzahl.h"
#include "grund/namensraeume.h"

namespace quartic::geschlossen {

// Approximations of the four roots: a real root stands for itself, a root with a positive
// imaginary part for itself and its mirror image.
struct Naeherungen {
    Doppelzahl z[4];
    int anzahl;
};

// Ferrari's way for x^4 + a x^3 + b x^2 + c x + d: the depressed quartic y^4 + p y^2 + q y + r
// (x = y - a/4) is the product of y^2 + s y + t and y^2 - s y + v, where s^2 is the largest root
// of the resolvent cubic. Back in x, where the two factors' product is off from the equation by
// more than 2^-36 of its terms, a step of Newton's method on the factors makes them accurate
// against the larger one (roots of sizes far apart). Then the factor with the larger constant
// term is kept, and the other one follows from it and the two lowest coefficients, which keeps
// small roots next to large ones.
Naeherungen ferrari(double a, double b, double c, double d);

} // namespace quartic::geschlossen
