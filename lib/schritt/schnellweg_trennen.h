// The end of the quick way for four rows of the batch at once: the quick tests of separation and
// order of each row's four disks in vector lanes across the rows, and the disks written in order.
#pragma once

#include "grund/einschluss.h"
#include "grund/namensraeume.h"
#include "schritt/krawczyk.h"

namespace quartic::schritt {

#if QUARTIC_VIER_SPUREN
// Rows j < zeilen <= 4, row j with the steps t[j][0..anzahl[j]) as in_spuren takes them
// (bestanden[j] telling which passed); a row with anzahl[j] = 0 is left alone, its steps not read,
// and so are the lanes from zeilen to 4, whose anzahl must be 0.
// Where all steps of a row passed and are tight and the quick tests on the double copies decide
// everything (four disks with the mirror images, each mirror image and each pair apart by far,
// each order decided by the real parts or by a disk and its own mirror image), the row's disks go
// to aus[j] in order, the same bytes schnell_vollenden writes, and fertig[j] is set. Otherwise
// fertig[j] is false and aus[j] untouched: schnell_vollenden then takes that row from its steps,
// with the outcome it has there. Only where the processor has AVX2.
void schnell_trennen_vier(int zeilen, const Schritt (*t)[4], const bool (*bestanden)[4],
                          const int anzahl[4], Einschluss* const aus[4], bool fertig[4]);
#endif

} // namespace quartic::schritt
