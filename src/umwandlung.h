// How far the value of a number word may lie from the number as typed.
#pragma once

#include <cstddef>

// For a word text[0..laenge) in strtold's syntax and the value wert that strtold gave for it: 0
// when the conversion was exact; otherwise a bound of the conversion error, half a unit in the
// last place of wert, or the spacing of the subnormals when wert lies below the normal range
// (a word that underflowed to 0 included). The answer is exact only where that is certain.
// Where text[laenge] is a NUL byte, a result below the normal range is checked by converting
// once more in both rounding directions.
long double umwandlungsschranke(const char* text, std::size_t laenge, long double wert);
