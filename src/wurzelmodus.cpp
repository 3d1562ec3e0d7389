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
    std::array<Einschluss, 4> w = einschliessen(A, B, C, D, E);
    long double radius[4];
    for (int i = 0; i < 4; ++i)
        radius[i] = radius_fuer_druck(w[i], 20);
    char r[4][aufgerundet_laenge];
    formatiere_aufgerundet("%.20Le", radius, 4, r);
    std::printf("%.20Le %.20Le %s %.20Le %.20Le %s %.20Le %.20Le %s %.20Le %.20Le %s\n",
                w[0].mitte.re, w[0].mitte.im, r[0], w[1].mitte.re, w[1].mitte.im, r[1],
                w[2].mitte.re, w[2].mitte.im, r[2], w[3].mitte.re, w[3].mitte.im, r[3]);
}

bool wurzeln_aus_argumenten(char* const woerter[5])
{
    long double k[5];
    for (int i = 0; i < 5; ++i)
        if (nimm(wort_aus_text(woerter[i]), i, 1, &k[i]) != Annahme::angenommen)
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
