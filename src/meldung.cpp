// Messages on standard error within 80 columns.
#include "meldung.h"

#include <algorithm>
#include <cstdio>

#include "sprache.h"

namespace {

constexpr std::size_t spalten = 80;
constexpr std::size_t einzug = 2;
// Longest quotation of a refused word, in characters shown.
constexpr std::size_t zitat_hoechstens = 60;

bool druckbar(unsigned char zeichen)
{
    return zeichen >= 0x20 && zeichen <= 0x7e && zeichen != '"' && zeichen != '\\';
}

} // namespace

void Meldung::anhaengen(const char* format, std::va_list argumente)
{
    if (laenge_ + 1 >= platz)
        return;
    int n = std::vsnprintf(puffer_ + laenge_, platz - laenge_, format, argumente);
    if (n > 0)
        laenge_ = std::min(laenge_ + static_cast<std::size_t>(n), platz - 1);
}

void Meldung::text(const char* format, ...)
{
    std::va_list argumente;
    va_start(argumente, format);
    anhaengen(format, argumente);
    va_end(argumente);
}

void Meldung::ganz(const char* format, ...)
{
    std::size_t anfang = laenge_;
    std::va_list argumente;
    va_start(argumente, format);
    anhaengen(format, argumente);
    va_end(argumente);
    ungebrochen_ab(anfang);
}

void Meldung::ungebrochen_ab(std::size_t anfang)
{
    if (ganze_ < ganze_hoechstens) {
        // A blank just before the part may still break; from its first byte on, none.
        ganz_anfang_[ganze_] = anfang;
        ganz_ende_[ganze_] = laenge_;
        ++ganze_;
    }
}

void Meldung::zitat(const char* wort, std::size_t laenge, bool abgeschnitten)
{
    std::size_t anfang = laenge_;
    text("\"");
    std::size_t gezeigt = 0;
    std::size_t i = 0;
    for (; i < laenge && gezeigt < zitat_hoechstens; ++i) {
        unsigned char zeichen = static_cast<unsigned char>(wort[i]);
        if (druckbar(zeichen)) {
            text("%c", zeichen);
            ++gezeigt;
        } else {
            text("\\x%02x", zeichen);
            gezeigt += 4;
        }
    }
    text(i < laenge || abgeschnitten ? "...\"" : "\"");
    ungebrochen_ab(anfang);
    if (abgeschnitten)
        text(uebersetzt(" (mehr als %zu Bytes)"), laenge);
    else if (i < laenge)
        text(uebersetzt(" (%zu Bytes)"), laenge);
}

void Meldung::schreibe() const
{
    auto im_zitat = [this](std::size_t i) {
        for (int z = 0; z < ganze_; ++z)
            if (i >= ganz_anfang_[z] && i < ganz_ende_[z])
                return true;
        return false;
    };
    // The wrapped text is at most one line feed and two blanks longer per piece; written at
    // once, so that the message is not torn apart by other writers.
    char aus[platz * 2];
    std::size_t laenge = 0;
    auto an = [&](char z) {
        if (laenge < sizeof aus)
            aus[laenge++] = z;
    };
    std::size_t spalte = 0;
    std::size_t i = 0;
    while (i < laenge_) {
        // The next piece: up to a blank outside a quotation.
        std::size_t ende = i;
        while (ende < laenge_ && (puffer_[ende] != ' ' || im_zitat(ende)))
            ++ende;
        std::size_t breite = ende - i;
        if (spalte > 0 && spalte + 1 + breite > spalten) {
            an('\n');
            for (std::size_t e = 0; e < einzug; ++e)
                an(' ');
            spalte = einzug;
        } else if (spalte > 0) {
            an(' ');
            ++spalte;
        }
        for (std::size_t k = i; k < ende; ++k)
            an(puffer_[k]);
        spalte += breite;
        i = ende < laenge_ ? ende + 1 : ende;
    }
    an('\n');
    std::fwrite(aus, 1, laenge, stderr);
}
