// The user's language for the help and the messages, through gettext.
#include "sprache.h"

#include <clocale>
#include <cstring>
#include <libintl.h>
#include <limits.h>
#include <locale.h>
#include <sys/auxv.h>
#include <unistd.h>

namespace {

constexpr const char* textbereich = "quartic";

// The folder that the program file lies in, with a slash at its end.
bool programmordner(char* pfad, std::size_t platz)
{
    ssize_t n = readlink("/proc/self/exe", pfad, platz - 1);
    if (n <= 0)
        return false;
    pfad[n] = '\0';
    char* letzter = std::strrchr(pfad, '/');
    if (letzter == nullptr)
        return false;
    letzter[1] = '\0';
    return true;
}

// The catalogs' folder as an absolute path; false when it does not fit or cannot be found.
bool katalogordner(const char* ordner, char* pfad, std::size_t platz)
{
    std::size_t anfang = 0;
    if (ordner[0] != '/') {
        if (!programmordner(pfad, platz))
            return false;
        anfang = std::strlen(pfad);
    }
    std::size_t laenge = std::strlen(ordner);
    if (anfang + laenge >= platz)
        return false;
    std::memcpy(pfad + anfang, ordner, laenge + 1);
    return true;
}

} // namespace

void sprache_einrichten(const char* ordner)
{
    // The catalog's texts are printf formats: with more rights than its caller, the program
    // must not take them from a file that the caller could have put beside a link to it.
    if (getauxval(AT_SECURE) != 0)
        return;
    char pfad[PATH_MAX];
    if (!katalogordner(ordner, pfad, sizeof pfad))
        return;
    if (std::setlocale(LC_MESSAGES, "") == nullptr)
        return;
    bindtextdomain(textbereich, pfad);
    textdomain(textbereich);
}

const char* uebersetzt(const char* text)
{
    return gettext(text);
}

const char* systemgrund(int fehler)
{
    // The text outlives the locale object: it is the C library's own, or its thread's buffer.
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c == static_cast<locale_t>(nullptr))
        return std::strerror(fehler);
    const char* grund = strerror_l(fehler, c);
    freelocale(c);
    return grund;
}
