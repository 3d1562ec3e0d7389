// The Taylor shift of a quartic to a real point of moderate size: the value and the derivative
// by the compensated Horner scheme, the higher coefficients plainly.
#include "pellet/verschiebung.h"

#include <cfloat>
#include <cmath>

#include "grund/bits.h"
#include "grund/fehlerfrei.h"
#include "grund/grenzen.h"
#include "grund/horner.h"
#include "grund/namensraeume.h"

namespace quartic::pellet {

namespace {

} // namespace

bool maessig(const Polynom& p, int e)
{
    bool ja = e >= -1000 && e <= 1000;
    for (int i = 0; i <= 4; ++i) {
        int k = exponentfeld(&p.k[i]) - 16383;
        int f = exponentfeld(&p.fehler[i]) - 16383;
        ja = ja && (ist_null(&p.k[i]) || (k >= -1000 && k <= 1000)) &&
             (ist_null(&p.fehler[i]) || (f >= -1000 && f <= 1000));
    }
    return ja;
}

// The two lowest coefficients, where the cancellation is, by the compensated Horner scheme
// (3 k1 = s + rest exactly for the derivative's), the others plainly, within gamma(2) and
// gamma(5) of their terms' moduli (with the error rest of s in the t^2 term); for four close
// roots, where the t^2 and t^3 terms cancel too, those also compensated: 6 k0 = s6 + rest6
// exactly, and 4 k0 c + k1 = p1 + e1 + k1 from the exact product. p's own bounds shifted on
// their moduli.
void verschiebe(const Polynom& p, long double c, bool vier, long double q[5],
                long double schranken[5])
{
    const long double* k = p.k;
    const long double* f = p.fehler;
    long double b = fabsl(c);
    Hornerwert wert = horner_kompensiert(k, 4, {c, 0});
    long double s, rest;
    zwei_summe(2 * k[1], k[1], s, rest);
    const long double d[4] = {4 * k[0], s, 2 * k[2], k[3]};
    Hornerwert ableitung = horner_kompensiert(d, 3, {c, 0});
    long double zusatz = rest * c * c;
    q[0] = k[0];
    q[3] = ableitung.wert.re + zusatz;
    q[4] = wert.wert.re;
    long double rundung1, rundung2;
    if (vier) {
        long double s6, rest6, p1, e1, s1, f1;
        zwei_summe(4 * k[0], 2 * k[0], s6, rest6);
        const long double d2[3] = {s6, s, k[2]};
        Hornerwert zweite = horner_kompensiert(d2, 2, {c, 0});
        long double zusatz2 = rest6 * c * c + rest * c;
        q[2] = zweite.wert.re + zusatz2;
        rundung2 = zweite.fehler + 4 * einheit * (fabsl(rest6) * b * b + fabsl(rest) * b) +
                   einheit * fabsl(q[2]);
        zwei_produkt(4 * k[0], c, p1, e1);
        zwei_summe(p1, k[1], s1, f1);
        long double klein = e1 + f1;
        q[1] = s1 + klein;
        rundung1 = einheit * (fabsl(q[1]) + 2 * fabsl(klein));
    } else {
        q[1] = 4 * k[0] * c + k[1];
        q[2] = (6 * k[0] * c + s) * c + k[2];
        rundung1 = 3 * einheit * (4 * fabsl(k[0]) * b + fabsl(k[1]));
        rundung2 =
            8 * einheit * ((6 * fabsl(k[0]) * b + fabsl(s)) * b + fabsl(k[2])) + fabsl(rest) * b;
    }
    schranken[0] = f[0];
    schranken[1] = rundung1 + (4 * f[0] * b + f[1]);
    schranken[2] = rundung2 + ((6 * f[0] * b + 3 * f[1]) * b + f[2]);
    schranken[3] = ableitung.fehler + 3 * einheit * fabsl(zusatz) + einheit * fabsl(q[3]) +
                   (((4 * f[0] * b + 3 * f[1]) * b + 2 * f[2]) * b + f[3]);
    schranken[4] = wert.fehler + ((((f[0] * b + f[1]) * b + f[2]) * b + f[3]) * b + f[4]);
    // The factor covers the roundings of the bounds themselves (a few, of non-negative terms).
    for (int i = 0; i <= 4; ++i)
        schranken[i] *= 1 + 16 * einheit;
}

} // namespace quartic::pellet
