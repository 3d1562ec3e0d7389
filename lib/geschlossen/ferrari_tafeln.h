// The closed form's tables and thresholds, and Estrin's scheme over any lane type, for its
// formulas (ferrari_spuren.h), which one equation (ferrari.cpp) and the lanes share.
#pragma once

#include "grund/namensraeume.h"

namespace quartic::geschlossen {

// cos(acos(x) / 3) as a polynomial of degree 7 in 2 sqrt((1 + x) / 2) - 1 (Chebyshev fit), to
// within 3e-8 for -1 <= x <= 1.
inline constexpr double drittelwinkel_tafel[8] = {
    0.7660444618369809,     0.24740906110445648,    -0.015509785929322754,  0.0024665193755859594,
    -0.0005011771496420769, 0.00011560417460256574, -3.347841942273035e-05, 8.809658117513134e-06};

// The cube root of m in [1, 2) as a polynomial of degree 7 in m - 1.5 (Chebyshev fit), to within
// 4e-8; and 2^(j/3) for the remainder j of the exponent divided by 3.
inline constexpr double kubikwurzel_tafel[8] = {
    1.1447142681502123,    0.2543809281746823,    -0.05653236631600104,  0.020938568834884957,
    -0.009240756147613764, 0.0045124320602107325, -0.002756892361740813, 0.0014999374772160568};
inline constexpr double dritte_wurzeln[3] = {1.0, 1.2599210498948732, 1.5874010519681994};

// The step of Newton's method on the two quadratic factors is taken where a residual exceeds
// this part of the terms it sums, and kept where it moves the factors by at most the second part
// of their size.
inline constexpr double faktoren_ungenau_ab = 0x1p-36;
inline constexpr double faktoren_schritt_hoechstens = 0x1p-10;

// c[0] + c[1] s + ... + c[7] s^7 by Estrin's scheme: pairs, then pairs of pairs, which makes the
// chain of dependent operations half as long as Horner's. V is double or a vector of lanes.
template <typename V>
inline __attribute__((always_inline)) V estrin7(const double c[8], V s)
{
    V s2 = s * s;
    V s4 = s2 * s2;
    V unten = (c[0] + c[1] * s) + (c[2] + c[3] * s) * s2;
    V oben = (c[4] + c[5] * s) + (c[6] + c[7] * s) * s2;
    return unten + oben * s4;
}

} // namespace quartic::geschlossen
