// quartic_roots_d and quartic_roots_d_n: the roots of polynomials with double coefficients, each
// long double disk rounded outward to double.
#include <cstddef>

#include "eingang/annehmen.h"
#include "eingang/nach_double.h"
#include "eingang/umgebung.h"
#include "grund/bits.h"
#include "schritt/schnellweg_n.h"

namespace {

// Rows per call of quartic_roots_n in a batch: their long doubles stay within a few KiB of stack.
constexpr std::size_t zeilen_je_block = 32;

} // namespace

namespace quartic::eingang {

int doppelt_einschliessen(const double coeff[5], const double error[5], quartic_disk_d roots[4])
{
    long double k[5];
    long double f[5];
    for (int i = 0; i < 5; ++i) {
        k[i] = coeff[i];
        f[i] = error != nullptr ? error[i] : 0;
    }
    const long double* fehler = error != nullptr ? f : nullptr;
    int erster = 0;
    if (!annehmbar(k, fehler, &erster))
        return -1;
    const int n = 4 - erster;
    quartic_disk lang[4];
    if (n == 4 && !ist_null(&k[4]))
        einschliessen_vier(k, fehler, lang);
    else if (n > 0)
        einschliessen_angenommen(k, fehler, erster, lang);
    if (n > 0)
        runde_nach_aussen(lang, n, roots);
    return n;
}

} // namespace quartic::eingang

// The entries of the public header stand outside the namespaces, as their declarations do.
extern "C" int quartic_roots_d(const double coeff[5], const double error[5],
                               quartic_disk_d roots[4])
{
    if (coeff == nullptr || roots == nullptr)
        return -1;
    using namespace quartic::eingang;
    // Set up before the first load: a subnormal or a signalling NaN raises a flag.
    Umgebung umgebung = umgebung_einrichten();
    const int n = doppelt_einschliessen(coeff, error, roots);
    umgebung_zurueck(umgebung);
    return n;
}

extern "C" size_t quartic_roots_d_n(size_t n, const double* coeff, const double* error,
                                    quartic_disk_d* roots, int* degree)
{
    if (n == 0)
        return 0;
    if (coeff == nullptr || roots == nullptr || degree == nullptr)
        return n;
    using namespace quartic::eingang;
    Umgebung umgebung = umgebung_einrichten();
    const int breite = schnell_breite_im_stapel();
    std::size_t abgelehnt = 0;
    long double k[5 * zeilen_je_block];
    long double f[5 * zeilen_je_block];
    quartic_disk lang[4 * zeilen_je_block];
    for (std::size_t anfang = 0; anfang < n; anfang += zeilen_je_block) {
        std::size_t m = n - anfang < zeilen_je_block ? n - anfang : zeilen_je_block;
        for (std::size_t i = 0; i < 5 * m; ++i) {
            k[i] = coeff[5 * anfang + i];
            f[i] = error != nullptr ? error[5 * anfang + i] : 0;
        }
        abgelehnt +=
            stapel_loesen(m, k, error != nullptr ? f : nullptr, lang, degree + anfang, breite);
        for (std::size_t i = 0; i < m; ++i)
            if (degree[anfang + i] > 0)
                runde_nach_aussen(lang + 4 * i, degree[anfang + i], roots + 4 * (anfang + i));
    }
    umgebung_zurueck(umgebung);
    return abgelehnt;
}
