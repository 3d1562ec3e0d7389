// The roots-only mode: one line of twelve numbers per equation, for scripts.
#pragma once

#include <cstdio>

// Solves the equation of five argument words and writes its line. Returns false after one line
// on standard error when a word is refused.
bool wurzeln_aus_argumenten(char* const woerter[5]);

// Reads equations of five words each until the end of quelle and writes a line for each.
// Returns false after one line on standard error naming the equation and the coefficient when a
// word is refused, the input ends inside an equation or cannot be read.
bool wurzeln_aus(std::FILE* quelle);

// Writes re, im and radius of the four verified roots of A..E, each "%.20Le", separated by
// blanks, the radii rounded up so that each printed disk holds its root.
void schreibe_wurzelzeile(long double A, long double B, long double C, long double D,
                          long double E);
