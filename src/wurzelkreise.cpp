// The check's verified roots through the library's public interface.
#include "wurzelkreise.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

#include "quartic/quartic.h"

namespace {

constexpr long double einheit = LDBL_EPSILON / 2;

} // namespace

std::array<Wurzelkreis, 4> einschliessen(long double A, long double B, long double C, long double D,
                                         long double E, const long double* fehler)
{
    std::array<Wurzelkreis, 4> ergebnis{};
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

long double radius_fuer_druck(const Wurzelkreis& e, int stellen)
{
    // Each printed part is off by at most half a unit of its last digit, 0.5 * 10^-stellen of
    // its size; a full unit keeps the arithmetic here on the safe side.
    // 10^-stellen to within a few units of its last bit; the margin below covers that.
    static constexpr std::array<long double, 41> zehntel = [] {
        std::array<long double, 41> t{};
        t[0] = 1;
        for (std::size_t i = 1; i < t.size(); ++i)
            t[i] = t[i - 1] / 10;
        return t;
    }();
    long double einheit_der_stelle = stellen <= 40
                                         ? zehntel[static_cast<std::size_t>(std::max(stellen, 0))]
                                         : powl(10.0L, -stellen);
    long double rundung = einheit_der_stelle * (fabsl(e.mitte.re) + fabsl(e.mitte.im));
    return (e.radius + rundung) * (1 + 8 * einheit);
}
