// Equations from known roots and the matching of computed roots, with a 113-bit reference.
#include "bekannte_wurzeln.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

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

namespace {

// x 2^e for any e, in steps that long double's powers of two can take.
Quad mal_zweihoch(Quad x, long e)
{
    while (e > 16000) {
        x *= static_cast<Quad>(std::ldexp(1.0L, 16000));
        e -= 16000;
    }
    while (e < -16000) {
        x *= static_cast<Quad>(std::ldexp(1.0L, -16000));
        e += 16000;
    }
    return x * static_cast<Quad>(std::ldexp(1.0L, static_cast<int>(e)));
}

// The binary exponent of x != 0 (also below the range of long double).
long exponent(Quad x)
{
    long versatz = 0;
    while (x != 0 && (x < 0 ? -x : x) < static_cast<Quad>(0x1p-16000L)) {
        x *= static_cast<Quad>(0x1p200L);
        versatz -= 200;
    }
    return std::ilogb(static_cast<long double>(x)) + versatz;
}

long exponent(QKomplex z)
{
    Quad a = z.re < 0 ? -z.re : z.re;
    Quad b = z.im < 0 ? -z.im : z.im;
    return exponent(a > b ? a : b);
}

// A positive size as m 2^e, so that products far apart in size stay exact enough.
struct Groesse {
    long double m;
    long e;
};

Groesse groesse(Quad x)
{
    if (x < 0)
        x = -x;
    if (x == 0)
        return {0, 0};
    long e = exponent(x);
    return {static_cast<long double>(mal_zweihoch(x, -e)), e};
}

Groesse operator*(Groesse x, Groesse y)
{
    return {x.m * y.m, x.e + y.e};
}

Groesse betrag(QKomplex z)
{
    if (z.re == 0 && z.im == 0)
        return {0, 0};
    long e = exponent(z);
    Quad a = mal_zweihoch(z.re, -e);
    Quad b = mal_zweihoch(z.im, -e);
    return {std::sqrt(static_cast<long double>(a * a + b * b)), e};
}

long double zahl(Groesse g)
{
    return g.m == 0 ? 0
                    : std::ldexp(g.m, static_cast<int>(std::max(-20000L, std::min(20000L, g.e))));
}

bool endlich(Quad x)
{
    return x - x == 0;
}

bool null(QKomplex z)
{
    return z.re == 0 && z.im == 0;
}

// k near z: the coefficients times 2^((4 - i) e - m) for e the exponent of z, so that the scaled
// polynomial q(u) = p(2^e u) / 2^m has coefficients below 2 and u is of size 1.
struct Ansicht {
    Quad c[5];
    long e, m;
    QKomplex u;
};

Ansicht ansicht(const Koeffizienten& k, QKomplex z)
{
    Ansicht a{};
    a.e = null(z) ? 0 : exponent(z);
    a.m = LONG_MIN;
    for (int i = 0; i < 5; ++i)
        if (k[i] != 0)
            a.m = std::max(a.m, std::ilogb(k[i]) + static_cast<long>(4 - i) * a.e);
    for (int i = 0; i < 5; ++i)
        a.c[i] = mal_zweihoch(static_cast<Quad>(k[i]), static_cast<long>(4 - i) * a.e - a.m);
    a.u = {mal_zweihoch(z.re, -a.e), mal_zweihoch(z.im, -a.e)};
    return a;
}

// q(u), q'(u), and a bound of the rounding of q(u), all on the scale of the view.
struct Werte {
    QKomplex p, dp;
    Quad rundung;
};

Werte werte(const Ansicht& a)
{
    Werte w{{a.c[0], 0}, {0, 0}, 0};
    Quad gross = a.c[0] < 0 ? -a.c[0] : a.c[0];
    Quad bu = betrag1(a.u);
    for (int i = 1; i < 5; ++i) {
        w.dp = w.dp * a.u + w.p;
        w.p = w.p * a.u + QKomplex{a.c[i], 0};
        gross = gross * bu + (a.c[i] < 0 ? -a.c[i] : a.c[i]);
    }
    w.rundung = gross * (256 * quad_einheit);
    return w;
}

// True when the first m Taylor coefficients of k at the real or complex point z vanish.
bool nullstelle_der_ordnung(const Koeffizienten& k, QKomplex z, int m)
{
    Ansicht a = ansicht(k, z);
    QKomplex b[5];
    for (int i = 0; i < 5; ++i)
        b[i] = {a.c[i], 0};
    for (int j = 0; j < m; ++j) {
        for (int i = 1; i < 5 - j; ++i)
            b[i] = b[i - 1] * a.u + b[i];
        if (!null(b[4 - j]))
            return false;
    }
    return true;
}

// The Newton correction p(z) / p'(z); false where p(z) or p'(z) is 0. *rauschen tells whether
// p(z) is within the bound of its rounding.
bool newton(const Koeffizienten& k, QKomplex z, QKomplex& d, bool* rauschen = nullptr)
{
    Ansicht a = ansicht(k, z);
    Werte w = werte(a);
    if (null(w.p) || null(w.dp))
        return false;
    if (rauschen != nullptr)
        *rauschen = betrag1(w.p) <= w.rundung;
    QKomplex q = w.p / w.dp;
    d = {mal_zweihoch(q.re, a.e), mal_zweihoch(q.im, a.e)};
    return true;
}

// Weierstrass's radius 4 |p(z_j)| / |A prod (z_j - z_i)|, with the rounding of p(z_j) and a margin
// for that of the products; infinite where two points coincide.
long double weierstrass(const Koeffizienten& k, const QKomplex z[4], int j)
{
    Ansicht a = ansicht(k, z[j]);
    Werte w = werte(a);
    Groesse p = betrag(w.p);
    Groesse rundung = groesse(w.rundung);
    Groesse wert{p.m + std::ldexp(rundung.m, static_cast<int>(std::max(-20000L, rundung.e - p.e))),
                 p.e};
    if (p.m == 0)
        wert = rundung;
    wert.e += a.m;
    Groesse nenner = groesse(k[0]);
    for (int i = 0; i < 4; ++i)
        if (i != j)
            nenner = nenner * betrag(z[j] - z[i]);
    if (nenner.m == 0)
        return HUGE_VALL;
    Groesse r{8 * wert.m / nenner.m, wert.e - nenner.e};
    return zahl(r) + zahl(betrag(z[j])) * static_cast<long double>(8192 * quad_einheit);
}

} // namespace

GenaueVier genaue_wurzeln(const Koeffizienten& k, const Vier& bekannt)
{
    QKomplex z[4];
    bool fest[4] = {false, false, false, false};
    for (int j = 0; j < 4; ++j) {
        z[j] = {bekannt[j].real(), bekannt[j].imag()};
        int m = 0;
        for (int i = 0; i < 4; ++i)
            m += bekannt[i] == bekannt[j] ? 1 : 0;
        fest[j] = nullstelle_der_ordnung(k, z[j], m);
    }
    // Apart and off the real axis, each start by its own small turn: Aberth's steps keep real
    // points real and could not reach a complex pair from them.
    static const Quad drehung[4][2] = {
        {0.8L, 0.6L}, {-0.6L, 0.8L}, {0.28L, -0.96L}, {-0.96L, -0.28L}};
    for (int j = 0; j < 4; ++j)
        if (!fest[j]) {
            Quad s = static_cast<Quad>(0x1p-30L) * (j + 1);
            z[j] = z[j] + z[j] * QKomplex{drehung[j][0] * s, drehung[j][1] * s};
            if (null(z[j]))
                z[j] = {static_cast<Quad>(0x1p-16000L) * drehung[j][0],
                        static_cast<Quad>(0x1p-16000L) * drehung[j][1]};
        }
    bool aktiv[4];
    Quad letzter[4];
    for (int j = 0; j < 4; ++j) {
        aktiv[j] = !fest[j];
        letzter[j] = -1;
    }
    for (int runde = 0; runde < 500; ++runde) {
        bool noch = false;
        for (int j = 0; j < 4; ++j) {
            if (!aktiv[j])
                continue;
            QKomplex n{};
            bool rauschen = false;
            if (!newton(k, z[j], n, &rauschen)) {
                aktiv[j] = false;
                continue;
            }
            QKomplex summe{0, 0};
            for (int i = 0; i < 4; ++i)
                if (i != j && !null(z[j] - z[i]))
                    summe = summe + QKomplex{1, 0} / (z[j] - z[i]);
            QKomplex w = n / (QKomplex{1, 0} - n * summe);
            if (!(endlich(w.re) && endlich(w.im)))
                w = n;
            z[j] = z[j] - w;
            // Done at the last bits, or where the value is lost in its rounding and the steps
            // stop shrinking.
            Quad schritt = betrag1(w);
            Quad groesse = betrag1(z[j]);
            aktiv[j] = schritt > groesse * quad_genug &&
                       !(rauschen && letzter[j] >= 0 && schritt > letzter[j] / 2);
            letzter[j] = schritt;
            noch = noch || aktiv[j];
        }
        if (!noch)
            break;
    }
    // A real root comes out with an imaginary part of rounding noise: taken off, and the root
    // polished on the real axis, where Newton's steps stay.
    for (int j = 0; j < 4; ++j) {
        if (fest[j] || z[j].im == 0 ||
            betrag1(z[j]) * (8192 * quad_einheit) < (z[j].im < 0 ? -z[j].im : z[j].im))
            continue;
        z[j].im = 0;
        for (int schritt = 0; schritt < 8; ++schritt) {
            QKomplex n{};
            if (!newton(k, z[j], n))
                break;
            z[j].re = z[j].re - n.re;
        }
    }
    GenaueVier genau{};
    for (int j = 0; j < 4; ++j)
        genau[j] = {z[j].re, z[j].im, fest[j] ? 0 : weierstrass(k, z, j)};
    return genau;
}

GenaueVier exakte_wurzeln(const Vier& w)
{
    GenaueVier genau{};
    for (int j = 0; j < 4; ++j)
        genau[j] = {w[j].real(), w[j].imag(), 0};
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
    if (dre == 0 && dim == 0)
        return 0;
    // One Newton step for the square root in 113 bits, at the scale of the larger part (also
    // below the range of long double).
    long e = exponent(QKomplex{dre, dim});
    Quad a = mal_zweihoch(dre, -e);
    Quad b = mal_zweihoch(dim, -e);
    Quad q = a * a + b * b;
    Quad r = std::sqrt(static_cast<long double>(q));
    r = (r + q / r) / 2;
    return static_cast<long double>(mal_zweihoch(r, e));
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

Koeffizienten gleichverteilte_koeffizienten(Zufall& z)
{
    Koeffizienten k;
    do {
        for (long double& c : k)
            c = static_cast<double>(gleichmaessig(z, -10, 10));
    } while (k[0] == 0 || k[4] == 0);
    return k;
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

Vier weit_gestreute_wurzeln(Zufall& z)
{
    long double s = gleichmaessig(z, 100, 200);
    auto groesse = [&](long double teil) {
        return ldexpl(gleichmaessig(z, 1, 2), static_cast<int>(s * teil)) *
               (z.zwischen(0, 1) ? 1 : -1);
    };
    Vier w{groesse(-0.5L), groesse(-1.0L / 6), groesse(1.0L / 6), groesse(0.5L)};
    if (z.zwischen(0, 1)) {
        w[2] = Zahl(w[2].real(), w[3].real());
        w[3] = std::conj(w[2]);
    }
    return w;
}

bool exakt_aus_ganzen(const std::array<std::complex<long>, 4>& ganz, int e, int t,
                      ExakteGleichung& aus)
{
    using Ganz = __int128;
    // The product of the factors x - w, lowest power last, in Gaussian integers.
    Ganz re[5] = {1, 0, 0, 0, 0};
    Ganz im[5] = {0, 0, 0, 0, 0};
    for (int j = 0; j < 4; ++j) {
        Ganz a = ganz[j].real();
        Ganz b = ganz[j].imag();
        if (a >= (Ganz{1} << 31) || -a >= (Ganz{1} << 31) || b >= (Ganz{1} << 31) ||
            -b >= (Ganz{1} << 31))
            return false;
        for (int i = j + 1; i >= 1; --i) {
            Ganz r = re[i] - (re[i - 1] * a - im[i - 1] * b);
            Ganz s = im[i] - (re[i - 1] * b + im[i - 1] * a);
            re[i] = r;
            im[i] = s;
        }
    }
    for (int i = 0; i < 5; ++i) {
        if (im[i] != 0)
            return false;
        long double c = static_cast<long double>(re[i]);
        if (static_cast<Ganz>(c) != re[i])
            return false;
        long double k = std::ldexp(c, i * e + t);
        if (!std::isfinite(k) || (k != 0 && std::fabs(k) < LDBL_MIN) ||
            std::ldexp(k, -(i * e + t)) != c)
            return false;
        aus.k[static_cast<std::size_t>(i)] = k;
    }
    for (int j = 0; j < 4; ++j) {
        Zahl w(std::ldexp(static_cast<long double>(ganz[j].real()), e),
               std::ldexp(static_cast<long double>(ganz[j].imag()), e));
        if (!std::isfinite(w.real()) || (w.real() != 0 && std::fabs(w.real()) < LDBL_MIN) ||
            (w.imag() != 0 && std::fabs(w.imag()) < LDBL_MIN))
            return false;
        aus.wurzeln[static_cast<std::size_t>(j)] = w;
    }
    return true;
}

std::string falsch_gezaehlt(const GenaueVier& genau, const Scheibe* s, int n)
{
    // The roots' disks in connected components: one of k disks holds k roots.
    int komponente[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (std::hypot(static_cast<long double>(genau[i].re - genau[j].re),
                           static_cast<long double>(genau[i].im - genau[j].im)) <=
                (genau[i].schranke + genau[j].schranke) * (1 + 0x1p-60L)) {
                int alt = komponente[j];
                for (int& c : komponente)
                    if (c == alt)
                        c = komponente[i];
            }
    for (int c = 0; c < n; ++c) {
        int m = 0;
        for (int d = 0; d < n; ++d)
            m += s[d].mitte == s[c].mitte && s[d].radius == s[c].radius ? 1 : 0;
        int sicher = 0;
        int moeglich = 0;
        for (int k = 0; k < 4; ++k) {
            int groesse = 0;
            bool alle = true;
            bool eine = false;
            for (int i = 0; i < 4; ++i) {
                if (komponente[i] != k)
                    continue;
                ++groesse;
                long double d = genau[i].abstand(s[c].mitte);
                alle = alle && (d + genau[i].schranke) * (1 + 0x1p-60L) <= s[c].radius;
                eine = eine || d - genau[i].schranke <= s[c].radius * (1 + 0x1p-60L);
            }
            sicher += alle ? groesse : 0;
            moeglich += eine ? groesse : 0;
        }
        if (m < sicher || m > moeglich) {
            char text[200];
            std::snprintf(
                text, sizeof text,
                "a cluster of %d disks (centre %.17Lg %+.17Lg, radius %.3Lg) holds %d to %d roots",
                m, s[c].mitte.real(), s[c].mitte.imag(), s[c].radius, sicher, moeglich);
            return text;
        }
    }
    return "";
}
