// The verified roots of x^2 + 1 (degree 2 after the leading zeros), coefficients within 1e-10.
#include <quartic/quartic.h>

#include <cstdio>

int main()
{
    const long double coeff[5] = {0, 0, 1, 0, 1};
    const long double error[5] = {0, 0, 1e-10L, 1e-10L, 1e-10L};
    quartic_disk roots[4];
    int n = quartic_roots(coeff, error, roots);
    if (n != 2)
        return 1;
    for (int i = 0; i < n; ++i)
        std::printf("%.6Lf %+.6Lf i  radius %.1Le\n", roots[i].re, roots[i].im, roots[i].radius);
    return 0;
}
