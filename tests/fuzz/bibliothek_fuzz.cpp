// Fuzz target for the library: rows of coefficients (and bounds) from the bytes, each solved
// alone and all in one batch, every promise that holds without knowing the roots checked
// (bibliothek_pruefen.h).
#include <cstddef>
#include <cstdint>

#include "bibliothek_pruefen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    bibliothek_pruefen::pruefe_eingabe(daten, groesse);
    return 0;
}
