// The double functions' promises that hold whatever the roots are, on the fuzz input's rows
// rounded to double (values beyond the double range become infinities or zeros, which the
// functions refuse or take as they are): the refusals and the degree, no NaN, INFINITY only where
// the long double disks of the same row reach beyond DBL_MAX, the order, the slots left alone, the
// exact zero roots, every disk meeting a long double disk and each of those meeting a double one,
// Vieta and the counts of the clusters as for the long double disks, the real roots' intervals
// against the disks, the batch's bytes the single call's, and the caller's floating-point
// environment and errno as they were.
#pragma once

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "bibliothek_pruefen.h"

namespace bibliothek_pruefen {

// What quartic_roots_d must return for the row: the degree, or -1.
inline int erwarteter_grad_d(const double k[5], const double* f)
{
    for (int i = 0; i < 5; ++i) {
        if (!std::isfinite(k[i]))
            return -1;
        if (f != nullptr && !(std::isfinite(f[i]) && f[i] >= 0))
            return -1;
    }
    int i = 0;
    for (; i < 5 && k[i] == 0; ++i)
        if (f != nullptr && f[i] != 0)
            return -1;
    if (i == 5 || (f != nullptr && !(std::fabs(k[i]) > f[i])))
        return -1;
    return 4 - i;
}

inline bool treffen(Komplex a, Quad ra, Komplex b, Quad rb)
{
    if (!endlich(ra) || !endlich(rb))
        return true;
    return von_unten(betrag(minus(a, b))) <= von_oben(ra + rb);
}

// Whether a long double disk reaches beyond DBL_MAX in a part of its centre (where a root may lie
// beyond it).
inline bool ueber_double(const quartic_disk& l)
{
    Quad r = l.radius;
    return !endlich(r) || betrag((Quad)l.re) + r > (Quad)DBL_MAX ||
           betrag((Quad)l.im) + r > (Quad)DBL_MAX;
}

// The intervals of quartic_roots_real_d: ordered, no NaN, each meeting a disk of the row, the
// counts within the degree, and the number of real roots, where decided, of the degree's parity
// (the roots that are not real come in pairs, for every real polynomial within the bounds).
inline void pruefe_reelle(const double k[5], const double* f, int n, const quartic_disk_d d[4])
{
    quartic_interval_d s[4];
    std::memset(s, muster, sizeof s);
    int reell = -2;
    int m = quartic_roots_real_d(k, f, s, &reell);
    pruefe((m < 0) == (n < 0), "the real roots given for a refused row");
    if (m < 0)
        return;
    pruefe(m <= n, "more intervals than roots");
    pruefe(reell >= -1 && reell <= n, "the number of real roots out of range");
    pruefe(reell < 0 || (n - reell) % 2 == 0, "a number of real roots of the other parity");
    int gezaehlt = 0;
    for (int i = 0; i < m; ++i) {
        pruefe(!std::isnan(s[i].lo) && !std::isnan(s[i].hi), "NaN in an interval");
        pruefe(s[i].lo <= s[i].hi, "an interval whose ends are reversed");
        pruefe(i == 0 || s[i - 1].lo <= s[i].lo, "the intervals out of order");
        pruefe(s[i].roots >= 1, "an interval of no roots");
        gezaehlt += s[i].roots;
        Komplex mitte{((Quad)s[i].lo + s[i].hi) / 2, 0};
        Quad halb = ((Quad)s[i].hi - s[i].lo) / 2;
        bool getroffen = false;
        for (int j = 0; j < n; ++j)
            getroffen = getroffen || treffen(mitte, halb, {d[j].re, d[j].im}, d[j].radius);
        pruefe(!endlich(halb) || getroffen, "an interval that meets no disk");
    }
    pruefe(gezaehlt <= n, "the intervals count more roots than the degree");
    pruefe(reell < 0 || reell <= gezaehlt, "more real roots than the intervals hold");
}

// Every promise of quartic_roots_d that holds without the roots, for one row.
inline void pruefe_zeile_d(const double k[5], const double* f)
{
    quartic_disk_d d[4];
    std::memset(d, muster, sizeof d);
    constexpr int fehlernummer = 4713;
    errno = fehlernummer;
    int n = quartic_roots_d(k, f, d);
    pruefe(errno == fehlernummer, "errno changed by a double call");
    pruefe(n == erwarteter_grad_d(k, f), "the degree or the refusal of a double row");
    for (int i = n < 0 ? 0 : n; i < 4; ++i)
        pruefe(unberuehrt(d[i]), "a double slot beyond the degree, or of a refused row, written");
    pruefe_reelle(k, f, n, d);
    if (n <= 0)
        return;
    long double kl[5];
    long double fl[5];
    for (int i = 0; i < 5; ++i) {
        kl[i] = k[i];
        fl[i] = f != nullptr ? f[i] : 0;
    }
    quartic_disk l[4];
    pruefe(quartic_roots(kl, f != nullptr ? fl : nullptr, l) == n,
           "the double call's degree is not the long double call's");
    bool weit = false;
    for (int i = 0; i < n; ++i)
        weit = weit || ueber_double(l[i]);
    for (int i = 0; i < n; ++i) {
        pruefe(!std::isnan(d[i].re) && !std::isnan(d[i].im) && !std::isnan(d[i].radius),
               "NaN in a double disk");
        pruefe(d[i].radius >= 0, "a negative radius in a double disk");
        bool jenseits = std::isinf(d[i].re) || std::isinf(d[i].im);
        pruefe(!jenseits || std::isinf(d[i].radius), "a double centre beyond the range, finite");
        pruefe(!std::isinf(d[i].radius) || weit, "radius INFINITY, though no root reaches DBL_MAX");
    }
    for (int i = 0; i + 1 < n; ++i)
        pruefe(d[i].re < d[i + 1].re || (d[i].re == d[i + 1].re && d[i].im <= d[i + 1].im),
               "the order of the double disks");
    int nullen = 0;
    for (int i = 4; i > 4 - n && k[i] == 0 && (f == nullptr || f[i] == 0); --i)
        ++nullen;
    int um_null = 0;
    for (int i = 0; i < n; ++i)
        if (von_unten(betrag(Komplex{d[i].re, d[i].im})) <= von_oben(d[i].radius))
            ++um_null;
    pruefe(um_null >= nullen, "an exact zero root outside every double disk");
    // Each disk of either kind holds a root, which lies in a disk of the other kind.
    for (int i = 0; i < n; ++i) {
        bool lang_trifft = false;
        bool doppelt_trifft = false;
        for (int j = 0; j < n; ++j) {
            lang_trifft = lang_trifft ||
                          treffen({l[i].re, l[i].im}, l[i].radius, {d[j].re, d[j].im}, d[j].radius);
            doppelt_trifft = doppelt_trifft || treffen({d[i].re, d[i].im}, d[i].radius,
                                                       {l[j].re, l[j].im}, l[j].radius);
        }
        pruefe(lang_trifft, "a long double disk that meets no double disk");
        pruefe(doppelt_trifft, "a double disk that meets no long double disk");
    }
    bool alle_endlich = true;
    quartic_disk breit[4];
    for (int i = 0; i < n; ++i) {
        alle_endlich = alle_endlich && std::isfinite(d[i].radius);
        breit[i] = {d[i].re, d[i].im, d[i].radius};
    }
    if (alle_endlich)
        vieta(kl + (4 - n), n, breit);
    if (alle_endlich && f == nullptr)
        zaehle(kl + (4 - n), n, breit);
}

// The double rows in one batch: the bytes and degrees of the single calls, and under the caller's
// The double rows in one batch, as the long double ones (stapel_wie_einzeln).
inline void pruefe_im_stapel_d(const double* zeilen, const double* fehler, int anzahl,
                               const Umgebung& u = standard)
{
    stapel_wie_einzeln<quartic_disk_d>(zeilen, fehler, anzahl, u, quartic_roots_d,
                                       quartic_roots_d_n, "double ");
}

// The rows of the input, rounded to double, each alone and all in one batch.
inline void pruefe_doppelt(const long double* zeilen, const long double* fehler, int anzahl,
                           const Umgebung& u)
{
    constexpr int hoechstens = 24;
    double k[5 * hoechstens];
    double f[5 * hoechstens];
    for (int i = 0; i < 5 * anzahl; ++i) {
        k[i] = static_cast<double>(zeilen[i]);
        f[i] = fehler != nullptr ? static_cast<double>(fehler[i]) : 0;
    }
    for (int j = 0; j < anzahl; ++j)
        pruefe_zeile_d(k + 5 * j, fehler != nullptr ? f + 5 * j : nullptr);
    pruefe_im_stapel_d(k, fehler != nullptr ? f : nullptr, anzahl, u);
}

} // namespace bibliothek_pruefen
