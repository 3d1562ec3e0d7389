// Command-line options of quartic.
#include "befehlszeile.h"

#include <cstdio>
#include <cstring>

#include "koeffizient.h"
#include "wortleser.h"

#ifndef QUARTIC_VERSION
#define QUARTIC_VERSION "unbekannt"
#endif

namespace {

bool ist_option(const char* wort)
{
    long double wert = 0;
    return wort[0] == '-' && wort[1] != '\0' && !ist_zahl(wort, std::strlen(wort), &wert);
}

Aufruf fehler(const char* meldung, const char* wort)
{
    std::fprintf(stderr, "quartic: %s", meldung);
    if (wort != nullptr)
        zitiere(stderr, wort, std::strlen(wort));
    std::fputs(" (quartic --help zeigt den Aufruf).\n", stderr);
    return {Aufruf::Art::fehler, {}};
}

} // namespace

Aufruf lies_befehlszeile(int argc, char** argv)
{
    Aufruf aufruf{Aufruf::Art::transkript, {}};
    bool hilfe = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const char* wort = argv[i];
        if (!ist_option(wort))
            aufruf.zahlen.push_back(argv[i]);
        else if (std::strcmp(wort, "-h") == 0 || std::strcmp(wort, "--help") == 0)
            hilfe = true;
        else if (std::strcmp(wort, "--version") == 0)
            version = true;
        else if (std::strcmp(wort, "-r") == 0 || std::strcmp(wort, "--roots") == 0)
            aufruf.art = Aufruf::Art::wurzeln;
        else
            return fehler("unbekannte Option ", wort);
    }
    if (hilfe)
        return {Aufruf::Art::hilfe, {}};
    if (version)
        return {Aufruf::Art::version, {}};
    if (!aufruf.zahlen.empty() && aufruf.zahlen.size() != 5) {
        char meldung[96];
        std::snprintf(meldung, sizeof meldung,
                      "Es werden fuenf Koeffizienten A B C D E erwartet, nicht %zu",
                      aufruf.zahlen.size());
        return fehler(meldung, nullptr);
    }
    return aufruf;
}

void schreibe_hilfe()
{
    std::printf(
        "Aufruf: quartic [-r] [A B C D E]\n"
        "        quartic -h | --help | --version\n"
        "\n"
        "Loest A*x^4 + B*x^3 + C*x^2 + D*x + E = 0 durch Radikale, schreibt ein Protokoll\n"
        "aller Schritte und prueft die Loesungen mit einer unabhaengigen Nachrechnung.\n"
        "Ohne Koeffizienten fragt quartic nach A bis E; mit fuenf Zahlen als Argumenten\n"
        "rechnet es mit diesen, ohne zu fragen.\n"
        "\n"
        "Optionen:\n"
        "  -r, --roots    nur die Loesungen: je Gleichung eine Zeile mit Realteil,\n"
        "                 Imaginaerteil und bewiesener Fehlerschranke jeder der vier\n"
        "                 Loesungen (zwoelf Zahlen, nach Realteil, dann Imaginaerteil\n"
        "                 geordnet); ohne Koeffizienten als Argumente werden Gleichungen\n"
        "                 zu je fuenf Zahlen von der Standardeingabe gelesen, bis sie endet\n"
        "  -h, --help     diese Hilfe\n"
        "      --version  die Version\n"
        "\n"
        "Eingabe: jede Zahl ein Wort in C-Schreibweise (-2.5, 3.5e1, 0x1p-3, inf, nan),\n"
        "mit Dezimalpunkt, hoechstens 4096 Bytes lang, die Zahlen durch Leerraum getrennt.\n"
        "A muss endlich sein und |A| groesser als 1e-12 (genau: 9.99999999999999979887e-13);\n"
        "mit -r muessen alle Koeffizienten endlich sein. An einem Terminal wird nach einer\n"
        "abgelehnten Eingabe erneut gefragt.\n"
        "\n"
        "Rueckgabewert: 0 bei Erfolg; 1 bei abgelehnter Eingabe, unbekannter Option oder\n"
        "unlesbarer Standardeingabe; 2 wenn die Ausgabe nicht geschrieben werden konnte.\n");
}

void schreibe_version()
{
    std::printf("quartic %s\n", QUARTIC_VERSION);
}
