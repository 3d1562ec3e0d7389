/* GSL's gsl_poly_complex_solve over many equations in a C loop, for bench/numpy_batch.py (loaded
 * with ctypes): GSL's time per equation beside quartic.roots in the same run. */
#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>
#include <stddef.h>

/* The n rows of k (five coefficients each, the highest power first); the roots of row i as
 * re, im pairs in z[8 i .. 8 i + 8). Returns the number of rows GSL failed on. */
size_t gsl_schleife(size_t n, const double* k, double* z)
{
    gsl_set_error_handler_off();
    gsl_poly_complex_workspace* w = gsl_poly_complex_workspace_alloc(5);
    size_t fehlgeschlagen = 0;
    for (size_t i = 0; i < n; ++i) {
        const double* zeile = k + 5 * i;
        double a[5] = {zeile[4], zeile[3], zeile[2], zeile[1], zeile[0]};
        if (gsl_poly_complex_solve(a, 5, w, z + 8 * i) != GSL_SUCCESS)
            ++fehlgeschlagen;
    }
    gsl_poly_complex_workspace_free(w);
    return fehlgeschlagen;
}
