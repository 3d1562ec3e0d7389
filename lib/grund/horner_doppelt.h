// The compensated Horner scheme in double precision at two or four points at once, lane by lane,
// for coefficients given exactly as hoch[i] + tief[i] (a long double as the sum of two doubles),
// with proven bounds of the errors of p and p' (no overflow; a margin covers underflow). Inline
// templates over the vector type: the quick way compiles them into its own steps, with and
// without fused multiply-add and for wider vectors.
#pragma once

#include <cfloat>
#include <cmath>

#include "grund/namensraeume.h"

namespace quartic::grund {

// Two and four doubles side by side.
using Paar = double __attribute__((vector_size(16)));
using Vierer = double __attribute__((vector_size(32)));

template <typename V>
struct Hornerwerte {
    V wert_re, wert_im;           // p as computed
    V ableitung_re, ableitung_im; // p' as computed (plain arithmetic)
    V fehler, ableitung_fehler;   // upper bounds of their errors
};

// The templates are always inlined, also into callers compiled for wider vectors: no call passes
// a 32-byte vector, and GCC's note on the ABI of such calls does not apply.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace horner_doppelt {

inline constexpr double einheit_d = DBL_EPSILON / 2;
inline constexpr double unterlauf_d = 0x1p-1000; // covers every underflow of the double scheme

// An upper bound of gamma_m without a division: m u / (1 - m u) <= m u (1 + 2^-40) while
// m u <= 2^-41, which holds for every degree here (m <= 16).
inline double gamma_d(int m)
{
    return m * einheit_d * (1 + 0x1p-40);
}

template <typename V>
inline constexpr int spuren_von = static_cast<int>(sizeof(V) / sizeof(double));

template <typename V>
inline __attribute__((always_inline)) V alle(double x)
{
    return V{} + x;
}

template <typename V>
inline __attribute__((always_inline)) V betrag(V v)
{
    for (int j = 0; j < spuren_von<V>; ++j)
        v[j] = std::fabs(v[j]);
    return v;
}

template <typename V>
inline __attribute__((always_inline)) V kleiner(V a, V b)
{
    return b < a ? b : a;
}

// A factor split once (Veltkamp's splitting for 53 bits, lane by lane) for Dekker's products.
template <typename V>
struct Faktor {
    V wert, hoch, tief;
};

template <typename V>
inline __attribute__((always_inline)) Faktor<V> faktor(V a)
{
    V c = 134217729.0 * a; // 2^27 + 1
    V hoch = c - (c - a);
    return {a, hoch, a - hoch};
}

// a b - p rounded once, lane by lane, in one fused operation for the whole vector: written lane
// by lane, GCC left many of them as one scalar operation per lane, with shuffles between. (Its
// vector builtins are not declared outside the functions compiled for the processor: hence the
// instruction itself.) Only for callers that run where the processor has fused multiply-add.
template <typename V>
inline __attribute__((always_inline)) V fma_rest(V a, V b, V p)
{
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
    __asm__("vfmsub231pd %2, %1, %0" : "+x"(p) : "x"(a), "xm"(b));
#else
    for (int j = 0; j < spuren_von<V>; ++j)
        p[j] = __builtin_fma(a[j], b[j], -p[j]);
#endif
    return p;
}

// a b = p + e exactly (unless the parts underflow): with a fused multiply-add where the
// processor has one, else Dekker's product on the split factors.
template <bool mit_fma, typename V>
inline __attribute__((always_inline)) void produkt(V a, const Faktor<V>& b, V& p, V& e)
{
    p = a * b.wert;
    if constexpr (mit_fma) {
        e = fma_rest(a, b.wert, p);
    } else {
        Faktor<V> f = faktor(a);
        e = (((f.hoch * b.hoch - p) + f.hoch * b.tief) + f.tief * b.hoch) + f.tief * b.tief;
    }
}

// a + b = s + f exactly (Knuth's TwoSum), lane by lane.
template <typename V>
inline __attribute__((always_inline)) void summe(V a, V b, V& s, V& f)
{
    s = a + b;
    V b_ = s - a;
    V a_ = s - b_;
    f = (a - a_) + (b - b_);
}

// The bounds as for extended precision, with the low parts of the coefficients among the error
// terms: each e_i is then at most 4u (|h||x| + |k_i|), and twice the bound of the correction
// covers that as above. The derivative is that of hoch, off by at most u times groesse_ableitung
// for the low parts.
template <typename V>
inline __attribute__((always_inline)) Hornerwerte<V>
mit_schranken(V re, V im, V dre, V dim, V groesse, V groesse_ableitung, int n)
{
    V schranke = einheit_d * (betrag(re) + betrag(im)) +
                 16 * n * einheit_d * gamma_d(3 * n + 4) * groesse + unterlauf_d;
    V ableitung = 4 * gamma_d(3 * n) * groesse_ableitung + unterlauf_d;
    return {re, im, dre, dim, schranke * (1 + 8 * einheit_d), ableitung};
}

// A coefficient in every lane: one equation's (a double), or each lane its own (a vector). The
// same operations either way, so that a lane's bits do not depend on which.
template <typename V>
inline __attribute__((always_inline)) V in_lanes(double x)
{
    return V{} + x;
}

template <typename V>
inline __attribute__((always_inline)) V in_lanes(V x)
{
    return V{} + x;
}

inline __attribute__((always_inline)) double betrag_von(double x)
{
    return std::fabs(x);
}

template <typename V>
inline __attribute__((always_inline)) V betrag_von(V x)
{
    return betrag(x);
}

// Real points: one exact product and one exact sum per step. T is double (the coefficients of
// one equation for every lane) or V (each lane's own).
template <bool mit_fma, typename V, typename T = double>
inline __attribute__((always_inline)) Hornerwerte<V> horner_reell(const T* hoch, const T* tief,
                                                                  int n, V x)
{
    V h = in_lanes<V>(hoch[0]);
    V korrektur = in_lanes<V>(tief[0]);
    V dp = alle<V>(0);
    V groesse = in_lanes<V>(betrag_von(hoch[0]) + betrag_von(tief[0]));
    V groesse_ableitung = alle<V>(0);
    V betrag_x = betrag(x);
    const Faktor<V> xf = faktor(x);
#pragma GCC unroll 4
    for (int i = 1; i <= n; ++i) {
        dp = dp * x + h;
        groesse_ableitung = groesse_ableitung * betrag_x + groesse;
        V p, e, s, f;
        produkt<mit_fma>(h, xf, p, e);
        summe(p, in_lanes<V>(hoch[i]), s, f);
        h = s;
        korrektur = korrektur * x + ((e + f) + tief[i]);
        groesse = groesse * betrag_x + (betrag_von(hoch[i]) + betrag_von(tief[i]));
    }
    return mit_schranken(h + korrektur, alle<V>(0), dp, alle<V>(0), groesse, groesse_ableitung, n);
}

// Complex points.
template <bool mit_fma, typename V, typename T = double>
inline __attribute__((always_inline)) Hornerwerte<V> horner_komplex(const T* hoch, const T* tief,
                                                                    int n, V re, V im)
{
    V hre = in_lanes<V>(hoch[0]), him = alle<V>(0);
    V kre = in_lanes<V>(tief[0]), kim = alle<V>(0);
    V dre = alle<V>(0), dim = alle<V>(0);
    V groesse = in_lanes<V>(betrag_von(hoch[0]) + betrag_von(tief[0]));
    V groesse_ableitung = alle<V>(0);
    V betrag_x = betrag(re) + betrag(im);
    const Faktor<V> xre = faktor(re);
    const Faktor<V> xim = faktor(im);
#pragma GCC unroll 4
    for (int i = 1; i <= n; ++i) {
        V neu_dre = (dre * re - dim * im) + hre;
        V neu_dim = (dre * im + dim * re) + him;
        dre = neu_dre, dim = neu_dim;
        groesse_ableitung = groesse_ableitung * betrag_x + groesse;
        V p1, e1, p2, e2, p3, e3, p4, e4, s1, f1, s2, f2, s3, f3;
        produkt<mit_fma>(hre, xre, p1, e1);
        produkt<mit_fma>(him, xim, p2, e2);
        produkt<mit_fma>(hre, xim, p3, e3);
        produkt<mit_fma>(him, xre, p4, e4);
        summe(p1, -p2, s1, f1);
        summe(s1, in_lanes<V>(hoch[i]), s2, f2);
        summe(p3, p4, s3, f3);
        V fre = (((e1 - e2) + f1) + f2) + tief[i];
        V fim = (e3 + e4) + f3;
        V neu_kre = (kre * re - kim * im) + fre;
        V neu_kim = (kre * im + kim * re) + fim;
        kre = neu_kre, kim = neu_kim;
        hre = s2, him = s3;
        groesse = groesse * betrag_x + (betrag_von(hoch[i]) + betrag_von(tief[i]));
    }
    return mit_schranken(hre + kre, him + kim, dre, dim, groesse, groesse_ableitung, n);
}

// The real scheme where every imaginary part is 0, else the complex one.
template <bool mit_fma, typename V, typename T = double>
inline __attribute__((always_inline)) Hornerwerte<V> horner_spuren(const T* hoch, const T* tief,
                                                                   int n, V re, V im)
{
    bool reell = true;
    for (int j = 0; j < spuren_von<V>; ++j)
        reell = reell && im[j] == 0;
    if (reell)
        return horner_reell<mit_fma>(hoch, tief, n, re);
    return horner_komplex<mit_fma>(hoch, tief, n, re, im);
}

} // namespace horner_doppelt

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace quartic::grund
