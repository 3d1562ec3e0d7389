// Acceptance of coefficient words and the refusal messages.
#include "koeffizient.h"

#include <cmath>
#include <cstring>

#include "quantities.h"

namespace {

// Longest quotation of a refused word, in characters shown.
constexpr std::size_t zitat_hoechstens = 60;

bool druckbar(unsigned char zeichen)
{
    return zeichen >= 0x20 && zeichen <= 0x7e && zeichen != '"' && zeichen != '\\';
}

// "quartic: Koeffizient B: " or "quartic: Gleichung 3, Koeffizient B: ".
void beginne_meldung(char name, int gleichung)
{
    if (gleichung > 0)
        std::fprintf(stderr, "quartic: Gleichung %d, Koeffizient %c: ", gleichung, name);
    else
        std::fprintf(stderr, "quartic: Koeffizient %c: ", name);
}

// " der Gleichung 3" after the name of a coefficient, or nothing.
void nenne_gleichung(int gleichung)
{
    if (gleichung > 0)
        std::fprintf(stderr, " der Gleichung %d", gleichung);
}

// "1," is a number followed by a comma: the numbers were separated by commas.
bool komma_als_trenner(const Wortergebnis& wort)
{
    if (wort.laenge < 2 || wort.wort[wort.laenge - 1] != ',')
        return false;
    char ohne_komma[wort_hoechstens + 1];
    std::memcpy(ohne_komma, wort.wort, wort.laenge - 1);
    ohne_komma[wort.laenge - 1] = '\0';
    long double wert = 0;
    return ist_zahl(ohne_komma, wort.laenge - 1, &wert);
}

void melde_keine_zahl(char name, int gleichung, const Wortergebnis& wort)
{
    beginne_meldung(name, gleichung);
    zitiere(stderr, wort.wort, wort.laenge);
    std::fputs(" ist keine Zahl.", stderr);
    if (komma_als_trenner(wort))
        std::fputs(" Bitte die Zahlen durch Leerzeichen trennen, nicht durch Kommas "
                   "(1 2 statt 1, 2).",
                   stderr);
    else if (std::memchr(wort.wort, ',', wort.laenge) != nullptr)
        std::fputs(" Bitte den Dezimalpunkt verwenden, nicht das Komma (1.5 statt 1,5).", stderr);
    std::fputc('\n', stderr);
}

void melde_zu_lang(char name, int gleichung, const Wortergebnis& wort)
{
    beginne_meldung(name, gleichung);
    zitiere(stderr, wort.wort, wort.laenge);
    std::fprintf(stderr, " ist laenger als %zu Bytes; die Eingabe wird nicht weiter gelesen.\n",
                 wort_hoechstens);
}

void melde_nicht_endlich(char name, int gleichung, const Wortergebnis& wort)
{
    beginne_meldung(name, gleichung);
    zitiere(stderr, wort.wort, wort.laenge);
    std::fprintf(stderr, " ist keine endliche Zahl; %c muss eine endliche Zahl sein.\n", name);
}

void melde_a_null(int gleichung)
{
    beginne_meldung('A', gleichung);
    std::fputs("A darf in einer Gleichung vierten Grades nicht 0 sein "
               "(|A| muss groesser als 9.99999999999999979887e-13 sein, "
               "der Wert von 1e-12 in doppelter Genauigkeit).\n",
               stderr);
}

} // namespace

void zitiere(std::FILE* ziel, const char* wort, std::size_t laenge)
{
    std::fputc('"', ziel);
    std::size_t gezeigt = 0;
    std::size_t i = 0;
    for (; i < laenge && gezeigt < zitat_hoechstens; ++i) {
        unsigned char zeichen = static_cast<unsigned char>(wort[i]);
        if (druckbar(zeichen)) {
            std::fputc(zeichen, ziel);
            ++gezeigt;
        } else {
            std::fprintf(ziel, "\\x%02x", zeichen);
            gezeigt += 4;
        }
    }
    if (i < laenge)
        std::fprintf(ziel, "...\" (%zu Bytes)", laenge);
    else
        std::fputc('"', ziel);
}

Annahme als_koeffizient(const Wortergebnis& wort, char name, bool endlich_noetig, int gleichung,
                        long double* ziel)
{
    switch (wort.status) {
    case Wortstatus::zahl:
        break;
    case Wortstatus::keine_zahl:
        melde_keine_zahl(name, gleichung, wort);
        return Annahme::abgelehnt;
    case Wortstatus::zu_lang:
        melde_zu_lang(name, gleichung, wort);
        return Annahme::abgelehnt;
    case Wortstatus::lesefehler:
        std::fprintf(stderr, "quartic: Die Eingabe konnte beim Koeffizienten %c", name);
        nenne_gleichung(gleichung);
        std::fprintf(stderr, " nicht gelesen werden: %s\n", std::strerror(wort.fehler));
        return Annahme::ende;
    case Wortstatus::ende:
        std::fprintf(stderr, "quartic: Die Eingabe endet vor dem Koeffizienten %c", name);
        nenne_gleichung(gleichung);
        std::fputs(".\n", stderr);
        return Annahme::ende;
    }
    bool ist_a = name == 'A';
    if ((ist_a || endlich_noetig) && !std::isfinite(wort.wert)) {
        melde_nicht_endlich(name, gleichung, wort);
        return Annahme::abgelehnt;
    }
    if (ist_a && sgn(wort.wert) == 0) {
        melde_a_null(gleichung);
        return Annahme::abgelehnt;
    }
    *ziel = wort.wert;
    return Annahme::angenommen;
}
