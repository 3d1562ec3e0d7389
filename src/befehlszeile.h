// The command line: options, coefficients as arguments, help and version.
#pragma once

// Decimals of the numbers of the roots-only mode, by default and at most.
inline constexpr int stellen_vorgabe = 20;
inline constexpr int stellen_hoechstens = 20;

struct Aufruf {
    enum class Art { transkript, wurzeln, hilfe, version, fehler } art;
    char* zahlen[5]; // the words that are not options: the coefficients
    int anzahl;      // how many there are (0 or 5 when the call is accepted)
    bool weiter;     // -k: the roots-only mode goes on after a refused line
    int stellen;     // -d: decimals of the roots-only mode
};

// Reads argv. An argument that begins with a minus sign followed by a digit or a point, or that
// is a number as a whole (such as -inf), is a coefficient, not an option; so is every argument
// after "--". For Art::fehler one message has been written to standard error.
Aufruf lies_befehlszeile(int argc, char** argv);

// The usage text, on standard output.
void schreibe_hilfe();
// "quartic <version>", on standard output.
void schreibe_version();
