// Coefficient entry and the entered-equation blocks.
#include "dialog.h"

#include <cstring>

#include "quantities.h"
#include "schreibfehler.h"
#include "wortleser.h"

namespace {

// Longest quotation of a refused word, in characters shown.
constexpr std::size_t zitat_hoechstens = 60;

bool druckbar(unsigned char zeichen)
{
    return zeichen >= 0x20 && zeichen <= 0x7e && zeichen != '"' && zeichen != '\\';
}

// Writes the word between quotes, every byte outside printable ASCII (and the quote and the
// backslash) as \xNN, long words shortened.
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

void melde_keine_zahl(char name, const Wortergebnis& wort)
{
    std::fprintf(stderr, "quartic: Koeffizient %c: ", name);
    zitiere(stderr, wort.wort, wort.laenge);
    std::fputs(" ist keine Zahl.", stderr);
    if (std::memchr(wort.wort, ',', wort.laenge) != nullptr)
        std::fputs(" Bitte den Dezimalpunkt verwenden, nicht das Komma (1.5 statt 1,5).", stderr);
    std::fputc('\n', stderr);
}

void melde_zu_lang(char name, const Wortergebnis& wort)
{
    std::fprintf(stderr, "quartic: Koeffizient %c: ", name);
    zitiere(stderr, wort.wort, wort.laenge);
    std::fprintf(stderr, " ist laenger als %zu Bytes; die Eingabe wird nicht weiter gelesen.\n",
                 wort_hoechstens);
}

// Prompts for one coefficient and reads it; false after reporting why it is unusable.
bool lies_koeffizient(std::FILE* quelle, char name, long double* ziel)
{
    std::printf("Wert von %c ? ", name);
    ausgabe_leeren();
    Wortergebnis wort = lies_wort(quelle);
    switch (wort.status) {
    case Wortstatus::zahl:
        *ziel = wort.wert;
        return true;
    case Wortstatus::keine_zahl:
        melde_keine_zahl(name, wort);
        return false;
    case Wortstatus::zu_lang:
        melde_zu_lang(name, wort);
        return false;
    case Wortstatus::lesefehler:
        std::fprintf(stderr,
                     "quartic: Die Eingabe konnte beim Koeffizienten %c nicht gelesen "
                     "werden: %s\n",
                     name, std::strerror(wort.fehler));
        return false;
    case Wortstatus::ende:
        break;
    }
    std::fprintf(stderr, "quartic: Die Eingabe endet vor dem Koeffizienten %c.\n", name);
    return false;
}

void gleichungsblock()
{
    std::printf("    A * X^4   +  B * X^3    +   C * X^2    +   D * X  +   E");
    std::printf("   =   0 \n\n");
    std::printf(" %10.5Lf    %10.5Lf   %10.5Lf   %10.5Lf   %10.5Lf ", an, bn, cn, dn, en);
    std::printf("   =   0\n");
}

} // namespace

bool eingabe_aus(std::FILE* quelle)
{
    if (!lies_koeffizient(quelle, 'A', &an))
        return false;
    if (sgn(an) == 0) {
        std::fputs("quartic: A darf in einer Gleichung vierten Grades nicht 0 sein "
                   "(|A| muss groesser als 9.99999999999999979887e-13 sein, "
                   "der Wert von 1e-12 in doppelter Genauigkeit).\n",
                   stderr);
        return false;
    }
    return lies_koeffizient(quelle, 'B', &bn) && lies_koeffizient(quelle, 'C', &cn) &&
           lies_koeffizient(quelle, 'D', &dn) && lies_koeffizient(quelle, 'E', &en);
}

bool eingabe()
{
    return eingabe_aus(stdin);
}

void gleichungsausgabe()
{
    std::printf("eingegebene Gleichung vierten Grades=\n");
    gleichungsblock();
    std::printf("   ========================================================\n");
}

void ausgangsgleichung()
{
    std::printf("\n");
    std::printf("Die urspruenglich eingegebene Gleichung vierten Grades:\n");
    gleichungsblock();
}
