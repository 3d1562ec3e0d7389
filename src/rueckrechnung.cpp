// Coefficients of the normalised equation from its four solutions (Vieta's formulas).
#include "rueckrechnung.h"

#include <cstdio>

#include "quantities.h"

void rueckeingabe()
{
    x1 = {x1re, x1im};
    x2 = {x2re, x2im};
    x3 = {x3re, x3im};
    x4 = {x4re, x4im};
    std::printf("\n\n\n");
    std::printf("Folgende Loesungen werden fuer die Rueckrechnung verwendet:");
    std::printf("\n");
    std::printf("Loesung x1:   %+Lf  %+Lf*i\n", x1.re, x1.im);
    std::printf("Loesung x2:   %+Lf  %+Lf*i\n", x2.re, x2.im);
    std::printf("Loesung x3:   %+Lf  %+Lf*i\n", x3.re, x3.im);
    std::printf("Loesung x4:   %+Lf  %+Lf*i\n", x4.re, x4.im);
    std::printf("\n");
}

// The grouping of every sum and product decides the rounding and the signs of zeros.
void rueck4()
{
    // A = -((x1 + x2) + (x3 + x4))
    H1 = kadd(x1, x2);
    H2 = kadd(x3, x4);
    H3 = kadd(H1, H2);
    A = kneg(H3);
    // B = ((x1x2 + x1x3) + (x1x4 + x2x3)) + (x2x4 + x3x4)
    H1 = kmult(x1, x2);
    H2 = kmult(x1, x3);
    H3 = kadd(H1, H2);
    H1 = kmult(x1, x4);
    H2 = kmult(x2, x3);
    H4 = kadd(H1, H2);
    H5 = kadd(H3, H4);
    H1 = kmult(x2, x4);
    H2 = kmult(x3, x4);
    H6 = kadd(H1, H2);
    B = kadd(H5, H6);
    // C = -(((x1x2)x3 + (x1x2)x4) + ((x1x3)x4 + (x2x3)x4))
    H1 = kmult(x1, x2);
    H2 = kmult(H1, x3);
    H3 = kmult(H1, x4);
    H4 = kadd(H2, H3);
    H1 = kmult(x1, x3);
    H2 = kmult(H1, x4);
    H3 = kmult(x2, x3);
    H5 = kmult(H3, x4);
    H6 = kadd(H2, H5);
    H1 = kadd(H4, H6);
    C = kneg(H1);
    // D = (x1x2)(x3x4)
    H1 = kmult(x1, x2);
    H2 = kmult(x3, x4);
    D = kmult(H1, H2);
}
