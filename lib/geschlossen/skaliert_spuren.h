// The quick way's checks of the sizes and its scaling (skaliert.cpp, with gemaessigt) for the
// exact coefficients of four or eight equations at once, lane by lane, from the bits of their
// long doubles: the same integer operations and exact products as one equation's, so that each
// lane gets the pairs of doubles skaliere gives it. Inline templates for callers built for AVX2
// or AVX-512.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "geschlossen/ferrari_spuren.h"
#include "geschlossen/skaliert.h"
#include "grund/bits.h"
#include "grund/namensraeume.h"

namespace quartic::geschlossen {

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
// Each lane of the vectors below is written before they are read; GCC, which takes writing one
// lane for a use of the others, says otherwise where the lanes are filled in a loop.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace spuren {

template <typename V>
struct Skalierung {
    V hoch[5], tief[5], betrag[5];
    Ganz<V> sigma;
    Ganz<V> bereit; // all ones where skaliere (and gemaessigt before it) takes the equation
};

#if LDBL_MANT_DIG == 64
// The equations k[j] for j < anzahl (the lanes after repeat the first one), without bounds. From
// the x87 format's bits: the lanes are built on x86-64 only.
template <typename V>
inline __attribute__((always_inline)) Skalierung<V> skaliere(const long double* const k[],
                                                             int anzahl)
{
    using G = Ganz<V>;
    G mantisse[5], oben[5];
    for (int j = 0; j < breite<V>; ++j)
        for (int i = 0; i < 5; ++i) {
            const long double* x = &k[j < anzahl ? j : 0][i];
            mantisse[i][j] = static_cast<std::int64_t>(mantissenbits(x));
            oben[i][j] = obere_bits(x);
        }
    G null[5], e[5];
    G bereit = G{} - 1;
    for (int i = 0; i < 5; ++i) {
        G feld = oben[i] & 0x7fff;
        null[i] = (feld == 0) & (mantisse[i] == 0);
        e[i] = feld - 16383;
        bereit &= null[i] | ((e[i] >= -schnell_exponent_bis) & (e[i] <= schnell_exponent_bis));
    }
    Skalierung<V> s;
    // (e4 - e0) / 4, rounded towards 0 as the division of ints
    G d = e[4] - e[0];
    s.sigma = (d + ((d >> 63) & 3)) >> 2;
    for (int i = 0; i < 5; ++i) {
        G verschiebung = -e[0] - i * s.sigma;
        G neu = e[i] + verschiebung;
        bereit &= null[i] | ((neu >= -schnell_skaliert_bis) & (neu <= schnell_skaliert_bis));
        // teile_skaliert: hoch + tief exactly, hoch the nearest double
        G m_oben = (G)((Vorzeichenlos<V>)mantisse[i] >> 11);
        G unten = mantisse[i] & 0x7ff;
        G aufrunden = (unten + (m_oben & 1) + 0x3ff) >> 11;
        // (shifts of the unsigned bits: the lanes that the checks refuse may hold any exponent)
        G vorzeichen_bit = (G)((Vorzeichenlos<V>)(oben[i] & 0x8000) << 48);
        // The two integers as doubles from their bits, exactly, as the conversions give them
        // (AVX2 has no conversion of 64-bit integers): m_oben + aufrunden lies in [2^52, 2^53]
        // wherever the lane is taken (the integer bit of a taken coefficient is set), where the
        // double's bits are those of 2^52 plus it less 2^52; the low part lies within 2^11 of 0,
        // which 1.5 2^52 plus it and less 1.5 2^52 leaves exact.
        V ganz_oben = (V)((m_oben + aufrunden) + (std::int64_t{1074} << 52));
        V runder = alle<V>(0x1.8p52);
        V ganz_unten = (V)((G)runder + (unten - (aufrunden << 11))) - runder;
        V h = ganz_oben * (V)((G)((Vorzeichenlos<V>)(neu - 52 + 1023) << 52) | vorzeichen_bit);
        V t = ganz_unten * (V)((G)((Vorzeichenlos<V>)(neu - 63 + 1023) << 52) | vorzeichen_bit);
        s.hoch[i] = wahl<V>(null[i], alle<V>(0.0), h);
        s.tief[i] = wahl<V>(null[i], alle<V>(0.0), t);
        s.betrag[i] = betrag(s.hoch[i]) + betrag(s.tief[i]);
    }
    s.bereit = bereit;
    return s;
}

#endif

} // namespace spuren

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace quartic::geschlossen
