// Roots of any size and their equations, in 113-bit arithmetic with a separate exponent.
#include "ferne_wurzeln.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Builds real quartics from roots whose sizes may lie far outside long double, and measures disks
// against such roots. A size is a 113-bit significand with a separate integer exponent, and
// comparisons are made on the root's own scale. A random equation goes from drawn roots, one per
// conjugate pair, through the multiplied-out polynomial and a common power of two to long double
// coefficients. Rounding these moves the roots, so Newton's method then polishes the drawn ones,
// mirror images added, against the coefficients as stored.
Quad betrag(Quad x)
{
    return x < 0 ? -x : x;
}

// x 2^e, by steps that stay in the range (underflow to 0 and overflow to infinity allowed).
Quad skaliert(Quad x, long e)
{
    // The factor 2^20000 alone would be infinite, though 2^-16000 times it is not: the steps give
    // 1, then 2^4000.
    while (e > 16000) {
        x *= zweihoch_q(16000);
        e -= 16000;
    }
    while (e < -16000) {
        x *= zweihoch_q(-16000);
        e += 16000;
    }
    return x * zweihoch_q(e);
}

// The binary exponent of x != 0 (normal numbers; subnormals count as the smallest exponent).
int exponent_q(Quad x)
{
    return static_cast<int>((quad_bits(x) >> 112) & 0x7fff) - 16383;
}

// A real number m 2^e with m = 0 or 1 <= |m| < 2.
struct Gross {
    Quad m;
    long e;
};

Gross normal(Quad m, long e)
{
    if (m == 0)
        return {0, 0};
    // For 6 * 2^10, d is 2 and the result 1.5 * 2^12.
    int d = exponent_q(m);
    return {skaliert(m, -d), e + d};
}

Gross mal(Gross x, Gross y)
{
    return normal(x.m * y.m, x.e + y.e);
}

Gross plus(Gross x, Gross y)
{
    // Zero carries exponent 0 and would pass for the larger operand: beside 2^-20000 it would
    // shift the other one down to nothing.
    if (x.m == 0)
        return y;
    if (y.m == 0)
        return x;
    // With the larger exponent in x, y is only ever shifted down, so the shift cannot overflow.
    if (x.e < y.e)
        std::swap(x, y);
    return normal(x.m + skaliert(y.m, y.e - x.e), x.e);
}

struct QKomplex {
    Quad re, im;
};

} // namespace

Quad zweihoch_q(long e)
{
    if (e > 16383)
        return static_cast<Quad>(HUGE_VALL) * 2;
    if (e < -16382 - 112)
        return 0;
    // Subnormal powers come from an exact product: 2^-16400 is 2^-16382 times 2^-18.
    if (e < -16382)
        return zweihoch_q(-16382) * zweihoch_q(e + 16382);
    return quad_aus_bits(static_cast<unsigned __int128>(e + 16383) << 112);
}

bool jenseits(const FerneWurzel& w)
{
    // The limit moves to the root's scale, since the root may not fit long double's. For e = 16384
    // it is just below 1, so a part of size 1 lies beyond; for very negative e it is infinite and
    // nothing exceeds it.
    Quad grenze = skaliert(static_cast<Quad>(LDBL_MAX), -w.e);
    return betrag(w.re) > grenze || betrag(w.im) > grenze;
}

bool deutlich_negativ(const FerneWurzel& w, bool re)
{
    Quad teil = re ? w.re : w.im;
    Quad anderer = re ? w.im : w.re;
    return teil < 0 && betrag(teil) > zweihoch_q(-50) * betrag(anderer);
}

Quad groesse(const FerneWurzel& w)
{
    // The 1-norm, from |w| up to sqrt(2) |w|; it needs no square root and is 0 only for a zero
    // root.
    return betrag(w.re) + betrag(w.im);
}

Lage lage(const FerneWurzel& w, long double re, long double im, long double radius)
{
    Quad unendlich = static_cast<Quad>(HUGE_VALL);
    if (!std::isfinite(re) || !std::isfinite(im) || !std::isfinite(radius))
        return {unendlich, unendlich};
    Quad dre = skaliert(static_cast<Quad>(re), -w.e) - w.re;
    Quad dim = skaliert(static_cast<Quad>(im), -w.e) - w.im;
    Quad r = skaliert(static_cast<Quad>(radius), -w.e);
    // |d| from its square where that stays in range, else from the 1-norm (from above).
    Quad d = betrag(dre) + betrag(dim);
    if (d < zweihoch_q(8000) && d > zweihoch_q(-8000)) {
        Quad q = dre * dre + dim * dim;
        // sqrt by Newton's method from above (no quadruple-precision library here).
        Quad s = d;
        // Starting at the 1-norm, which is never below the root, the steps fall until rounding
        // stops them: for parts 3 and 4, 7, 5.286, 5.008, then towards 5.
        for (int i = 0; i < 200 && s > 0; ++i) {
            Quad neu = (s + q / s) / 2;
            if (neu >= s)
                break;
            s = neu;
        }
        d = s;
    }
    // Negative when the root lies inside the disk: distance 5 and radius 6 give -1.
    return {d - r, r};
}

std::vector<FerneWurzel> mit_spiegelbildern(const std::vector<FerneWurzel>& w)
{
    std::vector<FerneWurzel> alle;
    for (const FerneWurzel& x : w) {
        alle.push_back(x);
        if (x.im != 0)
            alle.push_back({x.re, -x.im, x.e});
    }
    return alle;
}

bool gleichung_aus(const std::vector<FerneWurzel>& w, Zufall& z, Koeffizienten& k)
{
    // Lowest power last, as k: p[0] x^grad + ... + p[grad].
    std::vector<Gross> p{normal(1, 0)};
    for (const FerneWurzel& x : w) {
        std::vector<Gross> faktor{normal(1, 0), normal(-2 * x.re, x.e),
                                  normal(x.re * x.re + x.im * x.im, 2L * x.e)};
        if (x.im == 0)
            faktor = std::vector<Gross>{normal(1, 0), normal(-x.re, x.e)};
        std::vector<Gross> neu(p.size() + faktor.size() - 1, Gross{0, 0});
        // Convolution of the coefficient lists: {1, -3} for the root 3 times {1, -2, 5} for the
        // pair 1 ± 2i gives {1, -5, 11, -15}.
        for (std::size_t i = 0; i < p.size(); ++i)
            for (std::size_t j = 0; j < faktor.size(); ++j)
                neu[i + j] = plus(neu[i + j], mal(p[i], faktor[j]));
        p = neu;
    }
    if (p.size() != 5)
        return false;
    long unten = -16382, oben = 16383;
    for (const Gross& c : p) {
        if (c.m == 0)
            continue;
        // Each bound keeps one binary place from the end of the normal range, so a significand
        // that rounds up to 2 still fits. Exponents more than 32763 apart leave no a.
        unten = std::max(unten, -16382 - c.e + 1);
        oben = std::min(oben, 16382 - c.e);
    }
    if (unten > oben)
        return false;
    long a = z.zwischen(unten, oben);
    for (int i = 0; i < 5; ++i)
        k[static_cast<std::size_t>(i)] =
            std::ldexp(static_cast<long double>(p[static_cast<std::size_t>(i)].m),
                       static_cast<int>(p[static_cast<std::size_t>(i)].e + a));
    return true;
}

bool genaue_ferne(const Koeffizienten& k, const std::vector<FerneWurzel>& bekannt,
                  std::vector<FerneWurzel>& genau)
{
    genau.clear();
    int erster = 0;
    while (erster < 5 && k[static_cast<std::size_t>(erster)] == 0)
        ++erster;
    int n = 4 - erster;
    for (const FerneWurzel& b : bekannt) {
        if (b.re == 0 && b.im == 0) {
            genau.push_back(b);
            continue;
        }
        // q(v) = p(2^e v) / 2^m with coefficients below 2 in size.
        long m = LONG_MIN;
        // Makes the largest scaled coefficient lie in [1, 2). For x - 2^100 and b.e = 100, m is
        // 100 and q is {1, -1}, whose root is v = 1.
        for (int i = 0; i <= n; ++i) {
            long double c = k[static_cast<std::size_t>(erster + i)];
            if (c != 0)
                m = std::max(m, static_cast<long>(std::ilogb(c)) + static_cast<long>(n - i) * b.e);
        }
        Quad q[5];
        for (int i = 0; i <= n; ++i)
            q[i] = skaliert(static_cast<Quad>(k[static_cast<std::size_t>(erster + i)]),
                            static_cast<long>(n - i) * b.e - m);
        QKomplex v{b.re, b.im};
        for (int schritt = 0; schritt < 200; ++schritt) {
            QKomplex f{q[0], 0}, d{0, 0};
            for (int i = 1; i <= n; ++i) {
                // The derivative must be updated first, as it needs f from before this step.
                d = {d.re * v.re - d.im * v.im + f.re, d.re * v.im + d.im * v.re + f.im};
                f = {f.re * v.re - f.im * v.im + q[i], f.re * v.im + f.im * v.re};
            }
            Quad nenner = d.re * d.re + d.im * d.im;
            if (nenner == 0)
                break;
            QKomplex s{(f.re * d.re + f.im * d.im) / nenner, (f.im * d.re - f.re * d.im) / nenner};
            v = {v.re - s.re, v.im - s.im};
            if (betrag(s.re) + betrag(s.im) <= 2 * quad_einheit * (betrag(v.re) + betrag(v.im)))
                break;
        }
        if (b.im == 0)
            v.im = 0;
        Quad weg = betrag(v.re - b.re) + betrag(v.im - b.im);
        // Written as a negated comparison so that a NaN from the iteration is refused too. On
        // failure genau keeps the roots polished so far.
        if (!(weg <= zweihoch_q(-10) * (betrag(b.re) + betrag(b.im))))
            return false;
        genau.push_back({v.re, v.im, b.e});
    }
    for (std::size_t i = 0; i < genau.size(); ++i)
        for (std::size_t j = i + 1; j < genau.size(); ++j) {
            const FerneWurzel& x = genau[i];
            const FerneWurzel& y = genau[j];
            // Catches two starts that ran to one root. Repeated exact zeros are allowed, and
            // significands are compared only where the scales agree.
            if (groesse(x) != 0 && x.e == y.e &&
                betrag(x.re - y.re) + betrag(x.im - y.im) <=
                    zweihoch_q(-20) * (groesse(x) + groesse(y)))
                return false;
        }
    return true;
}

namespace {

// A significand on a grid of 1/64 from 1 to 2 (two roots of one scale at least 1/128 of their
// size apart), a sign and a scale; a pair's real part sometimes small beside its imaginary one.
FerneWurzel ferne(Zufall& z, int e, bool komplex)
{
    Quad re = static_cast<Quad>(z.zwischen(64, 127)) / 64;
    if (z.zwischen(0, 1) == 0)
        re = -re;
    if (!komplex)
        return {re, 0, e};
    Quad im = static_cast<Quad>(z.zwischen(64, 127)) / 64;
    // The imaginary part stays at least 1, so the larger part still meets FerneWurzel's lower
    // limit.
    if (z.zwischen(0, 3) == 0)
        re = re / 1024;
    return {re, im, e};
}

} // namespace

bool zufallsgleichung(Zufall& z, const Groessen arten[4], Koeffizienten& k,
                      std::vector<FerneWurzel>& genau)
{
    std::vector<FerneWurzel> w;
    std::vector<int> skalen;
    int anzahl = 0;
    // The ranges in arten must leave room for enough scales 8 apart, or the loop keeps drawing:
    // 16370 to 16382 holds only two.
    while (anzahl < 4) {
        const Groessen& art = arten[z.zwischen(0, 3)];
        int e = static_cast<int>(z.zwischen(art.von, art.bis));
        // A pair is drawn only while two places are free, so the count ends at exactly four.
        bool paar = anzahl <= 2 && z.zwischen(0, 2) == 0;
        bool nah = false;
        for (int s : skalen)
            nah = nah || std::abs(s - e) < 8;
        if (nah)
            continue;
        skalen.push_back(e);
        w.push_back(ferne(z, e, paar));
        anzahl += paar ? 2 : 1;
    }
    // The order matters: k must be filled before the roots are polished against it, and a failed
    // build skips the polishing.
    return gleichung_aus(w, z, k) && genaue_ferne(k, mit_spiegelbildern(w), genau);
}
