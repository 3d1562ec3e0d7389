// Krawczyk's proven step for one root: in extended precision, and in double precision for two or
// four points at once.
#pragma once

#include "geschlossen/ferrari.h"
#include "geschlossen/skaliert.h"
#include "grund/einschluss.h"
#include "grund/horner_doppelt.h"
#include "grund/namensraeume.h"

namespace quartic::schritt {

struct Schritt {
    Einschluss kreis;
    double anteil_des_starts; // the part of the radius owed to the distance of the start
    Doppelzahl mitte;         // the centre to within 2^-52 of its size (1-norm)
    double radius;            // at least kreis.radius
};

// One proven step from x0 (Krawczyk) on k with the bounds f (both on the scale of y): true when
// the disk it finds holds exactly one root of every polynomial within the bounds, a simple one.
bool krawczyk(const long double k[5], const long double f[5], Punkt x0, Schritt& aus);

// The step in double precision from the points re + i im, two lanes at once (the first spuren
// of them written); gelungen[j] tells whether lane j passed the test.
void krawczyk(const Skaliert& p, Paar re, Paar im, int spuren, Schritt aus[2], bool gelungen[2]);

// The same for one point.
bool krawczyk(const Skaliert& p, Doppelzahl y0, Schritt& aus);

// Up to four points at once, where the processor has AVX2 and fused multiply-add. Built by GCC
// only: clang refuses to pass the 32-byte vectors to templates compiled without AVX, even where
// they are always inlined.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define QUARTIC_VIER_SPUREN 1
#else
#define QUARTIC_VIER_SPUREN 0
#endif
#if QUARTIC_VIER_SPUREN
// Four points at once; only where the processor has AVX2 and fused multiply-add.
void krawczyk_vier(const Skaliert& p, const Doppelzahl y[4], int spuren, Schritt aus[4],
                   bool gelungen[4]);

// Four points of up to four equations at once, lane j the point y[j] of the equation p[j], its
// step written to *aus[j] and whether it passed to *gelungen[j]: the real scheme of the double
// Horner scheme in every lane, or (komplex) the complex one. Each lane's step has the bits
// krawczyk_vier gives that point of that equation when it takes the same scheme there, whatever the
// other lanes hold.
void krawczyk_gruppe(const Skaliert* const p[4], const Doppelzahl y[4], bool komplex,
                     Schritt* const aus[4], bool* const gelungen[4]);
#endif

} // namespace quartic::schritt
