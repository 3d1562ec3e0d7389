// Whether a word may stand for a coefficient, and the message on standard error that says why not.
#pragma once

#include <cstddef>
#include <cstdio>

#include "wortleser.h"

enum class Annahme {
    angenommen, // the value is stored
    abgelehnt,  // the word was refused; another word may follow
    ende,       // the input ended or could not be read
};

enum class Regel {
    transkript, // A finite and outside the dead zone of sgn; B to E any number
    wurzeln,    // all finite; a leading 0 lowers the degree
};

// Takes the word as coefficient `name` (A to E) into *ziel, or reports why not. zeile > 0 names
// the line of the roots-only mode in the message.
Annahme als_koeffizient(const Wortergebnis& wort, char name, Regel regel, long zeile,
                        long double* ziel);
