// Complex numbers of the solver: a point of the plane in extended precision and its arithmetic.
#pragma once

#include <cmath>

#include "grund/namensraeume.h"

namespace quartic::grund {

struct Punkt {
    long double re;
    long double im;
};

// |re| + |im|: at most sqrt(2) times the modulus, and never below it.
inline long double betrag1(const Punkt& z)
{
    return fabsl(z.re) + fabsl(z.im);
}

inline Punkt operator-(Punkt x, Punkt y)
{
    return {x.re - y.re, x.im - y.im};
}

inline Punkt operator+(Punkt x, Punkt y)
{
    return {x.re + y.re, x.im + y.im};
}

inline Punkt operator*(Punkt x, Punkt y)
{
    return {(x.re * y.re) - (x.im * y.im), (x.re * y.im) + (x.im * y.re)};
}

// Smith's division: no overflow for quotients of moderate size.
inline Punkt operator/(Punkt x, Punkt y)
{
    if (fabsl(y.re) >= fabsl(y.im)) {
        long double t = y.im / y.re;
        long double n = y.re + y.im * t;
        return {(x.re + x.im * t) / n, (x.im - x.re * t) / n};
    }
    long double t = y.re / y.im;
    long double n = y.re * t + y.im;
    return {(x.re * t + x.im) / n, (x.im * t - x.re) / n};
}

// |z|; far inside the range by one square root (within 2 units of the last bit), else hypotl.
inline long double betrag(Punkt z)
{
    long double b = betrag1(z);
    if (b > 0x1p-8000L && b < 0x1p8000L)
        return sqrtl(z.re * z.re + z.im * z.im);
    return hypotl(z.re, z.im);
}

inline bool endlich(Punkt z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

} // namespace quartic::grund
