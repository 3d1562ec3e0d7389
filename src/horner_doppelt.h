// The compensated Horner scheme in double precision at two points at once, lane by lane, as
// inline templates: the quick way compiles them into its own steps, once with fused
// multiply-add and once without. horner.h declares the same for other callers.
#pragma once

#include <cfloat>
#include <cmath>

#include "horner.h"

namespace horner_doppelt {

inline constexpr double einheit_d = DBL_EPSILON / 2;
inline constexpr double unterlauf_d = 0x1p-1000; // covers every underflow of the double scheme

// An upper bound of gamma_m without a division: m u / (1 - m u) <= m u (1 + 2^-40) while
// m u <= 2^-41, which holds for every degree here (m <= 16).
inline double gamma_d(int m)
{
    return m * einheit_d * (1 + 0x1p-40);
}

inline Paar betrag(Paar v)
{
    return Paar{std::fabs(v[0]), std::fabs(v[1])};
}

// A factor split once (Veltkamp's splitting for 53 bits, lane by lane) for Dekker's products.
struct Faktor {
    Paar wert, hoch, tief;
};

inline Faktor faktor(Paar a)
{
    Paar c = 134217729.0 * a; // 2^27 + 1
    Paar hoch = c - (c - a);
    return {a, hoch, a - hoch};
}

// a b = p + e exactly (unless the parts underflow): with a fused multiply-add where the
// processor has one, else Dekker's product on the split factors.
template <bool mit_fma>
inline __attribute__((always_inline)) void produkt(Paar a, const Faktor& b, Paar& p, Paar& e)
{
    p = a * b.wert;
    if constexpr (mit_fma) {
        e = Paar{__builtin_fma(a[0], b.wert[0], -p[0]), __builtin_fma(a[1], b.wert[1], -p[1])};
    } else {
        Faktor f = faktor(a);
        e = (((f.hoch * b.hoch - p) + f.hoch * b.tief) + f.tief * b.hoch) + f.tief * b.tief;
    }
}

// a + b = s + f exactly (Knuth's TwoSum), lane by lane.
inline void summe(Paar a, Paar b, Paar& s, Paar& f)
{
    s = a + b;
    Paar b_ = s - a;
    Paar a_ = s - b_;
    f = (a - a_) + (b - b_);
}

inline Paar beide(double x)
{
    return Paar{x, x};
}

// The bounds as for extended precision, with the low parts of the coefficients among the error
// terms: each e_i is then at most 4u (|h||x| + |k_i|), and twice the bound of the correction
// covers that as above. The derivative is that of hoch, off by at most u times groesse_ableitung
// for the low parts.
inline HornerwertPaar mit_schranken(Paar re, Paar im, Paar dre, Paar dim, Paar groesse,
                                    Paar groesse_ableitung, int n)
{
    Paar schranke = einheit_d * (betrag(re) + betrag(im)) +
                    16 * n * einheit_d * gamma_d(3 * n + 4) * groesse + unterlauf_d;
    Paar ableitung = 4 * gamma_d(3 * n) * groesse_ableitung + unterlauf_d;
    return {re, im, dre, dim, schranke * (1 + 8 * einheit_d), ableitung};
}

// Two real points: one exact product and one exact sum per step.
template <bool mit_fma>
inline __attribute__((always_inline)) HornerwertPaar horner_reell(const double* hoch,
                                                                  const double* tief, int n, Paar x)
{
    Paar h = beide(hoch[0]);
    Paar korrektur = beide(tief[0]);
    Paar dp = beide(0);
    Paar groesse = beide(std::fabs(hoch[0]) + std::fabs(tief[0]));
    Paar groesse_ableitung = beide(0);
    Paar betrag_x = betrag(x);
    const Faktor xf = faktor(x);
    for (int i = 1; i <= n; ++i) {
        dp = dp * x + h;
        groesse_ableitung = groesse_ableitung * betrag_x + groesse;
        Paar p, e, s, f;
        produkt<mit_fma>(h, xf, p, e);
        summe(p, beide(hoch[i]), s, f);
        h = s;
        korrektur = korrektur * x + ((e + f) + tief[i]);
        groesse = groesse * betrag_x + (std::fabs(hoch[i]) + std::fabs(tief[i]));
    }
    return mit_schranken(h + korrektur, beide(0), dp, beide(0), groesse, groesse_ableitung, n);
}

// Two complex points.
template <bool mit_fma>
inline __attribute__((always_inline)) HornerwertPaar
horner_komplex(const double* hoch, const double* tief, int n, Paar re, Paar im)
{
    Paar hre = beide(hoch[0]), him = beide(0);
    Paar kre = beide(tief[0]), kim = beide(0);
    Paar dre = beide(0), dim = beide(0);
    Paar groesse = beide(std::fabs(hoch[0]) + std::fabs(tief[0]));
    Paar groesse_ableitung = beide(0);
    Paar betrag_x = betrag(re) + betrag(im);
    const Faktor xre = faktor(re);
    const Faktor xim = faktor(im);
    for (int i = 1; i <= n; ++i) {
        Paar neu_dre = (dre * re - dim * im) + hre;
        Paar neu_dim = (dre * im + dim * re) + him;
        dre = neu_dre, dim = neu_dim;
        groesse_ableitung = groesse_ableitung * betrag_x + groesse;
        Paar p1, e1, p2, e2, p3, e3, p4, e4, s1, f1, s2, f2, s3, f3;
        produkt<mit_fma>(hre, xre, p1, e1);
        produkt<mit_fma>(him, xim, p2, e2);
        produkt<mit_fma>(hre, xim, p3, e3);
        produkt<mit_fma>(him, xre, p4, e4);
        summe(p1, -p2, s1, f1);
        summe(s1, beide(hoch[i]), s2, f2);
        summe(p3, p4, s3, f3);
        Paar fre = (((e1 - e2) + f1) + f2) + tief[i];
        Paar fim = (e3 + e4) + f3;
        Paar neu_kre = (kre * re - kim * im) + fre;
        Paar neu_kim = (kre * im + kim * re) + fim;
        kre = neu_kre, kim = neu_kim;
        hre = s2, him = s3;
        groesse = groesse * betrag_x + (std::fabs(hoch[i]) + std::fabs(tief[i]));
    }
    return mit_schranken(hre + kre, him + kim, dre, dim, groesse, groesse_ableitung, n);
}

template <bool mit_fma>
inline __attribute__((always_inline)) HornerwertPaar
horner_paar(const double* hoch, const double* tief, int n, Paar re, Paar im)
{
    if (im[0] == 0 && im[1] == 0)
        return horner_reell<mit_fma>(hoch, tief, n, re);
    return horner_komplex<mit_fma>(hoch, tief, n, re, im);
}

} // namespace horner_doppelt
