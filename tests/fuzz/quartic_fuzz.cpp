// Fuzz target: arbitrary bytes as standard input of the whole run, output discarded.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ablauf.h"
#include "dialog.h"
#include "quantities.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (std::freopen("/dev/null", "w", stdout) == nullptr)
        return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    groessen_zuruecksetzen();
    // fmemopen needs a writable buffer of at least one byte; the stream reads only groesse.
    std::vector<char> puffer(daten, daten + groesse);
    puffer.push_back('\0');
    std::FILE* quelle =
        groesse == 0 ? std::fopen("/dev/null", "r") : fmemopen(puffer.data(), groesse, "r");
    if (quelle == nullptr)
        return 0;
    if (eingabe_aus(quelle))
        rechenstufen();
    std::fclose(quelle);
    std::fflush(stdout);
    return 0;
}
