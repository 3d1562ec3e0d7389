// Word reader for the coefficient entry.
#include "wortleser.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// The current word, NUL-terminated for strtold; grows as long words need it.
char* puffer = nullptr;
std::size_t kapazitaet = 0;

bool anhaengen(std::size_t laenge, char zeichen)
{
    if (laenge + 1 >= kapazitaet) {
        std::size_t neu = kapazitaet == 0 ? 64 : kapazitaet * 2;
        char* groesser = static_cast<char*>(std::realloc(puffer, neu));
        if (groesser == nullptr)
            return false;
        puffer = groesser;
        kapazitaet = neu;
    }
    puffer[laenge] = zeichen;
    return true;
}

bool ist_leerraum(int zeichen)
{
    return std::isspace(static_cast<unsigned char>(zeichen)) != 0;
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

Wortergebnis lies_wort(std::FILE* quelle)
{
    int zeichen = std::getc(quelle);
    while (zeichen != EOF && ist_leerraum(zeichen))
        zeichen = std::getc(quelle);
    if (zeichen == EOF)
        return {Wortstatus::ende, 0, "", 0};

    std::size_t laenge = 0;
    bool vollstaendig = true;
    while (zeichen != EOF && !ist_leerraum(zeichen)) {
        if (vollstaendig && anhaengen(laenge, static_cast<char>(zeichen)))
            ++laenge;
        else
            vollstaendig = false; // out of memory: the rest is consumed but not kept
        zeichen = std::getc(quelle);
    }
    if (puffer == nullptr)
        return {Wortstatus::keine_zahl, 0, "", 0};
    puffer[laenge] = '\0';

    long double wert = 0;
    bool zahl = vollstaendig && ist_zahl(puffer, laenge, &wert);
    return {zahl ? Wortstatus::zahl : Wortstatus::keine_zahl, wert, puffer, laenge};
}
