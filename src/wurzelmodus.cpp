// The roots-only mode.
#include "wurzelmodus.h"

#include "einschluss.h"
#include "koeffizient.h"
#include "pruefung.h"

namespace {

// Coefficient i of an equation: A to E, all finite.
Annahme nimm(const Wortergebnis& wort, int i, int gleichung, long double* ziel)
{
    return als_koeffizient(wort, static_cast<char>('A' + i), true, gleichung, ziel);
}

} // namespace

void schreibe_wurzelzeile(long double A, long double B, long double C, long double D, long double E)
{
    std::array<Einschluss, 4> wurzeln = einschliessen(A, B, C, D, E);
    for (int i = 0; i < 4; ++i) {
        const Einschluss& w = wurzeln[i];
        std::printf(i == 0 ? "%.20Le %.20Le " : " %.20Le %.20Le ", w.mitte.re, w.mitte.im);
        schreibe_aufgerundet("%.20Le", radius_fuer_druck(w, 20));
    }
    std::printf("\n");
}

bool wurzeln_aus_argumenten(char* const woerter[5])
{
    long double k[5];
    for (int i = 0; i < 5; ++i)
        if (nimm(wort_aus_text(woerter[i]), i, 0, &k[i]) != Annahme::angenommen)
            return false;
    schreibe_wurzelzeile(k[0], k[1], k[2], k[3], k[4]);
    return true;
}

bool wurzeln_aus(std::FILE* quelle)
{
    for (int gleichung = 1;; ++gleichung) {
        long double k[5];
        for (int i = 0; i < 5; ++i) {
            Wortergebnis wort = lies_wort(quelle);
            // The end of input before an equation begins is the regular end.
            if (i == 0 && wort.status == Wortstatus::ende)
                return true;
            if (nimm(wort, i, gleichung, &k[i]) != Annahme::angenommen)
                return false;
        }
        schreibe_wurzelzeile(k[0], k[1], k[2], k[3], k[4]);
    }
}
