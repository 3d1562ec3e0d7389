// The batch at a chosen width of vector lanes, for ab --same-bits: a shared object over the static
// library that exports the internal entry under a C name, so that two builds' lanes can be set
// side by side in one process. Compiled against each build's own headers, with or without
// the library's namespaces.
#include <cstddef>

#include "eingang/stapel.h"
#include "schritt/schnellweg_n.h"

// The library's names, in its namespace where the build has one.
namespace quartic::eingang {
}
using namespace quartic::eingang;

#define AB_EXPORT extern "C" __attribute__((visibility("default")))

AB_EXPORT int ab_breite()
{
    return schnell_breite();
}

AB_EXPORT std::size_t ab_roots_n_breit(std::size_t n, const long double* coeff,
                                       const long double* error, quartic_disk* roots, int* degree,
                                       int breite)
{
    return quartic_roots_n_breit(n, coeff, error, roots, degree, breite);
}
