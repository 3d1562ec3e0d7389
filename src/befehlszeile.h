// The command line: options, coefficients as arguments, help and version.
#pragma once

#include <vector>

struct Aufruf {
    enum class Art { transkript, wurzeln, hilfe, version, fehler } art;
    std::vector<char*> zahlen; // the words that are not options: the coefficients
};

// Reads argv. An argument that is a number (such as -10) is a coefficient, not an option.
// For Art::fehler one line has been written to standard error.
Aufruf lies_befehlszeile(int argc, char** argv);

// The usage text, on standard output.
void schreibe_hilfe();
// "quartic <version>", on standard output.
void schreibe_version();
