// Stage 14: the radical solutions checked against the independent solver.
#pragma once

#include <array>

#include "komplex.h"
#include "wurzelkreise.h"

struct Vergleich {
    bool bestaetigt;        // every solution lies within 1e-6 of its verified root, plus radius
    long double abweichung; // the largest relative deviation in the best pairing
};

// Pairs the four solutions with the verified roots in the best of the 24 ways. A root z with
// radius r confirms x when |x - z| <= 1e-6 |z| + r; a root that is exactly 0 when
// |x| <= 1e-12 max |z_j|.
Vergleich vergleiche(const std::array<komplex, 4>& loesungen,
                     const std::array<Wurzelkreis, 4>& wurzeln);

// Longest text of one "%.20Le" conversion (or a shorter one), with its terminating NUL.
inline constexpr int aufgerundet_laenge = 32;

// Formats each radius (or any upper bound) with the conversion format (such as "%.2Le") rounded
// up, so that the printed number is never below it.
void formatiere_aufgerundet(const char* format, const long double* werte, int anzahl,
                            char text[][aufgerundet_laenge]);

// Writes one such value to standard output.
void schreibe_aufgerundet(const char* format, long double wert);

// Stage 14. Prints nothing when the coefficients are finite, the solutions are confirmed and the
// check printed the two real equations; otherwise a block that begins with an empty line and
// says what the check found, with the verified roots when the solutions are inaccurate.
void pruefung();
