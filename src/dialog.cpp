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
// dropped; elsewhere the run ends.
bool lies_koeffizient(std::FILE* quelle, char name, long double* ziel)
{
    bool zweite_chance = isatty(fileno(quelle)) != 0;
    for (;;) {
        std::printf("Wert von %c ? ", name);
        ausgabe_leeren();
        Wortergebnis wort = lies_wort(quelle);
        Annahme annahme = als_koeffizient(wort, name, false, 0, ziel);
        if (annahme == Annahme::angenommen)
            return true;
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
    return lies_koeffizient(quelle, 'A', &an) && lies_koeffizient(quelle, 'B', &bn) &&
           lies_koeffizient(quelle, 'C', &cn) && lies_koeffizient(quelle, 'D', &dn) &&
           lies_koeffizient(quelle, 'E', &en);
}

bool eingabe_aus_argumenten(char* const woerter[5])
{
    long double* const ziele[5] = {&an, &bn, &cn, &dn, &en};
    for (int i = 0; i < 5; ++i)
        if (als_koeffizient(wort_aus_text(woerter[i]), static_cast<char>('A' + i), false, 0,
                            ziele[i]) != Annahme::angenommen)
            return false;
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
