// Independent solver: Aberth-Ehrlich iteration, polished with compensated residuals, and proven
// inclusion disks (Weierstrass corrections, merged by connected components).
#include "einschluss.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "horner.h"

namespace {

constexpr long double einheit = LDBL_EPSILON / 2;
constexpr int grobe_durchgaenge = 300;
constexpr int feine_durchgaenge = 80;

// Highest power first; trailing coefficient nonzero, k[0] != 0.
struct Polynom {
    long double k[5];
    int n;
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

long double betrag(komplex z)
{
    return hypotl(z.re, z.im);
}

// |re| + |im|: at most sqrt(2) times the modulus, enough for the decisions of the iteration.
long double betrag1(komplex z)
{
    return fabsl(z.re) + fabsl(z.im);
}

// Binary exponent of a finite nonzero x, read from its bits (ilogbl is a library call, and this
// runs for every step of the iteration).
int binaerexponent(long double x)
{
    std::uint16_t oben = 0;
    std::memcpy(&oben, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof oben);
    int e = (oben & 0x7fff) - 16383;
    return e == -16383 ? ilogbl(x) : e; // subnormal
}

// x * 2^e, rounded once as ldexpl rounds, by a multiplication where 2^e is a normal number.
long double mal_zweihoch(long double x, long e)
{
    if (e < -16382 || e > 16383)
        return ldexpl(x, static_cast<int>(std::max(-100000L, std::min(100000L, e))));
    std::uint64_t mantisse = 0x8000000000000000ULL;
    std::uint16_t oben = static_cast<std::uint16_t>(e + 16383);
    long double potenz = 0;
    std::memcpy(&potenz, &mantisse, sizeof mantisse);
    std::memcpy(reinterpret_cast<unsigned char*>(&potenz) + 8, &oben, sizeof oben);
    return x * potenz;
}

bool endlich(komplex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

int exponent_von(komplex z)
{
    int e = INT_MIN;
    if (z.re != 0)
        e = binaerexponent(z.re);
    if (z.im != 0)
        e = std::max(e, binaerexponent(z.im));
    return e == INT_MIN ? 0 : e;
}

komplex mal_zweierpotenz(komplex z, int e)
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
        long double h = log2l(fabsl(kj));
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
        long double r = exp2l((hoehe[kante] - hoehe[kante + 1]) / laenge);
        r = std::min(std::max(r, LDBL_MIN * 16), LDBL_MAX / 16);
        komplex punkt{r * versatz[kante].re, r * versatz[kante].im};
        for (int t = 0; t < laenge; ++t) {
            z[gesetzt++] = punkt;
            punkt = punkt * einheitswurzel[laenge];
        }
    }
}

// 1/d, with one division where |d|^2 stays far inside the range.
komplex kehrwert(komplex d)
{
    long double b = betrag1(d);
    if (b > 0x1p-4000L && b < 0x1p4000L) {
        long double n = 1 / (d.re * d.re + d.im * d.im);
        return {d.re * n, -d.im * n};
    }
    return komplex{1, 0} / d;
}

// One Aberth step for z[i]; false when the residual is already lost in its rounding noise.
bool aberth_schritt(const Polynom& p, komplex z[4], int i, bool kompensiert, long double* schritt)
{
    Skaliert s = skaliere(p, exponent_von(z[i]));
    komplex u = mal_zweierpotenz(z[i], -s.e);
    Hornerwert h = kompensiert ? horner_kompensiert(s.k, p.n, u) : horner(s.k, p.n, u);
    long double rest = betrag1(h.wert);
    long double rauschen =
        kompensiert ? h.fehler - einheit * (fabsl(h.wert.re) + fabsl(h.wert.im)) : h.fehler;
    if (rest <= rauschen)
        return false;
    komplex newton = mal_zweierpotenz(h.wert / h.ableitung, s.e);
    komplex summe{0, 0};
    for (int j = 0; j < p.n; ++j)
        if (j != i)
            summe = summe + kehrwert(z[i] - z[j]);
    komplex w = newton / (komplex{1, 0} - newton * summe);
    if (!endlich(w)) {
        // A critical point or a coincidence: step aside and try again.
        z[i] = z[i] * komplex{1.0L + 1e-3L, 1e-3L} + komplex{1e-300L, 0};
        *schritt = HUGE_VALL;
        return true;
    }
    z[i] = z[i] - w;
    *schritt = betrag1(w);
    return true;
}

void iteriere(const Polynom& p, komplex z[4], bool kompensiert, int durchgaenge)
{
    bool aktiv[4] = {true, true, true, true};
    long double letzter[4] = {HUGE_VALL, HUGE_VALL, HUGE_VALL, HUGE_VALL};
    for (int runde = 0; runde < durchgaenge; ++runde) {
        bool noch_einer = false;
        for (int i = 0; i < p.n; ++i) {
            if (!aktiv[i])
                continue;
            long double schritt = 0;
            if (!aberth_schritt(p, z, i, kompensiert, &schritt))
                aktiv[i] = false;
            // Polishing ends at the last bits, or near them where the steps stop shrinking.
            long double groesse = betrag1(z[i]);
            if (kompensiert && (schritt <= 4 * einheit * groesse ||
                                (schritt >= letzter[i] && schritt <= 1e-15L * groesse)))
                aktiv[i] = false;
            letzter[i] = schritt;
            noch_einer = noch_einer || aktiv[i];
        }
        if (!noch_einer)
            return;
    }
}

// A positive value as significand times a power of two, so that products of far-apart sizes
// neither overflow nor underflow.
struct Gross {
    long double m;
    long e;
};

Gross gross(long double x)
{
    int e = 0;
    long double m = frexpl(x, &e);
    return {m, e};
}

Gross operator*(Gross x, Gross y)
{
    Gross p = gross(x.m * y.m);
    return {p.m, p.e + x.e + y.e};
}

Gross operator/(Gross x, Gross y)
{
    Gross q = gross(x.m / y.m);
    return {q.m, q.e + x.e - y.e};
}

long double als_zahl(Gross x)
{
    if (x.e > INT_MAX / 2)
        return HUGE_VALL;
    if (x.e < INT_MIN / 2)
        return 0;
    return ldexpl(x.m, static_cast<int>(x.e));
}

// |x - y| from below, computed at the scale of the larger operand.
Gross abstand_von_unten(komplex x, komplex y)
{
    int e = std::max(exponent_von(x), exponent_von(y));
    komplex d = mal_zweierpotenz(x, -e) - mal_zweierpotenz(y, -e);
    Gross g = gross(betrag(d) * (1 - 4 * einheit));
    return {g.m, g.e + e};
}

// Radius of the Weierstrass disk of z[i]: n |p(z_i)| / |A prod (z_i - z_j)|, every rounding
// taken against the bound. Infinite when two approximations coincide.
long double weierstrass_radius(const Polynom& p, const komplex z[4], int i)
{
    Skaliert s = skaliere(p, exponent_von(z[i]));
    komplex u = mal_zweierpotenz(z[i], -s.e);
    Hornerwert h = horner_kompensiert(s.k, p.n, u);
    long double wert_oben = betrag(h.wert) * (1 + 4 * einheit) + h.fehler;
    Gross zaehler = gross(wert_oben * p.n);
    zaehler.e += s.m;
    Gross nenner = gross(fabsl(p.k[0]));
    for (int j = 0; j < p.n; ++j) {
        if (j == i)
            continue;
        Gross d = abstand_von_unten(z[i], z[j]);
        if (d.m == 0)
            return HUGE_VALL;
        nenner = nenner * d;
    }
    if (zaehler.m == 0)
        return 0;
    return als_zahl(zaehler / nenner) * (1 + 32 * einheit) + LDBL_TRUE_MIN;
}

bool ueberlappen(komplex z1, long double r1, komplex z2, long double r2)
{
    return betrag(z1 - z2) * (1 - 4 * einheit) <= (r1 + r2) * (1 + 4 * einheit);
}

int wurzel_der_gruppe(int gruppe[4], int i)
{
    while (gruppe[i] != i)
        i = gruppe[i];
    return i;
}

// Merges overlapping disks into one disk around their mean; marks isolated disks whose mirror
// image meets no other disk as holding a real root.
void fasse_zusammen(const komplex z[4], const long double r[4], int n, Einschluss aus[4])
{
    int gruppe[4] = {0, 1, 2, 3};
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (ueberlappen(z[i], r[i], z[j], r[j]))
                gruppe[wurzel_der_gruppe(gruppe, j)] = wurzel_der_gruppe(gruppe, i);
    for (int i = 0; i < n; ++i) {
        int g = wurzel_der_gruppe(gruppe, i);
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
        long double radius = 0;
        for (int j = 0; j < n; ++j)
            if (wurzel_der_gruppe(gruppe, j) == g)
                radius = std::max(radius, betrag(z[j] - mitte) * (1 + 4 * einheit) + r[j]);
        aus[i] = {mitte, radius * (1 + 4 * einheit)};
    }
}

bool vor(const Einschluss& x, const Einschluss& y)
{
    if (x.mitte.re != y.mitte.re)
        return x.mitte.re < y.mitte.re;
    return x.mitte.im < y.mitte.im;
}

} // namespace

std::array<Einschluss, 4> einschliessen(long double A, long double B, long double C, long double D,
                                        long double E)
{
    std::array<Einschluss, 4> ergebnis{};
    Polynom p{{A, B, C, D, E}, 4};
    bool brauchbar = A != 0;
    for (long double k : p.k)
        brauchbar = brauchbar && std::isfinite(k);
    if (!brauchbar) {
        ergebnis.fill({{NAN, NAN}, NAN});
        return ergebnis;
    }
    // Roots that are exactly 0.
    int nullen = 0;
    while (p.n > 0 && p.k[p.n] == 0) {
        ergebnis[3 - nullen] = {{0, 0}, 0};
        ++nullen;
        --p.n;
    }
    if (p.n > 0) {
        komplex z[4];
        startpunkte(p, z);
        iteriere(p, z, false, grobe_durchgaenge);
        iteriere(p, z, true, feine_durchgaenge);
        // Each centre is a point at which the scaled evaluation is exact.
        for (int i = 0; i < p.n; ++i) {
            int e = exponent_von(z[i]);
            z[i] = mal_zweierpotenz(mal_zweierpotenz(z[i], -e), e);
        }
        long double r[4];
        for (int i = 0; i < p.n; ++i)
            r[i] = weierstrass_radius(p, z, i);
        fasse_zusammen(z, r, p.n, ergebnis.data());
    }
    std::sort(ergebnis.begin(), ergebnis.end(), vor);
    return ergebnis;
}

long double radius_fuer_druck(const Einschluss& e, int stellen)
{
    // Each printed part is off by at most half a unit of its last digit, 0.5 * 10^-stellen of
    // its size; a full unit keeps the arithmetic here on the safe side.
    long double rundung = powl(10.0L, -stellen) * (fabsl(e.mitte.re) + fabsl(e.mitte.im));
    return (e.radius + rundung) * (1 + 8 * einheit);
}
