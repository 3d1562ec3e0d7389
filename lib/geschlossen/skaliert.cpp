// The quick way's scaling: coefficients and bounds times powers of two, split exactly into pairs
// of doubles from their bits.
#include "geschlossen/skaliert.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "grund/bits.h"
#include "grund/lange_bits.h"
#include "grund/namensraeume.h"

namespace quartic::geschlossen {

namespace {

using lange_bits::zweihoch_doppelt;

// f 2^v (f > 0, at most 2^300) rounded up to a double, and no smaller than 2^-900
// (schnell_schranke_ab).
double schranke_skaliert(const long double& f, int v)
{
    int neu = exponent(&f) + v;
    if (neu < schnell_schranke_ab)
        return zweihoch_doppelt(schnell_schranke_ab);
    long double skaliert = f * zweihoch(v);
    double d = static_cast<double>(skaliert);
    if (d < skaliert) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof d);
        ++bits;
        std::memcpy(&d, &bits, sizeof d);
    }
    return d;
}

} // namespace

#if LDBL_MANT_DIG == 64
// From the bits of k by exact integer conversions and products by signed powers of two, with no
// branch on the bits (they are random) and no use of the x87 unit.
void teile_skaliert(const long double& k, int v, double& hoch, double& tief)
{
    std::uint64_t mantisse = mantissenbits(&k);
    int e = exponent(&k) + v; // |k 2^v| = mantisse 2^(e - 63)
    std::uint64_t oben = mantisse >> 11;
    std::uint64_t unten = mantisse & 0x7ff;
    // 1 where unten is above half of 2^11, or half of it and oben odd
    std::uint64_t aufrunden = (unten + (oben & 1) + 0x3ff) >> 11;
    std::uint64_t vorzeichen = negativ(&k) ? lange_bits::vorzeichenbit : 0;
    double h = static_cast<double>(static_cast<std::int64_t>(oben + aufrunden)) *
               zweihoch_doppelt(e - 52, vorzeichen);
    double t = static_cast<double>(static_cast<std::int64_t>(unten) -
                                   static_cast<std::int64_t>(aufrunden << 11)) *
               zweihoch_doppelt(e - 63, vorzeichen);
    hoch = h;
    tief = t;
}
#else
// In binary128 the 113 bits do not fit two doubles: tief is the rest rounded to the nearest, and
// the pair within 2^-106 of k 2^v. The quick way, whose proofs need it exact, refuses every
// equation there (see schnell_einschliessen); its approximations serve the other ways.
void teile_skaliert(const long double& k, int v, double& hoch, double& tief)
{
    long double skaliert = k * zweihoch(v);
    hoch = static_cast<double>(skaliert);
    tief = static_cast<double>(skaliert - hoch);
}
#endif

bool skaliere(const long double k[5], const long double fehler[5], Skaliert& q)
{
    int e0 = exponent(&k[0]);
    q.sigma = (exponent(&k[4]) - e0) / 4;
    setze_zweihoch(&q.zurueck, q.sigma);
    setze_zweihoch(&q.hin, -q.sigma);
    for (int i = 0; i < 5; ++i) {
        int verschiebung = -e0 - i * q.sigma;
        q.hoch[i] = q.tief[i] = q.fd[i] = 0;
        if (!ist_null(&k[i])) {
            int neu = exponent(&k[i]) + verschiebung;
            if (neu < -schnell_skaliert_bis || neu > schnell_skaliert_bis)
                return false;
            teile_skaliert(k[i], verschiebung, q.hoch[i], q.tief[i]);
        }
        q.betrag[i] = std::fabs(q.hoch[i]) + std::fabs(q.tief[i]);
        if (fehler != nullptr && !ist_null(&fehler[i])) {
            if (exponent(&fehler[i]) + verschiebung > schnell_skaliert_bis)
                return false;
            q.fd[i] = schranke_skaliert(fehler[i], verschiebung);
        }
    }
    return true;
}

// The scaled polynomial and bounds in extended precision, for further steps.
void erweitert(const Skaliert& q, long double k[5], long double f[5])
{
    for (int i = 0; i < 5; ++i) {
        k[i] = static_cast<long double>(q.hoch[i]) + q.tief[i];
        f[i] = q.fd[i];
    }
}

} // namespace quartic::geschlossen
