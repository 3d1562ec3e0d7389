// Whether a word may stand for a coefficient, and the one line on standard error that says why not.
#pragma once

#include <cstddef>
#include <cstdio>

#include "wortleser.h"

enum class Annahme {
    angenommen, // the value is stored
    abgelehnt,  // the word was refused; another word may follow
    ende,       // the input ended or could not be read
};

// Takes the word as coefficient `name` (A to E) into *ziel, or reports why not. A must be a finite
// number outside the dead zone of sgn; the others must be numbers, and finite when
// endlich_noetig. gleichung > 0 names the equation in the message (for several equations).
Annahme als_koeffizient(const Wortergebnis& wort, char name, bool endlich_noetig, int gleichung,
                        long double* ziel);

// Writes the word between quotes, every byte outside printable ASCII (and the quote and the
// backslash) as \xNN, long words shortened with their length in bytes.
void zitiere(std::FILE* ziel, const char* wort, std::size_t laenge);
