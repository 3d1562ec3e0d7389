// quartic_roots and quartic_roots_n: the checks of the input, the floating-point environment, the
// call of the solver, the batch's rows gathered for the quick way in vector lanes.
#include "quartic/quartic.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "eingang/annehmen.h"
#include "eingang/einschliessen_polynom.h"
#include "eingang/stapel.h"
#include "eingang/umgebung.h"
#include "grund/bits.h"
#include "grund/namensraeume.h"
#include "schritt/gestreut.h"
#include "schritt/schnellweg.h"
#include "schritt/schnellweg_n.h"

namespace quartic::eingang {

// True when the coefficients and bounds can be taken; *erster is then the first nonzero
// coefficient.
bool annehmbar(const long double coeff[5], const long double error[5], int* erster)
{
    for (int i = 0; i < 5; ++i) {
        if (!ist_endlich(&coeff[i]))
            return false;
        if (error != nullptr &&
            !(ist_endlich(&error[i]) && (!negativ(&error[i]) || ist_null(&error[i]))))
            return false;
    }
    int i = 0;
    for (; i < 5 && ist_null(&coeff[i]); ++i)
        if (error != nullptr && !ist_null(&error[i]))
            return false; // a dropped coefficient that may not be 0: the degree is open
    if (i == 5)
        return false;
    if (error != nullptr && !betrag_groesser(&coeff[i], &error[i]))
        return false;
    *erster = i;
    return true;
}

// The n = 4 - erster disks of an accepted equation whose first nonzero coefficient is
// coeff[erster]; computed in the solver's environment, which the caller has set up.
void einschliessen_angenommen(const long double coeff[5], const long double error[5], int erster,
                              quartic_disk roots[4])
{
    int n = 4 - erster;
    Einschluss e[4];
    const long double* fehler = error != nullptr ? error + erster : nullptr;
    einschliessen_polynom(coeff + erster, fehler, n, e);
    endlich_umfassen(coeff + erster, fehler, n, e);
    // The same three numbers in the same order: copied as bytes, which keeps them out of the
    // x87 unit.
    static_assert(sizeof(Einschluss) == sizeof(quartic_disk) &&
                  offsetof(Einschluss, radius) == offsetof(quartic_disk, radius));
    if (n == 4) // the usual case, copied without a call
        std::memcpy(roots, e, 4 * sizeof(quartic_disk));
    else
        std::memcpy(roots, e, static_cast<std::size_t>(n) * sizeof(quartic_disk));
}

// What a call does for degree 4 and a nonzero constant term once the spread roots' way and the
// quick way have refused, the disks written to ziel (the caller's slots).
void ohne_schnellweg(const long double coeff[5], const long double error[5], void* ziel)
{
    Einschluss e[4];
    einschliessen_ohne_schnellweg(coeff, error, e);
    endlich_umfassen(coeff, error, 4, e);
    std::memcpy(ziel, e, sizeof e);
}

// The usual case of a single call, degree 4 and a nonzero constant term: the spread roots' way or
// the quick way writes its disks as bytes straight into the caller's slots, and only where it
// succeeds; else the same as einschliessen_angenommen once both have refused.
void einschliessen_vier(const long double coeff[5], const long double error[5],
                        quartic_disk roots[4])
{
    if (!schnell_oder_gestreut(coeff, error, reinterpret_cast<Einschluss*>(roots)))
        ohne_schnellweg(coeff, error, roots);
}

} // namespace quartic::eingang

// The two entries of the public header are the only names the shared library shows; they stand
// outside the namespaces, as their declarations do.
extern "C" int quartic_roots(const long double coeff[5], const long double error[5],
                             quartic_disk roots[4])
{
    using namespace quartic::eingang;
    int erster = 0;
    if (coeff == nullptr || roots == nullptr || !annehmbar(coeff, error, &erster))
        return -1;
    int n = 4 - erster;
    if (n > 0) {
        Umgebung umgebung = umgebung_einrichten();
        if (n == 4 && !ist_null(&coeff[4]))
            einschliessen_vier(coeff, error, roots);
        else
            einschliessen_angenommen(coeff, error, erster, roots);
        umgebung_zurueck(umgebung);
    }
    return n;
}

namespace quartic::eingang {

// The rows that may take the quick way (degree 4, a nonzero constant term, exponents that show no
// spread levels, which a single call tries first) gathered schnell_stapel at a time, whose closed
// forms run side by side in vector lanes and whose steps fill groups of four lanes across them;
// the others, and those the quick way refuses, solved one by one as a single call solves them.
namespace {

struct Gruppe {
    const long double* k[schnell_stapel];
    const long double* f[schnell_stapel];
    Einschluss* ziel[schnell_stapel]; // the caller's slots (the layouts are the same, see above)
    int anzahl;
};

void gruppe_loesen(Gruppe& g, int breite)
{
    bool gelungen[schnell_stapel];
    schnell_einschliessen_n(g.anzahl, g.k, g.f, g.ziel, gelungen, breite);
    for (int j = 0; j < g.anzahl; ++j)
        if (!gelungen[j])
            ohne_schnellweg(g.k[j], g.f[j], g.ziel[j]);
    g.anzahl = 0;
}

} // namespace

// The environment is switched once for the whole batch; every row gets the bits a single call
// gives it.
std::size_t quartic_roots_n_breit(std::size_t n, const long double* coeff, const long double* error,
                                  quartic_disk* roots, int* degree, int breite)
{
    if (n == 0)
        return 0;
    if (coeff == nullptr || roots == nullptr || degree == nullptr)
        return n; // every row refused, nothing written
    Umgebung umgebung = umgebung_einrichten();
    std::size_t abgelehnt = stapel_loesen(n, coeff, error, roots, degree, breite);
    umgebung_zurueck(umgebung);
    return abgelehnt;
}

std::size_t stapel_loesen(std::size_t n, const long double* coeff, const long double* error,
                          quartic_disk* roots, int* degree, int breite)
{
    std::size_t abgelehnt = 0;
    Gruppe g{};
    for (std::size_t i = 0; i < n; ++i) {
        const long double* k = coeff + 5 * i;
        const long double* f = error != nullptr ? error + 5 * i : nullptr;
        int erster = 0;
        if (!annehmbar(k, f, &erster)) {
            degree[i] = -1;
            ++abgelehnt;
            continue;
        }
        degree[i] = 4 - erster;
        if (erster == 0 && breite > 1 && !ist_null(&k[4]) && !vielleicht(k)) {
            g.k[g.anzahl] = k;
            g.f[g.anzahl] = f;
            // The quick way writes its disks as bytes (memcpy), straight into the caller's
            // slots, and only where it succeeds.
            g.ziel[g.anzahl] = reinterpret_cast<Einschluss*>(roots + 4 * i);
            if (++g.anzahl == schnell_stapel)
                gruppe_loesen(g, breite);
        } else if (erster == 0 && !ist_null(&k[4])) {
            einschliessen_vier(k, f, roots + 4 * i);
        } else if (erster < 4) {
            einschliessen_angenommen(k, f, erster, roots + 4 * i);
        }
    }
    if (g.anzahl > 0)
        gruppe_loesen(g, breite);
    return abgelehnt;
}

} // namespace quartic::eingang

// The batch: the quick way's first stages in vector lanes where the processor has them (four,
// AVX2), the same bits as single calls whatever the processor.
extern "C" std::size_t quartic_roots_n(std::size_t n, const long double* coeff,
                                       const long double* error, quartic_disk* roots, int* degree)
{
    using namespace quartic::eingang;
    return quartic_roots_n_breit(n, coeff, error, roots, degree, schnell_breite_im_stapel());
}
