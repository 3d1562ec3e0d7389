// Extended-precision numbers as decimal text in exponent notation, as printf's "%.<stellen>Le"
// writes them, without going through printf: the digits come from exact integer arithmetic.
#pragma once

#include <cstddef>

enum class Rundung { naechste, aufwaerts }; // to nearest (ties to even) or towards +infinity

// Longest text: sign, 21 digits, point, "e", sign, 4 exponent digits, NUL.
constexpr std::size_t dezimal_laenge = 32;

// Writes x as "%.<stellen>Le" (0 <= stellen <= 20) rounded as given and returns the length of
// the text (NUL not counted); text holds at least dezimal_laenge bytes. The same bytes as
// snprintf in that rounding mode.
std::size_t dezimal(long double x, int stellen, Rundung rundung, char* text);
