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
#include "pellet/pellet.h"
#include "schritt/krawczyk.h"
#include "schritt/schnellweg.h"

namespace {

constexpr long double einheit = LDBL_EPSILON / 2;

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
// False where they show no such cluster.
bool mitte_des_haufens(const Polynom& p, const Punkt z[4], long double& c)
{
    int gruppe[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (betrag1(z[i] - z[j]) <= 0x1p-7L * std::max(betrag1(z[i]), betrag1(z[j])))
                gruppe[wurzel_der_gruppe(gruppe, j)] = wurzel_der_gruppe(gruppe, i);
    int paar = -1;
    for (int g = 0; g < 4; ++g) {
        if (wurzel_der_gruppe(gruppe, g) != g)
            continue;
        int m = 0;
        Punkt summe = summe_der_gruppe(z, 4, gruppe, g, &m);
        if (m == 4) {
            // An exact fourfold root (the value 0 there) is none of the quick way's.
            c = -p.k[1] / (4 * p.k[0]);
            long double wert = (((p.k[0] * c + p.k[1]) * c + p.k[2]) * c + p.k[3]) * c + p.k[4];
            return std::isfinite(c) && c != 0 && wert != 0;
        }
        if (m == 3 || (m == 2 && paar >= 0))
            return false;
        if (m == 2) {
            if (!(fabsl(summe.im) <= 0x1p-20L * betrag1(summe)))
                return false;
            paar = g;
            c = summe.re / 2;
        }
    }
    if (paar < 0)
        return false;
    c = mitte_des_paares(p, c);
    return std::isfinite(c) && c != 0;
}

// x 2^e where that is exact: 0, or a normal number (read from the bits, without the x87 unit).
bool mal_zweihoch_genau(long double x, int e, long double& aus)
{
    int feld = exponentfeld(&x);
    if (feld == 0 && ist_null(&x)) {
        aus = x;
        return true;
    }
    long b = static_cast<long>(feld) - 16383 + e;
    if (feld == 0 || feld == 0x7fff || b < -16381 || b > 16382)
        return false;
    aus = x * zweihoch(e);
    return true;
}

// The coefficients and bounds of p on the scale 2^e (see skaliere), exactly: nothing leaves the
// normal range.
bool skaliert_genau(const Polynom& p, int e, long double k[5], long double f[5])
{
    long m = LONG_MIN;
    for (int i = 0; i <= 4; ++i)
        if (!ist_null(&p.k[i]))
            m = std::max(m, static_cast<long>(exponentfeld(&p.k[i])) + (4 - i) * e);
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
// about that error from the centre, next to the rim: 2^-80 of the centre's size keeps it off by
// more than a check in quadruple precision can err, as the quick way's disks do.
bool zurueck(const Einschluss& d, long double u, int e, Einschluss& aus)
{
    long double summe, rest;
    zwei_summe(u, d.mitte.re, summe, rest);
    Punkt mitte{summe, d.mitte.im};
    long double r = (d.radius + fabsl(rest) + 0x1p-80L * betrag1(mitte)) * (1 + 4 * einheit);
    return mal_zweihoch_genau(summe, e, aus.mitte.re) &&
           mal_zweihoch_genau(d.mitte.im, e, aus.mitte.im) && mal_zweihoch_genau(r, e, aus.radius);
}

// The disk is as tight as the header promises for a simple root apart from the others.
bool eng(const Einschluss& d)
{
    return d.radius <= 0x1p-61L * std::max(fabsl(d.mitte.re), fabsl(d.mitte.im));
}

// Disk i's root lies within 10^-3 of its size of another root: no tightness is promised. The
// root's size is at least max(|re|, |im|) less the radius; 2^-10 leaves room for the roundings.
bool nah_an_anderen(const Einschluss aus[4], int i)
{
    long double groesse = std::max(fabsl(aus[i].mitte.re), fabsl(aus[i].mitte.im)) - aus[i].radius;
    for (int j = 0; j < 4; ++j) {
        long double rand = 0x1p-10L * groesse - aus[i].radius - aus[j].radius;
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
    schnell::Schritt s;
    if (!schnell::krawczyk(k, f, x0, s))
        return false;
    Einschluss neu;
    if (!mal_zweihoch_genau(s.kreis.mitte.re, e, neu.mitte.re) ||
        !mal_zweihoch_genau(s.kreis.mitte.im, e, neu.mitte.im) ||
        !mal_zweihoch_genau(s.kreis.radius, e, neu.radius) || !eng(neu))
        return false;
    d = neu;
    return true;
}

} // namespace

bool nah_einschliessen(const Polynom& p, const Punkt z[4], Einschluss aus[4])
{
    long double c = 0;
    if (p.n != 4 || !mitte_des_haufens(p, z, c))
        return false;
    int e = binaerexponent(c);
    long double k[5], f[5];
    if (!skaliert_genau(p, e, k, f))
        return false;
    long double u = mal_zweihoch(c, -e);
    Taylor t = taylor_bei(k, p.exakt ? nullptr : f, 4, {u, 0});
    long double q[5], schranken[5];
    for (int i = 0; i <= 4; ++i) {
        q[i] = t.k[4 - i].re;
        schranken[i] = t.fehler[4 - i];
    }
    Einschluss d[4];
    if (q[4] == 0 || !(schranken[0] < fabsl(q[0])) || !schnell_einschliessen(q, schranken, d))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!zurueck(d[i], u, e, aus[i]))
            return false;
    // Roots apart from the others get the tightness promised for them; the partner of a
    // conjugate pair the mirror image of its disk.
    bool nachgewiesen[4] = {false, false, false, false};
    for (int i = 0; i < 4; ++i) {
        if (eng(aus[i]) || nah_an_anderen(aus, i) || aus[i].mitte.im < 0)
            continue;
        if (!nachweisen(p, aus[i]))
            return false;
        nachgewiesen[i] = true;
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (nachgewiesen[j] && aus[i].mitte.im < 0 && d[i].mitte.re == d[j].mitte.re &&
                d[i].mitte.im == -d[j].mitte.im)
                aus[i] = {{aus[j].mitte.re, -aus[j].mitte.im}, aus[j].radius};
    for (int i = 0; i < 4; ++i) {
        if (!nachgewiesen[i] && !eng(aus[i]) && !nah_an_anderen(aus, i))
            return false;
        for (int j = i + 1; j < 4; ++j)
            if (ueberlappen(aus[i].mitte, aus[i].radius, aus[j].mitte, aus[j].radius))
                return false;
    }
    return true;
}
