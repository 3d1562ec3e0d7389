// The check: the solutions as komplex values and the coefficients they reproduce.
#pragma once

// Stage 9. Copies the four solutions into x1 to x4 and lists them.
void rueckeingabe();
// Stage 10. Multiplies (x - x1)(x - x2)(x - x3)(x - x4) out into A, B, C, D; prints nothing.
void rueck4();
