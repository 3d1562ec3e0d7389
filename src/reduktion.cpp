// Normalisation and reduction of the entered equation.
#include "reduktion.h"

#include <cmath>
#include <cstdio>

#include "quantities.h"

// Divides the entered equation by its leading coefficient, then shifts away the cubic term,
// passing results on through the globals. standardform must run before reduktion; if it returns
// early, a to d keep their previous values.
void standardform()
{
    if (sgn(an) == 0)
        return;
    a = bn / an;
    b = cn / an;
    c = dn / an;
    d = en / an;
}

void reduktion()
{
    if (sgn(a) == 0) {
        b1 = b;
        c1 = c;
        d1 = d;
    } else {
        // b - 3a^2/8, c - ab/2 + a^3/8, d - ac/4 + a^2 b/16 - 3a^4/256, grouped as evaluated.
        b1 = b - ((a * 3) * a) / 8;
        c1 = (c - (a * b) / 2) + ((a * a) * a) / 8;
        // For (x + 1)^4, with a to d = 4, 6, 4, 1, this gives 1 - 4 + 6 - 3 = 0.
        d1 = ((d - (a * c) / 4) + ((a * a) * b) / 16) - ((((a * 3) * a) * a) * a) / 256;
    }
    skalenexponent = skalenexponent_von(b1, c1, d1);
    std::printf("Reduzierte Gleichung  ");
    std::printf("b1 =  %10.5Lf   c1 = %10.5Lf d1 =  %10.5Lf\n", b1, c1, d1);
}

int skalenexponent_von(long double b1, long double c1, long double d1)
{
    long double groesse_b = sqrtl(fabsl(b1));
    long double groesse_c = cbrtl(fabsl(c1));
    long double groesse_d = sqrtl(sqrtl(fabsl(d1)));
    // The comparisons below would silently skip a NaN in groesse_c or groesse_d.
    if (std::isnan(groesse_b) || std::isnan(groesse_c) || std::isnan(groesse_d))
        return 0;
    long double groesse = groesse_b;
    if (groesse_c > groesse)
        groesse = groesse_c;
    if (groesse_d > groesse)
        groesse = groesse_d;
    if (groesse >= 1 || groesse == 0 || std::isinf(groesse))
        return 0;
    // A groesse of 0.3 has ilogbl -2, so the result is 2 and 0.3 * 4 = 1.2.
    return -ilogbl(groesse);
}
