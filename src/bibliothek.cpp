// quartic_roots: the public face of the verified solver, and the program's way to it.
#include "quartic/quartic.h"

#include <cfenv>
#include <cmath>

#include "einschluss.h"

namespace {

// True when the coefficients and bounds can be taken; *erster is then the first nonzero
// coefficient.
bool annehmbar(const long double coeff[5], const long double error[5], int* erster)
{
    for (int i = 0; i < 5; ++i) {
        if (!std::isfinite(coeff[i]))
            return false;
        if (error != nullptr && !(std::isfinite(error[i]) && error[i] >= 0))
            return false;
    }
    int i = 0;
    for (; i < 5 && coeff[i] == 0; ++i)
        if (error != nullptr && error[i] != 0)
            return false; // a dropped coefficient that may not be 0: the degree is open
    if (i == 5)
        return false;
    if (error != nullptr && !(fabsl(coeff[i]) > error[i]))
        return false;
    *erster = i;
    return true;
}

} // namespace

extern "C" int quartic_roots(const long double coeff[5], const long double error[5],
                             quartic_disk roots[4])
{
    int erster = 0;
    if (!annehmbar(coeff, error, &erster))
        return -1;
    int n = 4 - erster;
    Einschluss e[4];
    if (n > 0) {
        // The default environment: rounding to nearest, the full 64-bit significand, no flushing
        // of subnormals. The caller's environment, flags included, comes back afterwards.
        std::fenv_t vorher;
        std::fegetenv(&vorher);
        std::fesetenv(FE_DFL_ENV);
        einschliessen_polynom(coeff + erster, error != nullptr ? error + erster : nullptr, n, e);
        std::fesetenv(&vorher);
    }
    for (int i = 0; i < n; ++i)
        roots[i] = {e[i].mitte.re, e[i].mitte.im, e[i].radius};
    return n;
}

std::array<Einschluss, 4> einschliessen(long double A, long double B, long double C, long double D,
                                        long double E, const long double* fehler)
{
    std::array<Einschluss, 4> ergebnis{};
    const long double k[5] = {A, B, C, D, E};
    quartic_disk d[4];
    if (quartic_roots(k, fehler, d) != 4) {
        ergebnis.fill({{NAN, NAN}, NAN});
        return ergebnis;
    }
    for (int i = 0; i < 4; ++i)
        ergebnis[static_cast<std::size_t>(i)] = {{d[i].re, d[i].im}, d[i].radius};
    return ergebnis;
}
