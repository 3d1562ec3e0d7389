// One message on standard error, composed in parts and wrapped to fit 80 columns.
#pragma once

#include <cstdarg>
#include <cstddef>

class Meldung {
public:
    // Appends printf-formatted text.
    void text(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Appends printf-formatted text that is never broken across lines (such as the system's
    // reason of an error).
    void ganz(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Appends the word between quotes, every byte outside printable ASCII (and the quote and
    // the backslash) as \xNN, a long word shortened with its length in bytes; a word of which
    // only the first laenge bytes were read (abgeschnitten) with "more than laenge bytes". A
    // quotation is never broken across lines.
    void zitat(const char* wort, std::size_t laenge, bool abgeschnitten);
    // Writes the message and a line feed to standard error, broken at blanks into lines of at
    // most 80 columns, the continuation lines indented by two blanks.
    void schreibe() const;

private:
    static constexpr std::size_t platz = 2048;
    char puffer_[platz] = {};
    std::size_t laenge_ = 0;
    void anhaengen(const char* format, std::va_list argumente);
    void ungebrochen_ab(std::size_t anfang);
    // Where the quotations and other unbreakable parts lie.
    static constexpr int ganze_hoechstens = 8;
    std::size_t ganz_anfang_[ganze_hoechstens] = {};
    std::size_t ganz_ende_[ganze_hoechstens] = {};
    int ganze_ = 0;
};
