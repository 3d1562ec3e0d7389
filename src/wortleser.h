// Reading one coefficient: a white-space separated word that must be a number as a whole.
#pragma once

#include <cstdio>

enum class Wortstatus {
    zahl,       // the word is a number; the value has been stored
    keine_zahl, // the word is not a number
    ende,       // input ended before a word began
};

struct Wortergebnis {
    Wortstatus status;
    long double wert;
    // The word as read (not NUL-terminated: the word itself may hold NUL bytes). Owned by the
    // reader and valid until the next call of lies_wort.
    const char* wort;
    std::size_t laenge;
};

// Skips leading white space, reads the word up to the next white space or the end of input and
// converts it with strtold's syntax (decimal, exponent and hexadecimal notation, inf, infinity
// and nan in any case, an optional sign). Words of any length are read.
Wortergebnis lies_wort(std::FILE* quelle);

// True when text[0..laenge) as a whole is a number in strtold's syntax; its value goes to *wert.
bool ist_zahl(const char* text, std::size_t laenge, long double* wert);
