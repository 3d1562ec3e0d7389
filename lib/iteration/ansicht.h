// The scaled polynomial at the size of one approximation, as the iteration and the radii use it.
#pragma once

#include <cmath>

#include "grund/namensraeume.h"
#include "grund/polynom.h"

namespace quartic::iteration {

// The scaled polynomial at the size of one approximation, kept while its exponent stays.
struct Ansicht {
    SkaliertesPolynom s{};
    double kd[5] = {};
    bool gueltig = false;
    // A proven bound of |q| at the point reached by the last polishing step, when known.
    long double rest_oben = 0;
    Punkt rest_bei{NAN, NAN};
};

inline const SkaliertesPolynom& ansicht_fuer(const Polynom& p, Punkt z, Ansicht& a)
{
    int e = exponent_von(z);
    if (!a.gueltig || a.s.e != e) {
        a.s = skaliere_polynom(p, e);
        for (int i = 0; i <= p.n; ++i)
            a.kd[i] = static_cast<double>(a.s.k[i]);
        a.gueltig = true;
    }
    return a.s;
}

} // namespace quartic::iteration
