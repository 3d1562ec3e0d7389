// Fuzz target for the library: rows of coefficients (and bounds) from the bytes, each solved
// alone and all in one batch, every promise that holds without knowing the roots checked
// (eingabe_pruefen.h), by the long double functions and, rounded to double, by the double ones.
#include <cstddef>
#include <cstdint>

#include "eingabe_pruefen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    bibliothek_pruefen::pruefe_eingabe(daten, groesse);
    return 0;
}
