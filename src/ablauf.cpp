// Stage order and the checks that decide the exit status.
#include "ablauf.h"

#include <csignal>
#include <cstdio>
#include <cstring>

#include "befehlszeile.h"
#include "bericht.h"
#include "dialog.h"
#include "loesungen.h"
#include "pruefung.h"
#include "quantities.h"
#include "reduktion.h"
#include "resolvente.h"
#include "rueckrechnung.h"
#include "schreibfehler.h"
#include "wurzelmodus.h"

namespace {

// Stages 11 and 12 take the reconstructed coefficients and the scale.
void rueckausgabe()
{
    rueckausgabe1(A, B, C, D);
    rueckausgabe2(A, B, C, D, an);
}

constexpr int status_abgelehnt = 1;
constexpr int status_schreibfehler = 2;

// A transcript that did not reach its reader must not end in success.
int mit_ausgabepruefung(int status)
{
    ausgabe_leeren();
    int fehler = erster_schreibfehler();
    if (fehler == 0)
        return status;
    if (fehler > 0)
        std::fprintf(stderr, "quartic: Die Ausgabe konnte nicht geschrieben werden: %s\n",
                     std::strerror(fehler));
    else
        std::fprintf(stderr, "quartic: Die Ausgabe konnte nicht geschrieben werden.\n");
    return status_schreibfehler;
}

} // namespace

void rechenstufen()
{
    // After each stage, so that the reason of a failed write is not overwritten before the end.
    void (*const stufen[])() = {
        gleichungsausgabe, standardform, reduktion, resolvent,    P6Gleichung,       kombination,
        ausgabe,           rueckeingabe, rueck4,    rueckausgabe, ausgangsgleichung, pruefung};
    for (auto stufe : stufen) {
        stufe();
        schreibfehler_merken();
    }
}

int programm_mit(int argc, char** argv, std::FILE* quelle)
{
    schreibfehler_vergessen();
    Aufruf aufruf = lies_befehlszeile(argc, argv);
    bool mit_argumenten = aufruf.zahlen.size() == 5;
    switch (aufruf.art) {
    case Aufruf::Art::fehler:
        return status_abgelehnt;
    case Aufruf::Art::hilfe:
        schreibe_hilfe();
        return mit_ausgabepruefung(0);
    case Aufruf::Art::version:
        schreibe_version();
        return mit_ausgabepruefung(0);
    case Aufruf::Art::wurzeln: {
        bool gelesen =
            mit_argumenten ? wurzeln_aus_argumenten(aufruf.zahlen.data()) : wurzeln_aus(quelle);
        return mit_ausgabepruefung(gelesen ? 0 : status_abgelehnt);
    }
    case Aufruf::Art::transkript:
        break;
    }
    bool eingelesen =
        mit_argumenten ? eingabe_aus_argumenten(aufruf.zahlen.data()) : eingabe_aus(quelle);
    if (!eingelesen)
        return mit_ausgabepruefung(status_abgelehnt);
    rechenstufen();
    return mit_ausgabepruefung(0);
}

int programm(int argc, char** argv)
{
    // A closed pipe or a file-size limit then shows as a write error with its reason instead of
    // ending the program silently.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    return programm_mit(argc, argv, stdin);
}
