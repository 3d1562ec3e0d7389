// Ferrari's closed form in double precision for one equation: the formulas of ferrari_spuren.h
// with double as the lane type, branches where the lanes take both sides.
#include "geschlossen/ferrari.h"

#include <cstring>

#include "geschlossen/ferrari_spuren.h"
#include "grund/horner_doppelt.h"
#include "grund/namensraeume.h"

namespace quartic::geschlossen {

namespace {

// The roots of one quadratic factor after those written before: each root in one 16-byte store
// (its readers load it 16 bytes at a time, and a load of two narrower stores would wait for
// them), the second real root even for a pair (z[4] has room for it, and anzahl leaves it out).
// Inlined, so that the count stays in a register between the two quadratics.
inline __attribute__((always_inline)) void schreibe(const spuren::Quadratisch<double>& w,
                                                    Naeherungen& n)
{
    Paar erste = {w.re, w.im};
    Paar zweite = {w.zweite, 0};
    int i = n.anzahl;
    std::memcpy(&n.z[i], &erste, sizeof erste);
    std::memcpy(&n.z[i + 1], &zweite, sizeof zweite);
    n.anzahl = i + (w.reell ? 2 : 1);
}

} // namespace

Naeherungen ferrari(double a, double b, double c, double d)
{
    spuren::Zerlegung<double> z = spuren::zerlegen(a, b, c, d);
    Naeherungen n{};
    schreibe(spuren::quadratisch(z.g_gross, z.h_gross), n);
    schreibe(spuren::quadratisch(z.g_klein, z.h_klein), n);
    return n;
}

} // namespace quartic::geschlossen
