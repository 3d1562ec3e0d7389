/* The verified roots of (x - 1)(x - 2)(x - 3)(x - 4) = x^4 - 10x^3 + 35x^2 - 50x + 24. */
#include <quartic/quartic.h>
#include <stdio.h>

int main(void)
{
    const long double coeff[5] = {1, -10, 35, -50, 24};
    quartic_disk roots[4];
    int n = quartic_roots(coeff, NULL, roots);
    if (n != 4)
        return 1;
    for (int i = 0; i < n; ++i)
        printf("%.6Lf %+.6Lf i  radius %.1Le\n", roots[i].re, roots[i].im, roots[i].radius);
    return 0;
}
