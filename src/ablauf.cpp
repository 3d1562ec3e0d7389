// Stage order and the checks that decide the exit status.
#include "ablauf.h"

#include <cstdio>
#include <cstring>

#include "befehlszeile.h"
#include "bericht.h"
#include "dialog.h"
#include "loesungen.h"
#include "meldung.h"
#include "pruefung.h"
#include "quantities.h"
#include "reduktion.h"
#include "resolvente.h"
#include "rueckrechnung.h"
#include "schreibfehler.h"
#include "sprache.h"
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
    Meldung m;
    if (fehler > 0) {
        m.text(uebersetzt("quartic: Die Ausgabe konnte nicht geschrieben werden: "));
        m.ganz("%s", systemgrund(fehler));
    } else {
        m.text(uebersetzt("quartic: Die Ausgabe konnte nicht geschrieben werden."));
    }
    m.schreibe();
    return status_schreibfehler;
}

} // namespace

bool rechenstufen()
{
    // A failed write ends the run after the stage that made it.
    void (*const stufen[])() = {
        gleichungsausgabe, standardform, reduktion, resolvent,    P6Gleichung,       kombination,
        ausgabe,           rueckeingabe, rueck4,    rueckausgabe, ausgangsgleichung, pruefung};
    bool erste = true;
    for (auto stufe : stufen) {
        stufe();
        // The first stage goes out at once, so that an output that cannot be written at all
        // ends the run after it.
        if (erste)
            ausgabe_leeren();
        erste = false;
        if (ausgabe_gescheitert())
            return false;
    }
    return true;
}

int programm_mit(int argc, char** argv, std::FILE* quelle)
{
    schreibfehler_vergessen();
    Aufruf aufruf = lies_befehlszeile(argc, argv);
    bool mit_argumenten = aufruf.anzahl == 5;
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
        Wurzelausgabe art{aufruf.weiter, aufruf.stellen};
        Wurzelstatus status =
            mit_argumenten ? wurzeln_aus_argumenten(aufruf.zahlen, art) : wurzeln_aus(quelle, art);
        return mit_ausgabepruefung(status == Wurzelstatus::gut ? 0 : status_abgelehnt);
    }
    case Aufruf::Art::transkript:
        break;
    }
    bool eingelesen = mit_argumenten ? eingabe_aus_argumenten(aufruf.zahlen) : eingabe_aus(quelle);
    if (!eingelesen)
        return mit_ausgabepruefung(status_abgelehnt);
    rechenstufen();
    return mit_ausgabepruefung(0);
}

int programm(int argc, char** argv)
{
    ausgabe_einrichten();
    return programm_mit(argc, argv, stdin);
}
