// Stage order and the checks that decide the exit status.
#include "ablauf.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "bericht.h"
#include "dialog.h"
#include "loesungen.h"
#include "pruefung.h"
#include "quantities.h"
#include "reduktion.h"
#include "resolvente.h"
#include "rueckrechnung.h"

namespace {

constexpr int status_abgelehnt = 1;
constexpr int status_schreibfehler = 2;

// A transcript that did not reach its reader must not end in success.
int mit_ausgabepruefung(int status)
{
    errno = 0;
    bool geschrieben = std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (geschrieben)
        return status;
    if (errno != 0)
        std::fprintf(stderr, "quartic: Die Ausgabe konnte nicht geschrieben werden: %s\n",
                     std::strerror(errno));
    else
        std::fprintf(stderr, "quartic: Die Ausgabe konnte nicht geschrieben werden.\n");
    return status_schreibfehler;
}

} // namespace

void rechenstufen()
{
    gleichungsausgabe();
    standardform();
    reduktion();
    resolvent();
    P6Gleichung();
    kombination();
    ausgabe();
    rueckeingabe();
    rueck4();
    rueckausgabe1(A, B, C, D);
    rueckausgabe2(A, B, C, D, an);
    ausgangsgleichung();
    pruefung();
}

int programm()
{
    // A closed pipe then shows as a write error instead of ending the program silently.
    std::signal(SIGPIPE, SIG_IGN);
    if (!eingabe())
        return mit_ausgabepruefung(status_abgelehnt);
    rechenstufen();
    return mit_ausgabepruefung(0);
}
