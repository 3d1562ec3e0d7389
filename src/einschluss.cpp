// Independent solver: the quick ways first (simple roots apart, then clusters from grouped
// approximations); else Aberth-Ehrlich iteration, polished with compensated residuals, and
// proven inclusion disks (Weierstrass corrections, merged by connected components).
#include "einschluss.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "bits.h"
#include "horner.h"
#include "pellet.h"
#include "schnellweg.h"
#include "stufen.h"

namespace {

constexpr long double einheit = LDBL_EPSILON / 2;
constexpr int grobe_durchgaenge = 300;
constexpr int feine_durchgaenge = 80;

// Highest power first; trailing coefficient nonzero, k[0] != 0. The true coefficient i lies
// within fehler[i] of k[i] (fehler[0] < |k[0]|).
struct Polynom {
    long double k[5];
    int n;
    long double fehler[5];
    bool exakt;
};

// p near a point of binary exponent e: q(u) = p(2^e u) / 2^m with coefficients below 2 in size.
struct Skaliert {
    long double k[5];
    int e;
    long m;
};

komplex operator-(komplex x, komplex y)
{
    return {x.re - y.re, x.im - y.im};
}

komplex operator+(komplex x, komplex y)
{
    return {x.re + y.re, x.im + y.im};
}

komplex operator*(komplex x, komplex y)
{
    return {(x.re * y.re) - (x.im * y.im), (x.re * y.im) + (x.im * y.re)};
}

// Smith's division: no overflow for quotients of moderate size.
komplex operator/(komplex x, komplex y)
{
    if (fabsl(y.re) >= fabsl(y.im)) {
        long double t = y.im / y.re;
        long double n = y.re + y.im * t;
        return {(x.re + x.im * t) / n, (x.im - x.re * t) / n};
    }
    long double t = y.re / y.im;
    long double n = y.re * t + y.im;
    return {(x.re * t + x.im) / n, (x.im * t - x.re) / n};
}

// |z|; far inside the range by one square root (within 2 units of the last bit), else hypotl.
long double betrag(komplex z)
{
    long double b = betrag1(z);
    if (b > 0x1p-8000L && b < 0x1p8000L)
        return sqrtl(z.re * z.re + z.im * z.im);
    return hypotl(z.re, z.im);
}

// Binary exponent of a finite nonzero x, read from its bits (ilogbl is a library call, and this
// runs for every step of the iteration).
inline int binaerexponent(long double x)
{
    std::uint16_t oben = 0;
    std::memcpy(&oben, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof oben);
    int e = (oben & 0x7fff) - 16383;
    return e == -16383 ? ilogbl(x) : e; // subnormal
}

// x * 2^e, rounded once as ldexpl rounds, by a multiplication where 2^e is a normal number.
inline long double mal_zweihoch(long double x, long e)
{
    if (e < -16382 || e > 16383)
        return ldexpl(x, static_cast<int>(std::max(-100000L, std::min(100000L, e))));
    return x * zweihoch(static_cast<int>(e));
}

bool endlich(komplex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

inline int exponent_von(komplex z)
{
    int e = INT_MIN;
    if (z.re != 0)
        e = binaerexponent(z.re);
    if (z.im != 0)
        e = std::max(e, binaerexponent(z.im));
    return e == INT_MIN ? 0 : e;
}

inline komplex mal_zweierpotenz(komplex z, int e)
{
    return {mal_zweihoch(z.re, e), mal_zweihoch(z.im, e)};
}

Skaliert skaliere(const Polynom& p, int e)
{
    Skaliert s{{0, 0, 0, 0, 0}, e, LONG_MIN};
    for (int i = 0; i <= p.n; ++i)
        if (p.k[i] != 0)
            s.m = std::max(s.m, binaerexponent(p.k[i]) + static_cast<long>(p.n - i) * e);
    for (int i = 0; i <= p.n; ++i)
        s.k[i] = mal_zweihoch(p.k[i], static_cast<long>(p.n - i) * e - s.m);
    return s;
}

// Starting points on circles whose radii come from the upper convex hull of (j, log2|a_j|),
// a_j being the coefficient of x^j: each edge of the hull gives as many points as it is long.
void startpunkte(const Polynom& p, komplex z[4])
{
    int punkte[5];
    long double hoehe[5];
    int anzahl = 0;
    for (int j = 0; j <= p.n; ++j) {
        long double kj = p.k[p.n - j];
        if (kj == 0)
            continue;
        // log2 |kj| to within 0.09, from the exponent and the significand: enough for a start.
        int e = binaerexponent(kj);
        long double h = e + (mal_zweihoch(fabsl(kj), -e) - 1);
        // Drop points that lie on or below the chord to the new one.
        while (anzahl >= 2) {
            int j1 = punkte[anzahl - 2];
            int j2 = punkte[anzahl - 1];
            if ((hoehe[anzahl - 1] - hoehe[anzahl - 2]) * (j - j1) >
                (h - hoehe[anzahl - 2]) * (j2 - j1))
                break;
            --anzahl;
        }
        punkte[anzahl] = j;
        hoehe[anzahl] = h;
        ++anzahl;
    }
    // e^(i(0.7 + 0.3 kante)): an offset per edge that keeps the points off the real axis and
    // away from conjugate pairs; and the L-th roots of unity that spread them around the circle.
    static const komplex versatz[4] = {{0.76484218728448842626L, 0.64421768723769105367L},
                                       {0.54030230586813971740L, 0.84147098480789650665L},
                                       {0.26749882862458740699L, 0.96355818541719296470L},
                                       {-0.02919952230128872620L, 0.99957360304150516434L}};
    static const komplex einheitswurzel[5] = {
        {1, 0}, {1, 0}, {-1, 0}, {-0.5L, 0.86602540378443864676L}, {0, 1}};
    int gesetzt = 0;
    for (int kante = 0; kante + 1 < anzahl; ++kante) {
        int laenge = punkte[kante + 1] - punkte[kante];
        long double log_r = (hoehe[kante] - hoehe[kante + 1]) / laenge;
        // Within the range of the format: from its smallest subnormal to its largest value.
        log_r = std::min(std::max(log_r, -16445.0L), 16383.0L);
        long double ganz = floorl(log_r);
        long double r = mal_zweihoch(1 + (log_r - ganz), static_cast<long>(ganz));
        komplex punkt{r * versatz[kante].re, r * versatz[kante].im};
        for (int t = 0; t < laenge; ++t) {
            z[gesetzt++] = punkt;
            punkt = punkt * einheitswurzel[laenge];
        }
    }
}

// 1/d, with one division where |d|^2 stays far inside the range.
inline komplex kehrwert(komplex d)
{
    long double b = betrag1(d);
    if (b > 0x1p-4000L && b < 0x1p4000L) {
        long double n = 1 / (d.re * d.re + d.im * d.im);
        return {d.re * n, -d.im * n};
    }
    return komplex{1, 0} / d;
}

// The scaled polynomial at the size of one approximation, kept while its exponent stays.
struct Ansicht {
    Skaliert s{};
    double kd[5] = {};
    bool gueltig = false;
    // A proven bound of |q| at the point reached by the last polishing step, when known.
    long double rest_oben = 0;
    komplex rest_bei{NAN, NAN};
};

// Bound of |q(u + d)| from the compensated evaluation h at u (Taylor's formula): the linear part
// as computed, its rounding, the errors of h's value and derivative, and the remainder, with
// |q^(k)(u) / k!| <= C(n, k) sum |k_j| R^j for R = max(1, |u|). Norms are 1-norms.
long double rest_nach_schritt(const Skaliert& s, int n, komplex u, const Hornerwert& h,
                              komplex u_neu)
{
    komplex d = u_neu - u;
    long double betrag_d = betrag1(d) * (1 + einheit);
    long double r = std::max(1.0L, betrag1(u) + betrag_d);
    long double g = 0;
    for (int j = 0; j <= n; ++j)
        g = g * r + fabsl(s.k[j]);
    // The derivative comes from the rounded Horner values: off by at most this.
    long double ableitung_fehler = 2 * n * n * ((3 * n + 2) * einheit) * g;
    komplex linear = h.wert + d * h.ableitung;
    long double rundung = 4 * einheit * (betrag1(h.wert) + betrag1(d) * betrag1(h.ableitung));
    long double wachstum = (1 + betrag_d) * (1 + betrag_d);
    long double rest = betrag_d * betrag_d * 8 * g * (wachstum * wachstum);
    long double oben = betrag1(linear) + rundung + h.fehler + betrag_d * ableitung_fehler +
                       einheit * betrag1(d) * (betrag1(h.ableitung) + ableitung_fehler) + rest;
    return oben * (1 + 16 * einheit);
}

const Skaliert& ansicht_fuer(const Polynom& p, komplex z, Ansicht& a)
{
    int e = exponent_von(z);
    if (!a.gueltig || a.s.e != e) {
        a.s = skaliere(p, e);
        for (int i = 0; i <= p.n; ++i)
            a.kd[i] = static_cast<double>(a.s.k[i]);
        a.gueltig = true;
    }
    return a.s;
}

// Complex numbers in double precision, for the coarse phase.
namespace grob {

struct Zahl {
    double re, im;
};

inline Zahl operator-(Zahl x, Zahl y)
{
    return {x.re - y.re, x.im - y.im};
}

inline Zahl operator*(Zahl x, Zahl y)
{
    return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
}

inline Zahl operator/(Zahl x, Zahl y)
{
    if (std::fabs(y.re) >= std::fabs(y.im)) {
        double t = y.im / y.re;
        double n = y.re + y.im * t;
        return {(x.re + x.im * t) / n, (x.im - x.re * t) / n};
    }
    double t = y.re / y.im;
    double n = y.re * t + y.im;
    return {(x.re * t + x.im) / n, (x.im * t - x.re) / n};
}

inline double betrag1(Zahl z)
{
    return std::fabs(z.re) + std::fabs(z.im);
}

// The Newton correction q(x) / q'(x) by Horner's scheme in double precision; false when the
// residual is lost in rounding noise (the a-priori bound of the scheme).
inline bool newton(const double* k, int n, Zahl x, Zahl* korrektur)
{
    double pre = k[0], pim = 0, dre = 0, dim = 0, groesse = std::fabs(k[0]);
    double betrag_x = betrag1(x);
    for (int j = 1; j <= n; ++j) {
        double neu_dre = (dre * x.re - dim * x.im) + pre;
        dim = (dre * x.im + dim * x.re) + pim;
        dre = neu_dre;
        double neu_pre = (pre * x.re - pim * x.im) + k[j];
        pim = pre * x.im + pim * x.re;
        pre = neu_pre;
        groesse = groesse * betrag_x + std::fabs(k[j]);
    }
    if (std::fabs(pre) + std::fabs(pim) <= 2 * (3 * n + 1) * 0x1p-53 * 1.01 * groesse)
        return false;
    *korrektur = Zahl{pre, pim} / Zahl{dre, dim};
    return true;
}

} // namespace grob

// One Aberth step for z[i]; false when the residual is already lost in its rounding noise.
// The coarse steps evaluate in double precision, the fine ones by the compensated scheme.
bool aberth_schritt(const Polynom& p, komplex z[4], int i, bool kompensiert, Ansicht& ansicht,
                    long double* schritt, long double* nachbar)
{
    const Skaliert& s = ansicht_fuer(p, z[i], ansicht);
    komplex u = mal_zweierpotenz(z[i], -s.e);
    komplex newton{};
    Hornerwert h{};
    if (kompensiert) {
        h = horner_kompensiert(s.k, p.n, u);
        long double rauschen = h.fehler - einheit * betrag1(h.wert);
        ansicht.rest_oben = (betrag1(h.wert) + h.fehler) * (1 + 4 * einheit);
        ansicht.rest_bei = z[i];
        if (betrag1(h.wert) <= rauschen)
            return false;
        newton = h.wert / h.ableitung;
    } else {
        grob::Zahl korrektur{0, 0};
        if (!grob::newton(ansicht.kd, p.n, {static_cast<double>(u.re), static_cast<double>(u.im)},
                          &korrektur))
            return false;
        newton = {korrektur.re, korrektur.im};
    }
    newton = mal_zweierpotenz(newton, s.e);
    komplex summe{0, 0};
    *nachbar = HUGE_VALL;
    for (int j = 0; j < p.n; ++j) {
        if (j == i)
            continue;
        komplex d = z[i] - z[j];
        summe = summe + kehrwert(d);
        *nachbar = std::min(*nachbar, betrag1(d));
    }
    komplex w = newton / (komplex{1, 0} - newton * summe);
    if (!endlich(w)) {
        // A critical point or a coincidence: step aside and try again.
        z[i] = z[i] * komplex{1.0L + 1e-3L, 1e-3L} + komplex{1e-300L, 0};
        *schritt = HUGE_VALL;
        return true;
    }
    z[i] = z[i] - w;
    *schritt = betrag1(w);
    ansicht.rest_bei = {NAN, NAN};
    if (kompensiert && exponent_von(z[i]) == s.e) {
        komplex u_neu = mal_zweierpotenz(z[i], -s.e);
        // Only for short steps: a long one would leave a large remainder.
        if (betrag1(u_neu - u) <= 0x1p-45L * betrag1(u)) {
            ansicht.rest_oben = rest_nach_schritt(s, p.n, u, h, u_neu);
            ansicht.rest_bei = z[i];
        }
    }
    return true;
}

// True when a step of size schritt at z, whose nearest neighbour is nachbar away, leaves an
// error below genauigkeit |z|: the iteration converges at least quadratically there, to an error
// of about schritt^2 / nachbar. Near multiple roots nachbar is small and the test fails.
// The test runs on sizes relative to |z|, so that it neither underflows nor overflows at the ends
// of the exponent range.
bool konvergiert(long double schritt, long double groesse, long double nachbar,
                 long double genauigkeit)
{
    if (groesse == 0)
        return schritt == 0;
    long double s = schritt / groesse;
    return s <= genauigkeit || s * s <= genauigkeit * (nachbar / groesse) / 8;
}

// partner[i] = j when z[j] is the approximation nearest to the mirror image of z[i] (upper half
// plane, away from the real axis) and z[i] the one nearest to that of z[j], within 2^-20 of
// their size; else -1.
void spiegelpaare(const komplex z[4], int n, int partner[4])
{
    auto naechster_zum_spiegelbild = [&](int i) {
        int beste = -1;
        long double abstand = HUGE_VALL;
        for (int j = 0; j < n; ++j) {
            long double d = betrag1(komplex{z[j].re - z[i].re, z[j].im + z[i].im});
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

bool pellet_kreis(const Polynom& p, komplex c, int m, Einschluss* kreis);

// True when z[i] and the approximations within 2^-10 of it (marked in mitglied) belong to a
// cluster that Pellet's test already confines to 2^-20 of its size: polishing them further would
// gain nothing.
bool eng_beieinander(const Polynom& p, const komplex z[4], int i, bool mitglied[4])
{
    long double groesse = betrag1(z[i]);
    int m = 0;
    komplex summe{0, 0};
    for (int j = 0; j < p.n; ++j) {
        mitglied[j] = betrag1(z[j] - z[i]) <= 0x1p-10L * groesse;
        if (mitglied[j]) {
            summe = summe + z[j];
            ++m;
        }
    }
    if (m < 2)
        return false;
    komplex mitte{summe.re / m, summe.im / m};
    // Near the real axis the cluster is taken as its own mirror image, with a real centre.
    if (fabsl(mitte.im) <= 0x1p-10L * groesse)
        mitte.im = 0;
    Einschluss kreis{};
    return pellet_kreis(p, mitte, m, &kreis) && kreis.radius <= 0x1p-20L * betrag1(kreis.mitte);
}

void iteriere(const Polynom& p, komplex z[4], bool kompensiert, int durchgaenge, Ansicht ansicht[4])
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

namespace grob {

// The coarse phase runs in double precision for the usual equations, whose starting points lie
// within 2^200 of a common size: there p(2^sigma y) / 2^m stays far inside the range of double.
constexpr int fenster = 200;

// False when the residual at y is lost in rounding noise; otherwise the Aberth correction.
bool schritt(const double* k, int n, const Zahl* y, int i, Zahl* w, double* nachbar)
{
    Zahl x = y[i];
    Zahl newton{0, 0};
    if (!grob::newton(k, n, x, &newton))
        return false;
    Zahl summe{0, 0};
    *nachbar = HUGE_VAL;
    for (int j = 0; j < n; ++j) {
        if (j == i)
            continue;
        Zahl d = x - y[j];
        double kehr = 1 / (d.re * d.re + d.im * d.im); // |d| in 2^-400 to 2^401 in the window
        Zahl r{d.re * kehr, -d.im * kehr};
        summe = {summe.re + r.re, summe.im + r.im};
        *nachbar = std::min(*nachbar, betrag1(d));
    }
    *w = newton / (Zahl{1, 0} - newton * summe);
    return true;
}

} // namespace grob

// Runs the coarse phase in double precision; false (z unchanged) when the equation does not fit
// or the iteration leaves the range, so that the extended-precision phase runs instead.
bool iteriere_in_double(const Polynom& p, komplex z[4], int durchgaenge)
{
    int e_klein = INT_MAX, e_gross = INT_MIN;
    for (int i = 0; i < p.n; ++i) {
        e_klein = std::min(e_klein, exponent_von(z[i]));
        e_gross = std::max(e_gross, exponent_von(z[i]));
    }
    if (e_gross - e_klein > grob::fenster)
        return false;
    int sigma = (e_klein + e_gross) / 2;
    Skaliert s = skaliere(p, sigma);
    double k[5];
    for (int i = 0; i <= p.n; ++i)
        k[i] = static_cast<double>(s.k[i]);
    grob::Zahl y[4];
    for (int i = 0; i < p.n; ++i) {
        komplex u = mal_zweierpotenz(z[i], -sigma);
        y[i] = {static_cast<double>(u.re), static_cast<double>(u.im)};
    }
    bool aktiv[4] = {true, true, true, true};
    for (int runde = 0; runde < durchgaenge; ++runde) {
        bool noch_einer = false;
        for (int i = 0; i < p.n; ++i) {
            if (!aktiv[i])
                continue;
            grob::Zahl w{0, 0};
            double nachbar = HUGE_VAL;
            if (!grob::schritt(k, p.n, y, i, &w, &nachbar)) {
                aktiv[i] = false;
                continue;
            }
            if (!std::isfinite(w.re) || !std::isfinite(w.im))
                return false;
            y[i] = y[i] - w;
            double groesse = grob::betrag1(y[i]);
            double weite = grob::betrag1(w);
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
        z[i] = mal_zweierpotenz(komplex{y[i].re, y[i].im}, sigma);
    }
    return true;
}

// A positive value as significand times a power of two, so that products of far-apart sizes
// neither overflow nor underflow.
struct Gross {
    long double m;
    long e;
};

Gross gross(long double x)
{
    if (x == 0 || !std::isfinite(x))
        return {x, 0};
    int e = binaerexponent(x);
    return {mal_zweihoch(x, -e), e};
}

Gross operator*(Gross x, Gross y)
{
    Gross p = gross(x.m * y.m);
    return {p.m, p.e + x.e + y.e};
}

// |x - y| from below, computed at the scale of the larger operand.
Gross abstand_von_unten(komplex x, komplex y)
{
    int e = std::max(exponent_von(x), exponent_von(y));
    komplex d = mal_zweierpotenz(x, -e) - mal_zweierpotenz(y, -e);
    Gross g = gross(betrag(d) * (1 - 4 * einheit));
    return {g.m, g.e + e};
}

// True when all approximations lie between 2^-4000 and 2^4001 in size (or are 0).
bool gemaessigt(const komplex z[4], int n)
{
    bool ja = true;
    for (int j = 0; j < n; ++j)
        ja = ja && std::abs(exponent_von(z[j])) <= 4000;
    return ja;
}

// Product of |z_i - z_j| over j != i, from below; 0 when two approximations coincide.
Gross abstaende_von_unten(const komplex z[4], int n, int i, bool gemaessigt)
{
    if (gemaessigt) {
        // Three distances of at most 2^4001 each: the product stays in range.
        long double produkt = 1;
        for (int j = 0; j < n; ++j)
            if (j != i)
                produkt *= betrag(z[i] - z[j]) * (1 - 4 * einheit);
        return gross(produkt);
    }
    Gross produkt = gross(1);
    for (int j = 0; j < n; ++j) {
        if (j == i)
            continue;
        Gross d = abstand_von_unten(z[i], z[j]);
        if (d.m == 0)
            return d;
        produkt = produkt * d;
    }
    return produkt;
}

// Bound of sum fehler[i] |x|^(n-i) at x = 2^e u, in the units of the scaled polynomial s:
// how far the value of any polynomial within the bounds may lie from that of p.
long double fehler_oben(const Polynom& p, const Skaliert& s, long double betrag_u)
{
    long double summe = 0;
    for (int i = 0; i <= p.n; ++i) {
        long double f = mal_zweihoch(p.fehler[i], static_cast<long>(p.n - i) * s.e - s.m);
        // A bound that underflowed counts as the smallest subnormal.
        if (p.fehler[i] > 0 && f == 0)
            f = LDBL_TRUE_MIN;
        summe = summe * (betrag_u * (1 + einheit)) + f;
    }
    // Each step rounds twice; (1 + u)^(2n + 2) < 1 + 4(n + 1)u. Underflow in the products adds at
    // most one smallest subnormal each, times a power of |u| below 4^4.
    return summe * (1 + 4 * (p.n + 1) * einheit) + 256 * (p.n + 1) * LDBL_TRUE_MIN;
}

// Radius of the Weierstrass disk of z[i]: n |p(z_i)| / |A prod (z_i - z_j)|, every rounding
// taken against the bound. Infinite when two approximations coincide.
long double weierstrass_radius(const Polynom& p, const komplex z[4], int i, Ansicht& ansicht,
                               bool gemaessigt)
{
    const Skaliert& s = ansicht_fuer(p, z[i], ansicht);
    long double wert_oben = ansicht.rest_oben;
    if (!(ansicht.rest_bei.re == z[i].re && ansicht.rest_bei.im == z[i].im)) {
        Hornerwert h = horner_kompensiert(s.k, p.n, mal_zweierpotenz(z[i], -s.e));
        wert_oben = betrag(h.wert) * (1 + 4 * einheit) + h.fehler;
    }
    if (!p.exakt)
        wert_oben += fehler_oben(p, s, betrag1(mal_zweierpotenz(z[i], -s.e)));
    Gross nenner = abstaende_von_unten(z, p.n, i, gemaessigt);
    if (nenner.m == 0 || !std::isfinite(wert_oben))
        return HUGE_VALL;
    // n |q(u)| 2^m / (|A| prod), A = a 2^ea with 1 <= |a| < 2, the powers of two combined; for an
    // inexact A the smallest size it may have.
    int ea = binaerexponent(p.k[0]);
    long double a = mal_zweihoch(fabsl(p.k[0]), -ea);
    if (!p.exakt) {
        a = (a - mal_zweihoch(p.fehler[0], -ea)) * (1 - 4 * einheit);
        if (!(a > 0))
            return HUGE_VALL;
    }
    long double quotient = (wert_oben * p.n) / (nenner.m * a);
    return mal_zweihoch(quotient, s.m - nenner.e - ea) * (1 + 32 * einheit) + LDBL_TRUE_MIN;
}

bool ueberlappen(komplex z1, long double r1, komplex z2, long double r2)
{
    komplex d = z1 - z2;
    long double summe = (r1 + r2) * (1 + 4 * einheit);
    // |d| >= (|re| + |im|) / sqrt(2): far apart disks need no square root.
    if (betrag1(d) * 0.7L > summe)
        return false;
    return betrag(d) * (1 - 4 * einheit) <= summe;
}

int wurzel_der_gruppe(int gruppe[4], int i)
{
    while (gruppe[i] != i)
        i = gruppe[i];
    return i;
}

// True when the mirror image of every disk of group g meets no disk of another group and one
// disk meets the mirror image of one of the group. The mirror image of the group's union is
// then that union's own component: the roots in it are closed under conjugation, and their
// mean is real.
bool spiegelbild_in_gruppe(const komplex z[4], const long double r[4], int n, int gruppe[4], int g)
{
    bool trifft = false;
    for (int i = 0; i < n; ++i) {
        if (wurzel_der_gruppe(gruppe, i) != g)
            continue;
        for (int j = 0; j < n; ++j) {
            if (!ueberlappen({z[i].re, -z[i].im}, r[i], z[j], r[j]))
                continue;
            if (wurzel_der_gruppe(gruppe, j) != g)
                return false;
            trifft = true;
        }
    }
    return trifft;
}

// For a cluster of m roots whose mean lies near c (real for a cluster that is its own mirror
// image, and then kept real): the mean itself, as the root of the (m-1)-th derivative (Newton's
// method on the Taylor coefficient of t^(m-1)), and a radius from Pellet's test at it. False
// when the test proves nothing.
bool pellet_kreis(const Polynom& p, komplex c, int m, Einschluss* kreis)
{
    int e = exponent_von(c);
    Skaliert s = skaliere(p, e);
    long double f[5];
    for (int i = 0; i <= p.n; ++i) {
        f[i] = mal_zweihoch(p.fehler[i], static_cast<long>(p.n - i) * e - s.m);
        if (p.fehler[i] > 0 && f[i] == 0)
            f[i] = LDBL_TRUE_MIN;
    }
    const long double* schranken = p.exakt ? nullptr : f;
    komplex u = mal_zweierpotenz(c, -e);
    Taylor t = taylor_bei(s.k, schranken, p.n, u);
    for (int schritt = 0; schritt < 4; ++schritt) {
        komplex d = t.k[m - 1] / (komplex{static_cast<long double>(m), 0} * t.k[m]);
        if (!endlich(d))
            return false;
        // Near the root the corrections are rounding noise of a few units: u stays, and so does
        // the shift at it.
        if (betrag1(d) <= 4 * einheit * betrag1(u))
            break;
        u = u - d;
        t = taylor_bei(s.k, schranken, p.n, u);
    }
    long double r = pellet_radius(t, m);
    if (!std::isfinite(r))
        return false;
    *kreis = {mal_zweierpotenz(u, e), mal_zweihoch(r, e) * (1 + 4 * einheit) + LDBL_TRUE_MIN};
    return std::isfinite(kreis->radius);
}

// Merges overlapping disks into one disk around their mean; marks isolated disks whose mirror
// image meets no other disk as holding a real root. A cluster that is its own mirror image gets
// a real centre. Where Pellet's test proves a smaller disk for a cluster, that disk replaces the
// merged one, provided that it meets no disk of another cluster (so that it holds exactly the
// cluster's roots).
void fasse_zusammen(const Polynom& p, const komplex z[4], const long double r[4], Einschluss aus[4])
{
    int n = p.n;
    int gruppe[4] = {0, 1, 2, 3};
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (ueberlappen(z[i], r[i], z[j], r[j]))
                gruppe[wurzel_der_gruppe(gruppe, j)] = wurzel_der_gruppe(gruppe, i);
    for (int i = 0; i < n; ++i) {
        int g = wurzel_der_gruppe(gruppe, i);
        if (g != i && wurzel_der_gruppe(gruppe, g) == g && g < i) {
            aus[i] = aus[g]; // computed for the group already
            continue;
        }
        int groesse = 0;
        komplex summe{0, 0};
        for (int j = 0; j < n; ++j)
            if (wurzel_der_gruppe(gruppe, j) == g) {
                summe = summe + z[j];
                ++groesse;
            }
        if (groesse == 1) {
            aus[i] = {z[i], r[i]};
            bool reell = true;
            for (int j = 0; j < n && reell; ++j)
                reell = j == i || !ueberlappen({z[i].re, -z[i].im}, r[i], z[j], r[j]);
            if (reell && fabsl(z[i].im) <= r[i])
                aus[i].mitte.im = 0;
            continue;
        }
        komplex mitte{summe.re / groesse, summe.im / groesse};
        bool symmetrisch = spiegelbild_in_gruppe(z, r, n, gruppe, g);
        if (symmetrisch)
            mitte.im = 0;
        long double radius = 0;
        for (int j = 0; j < n; ++j)
            if (wurzel_der_gruppe(gruppe, j) == g)
                radius = std::max(radius, betrag(z[j] - mitte) * (1 + 4 * einheit) + r[j]);
        aus[i] = {mitte, radius * (1 + 4 * einheit)};
        Einschluss kreis{};
        if (pellet_kreis(p, mitte, groesse, &kreis) && kreis.radius < aus[i].radius) {
            bool getrennt = true;
            for (int j = 0; j < n; ++j)
                if (wurzel_der_gruppe(gruppe, j) != g)
                    getrennt = getrennt && !ueberlappen(kreis.mitte, kreis.radius, z[j], r[j]);
            if (getrennt)
                aus[i] = kreis;
        }
    }
}

bool vor(const Einschluss& x, const Einschluss& y)
{
    if (x.mitte.re != y.mitte.re)
        return x.mitte.re < y.mitte.re;
    return x.mitte.im < y.mitte.im;
}

// The quick way for clusters: the closed form's approximations, grouped where they lie close
// together; each group's disk (a single root's too) from Pellet's test at its centre, a real one
// where the group is its own mirror image; all disks apart and the clusters confined. False
// where a test fails: the full iteration then finds the disks.
bool haufen_schnell(const Polynom& p, Einschluss aus[4])
{
    komplex z[4];
    if (p.n != 4 || !schnelle_naeherungen(p.k, z))
        return false;
    int gruppe[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (betrag1(z[i] - z[j]) <= 0x1p-7L * std::max(betrag1(z[i]), betrag1(z[j])))
                gruppe[wurzel_der_gruppe(gruppe, j)] = wurzel_der_gruppe(gruppe, i);
    Einschluss kreis[4];
    for (int g = 0; g < 4; ++g) {
        if (wurzel_der_gruppe(gruppe, g) != g)
            continue;
        int m = 0;
        komplex summe{0, 0};
        for (int j = 0; j < 4; ++j)
            if (wurzel_der_gruppe(gruppe, j) == g) {
                summe = summe + z[j];
                ++m;
            }
        komplex mitte{summe.re / m, summe.im / m};
        if (fabsl(mitte.im) <= 0x1p-20L * betrag1(mitte))
            mitte.im = 0;
        if (!pellet_kreis(p, mitte, m, &kreis[g]))
            return false;
        // A cluster confined to 2^-20 of its size (else its roots may be apart), a single root
        // as tight as the full iteration makes it.
        long double grenze = m > 1 ? 0x1p-20L : 0x1p-61L;
        if (!(kreis[g].radius <= grenze * betrag1(kreis[g].mitte)))
            return false;
    }
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (wurzel_der_gruppe(gruppe, i) == i && wurzel_der_gruppe(gruppe, j) == j &&
                ueberlappen(kreis[i].mitte, kreis[i].radius, kreis[j].mitte, kreis[j].radius))
                return false;
    for (int i = 0; i < 4; ++i)
        aus[i] = kreis[wurzel_der_gruppe(gruppe, i)];
    return true;
}

bool alle_endlich(const Einschluss* aus, int n)
{
    bool ja = true;
    for (int i = 0; i < n; ++i)
        ja = ja && endlich(aus[i].mitte) && std::isfinite(aus[i].radius);
    return ja;
}

// The last resort where no way found a disk: a NaN becomes the whole plane around 0 (a part of
// the centre that is a number stays), which holds the root, and sorts.
void ohne_nan(Einschluss* aus, int n)
{
    for (int i = 0; i < n; ++i) {
        Einschluss& e = aus[i];
        if (std::isnan(e.mitte.re) || std::isnan(e.mitte.im) || std::isnan(e.radius)) {
            e.mitte.re = std::isnan(e.mitte.re) ? 0 : e.mitte.re;
            e.mitte.im = std::isnan(e.mitte.im) ? 0 : e.mitte.im;
            e.radius = HUGE_VALL;
        }
    }
}

// Sorts the n <= 4 disks by vor: the order found on indices, then the disks moved once as
// bytes (moving them through the x87 unit costs more than the comparisons).
void ordne(Einschluss* aus, int n)
{
    int reihe[4] = {0, 1, 2, 3};
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && vor(aus[reihe[j]], aus[reihe[j - 1]]); --j)
            std::swap(reihe[j], reihe[j - 1]);
    Einschluss kopie[4];
    std::memcpy(kopie, aus, static_cast<std::size_t>(n) * sizeof(Einschluss));
    for (int i = 0; i < n; ++i)
        std::memcpy(&aus[i], &kopie[reihe[i]], sizeof(Einschluss));
}

// Where the quick way does not serve: exact zeros, clusters, the full iteration. Out of the way
// of the quick way's code.
__attribute__((noinline)) void voll_einschliessen(const long double* k, const long double* fehler,
                                                  int n, Einschluss* aus)
{
    Polynom p{{0, 0, 0, 0, 0}, n, {0, 0, 0, 0, 0}, true};
    for (int i = 0; i <= n; ++i) {
        p.k[i] = k[i];
        p.fehler[i] = fehler != nullptr ? fehler[i] : 0;
        p.exakt = p.exakt && p.fehler[i] == 0;
    }
    // Roots that are exactly 0.
    int nullen = 0;
    while (p.n > 0 && p.k[p.n] == 0 && p.fehler[p.n] == 0) {
        aus[n - 1 - nullen] = {{0, 0}, 0};
        ++nullen;
        --p.n;
    }
    if (p.n > 0) {
        // A constant term of 0 that may be off by e: the disks are those of the polynomial with
        // constant term e and bound 2e, which covers every value from -e to e.
        if (p.k[p.n] == 0) {
            p.k[p.n] = p.fehler[p.n];
            p.fehler[p.n] = 2 * p.fehler[p.n];
        }

        // Roots next to the ends of the range or beyond: each level of sizes on its own scale.
        const long double* schranken = p.exakt ? nullptr : p.fehler;
        if (am_rand(p.k, p.n) && stufen_einschliessen(p.k, schranken, p.n, aus)) {
            ordne(aus, n);
            return;
        }
        if (haufen_schnell(p, aus)) {
            ordne(aus, n);
            return;
        }
        komplex z[4];
        Ansicht ansicht[4];
        startpunkte(p, z);
        if (!iteriere_in_double(p, z, grobe_durchgaenge))
            iteriere(p, z, false, grobe_durchgaenge, ansicht);
        iteriere(p, z, true, feine_durchgaenge, ansicht);
        // Each centre is a point at which the scaled evaluation is exact.
        for (int i = 0; i < p.n; ++i) {
            int e = exponent_von(z[i]);
            z[i] = mal_zweierpotenz(mal_zweierpotenz(z[i], -e), e);
        }
        long double r[4];
        bool klein_genug = gemaessigt(z, p.n);
        for (int i = 0; i < p.n; ++i)
            r[i] = weierstrass_radius(p, z, i, ansicht[i], klein_genug);
        fasse_zusammen(p, z, r, aus);
        // Where the iteration left the range, the levels may still find every disk.
        if (!alle_endlich(aus, p.n))
            stufen_einschliessen(p.k, schranken, p.n, aus);
        ohne_nan(aus, p.n);
    }
    ordne(aus, n);
}

} // namespace

void einschliessen_polynom(const long double* k, const long double* fehler, int n, Einschluss* aus)
{
    // Most quartics have four simple roots well apart: the quick way proves their disks.
    if (n == 4 && !ist_null(&k[4]) && schnell_einschliessen(k, fehler, aus))
        return;
    voll_einschliessen(k, fehler, n, aus);
}

long double radius_fuer_druck(const Einschluss& e, int stellen)
{
    // Each printed part is off by at most half a unit of its last digit, 0.5 * 10^-stellen of
    // its size; a full unit keeps the arithmetic here on the safe side.
    // 10^-stellen to within a few units of its last bit; the margin below covers that.
    static constexpr std::array<long double, 41> zehntel = [] {
        std::array<long double, 41> t{};
        t[0] = 1;
        for (std::size_t i = 1; i < t.size(); ++i)
            t[i] = t[i - 1] / 10;
        return t;
    }();
    long double einheit_der_stelle = stellen <= 40
                                         ? zehntel[static_cast<std::size_t>(std::max(stellen, 0))]
                                         : powl(10.0L, -stellen);
    long double rundung = einheit_der_stelle * (fabsl(e.mitte.re) + fabsl(e.mitte.im));
    return (e.radius + rundung) * (1 + 8 * einheit);
}
