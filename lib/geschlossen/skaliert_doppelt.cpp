// The quick way's scaling of double coefficients and bounds: products by powers of two in double
// precision, each exact where the checks let it run, and nothing of the x87 unit.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "geschlossen/skaliert.h"
#include "grund/lange_bits.h"
#include "grund/namensraeume.h"

namespace quartic::geschlossen {

namespace {

using lange_bits::zweihoch_doppelt;

// The binary exponent of a finite nonzero double, subnormals included, from its bits.
int exponent_doppelt(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int feld = static_cast<int>((bits >> 52) & 0x7ff);
    if (feld != 0)
        return feld - 1023;
    return 63 - __builtin_clzll(bits & lange_bits::bruchbits) - 1074;
}

// x 2^v for |v| <= 2044, in two products by normal powers of two: exact where the result is a
// normal number, since the value between them lies between x and the result in size.
double mal_zweihoch(double x, int v)
{
    const int erste = v / 2;
    return x * zweihoch_doppelt(erste) * zweihoch_doppelt(v - erste);
}

} // namespace

bool skaliere_doppelt(const double k[5], const double fehler[5], SkaliertDoppelt& q)
{
    // Infinities and NaNs have the exponent 1024 here and leave the range below.
    const int e0 = exponent_doppelt(k[0]);
    q.sigma = (exponent_doppelt(k[4]) - e0) / 4;
    for (int i = 0; i < 5; ++i) {
        // Between -e0 and about -e4: within 1077 in size for exponents of doubles.
        const int verschiebung = -e0 - i * q.sigma;
        q.hoch[i] = q.tief[i] = q.fd[i] = 0;
        if (k[i] != 0) {
            const int neu = exponent_doppelt(k[i]) + verschiebung;
            if (neu < -schnell_skaliert_bis || neu > schnell_skaliert_bis)
                return false;
            q.hoch[i] = mal_zweihoch(k[i], verschiebung);
        }
        q.betrag[i] = std::fabs(q.hoch[i]);
        if (fehler != nullptr && fehler[i] != 0) {
            const int neu = exponent_doppelt(fehler[i]) + verschiebung;
            if (neu > schnell_skaliert_bis)
                return false;
            q.fd[i] = neu < schnell_schranke_ab ? zweihoch_doppelt(schnell_schranke_ab)
                                                : mal_zweihoch(fehler[i], verschiebung);
        }
    }
    return true;
}

} // namespace quartic::geschlossen
