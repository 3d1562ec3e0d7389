// Close roots seen close up: the shift to the cluster's centre, the quick way there, and the
// disks moved back.
#include "einschluss/nah.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "einschluss/zusammenfassen.h"
#include "grund/bits.h"
#include "grund/fehlerfrei.h"
#include "grund/grenzen.h"
#include "grund/namensraeume.h"
#include "grund/zweierpotenzen.h"
#include "pellet/pellet.h"
#include "pellet/verschiebung.h"
#include "schritt/krawczyk.h"
#include "schritt/schnellweg.h"

namespace quartic::einschluss {

namespace {

// Newton's method on p' from c, towards the mean of a pair of close roots (the root of p' between
// them); in extended precision, which places it far closer than the pair's distance.
long double mitte_des_paares(const Polynom& p, long double c)
{
    const long double* k = p.k;
    for (int schritt = 0; schritt < 3; ++schritt) {
        long double erste = ((4 * k[0] * c + 3 * k[1]) * c + 2 * k[2]) * c + k[3];
        long double zweite = (12 * k[0] * c + 6 * k[1]) * c + 2 * k[2];
        long double d = erste / zweite;
        if (!std::isfinite(d))
            break;
        c -= d;
        if (fabsl(d) <= 4 * einheit * fabsl(c))
            break;
    }
    return c;
}

// The real centre of the one cluster the closed form's approximations show: the mean of all
// four roots, or that of a pair that is its own mirror image beside two roots apart from it.
// False where they show no such cluster. gruppe receives the groups (see wurzel_der_gruppe),
// *paar the pair's (-1 for four roots).
bool mitte_des_haufens(const Polynom& p, const Punkt z[4], long double& c, int gruppe[4], int* paar)
{
    gruppiere(z, 4, gruppe);
    *paar = -1;
    for (int g = 0; g < 4; ++g) {
        if (wurzel_der_gruppe(gruppe, g) != g)
            continue;
        int m = 0;
        Punkt summe = summe_der_gruppe(z, 4, gruppe, g, &m);
        if (m == 4) {
            // An exact fourfold root is none of the quick way's: there the value and the second
            // derivative come out 0. Next to four close roots the second derivative is about
            // the square of their distance, far above its rounding.
            c = -p.k[1] / (4 * p.k[0]);
            long double wert = (((p.k[0] * c + p.k[1]) * c + p.k[2]) * c + p.k[3]) * c + p.k[4];
            long double zweite = (12 * p.k[0] * c + 6 * p.k[1]) * c + 2 * p.k[2];
            return std::isfinite(c) && c != 0 && (wert != 0 || zweite != 0);
        }
        if (m == 3 || (m == 2 && *paar >= 0))
            return false;
        if (m == 2) {
            if (!(fabsl(summe.im) <= 0x1p-20L * betrag1(summe)))
                return false;
            *paar = g;
            c = summe.re / 2;
        }
    }
    if (*paar < 0)
        return false;
    c = mitte_des_paares(p, c);
    return std::isfinite(c) && c != 0;
}

// The coefficients and bounds of p on the scale 2^e (see skaliere), exactly: nothing leaves the
// normal range.
bool skaliert_genau(const Polynom& p, int e, long double k[5], long double f[5])
{
    long m = LONG_MIN;
    for (int i = 0; i <= 4; ++i)
        if (!ist_null(&p.k[i]))
            m = std::max(m,
                         static_cast<long>(exponentfeld(&p.k[i])) + static_cast<long>(4 - i) * e);
    bool genau = m != LONG_MIN;
    for (int i = 0; i <= 4 && genau; ++i) {
        long v = (4 - i) * static_cast<long>(e) - m + 16383;
        genau = v > -16000 && v < 16000 && mal_zweihoch_genau(p.k[i], static_cast<int>(v), k[i]) &&
                mal_zweihoch_genau(p.fehler[i], static_cast<int>(v), f[i]);
    }
    return genau;
}

// The disk d on the scale of t = x / 2^e - u, moved back to x: the sum u + centre exactly as
// the rounded sum and its error, which the radius takes up, rounded up. The root then lies
// about that error from the centre, next to the rim: randabstand of the centre's size keeps it off
// by more than a check in twice the precision can err, as the quick way's disks do.
bool zurueck(const Einschluss& d, long double u, int e, Einschluss& aus)
{
    long double summe, rest;
    zwei_summe(u, d.mitte.re, summe, rest);
    Punkt mitte{summe, d.mitte.im};
    // The smallest subnormal covers the rounding of a radius that comes out below the normal
    // range, where the factor does not.
    long double r =
        (d.radius + fabsl(rest) + randabstand * betrag1(mitte)) * (1 + 4 * einheit) + LDBL_TRUE_MIN;
    if (e == 0) {
        aus = {mitte, r};
        return true;
    }
    return mal_zweihoch_genau(summe, e, aus.mitte.re) &&
           mal_zweihoch_genau(d.mitte.im, e, aus.mitte.im) && mal_zweihoch_genau(r, e, aus.radius);
}

// The disk is as tight as the header promises for a simple root apart from the others.
bool eng(const Einschluss& d)
{
    return d.radius <= eng_genug * std::max(fabsl(d.mitte.re), fabsl(d.mitte.im));
}

// Disk i's root lies within 10^-3 of its size of another root: no tightness is promised. The
// root's size is at least max(|re|, |im|) less the radius; 2^-10 leaves room for the roundings.
bool nah_an_anderen(const Einschluss aus[4], int i)
{
    long double groesse = std::max(fabsl(aus[i].mitte.re), fabsl(aus[i].mitte.im)) - aus[i].radius;
    for (int j = 0; j < 4; ++j) {
        long double rand = kein_versprechen_naeher * groesse - aus[i].radius - aus[j].radius;
        Punkt d = aus[i].mitte - aus[j].mitte;
        if (j != i && rand > 0 && (d.re * d.re + d.im * d.im) * (1 + 8 * einheit) <= rand * rand)
            return true;
    }
    return false;
}

// A root apart from the cluster, whose disk from the cluster's centre is too wide for its own
// size (it lies much closer to 0 than to the centre): Krawczyk's step on p on its own scale.
bool nachweisen(const Polynom& p, Einschluss& d)
{
    int e = exponent_von(d.mitte);
    long double k[5], f[5];
    if (!skaliert_genau(p, e, k, f))
        return false;
    Punkt x0 = mal_zweierpotenz(d.mitte, -e);
    Schritt s;
    if (!krawczyk(k, f, x0, s))
        return false;
    Einschluss neu;
    if (!mal_zweihoch_genau(s.kreis.mitte.re, e, neu.mitte.re) ||
        !mal_zweihoch_genau(s.kreis.mitte.im, e, neu.mitte.im) ||
        !mal_zweihoch_genau(s.kreis.radius, e, neu.radius) || !eng(neu))
        return false;
    d = neu;
    return true;
}

// q's value and derivative at t in extended precision (Horner's scheme), for Newton's method.
Punkt newton_schritt(const long double q[5], Punkt t)
{
    Punkt wert{q[0], 0};
    Punkt ableitung{0, 0};
    for (int i = 1; i <= 4; ++i) {
        ableitung = ableitung * t + wert;
        wert = wert * t + Punkt{q[i], 0};
    }
    return wert / ableitung;
}

// Starts for the pair of roots of q next to t = 0 (q highest power first): the quadratic of
// q's three lowest terms, polished by a step of Newton's method; of a conjugate pair only the one
// with the positive imaginary part. Returns their number.
int paar_starts(const long double q[5], Punkt t[2])
{
    long double a = q[2];
    long double b = q[3];
    long double diskriminante = b * b - 4 * a * q[4];
    int anzahl = 1;
    if (diskriminante >= 0) {
        long double s = -(b + copysignl(sqrtl(diskriminante), b)) / 2;
        t[0] = {s / a, 0};
        t[1] = {q[4] / s, 0};
        anzahl = 2;
    } else {
        t[0] = {-b / (2 * a), sqrtl(-diskriminante) / (2 * fabsl(a))};
    }
    for (int i = 0; i < anzahl; ++i)
        t[i] = t[i] - newton_schritt(q, t[i]);
    return anzahl;
}

// The roots beside the pair (approximations w, real or a conjugate pair, in x): of a conjugate
// pair only the one with the positive imaginary part. Returns their number, 0 where w is neither.
int andere_starts(const Punkt w[2], Punkt x[2])
{
    if (w[0].im == 0 && w[1].im == 0) {
        x[0] = w[0];
        x[1] = w[1];
        return 2;
    }
    if (w[0].re != w[1].re || w[0].im != -w[1].im)
        return 0;
    x[0] = w[0].im > 0 ? w[0] : w[1];
    return 1;
}

// Krawczyk's step in double precision from each start t[0..anzahl) on q (with the bounds
// schranken, or none) at once: four lanes where the processor has AVX2, else one by one. False
// unless every step succeeds; as in the quick way, only for coefficients and bounds within
// 2^+-8000.
bool schritte(const long double q[5], const long double schranken[5], const Punkt t[4], int anzahl,
              Einschluss d[4])
{
    for (int i = 0; i < 5; ++i)
        if (!gemaessigt(&q[i]) || (schranken != nullptr && !gemaessigt(&schranken[i])))
            return false;
    Skaliert s;
    if (!skaliere(q, schranken, s))
        return false;
    Doppelzahl y[4];
    for (int i = 0; i < 4; ++i) {
        const Punkt& x = t[i < anzahl ? i : 0];
        y[i] = {static_cast<double>(x.re * s.hin), static_cast<double>(x.im * s.hin)};
        double b = std::fabs(y[i].re) + std::fabs(y[i].im);
        if (!(b >= 0x1p-100 && b <= 0x1p100))
            return false;
    }
    Schritt ergebnis[4];
    bool gelungen[4] = {false, false, false, false};
#if QUARTIC_VIER_SPUREN
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
        krawczyk_vier(s, y, anzahl, ergebnis, gelungen);
    } else
#endif
    {
        for (int i = 0; i < anzahl; ++i)
            gelungen[i] = krawczyk(s, y[i], ergebnis[i]);
    }
    for (int i = 0; i < anzahl; ++i) {
        if (!gelungen[i])
            return false;
        d[i] = ergebnis[i].kreis;
    }
    return true;
}

// The four disks apart, each tight where its root lies apart from the others.
bool bestaetigt(const Einschluss aus[4])
{
    for (int i = 0; i < 4; ++i) {
        if (!eng(aus[i]) && !nah_an_anderen(aus, i))
            return false;
        for (int j = i + 1; j < 4; ++j)
            if (ueberlappen(aus[i].mitte, aus[i].radius, aus[j].mitte, aus[j].radius))
                return false;
    }
    return true;
}

// The shifted polynomial (highest power first) with its bounds, and the shift: x = 2^e (u + t).
struct Verschoben {
    const long double* q;
    const long double* schranken;
    long double u;
    int e;
};

// The pair's steps on the shifted polynomial from the quadratic's starts, and those of the two
// roots beside it from the closed form's: on p itself (auf_p, as tight as the quick way's), or
// else on the shifted polynomial too, each root then far closer to 0 than to the centre proven
// again on its own scale. Of a conjugate pair the step is taken for one, the mirror image is the
// other's disk.
bool paar_und_andere(const Polynom& p, const Verschoben& v, const Punkt andere[2], bool auf_p,
                     Einschluss aus[4])
{
    Punkt start[4];
    int im_paar = paar_starts(v.q, start);
    int beiseite = andere_starts(andere, &start[im_paar]);
    if (beiseite == 0)
        return false;
    if (!auf_p)
        for (int i = im_paar; i < im_paar + beiseite; ++i)
            start[i] = v.e == 0 ? Punkt{start[i].re - v.u, start[i].im}
                                : Punkt{mal_zweihoch(start[i].re, -v.e) - v.u,
                                        mal_zweihoch(start[i].im, -v.e)};
    Einschluss d[4];
    if (auf_p ? !schritte(v.q, v.schranken, start, im_paar, d) ||
                    !schritte(p.k, p.exakt ? nullptr : p.fehler, &start[im_paar], beiseite,
                              &d[im_paar])
              : !schritte(v.q, v.schranken, start, im_paar + beiseite, d))
        return false;
    bool gespiegelt[4] = {false, false, false, false};
    for (int i = 0, j = 0; i < im_paar + beiseite; ++i) {
        if (auf_p && i >= im_paar)
            aus[j] = d[i];
        else if (!zurueck(d[i], v.u, v.e, aus[j]))
            return false;
        ++j;
        if (start[i].im != 0) {
            aus[j] = {{aus[j - 1].mitte.re, -aus[j - 1].mitte.im}, aus[j - 1].radius};
            gespiegelt[j++] = true;
        }
    }
    for (int i = 0; i < 4 && !auf_p; ++i) {
        if (gespiegelt[i] || eng(aus[i]) || nah_an_anderen(aus, i))
            continue;
        if (!nachweisen(p, aus[i]))
            return false;
        if (i < 3 && gespiegelt[i + 1])
            aus[i + 1] = {{aus[i].mitte.re, -aus[i].mitte.im}, aus[i].radius};
    }
    return bestaetigt(aus);
}

} // namespace

bool nah_einschliessen(const Polynom& p, const Punkt z[4], Einschluss aus[4])
{
    long double c = 0;
    int gruppe[4];
    int paar = -1;
    if (p.n != 4 || !mitte_des_haufens(p, z, c, gruppe, &paar))
        return false;
    // Coefficients and centre of moderate size are shifted as they are (the terms of the shift
    // stay below 2^5000, far from overflow and underflow); others on the scale of c.
    int e = binaerexponent(c);
    long double u = c;
    long double q[5], schranken[5];
    if (maessig(p, e)) {
        e = 0;
        verschiebe(p, c, paar < 0, q, schranken);
    } else {
        long double k[5], f[5];
        if (!skaliert_genau(p, e, k, f))
            return false;
        u = mal_zweihoch(c, -e);
        Taylor t = taylor_bei(k, p.exakt ? nullptr : f, 4, {u, 0});
        for (int i = 0; i <= 4; ++i) {
            q[i] = t.k[4 - i].re;
            schranken[i] = t.fehler[4 - i];
        }
    }
    if (q[4] == 0 || !(schranken[0] < fabsl(q[0])))
        return false;
    if (paar >= 0) {
        Punkt andere[2];
        for (int i = 0, j = 0; i < 4; ++i)
            if (wurzel_der_gruppe(gruppe, i) != paar)
                andere[j++] = z[i];
        Verschoben v{q, schranken, u, e};
        return paar_und_andere(p, v, andere, true, aus) ||
               paar_und_andere(p, v, andere, false, aus);
    }
    Einschluss d[4];
    if (!schnell_einschliessen(q, schranken, d))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!zurueck(d[i], u, e, aus[i]))
            return false;
    return bestaetigt(aus);
}

} // namespace quartic::einschluss
