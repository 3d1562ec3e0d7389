// Runs the solver stages on given coefficients, with their output captured and discarded.
#pragma once

#include <array>
#include <complex>

#include "ausgabe_fangen.h"
#include "dialog.h"
#include "loesungen.h"
#include "quantities.h"
#include "reduktion.h"
#include "resolvente.h"

inline void setze_koeffizienten(long double A_, long double B_, long double C_, long double D_,
                                long double E_)
{
    groessen_zuruecksetzen();
    an = A_;
    bn = B_;
    cn = C_;
    dn = D_;
    en = E_;
}

// Stages 3 to 7 on the coefficients; returns the four solutions x1 to x4.
inline std::array<std::complex<long double>, 4>
loese(long double A_, long double B_, long double C_, long double D_, long double E_)
{
    setze_koeffizienten(A_, B_, C_, D_, E_);
    fange_ausgabe([] {
        standardform();
        reduktion();
        resolvent();
        P6Gleichung();
        kombination();
    });
    return {{{x1re, x1im}, {x2re, x2im}, {x3re, x3im}, {x4re, x4im}}};
}
