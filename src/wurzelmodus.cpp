// The roots-only mode.
#include "wurzelmodus.h"

#include <cstring>
#include <string_view>

#include "dezimal.h"
#include "koeffizient.h"
#include "meldung.h"
#include "pruefung.h"
#include "quartic/quartic.h"
#include "schreibfehler.h"
#include "sprache.h"
#include "wurzelkreise.h"

namespace {

void schreibe_nan_zeile()
{
    std::fputs("nan nan nan nan nan nan nan nan nan nan nan nan\n", stdout);
}

void melde_zeile(long zeile, const char* was)
{
    Meldung m;
    m.text(uebersetzt("quartic: Zeile %ld: %s"), zeile, was);
    m.schreibe();
}

// A line of fewer than five words.
void melde_wortzahl(long zeile, int woerter)
{
    char was[96];
    std::snprintf(was, sizeof was,
                  uebersetzt("%d %s statt fuenf (die Koeffizienten A B C D E einer Gleichung)."),
                  woerter, woerter == 1 ? uebersetzt("Wort") : uebersetzt("Woerter"));
    melde_zeile(zeile, was);
}

enum class Zeile {
    geloest,   // the line was answered
    leer,      // blank or a comment: no output
    abgelehnt, // refused; with weiter, the rest of the line has been read
    ende,      // the input ended before the line began
    abbruch,   // the input cannot be read further
};

// After a refusal: when the run goes on, the rest of the line is read and dropped (an overlong
// word's included); otherwise nothing more is read.
Zeile verwirf_rest(std::FILE* quelle, int trenner, bool weiter)
{
    if (!weiter)
        return Zeile::abgelehnt;
    return verwirf_zeile(quelle, trenner) ? Zeile::abgelehnt : Zeile::abbruch;
}

// Reads one line of words.
Zeile lies_zeile(std::FILE* quelle, long nummer, bool weiter, long double k[5],
                 long double fehler[5])
{
    for (int i = 0; i < 5; ++i) {
        Wortergebnis wort = lies_wort_der_zeile(quelle);
        if (wort.status == Wortstatus::ende && i == 0)
            return Zeile::ende;
        if (wort.status == Wortstatus::zeilenende || wort.status == Wortstatus::ende) {
            if (i == 0)
                return Zeile::leer;
            melde_wortzahl(nummer, i);
            return Zeile::abgelehnt;
        }
        if (i == 0 && wort.status != Wortstatus::lesefehler && wort.laenge > 0 &&
            wort.wort[0] == '#')
            return verwirf_zeile(quelle, wort.trenner) ? Zeile::leer : Zeile::abbruch;
        Annahme a =
            als_koeffizient(wort, static_cast<char>('A' + i), Regel::wurzeln, nummer, &k[i]);
        if (a == Annahme::ende)
            return Zeile::abbruch;
        if (a == Annahme::abgelehnt)
            return verwirf_rest(quelle, wort.trenner, weiter);
        fehler[i] = wort.schranke;
        if (wort.trenner == '\n' || wort.trenner == EOF) {
            if (i < 4) {
                melde_wortzahl(nummer, i + 1);
                return Zeile::abgelehnt;
            }
            return Zeile::geloest;
        }
    }
    Wortergebnis mehr = lies_wort_der_zeile(quelle);
    if (mehr.status == Wortstatus::zeilenende || mehr.status == Wortstatus::ende)
        return Zeile::geloest;
    if (mehr.status == Wortstatus::lesefehler) {
        Meldung m;
        m.text(uebersetzt("quartic: Die Eingabe konnte in Zeile %ld nicht gelesen werden: "),
               nummer);
        m.ganz("%s", systemgrund(mehr.fehler));
        m.schreibe();
        return Zeile::abbruch;
    }
    melde_zeile(
        nummer,
        uebersetzt("mehr als fuenf Woerter (die Koeffizienten A B C D E einer Gleichung)."));
    return verwirf_rest(quelle, mehr.trenner, weiter);
}

// Why quartic_roots gives no degree: every coefficient is exactly 0, or the first one that is
// not could be 0 within its rounding (a word that underflows to 0, or one hardly above it).
void melde_ohne_grad(long nummer, const long double k[5], const long double fehler[5])
{
    for (int i = 0; i < 5; ++i) {
        if (k[i] == 0 && fehler[i] == 0)
            continue;
        char was[160];
        std::snprintf(was, sizeof was,
                      uebersetzt("%c ist so klein, dass es innerhalb seiner Rundung 0 sein kann; "
                                 "der Grad der Gleichung ist nicht bestimmt."),
                      static_cast<char>('A' + i));
        melde_zeile(nummer, was);
        return;
    }
    melde_zeile(nummer, uebersetzt("alle Koeffizienten sind 0; jede Zahl loest die Gleichung."));
}

// Solves and writes one equation; false after a message when its degree cannot be determined.
bool beantworte(long nummer, const long double k[5], const long double fehler[5], int stellen)
{
    if (schreibe_wurzelzeile(k, fehler, stellen) >= 0)
        return true;
    melde_ohne_grad(nummer, k, fehler);
    return false;
}

} // namespace

int schreibe_wurzelzeile(const long double k[5], const long double fehler[5], int stellen)
{
    quartic_disk w[4];
    int grad = quartic_roots(k, fehler, w);
    if (grad < 0)
        return grad;
    // Centres to nearest, radii upwards, as "%.<stellen>Le" would write them; one write.
    char zeile[12 * dezimal_laenge];
    std::size_t laenge = 0;
    for (int i = 0; i < 4; ++i) {
        if (i >= grad) {
            // No root in the slots beyond the degree.
            constexpr std::string_view leer = "nan nan nan";
            laenge += leer.copy(zeile + laenge, leer.size());
        } else {
            long double radius = radius_fuer_druck({{w[i].re, w[i].im}, w[i].radius}, stellen);
            laenge += dezimal(w[i].re, stellen, Rundung::naechste, zeile + laenge);
            zeile[laenge++] = ' ';
            laenge += dezimal(w[i].im, stellen, Rundung::naechste, zeile + laenge);
            zeile[laenge++] = ' ';
            laenge += dezimal(radius, stellen, Rundung::aufwaerts, zeile + laenge);
        }
        zeile[laenge++] = i < 3 ? ' ' : '\n';
    }
    std::fwrite(zeile, 1, laenge, stdout);
    return grad;
}

Wurzelstatus wurzeln_aus_argumenten(char* const woerter[5], const Wurzelausgabe& art)
{
    long double k[5];
    long double fehler[5];
    for (int i = 0; i < 5; ++i) {
        Wortergebnis wort = wort_aus_text(woerter[i]);
        if (als_koeffizient(wort, static_cast<char>('A' + i), Regel::wurzeln, 1, &k[i]) !=
            Annahme::angenommen) {
            if (art.weiter)
                schreibe_nan_zeile();
            return Wurzelstatus::abgelehnt;
        }
        fehler[i] = wort.schranke;
    }
    if (!beantworte(1, k, fehler, art.stellen)) {
        if (art.weiter)
            schreibe_nan_zeile();
        return Wurzelstatus::abgelehnt;
    }
    return ausgabe_gescheitert() ? Wurzelstatus::schreibfehler : Wurzelstatus::gut;
}

Wurzelstatus wurzeln_aus(std::FILE* quelle, const Wurzelausgabe& art)
{
    Wurzelstatus status = Wurzelstatus::gut;
    for (long nummer = 1;; ++nummer) {
        long double k[5];
        long double fehler[5];
        Zeile z = lies_zeile(quelle, nummer, art.weiter, k, fehler);
        if (z == Zeile::ende)
            return status;
        if (z == Zeile::geloest && !beantworte(nummer, k, fehler, art.stellen))
            z = Zeile::abgelehnt;
        if (z == Zeile::abgelehnt || z == Zeile::abbruch) {
            status = Wurzelstatus::abgelehnt;
            if (art.weiter && z == Zeile::abgelehnt)
                schreibe_nan_zeile();
            else
                return ausgabe_gescheitert() ? Wurzelstatus::schreibfehler : status;
        }
        // The first line goes out at once, so that an output that cannot be written at all
        // (a full disk) ends the run after it; later lines go out a buffer at a time.
        if (nummer == 1)
            ausgabe_leeren();
        if (ausgabe_gescheitert())
            return Wurzelstatus::schreibfehler;
    }
}
