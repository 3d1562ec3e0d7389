// The tests' reference arithmetic, well beyond the precision of long double: GCC's __float128
// (113 bits) where long double is the x87 format (64 bits), and where long double is binary128
// itself a pair of long doubles, hoch + tief with |tief| at most half a unit of hoch (about 226
// bits; the algorithms of Joldes, Muller and Popescu, 2017, with the exact products of fmal).
// quad_einheit is the unit roundoff of the reference, the measure of its margins.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstring>

#if LDBL_MANT_DIG == 64

using Quad = __float128;
constexpr Quad quad_einheit = static_cast<Quad>(0x1p-113L);
// Steps below this part of the size end an iteration.
constexpr Quad quad_genug = static_cast<Quad>(1e-33L);

#elif LDBL_MANT_DIG == 113

struct Quad {
    long double hoch = 0, tief = 0;

    constexpr Quad() = default;
    // From any real number of the built-in types, exactly.
    template <typename T, typename = decltype(static_cast<long double>(T{}))>
    constexpr Quad(T x) : hoch(static_cast<long double>(x))
    {
    }
    static Quad paar(long double hoch, long double tief)
    {
        Quad q;
        q.hoch = hoch;
        q.tief = tief;
        return q;
    }
    explicit operator long double() const
    {
        return hoch + tief;
    }
    explicit operator double() const
    {
        return static_cast<double>(hoch + tief);
    }
};

namespace quad_teile {

// a + b = s + f exactly; |a| >= |b| or a = 0 for the quick form.
inline Quad schnelle_summe(long double a, long double b)
{
    long double s = a + b;
    return Quad::paar(s, b - (s - a));
}

inline Quad summe(long double a, long double b)
{
    long double s = a + b;
    long double b_ = s - a;
    long double a_ = s - b_;
    return Quad::paar(s, (a - a_) + (b - b_));
}

// A result that is not finite stays in hoch, with tief 0.
inline Quad endlich_oder(Quad q, long double roh)
{
    return q.hoch - q.hoch == 0 ? q : Quad::paar(roh, 0);
}

} // namespace quad_teile

inline Quad operator-(Quad x)
{
    return Quad::paar(-x.hoch, -x.tief);
}

inline Quad operator+(Quad x, Quad y)
{
    using namespace quad_teile;
    Quad s = summe(x.hoch, y.hoch);
    Quad t = summe(x.tief, y.tief);
    long double c = s.tief + t.hoch;
    Quad v = schnelle_summe(s.hoch, c);
    long double w = t.tief + v.tief;
    return endlich_oder(schnelle_summe(v.hoch, w), x.hoch + y.hoch);
}

inline Quad operator-(Quad x, Quad y)
{
    return x + (-y);
}

inline Quad operator*(Quad x, Quad y)
{
    using namespace quad_teile;
    long double h = x.hoch * y.hoch;
    long double f = std::fmal(x.hoch, y.hoch, -h);
    long double t = x.hoch * y.tief + x.tief * y.hoch;
    return endlich_oder(schnelle_summe(h, f + t), h);
}

inline Quad operator/(Quad x, Quad y)
{
    using namespace quad_teile;
    long double q1 = x.hoch / y.hoch;
    if (!(q1 - q1 == 0) || y.hoch - y.hoch != 0)
        return Quad::paar(q1, 0);
    Quad r = x - y * Quad(q1);
    long double q2 = r.hoch / y.hoch;
    r = r - y * Quad(q2);
    long double q3 = r.hoch / y.hoch;
    Quad q = schnelle_summe(q1, q2);
    return q + Quad(q3);
}

inline Quad& operator+=(Quad& x, Quad y)
{
    return x = x + y;
}
inline Quad& operator-=(Quad& x, Quad y)
{
    return x = x - y;
}
inline Quad& operator*=(Quad& x, Quad y)
{
    return x = x * y;
}
inline Quad& operator/=(Quad& x, Quad y)
{
    return x = x / y;
}

// Ordered as the exact sums hoch + tief.
inline bool operator<(Quad x, Quad y)
{
    return x.hoch < y.hoch || (x.hoch == y.hoch && x.tief < y.tief);
}
inline bool operator>(Quad x, Quad y)
{
    return y < x;
}
inline bool operator<=(Quad x, Quad y)
{
    return !(y < x) && x.hoch == x.hoch && y.hoch == y.hoch;
}
inline bool operator>=(Quad x, Quad y)
{
    return y <= x;
}
inline bool operator==(Quad x, Quad y)
{
    return x.hoch == y.hoch && x.tief == y.tief;
}
inline bool operator!=(Quad x, Quad y)
{
    return !(x == y);
}

constexpr Quad quad_einheit = Quad(0x1p-226L);
constexpr Quad quad_genug = Quad(0x1p-218L);

#endif

// The bits of the leading binary128 number of x (x itself, or its high part), and a number from
// such bits.
inline unsigned __int128 quad_bits(const Quad& x)
{
    unsigned __int128 bits = 0;
#if LDBL_MANT_DIG == 64
    std::memcpy(&bits, &x, sizeof bits);
#else
    std::memcpy(&bits, &x.hoch, sizeof bits);
#endif
    return bits;
}

inline Quad quad_aus_bits(unsigned __int128 bits)
{
#if LDBL_MANT_DIG == 64
    Quad x = 0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
#else
    long double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    return Quad(x);
#endif
}

#if LDBL_MANT_DIG != 64 && LDBL_MANT_DIG != 113
#error "long double is neither the x87 format nor binary128"
#endif
