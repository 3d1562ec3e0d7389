// Normalisation by A and the reduction x = y - a/4 that removes the cubic term.
#pragma once

// Stage 3. a to d = B/A to E/A when A is not 0 within the dead zone; prints nothing.
void standardform();
// Stage 4. b1, c1, d1 of y^4 + b1 y^2 + c1 y + d1 = 0, the scale exponent, and their line.
void reduktion();

// The exponent k that makes 2^k R lie in [1, 2), R being the size of the reduced equation's
// roots max(sqrt|b1|, cbrt|c1|, sqrt sqrt |d1|); 0 when R >= 1, or R is 0, NaN or infinite.
int skalenexponent_von(long double b1, long double c1, long double d1);
