// How many cases a property test takes: all of them, or under emulation one in
// QUARTIC_TEST_ANTEIL (the build for 64-bit ARM runs its tests under qemu, binary128 in software,
// and its test preset sets it): the same checks on fewer cases, at least one.
#pragma once

#include <cstdlib>

inline int anteil_der_faelle(int anzahl)
{
    static const int teiler = [] {
        const char* wert = std::getenv("QUARTIC_TEST_ANTEIL");
        int n = wert != nullptr ? std::atoi(wert) : 1;
        return n > 1 ? n : 1;
    }();
    return anzahl / teiler > 0 ? anzahl / teiler : 1;
}
