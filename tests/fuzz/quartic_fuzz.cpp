// Fuzz target: arbitrary bytes as standard input of the whole run, up to the exit status, with
// standard output in a small fixed buffer that fails when it is full.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ablauf.h"
#include "quantities.h"

namespace {

// Holds a transcript of ordinary numbers; long ones and the check block overflow it, which makes
// the write-error path run as well.
constexpr std::size_t ausgabe_platz = 3000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    groessen_zuruecksetzen();
    // fmemopen needs a buffer of at least one byte; the stream reads only groesse.
    std::vector<char> eingabe(daten, daten + groesse);
    eingabe.push_back('\0');
    std::FILE* quelle =
        groesse == 0 ? std::fopen("/dev/null", "r") : fmemopen(eingabe.data(), groesse, "r");
    static char ausgabe[ausgabe_platz];
    std::FILE* ziel = fmemopen(ausgabe, sizeof ausgabe, "w");
    if (quelle == nullptr || ziel == nullptr)
        std::abort();
    std::FILE* standard = stdout;
    stdout = ziel;
    int status = programm_aus(quelle);
    stdout = standard;
    std::fclose(ziel);
    std::fclose(quelle);
    if (status < 0 || status > 2)
        std::abort();
    return 0;
}
