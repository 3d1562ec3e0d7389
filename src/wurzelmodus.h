// The roots-only mode: one line of twelve numbers per equation, for scripts.
#pragma once

#include <cstdio>

struct Wurzelausgabe {
    bool weiter; // after a refused line: its message, a line of twelve nan, and on
    int stellen; // decimals of each number ("%.<stellen>Le")
};

enum class Wurzelstatus {
    gut,           // every line was answered
    abgelehnt,     // a line was refused (with weiter: at least one), or the input unreadable
    schreibfehler, // standard output could not be written; the run stopped there
};

// Solves the equation of five argument words and writes its line.
Wurzelstatus wurzeln_aus_argumenten(char* const woerter[5], const Wurzelausgabe& art);

// Reads equations, one per line of five words, until the end of quelle, and writes a line for
// each; blank lines and lines whose first word begins with # are skipped. A refused line (too
// few or too many words, a refused word, no degree: all coefficients 0, or the leading one 0
// within its rounding) gets one message on standard error that names its line number; it ends
// the run unless art.weiter.
Wurzelstatus wurzeln_aus(std::FILE* quelle, const Wurzelausgabe& art);

// Writes re, im and radius of the verified roots of the equation k, whose coefficients lie
// within fehler of the numbers as typed, each "%.<stellen>Le", separated by blanks, each radius
// rounded up and enlarged so that each printed disk holds its root; a leading 0 lowers the
// degree, and each slot beyond it is "nan nan nan". Returns the degree; -1 when quartic_roots
// cannot determine it (all coefficients 0, or one that may be 0 within its rounding), and
// nothing is then written.
int schreibe_wurzelzeile(const long double k[5], const long double fehler[5], int stellen);
