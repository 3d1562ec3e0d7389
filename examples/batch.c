/* Three equations in one call of quartic_roots_n: (x - 1)(x - 2)(x - 3)(x - 4), x^2 + 1 (degree
 * 2 after the leading zeros) and a row of zeros, which is refused without stopping the others. */
#include <quartic/quartic.h>
#include <stdio.h>

int main(void)
{
    const long double coeff[3][5] = {{1, -10, 35, -50, 24}, {0, 0, 1, 0, 1}, {0, 0, 0, 0, 0}};
    quartic_disk roots[3][4];
    int degree[3];
    size_t refused = quartic_roots_n(3, &coeff[0][0], NULL, &roots[0][0], degree);
    for (int i = 0; i < 3; ++i) {
        printf("row %d: degree %d\n", i, degree[i]);
        for (int j = 0; j < degree[i]; ++j)
            printf("  %.6Lf %+.6Lf i  radius %.1Le\n", roots[i][j].re, roots[i][j].im,
                   roots[i][j].radius);
    }
    printf("%zu refused\n", refused);
    return refused == 1 ? 0 : 1;
}
