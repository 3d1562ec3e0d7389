// Square roots of the resolvent roots, their combination into the four solutions, the report.
#pragma once

// Writes the square root of re + im i whose imaginary part is not negative; its real part
// takes the sign of im (an im in the dead zone at the equation's scale counts as positive).
void comsqrt2(long double re, long double im, long double* wurzel_re, long double* wurzel_im);

// Stage 6. p1 to p3 from t1 to t3, and the sign of c1.
void P6Gleichung();
// Stage 7. The four solutions from p1 to p3 by the chosen sign pattern, shifted back by a/4;
// prints the solutions of the reduced equation.
void kombination();
// Stage 8. The four solutions of the entered equation.
void ausgabe();

// True for the pattern that negates all three square roots: chosen when c1 is not 0 and the
// product p1 p2 p3 has a real part of the same sign as c1.
bool muster_negiert(long double c1, long double p1re, long double p1im, long double p2re,
                    long double p2im, long double p3re, long double p3im);
