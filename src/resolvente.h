// The resolvent cubic of the reduced equation and its three roots.
#pragma once

// Stage 5. Forms t^3 + a2 t^2 + b2 t + c2 = 0 with a2 = 2 b1, b2 = b1^2 - 4 d1, c2 = -c1^2,
// solves it by Cardano's formula or the trigonometric method, stores t1 to t3 and prints
// every intermediate result.
void resolvent();

// Real cube root keeping the sign; +0 when w is 0 within the dead zone at the equation's scale.
long double kubikwurzel(long double w);
// Arc cosine in [0, pi] built on atan; the argument is first clamped to [-1, 1], and an
// argument in the dead zone (NaN included) gives pi/2.
long double arccos(long double x);
