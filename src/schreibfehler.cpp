// The first failure to write standard output.
#include "schreibfehler.h"

#include <cerrno>
#include <cstdio>

namespace {

int erster = 0;

void merke(int fehler)
{
    if (erster == 0)
        erster = fehler != 0 ? fehler : -1;
}

} // namespace

void ausgabe_leeren()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        merke(errno);
}

void schreibfehler_merken()
{
    if (std::ferror(stdout))
        merke(errno);
}

int erster_schreibfehler()
{
    return erster;
}

void schreibfehler_vergessen()
{
    erster = 0;
}
