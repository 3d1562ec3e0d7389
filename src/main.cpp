// Entry point of quartic: solves A x^4 + B x^3 + C x^2 + D x + E = 0 by radicals.
#include "ablauf.h"

int main(int argc, char** argv)
{
    return programm(argc, argv);
}
