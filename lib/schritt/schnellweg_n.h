// The quick way for several equations at once: their closed forms side by side in vector lanes
// (four with AVX2 where the processor has them; eight with AVX-512 in builds with the option
// QUARTIC_ACHT_SPUREN), each lane the same operations as one equation's, so that every equation
// gets the disks a single call gives it.
#pragma once

#include "geschlossen/ferrari.h"
#include "grund/einschluss.h"
#include "grund/namensraeume.h"

namespace quartic::schritt {

// The widest lanes the processor and the build have: 8 (with QUARTIC_ACHT_SPUREN), 4, or 1 (one
// equation at a time).
int schnell_breite();

// The width the batch takes: four lanes where the processor has them. Eight (AVX-512) gave no
// gain where measured (an AMD EPYC that splits each 512-bit operation into two of 256 bits),
// and the same bits either way; no public call takes them, and only builds with the option
// QUARTIC_ACHT_SPUREN have them, for the tests and the benchmarks that choose them.
int schnell_breite_im_stapel();

// The most equations schnell_einschliessen_n takes at once: their closed forms a lane's width at
// a time, their steps across all of them, four lanes at a time.
constexpr int schnell_stapel = 16;

// The lanes of width breite (1, 4 or 8, at most schnell_breite()) for anzahl <= schnell_stapel
// equations: k[j] and fehler[j] (nullptr for exact coefficients) as for schnell_einschliessen,
// whose outcome gelungen[j] and disks aus[j] are those of schnell_einschliessen(k[j], fehler[j],
// aus[j]), bit for bit (each aus[j] room for four disks, written only where gelungen[j]).
void schnell_einschliessen_n(int anzahl, const long double* const k[],
                             const long double* const fehler[], Einschluss* const aus[],
                             bool gelungen[], int breite);

// The closed form alone in lanes of width breite, for the tests: n[j] = ferrari(m[j][0],
// ..., m[j][3]) for j < anzahl <= breite.
void geschlossen_n(int anzahl, const double (*m)[4], Naeherungen n[], int breite);

} // namespace quartic::schritt
