// The coarse phase of the Aberth-Ehrlich iteration in double precision.
#include <algorithm>
#include <climits>
#include <cmath>

#include "grund/namensraeume.h"
#include "iteration/aberth.h"
#include "iteration/grob.h"

namespace quartic::iteration {

// The coarse phase runs in double precision for the usual equations, whose starting points lie
// within 2^200 of a common size: there p(2^sigma y) / 2^m stays far inside the range of double.
constexpr int fenster = 200;

// False when the residual at y is lost in rounding noise; otherwise the Aberth correction.
bool grober_schritt(const double* k, int n, const Doppelzahl* y, int i, Doppelzahl* w,
                    double* nachbar)
{
    Doppelzahl x = y[i];
    Doppelzahl newton{0, 0};
    if (!newton_korrektur(k, n, x, &newton))
        return false;
    Doppelzahl summe{0, 0};
    *nachbar = HUGE_VAL;
    for (int j = 0; j < n; ++j) {
        if (j == i)
            continue;
        Doppelzahl d = x - y[j];
        double kehr = 1 / (d.re * d.re + d.im * d.im); // |d| in 2^-400 to 2^401 in the window
        Doppelzahl r{d.re * kehr, -d.im * kehr};
        summe = {summe.re + r.re, summe.im + r.im};
        *nachbar = std::min(*nachbar, betrag1(d));
    }
    *w = newton / (Doppelzahl{1, 0} - newton * summe);
    return true;
}

// Runs the coarse phase in double precision; false (z unchanged) when the equation does not fit
// or the iteration leaves the range, so that the extended-precision phase runs instead.
bool iteriere_in_double(const Polynom& p, Punkt z[4], int durchgaenge)
{
    int e_klein = INT_MAX, e_gross = INT_MIN;
    for (int i = 0; i < p.n; ++i) {
        e_klein = std::min(e_klein, exponent_von(z[i]));
        e_gross = std::max(e_gross, exponent_von(z[i]));
    }
    if (e_gross - e_klein > fenster)
        return false;
    int sigma = (e_klein + e_gross) / 2;
    SkaliertesPolynom s = skaliere_polynom(p, sigma);
    double k[5];
    for (int i = 0; i <= p.n; ++i)
        k[i] = static_cast<double>(s.k[i]);
    Doppelzahl y[4];
    for (int i = 0; i < p.n; ++i) {
        Punkt u = mal_zweierpotenz(z[i], -sigma);
        y[i] = {static_cast<double>(u.re), static_cast<double>(u.im)};
    }
    bool aktiv[4] = {true, true, true, true};
    for (int runde = 0; runde < durchgaenge; ++runde) {
        bool noch_einer = false;
        for (int i = 0; i < p.n; ++i) {
            if (!aktiv[i])
                continue;
            Doppelzahl w{0, 0};
            double nachbar = HUGE_VAL;
            if (!grober_schritt(k, p.n, y, i, &w, &nachbar)) {
                aktiv[i] = false;
                continue;
            }
            if (!std::isfinite(w.re) || !std::isfinite(w.im))
                return false;
            y[i] = y[i] - w;
            double groesse = betrag1(y[i]);
            double weite = betrag1(w);
            if (!std::isfinite(groesse) || groesse > 0x1p200 || groesse < 0x1p-200)
                return false;
            if (konvergiert(weite, groesse, nachbar, 0x1p-40L))
                aktiv[i] = false;
            noch_einer = noch_einer || aktiv[i];
        }
        if (!noch_einer)
            break;
    }
    for (int i = 0; i < p.n; ++i) {
        // An imaginary part at rounding level is noise of a real root; on the real axis the
        // polishing evaluates in real arithmetic.
        if (std::fabs(y[i].im) <= 0x1p-50 * std::fabs(y[i].re))
            y[i].im = 0;
        z[i] = mal_zweierpotenz(Punkt{y[i].re, y[i].im}, sigma);
    }
    return true;
}

} // namespace quartic::iteration
