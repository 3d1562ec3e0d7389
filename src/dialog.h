// The dialogue: coefficient entry and the echo of the entered equation.
#pragma once

#include <cstdio>

// Stage 1. Prompts for A to E, flushing standard output before each read, and stores them in
// an to en. Returns false, with one message on standard error, when a word is not a number, the
// input ends early, or A is not finite or 0 within the dead zone, and without one when a prompt
// could not be written; nothing more is then read or printed. When the input is a terminal, a
// refused word gets its line and the same prompt again.
bool eingabe();
// The same, reading from quelle instead of standard input.
bool eingabe_aus(std::FILE* quelle);
// The same for five words given as command-line arguments, without prompts.
bool eingabe_aus_argumenten(char* const woerter[5]);

// Stage 2. The entered equation under its heading, closed by a rule.
void gleichungsausgabe();
// Stage 13. The entered equation once more, for comparison with the reconstruction.
void ausgangsgleichung();
