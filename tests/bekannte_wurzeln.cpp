// Equations from known roots and the matching of computed roots, with a 113-bit reference.
#include "bekannte_wurzeln.h"

#include <algorithm>
#include <cmath>

namespace {

using Quad = __float128;

struct QKomplex {
    Quad re, im;
};

QKomplex operator+(QKomplex x, QKomplex y)
{
    return {x.re + y.re, x.im + y.im};
}

QKomplex operator-(QKomplex x, QKomplex y)
{
    return {x.re - y.re, x.im - y.im};
}

QKomplex operator*(QKomplex x, QKomplex y)
{
    return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
}

QKomplex operator/(QKomplex x, QKomplex y)
{
    // Scaled by a power of two first, so that |y|^2 neither overflows nor underflows.
    int e = std::max(std::ilogb(static_cast<long double>(y.re)),
                     std::ilogb(static_cast<long double>(y.im)));
    Quad s = std::ldexp(1.0L, -e);
    QKomplex ys{y.re * s, y.im * s};
    Quad n = ys.re * ys.re + ys.im * ys.im;
    QKomplex z = x * QKomplex{ys.re, -ys.im};
    return {z.re / n * s, z.im / n * s};
}

Quad betrag1(QKomplex z)
{
    return (z.re < 0 ? -z.re : z.re) + (z.im < 0 ? -z.im : z.im);
}

} // namespace

Koeffizienten koeffizienten_aus(const Vier& w, long double lead)
{
    std::array<Zahl, 5> p{1, 0, 0, 0, 0};
    int grad = 0;
    for (const Zahl& wurzel : w) {
        for (int i = grad + 1; i >= 1; --i)
            p[i] -= p[i - 1] * wurzel;
        ++grad;
    }
    Koeffizienten k{};
    for (int i = 0; i < 5; ++i)
        k[i] = p[i].real() * lead;
    return k;
}

GenaueVier genaue_wurzeln(const Koeffizienten& k, const Vier& bekannt)
{
    GenaueVier genau{};
    for (int j = 0; j < 4; ++j) {
        QKomplex z{bekannt[j].real(), bekannt[j].imag()};
        for (int schritt = 0; schritt < 200; ++schritt) {
            QKomplex p{k[0], 0};
            QKomplex dp{0, 0};
            for (int i = 1; i < 5; ++i) {
                dp = dp * z + p;
                p = p * z + QKomplex{k[i], 0};
            }
            if ((p.re == 0 && p.im == 0) || (dp.re == 0 && dp.im == 0))
                break;
            QKomplex d = p / dp;
            z = z - d;
            if (betrag1(d) <= betrag1(z) * static_cast<Quad>(1e-33L))
                break;
        }
        genau[j] = {z.re, z.im};
    }
    return genau;
}

Zahl GenaueWurzel::naeherung() const
{
    return {static_cast<long double>(re), static_cast<long double>(im)};
}

long double GenaueWurzel::abstand(Zahl z) const
{
    Quad dre = re - z.real();
    Quad dim = im - z.imag();
    long double grob = std::hypot(static_cast<long double>(dre), static_cast<long double>(dim));
    if (grob == 0 || !std::isfinite(grob))
        return grob;
    // One Newton step for the square root in 113 bits, at the scale of the rough value.
    int e = std::ilogb(grob);
    Quad s = std::ldexp(1.0L, -e);
    Quad q = (dre * s) * (dre * s) + (dim * s) * (dim * s);
    Quad r = static_cast<Quad>(grob) * s;
    r = (r + q / r) / 2;
    return static_cast<long double>(r / s);
}

Vier naeherungen(const GenaueVier& w)
{
    Vier n;
    for (int i = 0; i < 4; ++i)
        n[i] = w[i].naeherung();
    return n;
}

Zuordnung ordne_zu(const Vier& bekannt, const Vier& berechnet)
{
    std::array<int, 4> zu{0, 1, 2, 3};
    Zuordnung beste{zu, HUGE_VALL, HUGE_VALL};
    do {
        Zuordnung z{zu, 0, 0};
        for (int i = 0; i < 4; ++i) {
            long double d = std::abs(berechnet[zu[i]] - bekannt[i]);
            if (std::isnan(d))
                d = HUGE_VALL;
            long double g = std::abs(bekannt[i]);
            z.fehler = std::max(z.fehler, d);
            z.relativ = std::max(z.relativ, g > 0 ? d / g : d);
        }
        if (z.relativ < beste.relativ)
            beste = z;
    } while (std::next_permutation(zu.begin(), zu.end()));
    return beste;
}

long double gleichmaessig(Zufall& z, long double von, long double bis)
{
    return von + (bis - von) * static_cast<long double>(z.zwischen(0, 1L << 30)) / (1L << 30);
}

Vier wurzeln_verschiedener_groesse(Zufall& z, long double spanne)
{
    auto groesse = [&] {
        return powl(10, gleichmaessig(z, -spanne, spanne)) * (z.zwischen(0, 1) ? 1 : -1);
    };
    Vier w;
    for (std::size_t j = 0; j < 4; j += 2) {
        if (z.zwischen(0, 1)) {
            w[j] = groesse();
            w[j + 1] = groesse();
        } else {
            long double re = groesse();
            long double im = groesse();
            w[j] = Zahl(re, im);
            w[j + 1] = std::conj(w[j]);
        }
    }
    return w;
}
