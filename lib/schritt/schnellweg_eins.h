// The end of the quick way for one equation, where the processor has AVX2: the quick tests of
// separation and order of its four disks for the six pairs in the lanes of two vectors, and the
// disks written in order.
#pragma once

#include "grund/einschluss.h"
#include "schritt/krawczyk.h"

#if QUARTIC_VIER_SPUREN
// The steps t[0..anzahl), all passed and tight. Where they make four disks with the mirror images
// and the quick tests on the double copies decide everything (each mirror image and each pair
// apart by far, each order decided by the real parts or by a disk and its own mirror image), the
// disks go to aus in order, the same bytes the scalar tests write, and the outcome is true.
// Otherwise false and aus untouched: the scalar tests then decide, with the
// outcome they have. Only where the processor has AVX2.
bool schnell_trennen_eins(const schnell::Schritt t[4], int anzahl, Einschluss aus[4]);
#endif
