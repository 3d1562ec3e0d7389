// Starting points on circles whose radii come from the Newton polygon of the coefficients.
#include "iteration/startpunkte.h"

#include <algorithm>
#include <cmath>

#include "grund/grenzen.h"
#include "grund/namensraeume.h"
#include "grund/newton_polygon.h"

namespace quartic::iteration {

void startpunkte(const Polynom& p, Punkt z[4])
{
    long double hoehe[5];
    for (int j = 0; j <= p.n; ++j) {
        long double kj = p.k[p.n - j];
        if (kj == 0)
            continue;
        // log2 |kj| to within 0.09, from the exponent and the significand: enough for a start.
        int e = binaerexponent(kj);
        hoehe[j] = e + (mal_zweihoch(fabsl(kj), -e) - 1);
    }
    int punkte[5];
    int anzahl = obere_huelle(
        p.n, hoehe, [&](int j) { return p.k[p.n - j] != 0; }, punkte);
    // e^(i(0.7 + 0.3 kante)): an offset per edge that keeps the points off the real axis and
    // away from conjugate pairs; and the L-th roots of unity that spread them around the circle.
    static const Punkt versatz[4] = {{0.76484218728448842626L, 0.64421768723769105367L},
                                     {0.54030230586813971740L, 0.84147098480789650665L},
                                     {0.26749882862458740699L, 0.96355818541719296470L},
                                     {-0.02919952230128872620L, 0.99957360304150516434L}};
    static const Punkt einheitswurzel[5] = {
        {1, 0}, {1, 0}, {-1, 0}, {-0.5L, 0.86602540378443864676L}, {0, 1}};
    int gesetzt = 0;
    for (int kante = 0; kante + 1 < anzahl; ++kante) {
        int laenge = punkte[kante + 1] - punkte[kante];
        long double log_r = (hoehe[punkte[kante]] - hoehe[punkte[kante + 1]]) / laenge;
        // Within the range of the format: from its smallest subnormal to its largest value.
        log_r = std::min(std::max(log_r, static_cast<long double>(tiefster_exponent)), 16383.0L);
        long double ganz = floorl(log_r);
        long double r = mal_zweihoch(1 + (log_r - ganz), static_cast<long>(ganz));
        Punkt punkt{r * versatz[kante].re, r * versatz[kante].im};
        for (int t = 0; t < laenge; ++t) {
            z[gesetzt++] = punkt;
            punkt = punkt * einheitswurzel[laenge];
        }
    }
}

} // namespace quartic::iteration
