// Reading one coefficient: a white-space separated word that must be a number as a whole.
#pragma once

#include <cstddef>
#include <cstdio>

// Longest word accepted, in bytes; a longer one is refused as soon as its next byte is read.
inline constexpr std::size_t wort_hoechstens = 4096;

enum class Wortstatus {
    zahl,       // the word is a number; the value has been stored
    keine_zahl, // the word is not a number
    zu_lang,    // the word has more than wort_hoechstens bytes; nothing after them was read
    ende,       // input ended before a word began
    lesefehler, // standard input could not be read
    zeilenende, // (within a line) the line ended before a word began
};

struct Wortergebnis {
    Wortstatus status;
    long double wert;
    // The word as read (not NUL-terminated: the word itself may hold NUL bytes), for zu_lang
    // its first wort_hoechstens bytes. Owned by the reader and valid until the next call.
    const char* wort;
    std::size_t laenge;
    int fehler;  // errno of a read error
    int trenner; // the white-space byte that ended the word, or EOF
    // For a number: how far wert may lie from the number as typed (0 when it is exact).
    long double schranke;
    // For zu_lang: true when reading stopped after the first wort_hoechstens bytes, so that
    // the word's full length is not known.
    bool abgeschnitten;
};

// Skips leading white space, reads the word up to the next white space or the end of input and
// converts it with strtold's syntax (decimal, exponent and hexadecimal notation, inf, infinity
// and nan in any case, an optional sign). Memory and reading stay bounded for any input.
Wortergebnis lies_wort(std::FILE* quelle);

// The same within one line: white space other than the line feed is skipped, and a line feed
// before a word gives the status zeilenende (consumed).
Wortergebnis lies_wort_der_zeile(std::FILE* quelle);

// The same rules for a word given as text (a command-line argument), which is not consumed.
Wortergebnis wort_aus_text(const char* text);

// Reads and drops the rest of the line after a word that ended with trenner. False when the
// input could not be read.
bool verwirf_zeile(std::FILE* quelle, int trenner);

// True when text[0..laenge) as a whole is a number in strtold's syntax; its value goes to *wert.
bool ist_zahl(const char* text, std::size_t laenge, long double* wert);
