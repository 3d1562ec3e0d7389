// Acceptance of coefficient words and the refusal messages.
#include "koeffizient.h"

#include <cmath>
#include <cstring>

#include "meldung.h"
#include "quantities.h"
#include "sprache.h"

namespace {

// "quartic: Koeffizient B: " or "quartic: Zeile 3, Koeffizient B: ".
void beginne_meldung(Meldung& m, char name, long zeile)
{
    if (zeile > 0)
        m.text(uebersetzt("quartic: Zeile %ld, Koeffizient %c: "), zeile, name);
    else
        m.text(uebersetzt("quartic: Koeffizient %c: "), name);
}

// " der Zeile 3" after the name of a coefficient, or nothing.
void nenne_zeile(Meldung& m, long zeile)
{
    if (zeile > 0)
        m.text(uebersetzt(" der Zeile %ld"), zeile);
}

// "1," is a number followed by a comma: the numbers were separated by commas.
bool komma_als_trenner(const Wortergebnis& wort)
{
    // A comma alone is too short to count; there must be at least one character before the comma
    // at the end.
    if (wort.laenge < 2 || wort.wort[wort.laenge - 1] != ',')
        return false;
    char ohne_komma[wort_hoechstens + 1];
    std::memcpy(ohne_komma, wort.wort, wort.laenge - 1);
    ohne_komma[wort.laenge - 1] = '\0';
    long double wert = 0;
    return ist_zahl(ohne_komma, wort.laenge - 1, &wert);
}

// "1,5" with its one comma as a point is a number: the hint shows the word so written.
bool mit_punkt(const Wortergebnis& wort, char* text)
{
    // Every comma becomes a point, but only a count of exactly one can succeed: "1,5" yields
    // "1.5", while "1,2,3" yields "1.2.3" with a count of 2 and fails. The text is written even on
    // failure, and it needs room for wort.laenge + 1 characters.
    std::size_t kommas = 0;
    for (std::size_t i = 0; i < wort.laenge; ++i) {
        text[i] = wort.wort[i] == ',' ? '.' : wort.wort[i];
        kommas += wort.wort[i] == ',' ? 1 : 0;
    }
    text[wort.laenge] = '\0';
    long double wert = 0;
    return kommas == 1 && ist_zahl(text, wort.laenge, &wert);
}

// Gives at most one of three hints after the refusal; a word without a comma gets none.
void melde_keine_zahl(char name, long zeile, const Wortergebnis& wort)
{
    Meldung m;
    beginne_meldung(m, name, zeile);
    m.zitat(wort.wort, wort.laenge, false);
    m.text(uebersetzt(" ist keine Zahl."));
    char punkt[wort_hoechstens + 1];
    // This test must precede mit_punkt: "1," also holds exactly one comma, and rewritten as "1."
    // it could draw the hint about the decimal point instead of the one about separators.
    if (komma_als_trenner(wort)) {
        m.text(uebersetzt(
            " Bitte die Zahlen durch Leerzeichen trennen, nicht durch Kommas (1 2 statt 1, 2)."));
    } else if (mit_punkt(wort, punkt)) {
        // Both spellings consist of the characters of a number: printable, without blanks.
        m.text(uebersetzt(" Bitte den Dezimalpunkt verwenden, nicht das Komma (%s statt %.*s)."),
               punkt, static_cast<int>(wort.laenge), wort.wort);
    } else if (std::memchr(wort.wort, ',', wort.laenge) != nullptr) {
        // Words with a comma that fit neither case, such as "1,2,3", get a fixed example because
        // no corrected spelling of them is known.
        m.text(uebersetzt(" Bitte den Dezimalpunkt verwenden, nicht das Komma (1.5 statt 1,5)."));
    }
    m.schreibe();
}

void melde_zu_lang(char name, long zeile, const Wortergebnis& wort)
{
    Meldung m;
    beginne_meldung(m, name, zeile);
    m.zitat(wort.wort, wort.laenge, wort.abgeschnitten);
    // A word cut off at the limit has said its length already.
    if (wort.abgeschnitten)
        m.text(uebersetzt(" ist zu lang."));
    else
        m.text(uebersetzt(" ist laenger als %zu Bytes."), wort_hoechstens);
    m.schreibe();
}

// For a word that did parse as a number but whose value is infinite or NaN. The quotation shows
// the word as typed.
void melde_nicht_endlich(char name, long zeile, const Wortergebnis& wort)
{
    Meldung m;
    beginne_meldung(m, name, zeile);
    m.zitat(wort.wort, wort.laenge, false);
    m.text(uebersetzt(" ist keine endliche Zahl; %c muss eine endliche Zahl sein."), name);
    m.schreibe();
}

// A small A other than 0 is refused as well when sgn gives 0 for it, so the message states the
// limit and not just that 0 is forbidden.
void melde_a_null(long zeile)
{
    Meldung m;
    beginne_meldung(m, 'A', zeile);
    m.text(uebersetzt("A darf in einer Gleichung vierten Grades nicht 0 sein (|A| muss groesser "
                      "als 9.99999999999999979887e-13 sein, der Wert von 1e-12 in doppelter "
                      "Genauigkeit)."));
    m.schreibe();
}

// These sentences name the coefficient themselves, so beginne_meldung is not used. Only a read
// error has a reason from the system to add; the end of the input and the end of a line share one
// wording.
void melde_ende(char name, long zeile, const Wortergebnis& wort)
{
    Meldung m;
    if (wort.status == Wortstatus::lesefehler) {
        m.text(uebersetzt("quartic: Die Eingabe konnte beim Koeffizienten %c"), name);
        nenne_zeile(m, zeile);
        m.text(uebersetzt(" nicht gelesen werden: "));
        // The reason goes through "%s" so that a percent sign in it is not taken for a conversion.
        m.ganz("%s", systemgrund(wort.fehler));
    } else {
        m.text(uebersetzt("quartic: Die Eingabe endet vor dem Koeffizienten %c"), name);
        nenne_zeile(m, zeile);
        m.text(".");
    }
    m.schreibe();
}

} // namespace

// *ziel is written only when the word is accepted. On every other path exactly one message goes
// out and the caller's value stays as it was.
Annahme als_koeffizient(const Wortergebnis& wort, char name, Regel regel, long zeile,
                        long double* ziel)
{
    switch (wort.status) {
    case Wortstatus::zahl:
        break;
    case Wortstatus::keine_zahl:
        melde_keine_zahl(name, zeile, wort);
        return Annahme::abgelehnt;
    case Wortstatus::zu_lang:
        melde_zu_lang(name, zeile, wort);
        return Annahme::abgelehnt;
    // A line that ends too early counts as the end of the input, not as a refused word.
    case Wortstatus::lesefehler:
    case Wortstatus::ende:
    case Wortstatus::zeilenende:
        melde_ende(name, zeile, wort);
        return Annahme::ende;
    }
    bool ist_a = name == 'A';
    // A must be finite under both rules, B to E only under Regel::wurzeln: an infinite C passes
    // for the transcript and is refused for the roots-only mode.
    if ((ist_a || regel == Regel::wurzeln) && !std::isfinite(wort.wert)) {
        melde_nicht_endlich(name, zeile, wort);
        return Annahme::abgelehnt;
    }
    // Stands after the test for finite values, so sgn sees neither infinity nor NaN here. Under
    // Regel::wurzeln a zero A passes.
    if (ist_a && regel == Regel::transkript && sgn(wort.wert) == 0) {
        melde_a_null(zeile);
        return Annahme::abgelehnt;
    }
    *ziel = wort.wert;
    return Annahme::angenommen;
}
