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

// The rows anfang..anfang + m of a batch that the quick way proves, their degree 4 and disks
// written; the others' indices in zeile[0..uebrig), for the long double ways.
void schnell_block(const double* coeff, const double* error, std::size_t anfang, std::size_t m,
                   quartic_disk_d* roots, int* degree, int breite, std::size_t zeile[],
                   std::size_t& uebrig)
{
    for (std::size_t teil = 0; teil < m; teil += schnell_stapel) {
        const std::size_t bis = m - teil < schnell_stapel ? m - teil : schnell_stapel;
        const double* k[schnell_stapel];
        const double* f[schnell_stapel];
        DoppelScheibe* ziel[schnell_stapel];
        std::size_t welche[schnell_stapel];
        int anzahl = 0;
        for (std::size_t i = anfang + teil; i < anfang + teil + bis; ++i) {
            const double* fehler = error != nullptr ? error + 5 * i : nullptr;
            if (!schnell_annehmbar(coeff + 5 * i, fehler)) {
                zeile[uebrig++] = i;
                continue;
            }
            k[anzahl] = coeff + 5 * i;
            f[anzahl] = fehler;
            ziel[anzahl] = reinterpret_cast<DoppelScheibe*>(roots + 4 * i);
            welche[anzahl++] = i;
        }
        bool gelungen[schnell_stapel];
        schritt::schnell_einschliessen_doppelt_n(anzahl, k, f, ziel, gelungen, breite);
        for (int j = 0; j < anzahl; ++j) {
            if (gelungen[j])
                degree[welche[j]] = 4;
            else
                zeile[uebrig++] = welche[j];
        }
    }
}

// The rows zeile[0..anzahl) of a batch through the long double ways, in the solver's whole
// environment, each disk rounded outward; the number of them refused.
__attribute__((noinline)) std::size_t ueber_lang_block(const double* coeff, const double* error,
                                                       const std::size_t zeile[],
                                                       std::size_t anzahl, quartic_disk_d* roots,
                                                       int* degree, int breite)
{
    Umgebung umgebung = umgebung_einrichten();
    long double k[5 * zeilen_je_block];
    long double f[5 * zeilen_je_block];
    quartic_disk lang[4 * zeilen_je_block];
    int grad[zeilen_je_block];
    for (std::size_t j = 0; j < anzahl; ++j)
        for (std::size_t i = 0; i < 5; ++i) {
            k[5 * j + i] = coeff[5 * zeile[j] + i];
            f[5 * j + i] = error != nullptr ? error[5 * zeile[j] + i] : 0;
        }
    const std::size_t abgelehnt =
        stapel_loesen(anzahl, k, error != nullptr ? f : nullptr, lang, grad, breite);
    for (std::size_t j = 0; j < anzahl; ++j) {
        degree[zeile[j]] = grad[j];
        if (grad[j] > 0)
            runde_nach_aussen(lang + 4 * j, grad[j], roots + 4 * zeile[j]);
    }
    umgebung_zurueck(umgebung);
    return abgelehnt;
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
    // As a single call: the MXCSR for the quick way, the whole environment where the long double
    // ways run (ueber_lang_block sets it up for its rows).
    SseUmgebung sse = sse_einrichten();
    const int breite = schnell_breite_im_stapel();
    std::size_t abgelehnt = 0;
    for (std::size_t anfang = 0; anfang < n; anfang += zeilen_je_block) {
        const std::size_t m = n - anfang < zeilen_je_block ? n - anfang : zeilen_je_block;
        std::size_t uebrig = 0;
        std::size_t zeile[zeilen_je_block];
        schnell_block(coeff, error, anfang, m, roots, degree, breite, zeile, uebrig);
        if (uebrig > 0)
            abgelehnt += ueber_lang_block(coeff, error, zeile, uebrig, roots, degree, breite);
    }
    sse_zurueck(sse);
    return abgelehnt;
}
