// Aberth steps in extended precision, with the stop at clusters that Pellet's test confines.
#include "iteration/aberth.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "grund/grenzen.h"
#include "grund/horner.h"
#include "grund/namensraeume.h"
#include "iteration/grob.h"
#include "pellet/pellet_kreis.h"

namespace quartic::iteration {

namespace {

// 1/d, with one division where |d|^2 stays far inside the range.
inline Punkt kehrwert(Punkt d)
{
    long double b = betrag1(d);
    if (b > 0x1p-4000L && b < 0x1p4000L) {
        long double n = 1 / (d.re * d.re + d.im * d.im);
        return {d.re * n, -d.im * n};
    }
    return Punkt{1, 0} / d;
}

// Bound of |q(u + d)| from the compensated evaluation h at u (Taylor's formula): the linear part
// as computed, its rounding, the errors of h's value and derivative, and the remainder, with
// |q^(k)(u) / k!| <= C(n, k) sum |k_j| R^j for R = max(1, |u|). Norms are 1-norms.
long double rest_nach_schritt(const SkaliertesPolynom& s, int n, Punkt u, const Hornerwert& h,
                              Punkt u_neu)
{
    Punkt d = u_neu - u;
    long double betrag_d = betrag1(d) * (1 + einheit);
    long double r = std::max(1.0L, betrag1(u) + betrag_d);
    long double g = 0;
    for (int j = 0; j <= n; ++j)
        g = g * r + fabsl(s.k[j]);
    // The derivative comes from the rounded Horner values: off by at most this.
    long double ableitung_fehler = 2 * n * n * ((3 * n + 2) * einheit) * g;
    Punkt linear = h.wert + d * h.ableitung;
    long double rundung = 4 * einheit * (betrag1(h.wert) + betrag1(d) * betrag1(h.ableitung));
    long double wachstum = (1 + betrag_d) * (1 + betrag_d);
    long double rest = betrag_d * betrag_d * 8 * g * (wachstum * wachstum);
    long double oben = betrag1(linear) + rundung + h.fehler + betrag_d * ableitung_fehler +
                       einheit * betrag1(d) * (betrag1(h.ableitung) + ableitung_fehler) + rest;
    return oben * (1 + 16 * einheit);
}

// One Aberth step for z[i]; false when the residual is already lost in its rounding noise, or,
// with bounds, well below what the bounds allow there (z[i] is then a root of a polynomial within
// a quarter of the bounds, and polishing it further would not make its disk tighter: the disks
// hold the roots of every polynomial within them).
// The coarse steps evaluate in double precision, the fine ones by the compensated scheme.
bool aberth_schritt(const Polynom& p, Punkt z[4], int i, bool kompensiert, Ansicht& ansicht,
                    long double* schritt, long double* nachbar)
{
    const SkaliertesPolynom& s = ansicht_fuer(p, z[i], ansicht);
    Punkt u = mal_zweierpotenz(z[i], -s.e);
    Punkt newton{};
    Hornerwert h{};
    if (kompensiert) {
        h = horner_kompensiert(s.k, p.n, u);
        long double rauschen = h.fehler - einheit * betrag1(h.wert);
        ansicht.rest_oben = (betrag1(h.wert) + h.fehler) * (1 + 4 * einheit);
        ansicht.rest_bei = z[i];
        if (betrag1(h.wert) <= rauschen)
            return false;
        if (!p.exakt && ansicht.rest_oben <= fehler_oben(p, s, betrag1(u)) / 4)
            return false;
        newton = h.wert / h.ableitung;
    } else {
        Doppelzahl korrektur{0, 0};
        if (!newton_korrektur(ansicht.kd, p.n,
                              {static_cast<double>(u.re), static_cast<double>(u.im)}, &korrektur))
            return false;
        newton = {korrektur.re, korrektur.im};
    }
    newton = mal_zweierpotenz(newton, s.e);
    Punkt summe{0, 0};
    *nachbar = HUGE_VALL;
    for (int j = 0; j < p.n; ++j) {
        if (j == i)
            continue;
        Punkt d = z[i] - z[j];
        summe = summe + kehrwert(d);
        *nachbar = std::min(*nachbar, betrag1(d));
    }
    Punkt w = newton / (Punkt{1, 0} - newton * summe);
    if (!endlich(w)) {
        // A critical point or a coincidence: step aside and try again.
        z[i] = z[i] * Punkt{1.0L + 1e-3L, 1e-3L} + Punkt{1e-300L, 0};
        *schritt = HUGE_VALL;
        return true;
    }
    z[i] = z[i] - w;
    *schritt = betrag1(w);
    ansicht.rest_bei = {NAN, NAN};
    if (kompensiert && exponent_von(z[i]) == s.e) {
        Punkt u_neu = mal_zweierpotenz(z[i], -s.e);
        // Only for short steps: a long one would leave a large remainder.
        if (betrag1(u_neu - u) <= 0x1p-45L * betrag1(u)) {
            ansicht.rest_oben = rest_nach_schritt(s, p.n, u, h, u_neu);
            ansicht.rest_bei = z[i];
        }
    }
    return true;
}

// partner[i] = j when z[j] is the approximation nearest to the mirror image of z[i] (upper half
// plane, away from the real axis) and z[i] the one nearest to that of z[j], within 2^-20 of
// their size; else -1.
void spiegelpaare(const Punkt z[4], int n, int partner[4])
{
    auto naechster_zum_spiegelbild = [&](int i) {
        int beste = -1;
        long double abstand = HUGE_VALL;
        for (int j = 0; j < n; ++j) {
            long double d = betrag1(Punkt{z[j].re - z[i].re, z[j].im + z[i].im});
            if (j != i && d < abstand) {
                abstand = d;
                beste = j;
            }
        }
        return abstand <= 0x1p-20L * betrag1(z[i]) ? beste : -1;
    };
    for (int i = 0; i < n; ++i)
        partner[i] = -1;
    for (int i = 0; i < n; ++i) {
        // Close to the real axis the pair may still turn into two real roots, which a mirrored
        // iteration cannot reach.
        if (z[i].im <= 0x1p-10L * betrag1(z[i]))
            continue;
        int j = naechster_zum_spiegelbild(i);
        if (j >= 0 && z[j].im < 0 && naechster_zum_spiegelbild(j) == i)
            partner[i] = j;
    }
}

// True when z[i] and the approximations within 2^-10 of it (marked in mitglied) belong to a
// cluster that Pellet's test already confines to 2^-20 of its size: polishing them further would
// gain nothing.
bool eng_beieinander(const Polynom& p, const Punkt z[4], int i, bool mitglied[4])
{
    long double groesse = betrag1(z[i]);
    int m = 0;
    Punkt summe{0, 0};
    for (int j = 0; j < p.n; ++j) {
        mitglied[j] = betrag1(z[j] - z[i]) <= 0x1p-10L * groesse;
        if (mitglied[j]) {
            summe = summe + z[j];
            ++m;
        }
    }
    if (m < 2)
        return false;
    Punkt mitte{summe.re / m, summe.im / m};
    // Near the real axis the cluster is taken as its own mirror image, with a real centre.
    if (fabsl(mitte.im) <= 0x1p-10L * groesse)
        mitte.im = 0;
    Einschluss kreis{};
    return pellet_kreis(p, mitte, m, &kreis) && kreis.radius <= 0x1p-20L * betrag1(kreis.mitte);
}

} // namespace

void iteriere(const Polynom& p, Punkt z[4], bool kompensiert, int durchgaenge, Ansicht ansicht[4])
{
    bool aktiv[4] = {true, true, true, true};
    long double letzter[4] = {HUGE_VALL, HUGE_VALL, HUGE_VALL, HUGE_VALL};
    int langsam[4] = {0, 0, 0, 0};
    // The coarse phase only has to come within reach of the fine one.
    long double genauigkeit = kompensiert ? einheit : 0x1p-40L;
    // For real coefficients p(conj z) = conj p(z), and the compensated scheme computes exactly
    // that mirror image: the polishing of one of a pair serves for both.
    int partner[4] = {-1, -1, -1, -1};
    if (kompensiert)
        spiegelpaare(z, p.n, partner);
    for (int i = 0; i < p.n; ++i)
        if (partner[i] >= 0)
            aktiv[partner[i]] = false;
    for (int runde = 0; runde < durchgaenge; ++runde) {
        bool noch_einer = false;
        for (int i = 0; i < p.n; ++i) {
            if (!aktiv[i])
                continue;
            long double schritt = 0;
            long double nachbar = HUGE_VALL;
            if (!aberth_schritt(p, z, i, kompensiert, ansicht[i], &schritt, &nachbar))
                aktiv[i] = false;
            if (partner[i] >= 0) {
                Ansicht& spiegel = ansicht[partner[i]];
                z[partner[i]] = {z[i].re, -z[i].im};
                spiegel.rest_oben = ansicht[i].rest_oben;
                spiegel.rest_bei = {ansicht[i].rest_bei.re, -ansicht[i].rest_bei.im};
            }
            long double groesse = betrag1(z[i]);
            // Polishing ends at the last bits, or near them where the steps stop shrinking.
            if (konvergiert(schritt, groesse, nachbar, genauigkeit) ||
                (kompensiert && schritt >= letzter[i] && schritt <= 1e-15L * groesse))
                aktiv[i] = false;
            // Next to a multiple root the steps shrink slowly, if at all, and the approximations
            // only wander; the cluster's centre and radius come from its Taylor coefficients.
            if (kompensiert && nachbar <= 0x1p-10L * groesse && schritt > letzter[i] / 4)
                langsam[i] += 1;
            else
                langsam[i] = 0;
            bool mitglied[4] = {false, false, false, false};
            if (langsam[i] >= 3 && eng_beieinander(p, z, i, mitglied))
                for (int j = 0; j < p.n; ++j)
                    aktiv[j] = aktiv[j] && !mitglied[j];
            letzter[i] = schritt;
            noch_einer = noch_einer || aktiv[i];
        }
        if (!noch_einer)
            return;
    }
}

} // namespace quartic::iteration
