// Coefficient entry and the entered-equation blocks.
#include "dialog.h"

#include <unistd.h>

#include "koeffizient.h"
#include "quantities.h"
#include "schreibfehler.h"
#include "wortleser.h"

namespace {

// Prompts for one coefficient and reads it; false after reporting why it is unusable. At a
// terminal a refused word gets its message and the same prompt again, the rest of its line
// dropped; elsewhere the run ends. When the input is a terminal and the output is not, the
// prompt also goes to standard error, where the typist sees it.
bool lies_koeffizient(std::FILE* quelle, int nummer, long double* ziel)
{
    char name = static_cast<char>('A' + nummer);
    bool zweite_chance = isatty(fileno(quelle)) != 0;
    bool auch_auf_fehlerkanal = zweite_chance && !ausgabe_ist_terminal();
    for (;;) {
        std::printf("Wert von %c ? ", name);
        ausgabe_leeren();
        if (ausgabe_gescheitert())
            return false; // the run ends at the first failed write
        if (auch_auf_fehlerkanal)
            std::fprintf(stderr, "Wert von %c ? ", name);
        Wortergebnis wort = lies_wort(quelle);
        Annahme annahme = als_koeffizient(wort, name, Regel::transkript, 0, ziel);
        if (annahme == Annahme::angenommen) {
            eingabeschranken[nummer] = wort.schranke;
            return true;
        }
        if (annahme == Annahme::ende || !zweite_chance)
            return false;
        verwirf_zeile(quelle, wort.trenner);
    }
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
    return lies_koeffizient(quelle, 0, &an) && lies_koeffizient(quelle, 1, &bn) &&
           lies_koeffizient(quelle, 2, &cn) && lies_koeffizient(quelle, 3, &dn) &&
           lies_koeffizient(quelle, 4, &en);
}

bool eingabe_aus_argumenten(char* const woerter[5])
{
    long double* const ziele[5] = {&an, &bn, &cn, &dn, &en};
    for (int i = 0; i < 5; ++i) {
        Wortergebnis wort = wort_aus_text(woerter[i]);
        if (als_koeffizient(wort, static_cast<char>('A' + i), Regel::transkript, 0, ziele[i]) !=
            Annahme::angenommen)
            return false;
        eingabeschranken[i] = wort.schranke;
    }
    return true;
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
