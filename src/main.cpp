// Entry point of quartic: solves A x^4 + B x^3 + C x^2 + D x + E = 0 by radicals.
#include "ablauf.h"
#include "sprache.h"

// Where the catalogs of the help and the messages lie: absolute, or relative to the program's
// folder, so that an installed tree may be moved as a whole.
#ifndef QUARTIC_KATALOGE
#define QUARTIC_KATALOGE "../share/locale"
#endif

int main(int argc, char** argv)
{
    sprache_einrichten(QUARTIC_KATALOGE);
    return programm(argc, argv);
}
