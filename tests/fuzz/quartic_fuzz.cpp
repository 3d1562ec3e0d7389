// Fuzz target: arbitrary bytes as the command line and standard input of the whole run, up to the
// exit status, with standard output in a small fixed buffer that fails when it is full. Data that
// begins with "ARGS" gives its first line, split at blanks, as the arguments; the rest is the
// input.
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
    std::vector<char> text(daten, daten + groesse);
    std::vector<std::vector<char>> woerter{{'q', 'u', 'a', 'r', 't', 'i', 'c', '\0'}};
    std::size_t anfang = 0;
    if (groesse >= 4 && std::memcmp(daten, "ARGS", 4) == 0) {
        std::size_t i = 4;
        while (i < groesse && text[i] != '\n') {
            std::vector<char> wort;
            for (; i < groesse && text[i] != '\n' && text[i] != ' '; ++i)
                wort.push_back(text[i]);
            wort.push_back('\0');
            woerter.push_back(wort);
            if (i < groesse && text[i] == ' ')
                ++i;
        }
        anfang = i < groesse ? i + 1 : i;
    }
    std::vector<char*> argv;
    for (std::vector<char>& w : woerter)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    // fmemopen needs a buffer of at least one byte; the stream reads only the rest.
    std::vector<char> eingabe(text.begin() + static_cast<std::ptrdiff_t>(anfang), text.end());
    std::size_t laenge = eingabe.size();
    eingabe.push_back('\0');
    std::FILE* quelle =
        laenge == 0 ? std::fopen("/dev/null", "r") : fmemopen(eingabe.data(), laenge, "r");
    static char ausgabe[ausgabe_platz];
    std::FILE* ziel = fmemopen(ausgabe, sizeof ausgabe, "w");
    if (quelle == nullptr || ziel == nullptr)
        std::abort();
    std::FILE* standard = stdout;
    stdout = ziel;
    int status = programm_mit(static_cast<int>(argv.size() - 1), argv.data(), quelle);
    stdout = standard;
    std::fclose(ziel);
    std::fclose(quelle);
    if (status < 0 || status > 2)
        std::abort();
    return 0;
}
