// The whole fuzz input checked: its rows solved by the long double functions
// (bibliothek_pruefen.h) and, rounded to double, by the double ones (doppelt_pruefen.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "bibliothek_pruefen.h"
#include "doppelt_pruefen.h"

namespace bibliothek_pruefen {

// The whole input: a byte of flags (bounds or not, and the caller's environment for the second
// round, see umgebung_aus), then rows of five values (and five bounds) until the bytes run out, at
// most 24 rows. Each row checked alone, then all in one batch; then the same rounded to double.
inline void pruefe_eingabe(const std::uint8_t* daten, std::size_t groesse)
{
    Leser l(daten, groesse);
    std::uint8_t schalter = l.byte();
    bool mit_fehlern = (schalter & 1) != 0;
    constexpr int hoechstens = 24;
    long double zeilen[5 * hoechstens];
    long double fehler[5 * hoechstens];
    int anzahl = 0;
    do {
        for (int i = 0; i < 5; ++i)
            zeilen[5 * anzahl + i] = wert(l);
        for (int i = 0; i < 5; ++i) {
            long double e = mit_fehlern ? wert(l) : 0;
            // Mostly valid bounds: nonnegative and small beside their coefficients.
            if ((schalter & 2) == 0)
                e = std::fabs(e) * 0x1p-60L;
            fehler[5 * anzahl + i] = e;
        }
        ++anzahl;
    } while (!l.leer() && anzahl < hoechstens);
    for (int j = 0; j < anzahl; ++j)
        pruefe_zeile(zeilen + 5 * j, mit_fehlern ? fehler + 5 * j : nullptr);
    pruefe_im_stapel(zeilen, mit_fehlern ? fehler : nullptr, anzahl, umgebung_aus(schalter));
    pruefe_doppelt(zeilen, mit_fehlern ? fehler : nullptr, anzahl, umgebung_aus(schalter));
}

} // namespace bibliothek_pruefen
