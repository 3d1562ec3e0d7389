// quartic_roots_real_d: the real roots of a polynomial with double coefficients, as intervals
// that the double disks prove.
#include <cfloat>
#include <cmath>

#include "eingang/nach_double.h"
#include "eingang/umgebung.h"
#include "grund/haeufigkeit.h"

namespace quartic::eingang {

namespace {

bool gleich(const quartic_disk_d& a, const quartic_disk_d& b)
{
    return a.re == b.re && a.im == b.im && a.radius == b.radius;
}

// [re - radius, re + radius] rounded outward: each end a unit further out than the rounding to
// the nearest could have moved it in.
quartic_interval_d intervall(const quartic_disk_d& d, int wurzeln)
{
    return {std::nextafter(d.re - d.radius, -HUGE_VAL), std::nextafter(d.re + d.radius, HUGE_VAL),
            wurzeln};
}

// The intervals of the n disks d (each cluster once) that meet the real axis; *real the number
// of real roots, or -1 where a cluster on the axis leaves it open.
int reelle_intervalle(const quartic_disk_d* d, int n, quartic_interval_d* intervals, int* real)
{
    int anzahl = 0;
    int reelle = 0;
    bool offen = false;
    for (int i = 0; i < n; ++i) {
        const int m = haeufigkeit(d, n, i, gleich);
        if (m == 0)
            continue;
        if (!std::isfinite(d[i].radius)) {
            // Beyond DBL_MAX: off the axis where the imaginary part is, else not decided.
            if (std::isinf(d[i].im))
                continue;
            offen = true;
            intervals[anzahl++] = d[i].re > 0 ? quartic_interval_d{DBL_MAX, HUGE_VAL, m}
                                              : quartic_interval_d{-HUGE_VAL, -DBL_MAX, m};
            continue;
        }
        if (std::fabs(d[i].im) > d[i].radius)
            continue; // the disk does not meet the real axis
        intervals[anzahl++] = intervall(d[i], m);
        if (m == 1 && d[i].im == 0)
            ++reelle; // a single disk on the axis holds a real root
        else
            offen = true; // a cluster on the axis: m roots, real ones or pairs
    }
    *real = offen ? -1 : reelle;
    return anzahl;
}

} // namespace

} // namespace quartic::eingang

extern "C" int quartic_roots_real_d(const double coeff[5], const double error[5],
                                    quartic_interval_d intervals[4], int* real)
{
    if (coeff == nullptr || intervals == nullptr || real == nullptr)
        return -1;
    using namespace quartic::eingang;
    Umgebung umgebung = umgebung_einrichten();
    quartic_disk_d d[4];
    int n = doppelt_einschliessen(coeff, error, d);
    if (n >= 0)
        n = reelle_intervalle(d, n, intervals, real);
    umgebung_zurueck(umgebung);
    return n;
}
