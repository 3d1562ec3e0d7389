// Word reader for the coefficient entry.
#include "wortleser.h"

#include "umwandlung.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The current word, NUL-terminated for strtold.
char puffer[wort_hoechstens + 1];

// White space of the C locale, as isspace gives it there.
bool ist_leerraum(int zeichen)
{
    return zeichen == ' ' || (zeichen >= '\t' && zeichen <= '\r');
}

// getc that keeps the reason of a read error. The program has one thread, so the stream needs
// no lock for each byte.
int naechstes(std::FILE* quelle, int* fehler)
{
    int zeichen = getc_unlocked(quelle);
    if (zeichen == EOF && std::ferror(quelle))
        *fehler = errno != 0 ? errno : EIO;
    return zeichen;
}

} // namespace

bool ist_zahl(const char* text, std::size_t laenge, long double* wert)
{
    if (laenge == 0 || ist_leerraum(text[0]))
        return false;
    char* ende = nullptr;
    long double zahl = std::strtold(text, &ende);
    // A NUL byte inside the word stops strtold early; such a word is not a number.
    if (ende != text + laenge)
        return false;
    *wert = zahl;
    return true;
}

namespace {

// The word as a number or not, with the bound of its conversion.
Wortergebnis als_zahl(const char* text, std::size_t laenge, int trenner)
{
    long double wert = 0;
    if (!ist_zahl(text, laenge, &wert))
        return {Wortstatus::keine_zahl, 0, text, laenge, 0, trenner, 0, false};
    return {Wortstatus::zahl,
            wert,
            text,
            laenge,
            0,
            trenner,
            umwandlungsschranke(text, laenge, wert),
            false};
}

} // namespace

namespace {

// Reads one word; zeilenweise stops at a line feed before the word.
Wortergebnis lies(std::FILE* quelle, bool zeilenweise)
{
    int fehler = 0;
    errno = 0;
    int zeichen = naechstes(quelle, &fehler);
    while (zeichen != EOF && ist_leerraum(zeichen) && !(zeilenweise && zeichen == '\n'))
        zeichen = naechstes(quelle, &fehler);
    if (fehler != 0)
        return {Wortstatus::lesefehler, 0, "", 0, fehler, EOF, 0, false};
    if (zeichen == EOF)
        return {Wortstatus::ende, 0, "", 0, 0, EOF, 0, false};
    if (zeichen == '\n' && zeilenweise)
        return {Wortstatus::zeilenende, 0, "", 0, 0, '\n', 0, false};

    std::size_t laenge = 0;
    while (zeichen != EOF && !ist_leerraum(zeichen)) {
        if (laenge == wort_hoechstens)
            return {Wortstatus::zu_lang, 0, puffer, laenge, 0, zeichen, 0, true};
        puffer[laenge++] = static_cast<char>(zeichen);
        zeichen = naechstes(quelle, &fehler);
    }
    puffer[laenge] = '\0';
    if (fehler != 0)
        return {Wortstatus::lesefehler, 0, puffer, laenge, fehler, EOF, 0, false};
    return als_zahl(puffer, laenge, zeichen);
}

} // namespace

Wortergebnis lies_wort(std::FILE* quelle)
{
    return lies(quelle, false);
}

Wortergebnis lies_wort_der_zeile(std::FILE* quelle)
{
    return lies(quelle, true);
}

Wortergebnis wort_aus_text(const char* text)
{
    std::size_t laenge = std::strlen(text);
    if (laenge > wort_hoechstens)
        return {Wortstatus::zu_lang, 0, text, laenge, 0, EOF, 0, false};
    return als_zahl(text, laenge, EOF);
}

bool verwirf_zeile(std::FILE* quelle, int trenner)
{
    int zeichen = trenner;
    while (zeichen != '\n' && zeichen != EOF)
        zeichen = getc_unlocked(quelle);
    return !std::ferror(quelle);
}
