// quartic_roots_d and quartic_roots_d_n: the roots of polynomials with double coefficients, from
// the quick way in double precision where it proves them, else each long double disk rounded
// outward to double.
#include <cfloat>
#include <cmath>
#include <cstddef>

#include "eingang/annehmen.h"
#include "eingang/nach_double.h"
#include "eingang/umgebung.h"
#include "grund/bits.h"
#include "schritt/schnellweg_doppelt.h"
#include "schritt/schnellweg_n.h"

namespace {

// Rows per call of quartic_roots_n in a batch: their long doubles stay within a few KiB of stack.
constexpr std::size_t zeilen_je_block = 32;

} // namespace

namespace quartic::eingang {

namespace {

static_assert(sizeof(DoppelScheibe) == sizeof(quartic_disk_d) &&
              offsetof(DoppelScheibe, radius) == offsetof(quartic_disk_d, radius));

// What the double quick way takes: what annehmbar takes with degree 4 and a nonzero constant
// term (finite coefficients, finite bounds >= 0, the leading coefficient larger than its bound).
bool schnell_annehmbar(const double coeff[5], const double error[5])
{
    if (coeff[0] == 0 || coeff[4] == 0)
        return false;
    for (int i = 0; i < 5; ++i) {
        if (!std::isfinite(coeff[i]))
            return false;
        if (error != nullptr && !(error[i] >= 0 && error[i] <= DBL_MAX))
            return false;
    }
    return error == nullptr || error[0] < std::fabs(coeff[0]);
}

// The widened coefficients through the long double ways, each disk rounded outward.
int ueber_lang(const double coeff[5], const double error[5], quartic_disk_d roots[4])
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

// ueber_lang in the solver's whole environment, out of the quick way's code.
__attribute__((noinline)) int ueber_lang_eingerichtet(const double coeff[5], const double error[5],
                                                      quartic_disk_d roots[4])
{
    // Set up before the first load: a subnormal or a signalling NaN raises a flag.
    Umgebung umgebung = umgebung_einrichten();
    const int n = ueber_lang(coeff, error, roots);
    umgebung_zurueck(umgebung);
    return n;
}

} // namespace

// The four disks of the double quick way, written to roots; false (nothing written) where it
// does not take or prove the equation.
bool doppelt_schnell(const double coeff[5], const double error[5], quartic_disk_d roots[4])
{
    if (!schnell_annehmbar(coeff, error))
        return false;
    return schritt::schnell_einschliessen_doppelt(coeff, error,
                                                  reinterpret_cast<DoppelScheibe*>(roots));
}

int doppelt_einschliessen(const double coeff[5], const double error[5], quartic_disk_d roots[4])
{
    if (doppelt_schnell(coeff, error, roots))
        return 4;
    return ueber_lang(coeff, error, roots);
}

} // namespace quartic::eingang

// The entries of the public header stand outside the namespaces, as their declarations do.
extern "C" int quartic_roots_d(const double coeff[5], const double error[5],
                               quartic_disk_d roots[4])
{
    if (coeff == nullptr || roots == nullptr)
        return -1;
    using namespace quartic::eingang;
    // The quick way needs only the MXCSR; the x87 unit is set up where the long double ways run.
    SseUmgebung sse = sse_einrichten();
    const bool schnell = doppelt_schnell(coeff, error, roots);
    sse_zurueck(sse);
    if (schnell)
        return 4;
    return ueber_lang_eingerichtet(coeff, error, roots);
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
    int grad[zeilen_je_block];
    std::size_t zeile[zeilen_je_block];
    for (std::size_t anfang = 0; anfang < n; anfang += zeilen_je_block) {
        const std::size_t m = n - anfang < zeilen_je_block ? n - anfang : zeilen_je_block;
        // The rows the quick way proves are done; the others gathered for the long double ways.
        std::size_t uebrig = 0;
        for (std::size_t i = anfang; i < anfang + m; ++i) {
            const double* fehler = error != nullptr ? error + 5 * i : nullptr;
            if (doppelt_schnell(coeff + 5 * i, fehler, roots + 4 * i)) {
                degree[i] = 4;
                continue;
            }
            for (std::size_t j = 0; j < 5; ++j) {
                k[5 * uebrig + j] = coeff[5 * i + j];
                f[5 * uebrig + j] = fehler != nullptr ? fehler[j] : 0;
            }
            zeile[uebrig++] = i;
        }
        if (uebrig == 0)
            continue;
        abgelehnt += stapel_loesen(uebrig, k, error != nullptr ? f : nullptr, lang, grad, breite);
        for (std::size_t j = 0; j < uebrig; ++j) {
            degree[zeile[j]] = grad[j];
            if (grad[j] > 0)
                runde_nach_aussen(lang + 4 * j, grad[j], roots + 4 * zeile[j]);
        }
    }
    umgebung_zurueck(umgebung);
    return abgelehnt;
}
