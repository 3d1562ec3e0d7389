// Exact multiple roots: Newton's method on the derivative that has the root as a simple one, then
// the divisions by x - c in error-free arithmetic, which prove the multiplicity without Pellet's
// test and its shifts in higher precision.
#include "einschluss/exakt_mehrfach.h"

#include <cfloat>
#include <cmath>

#include "einschluss/zusammenfassen.h"
#include "grund/bits.h"
#include "grund/fehlerfrei.h"
#include "grund/grenzen.h"
#include "grund/horner.h"
#include "grund/namensraeume.h"
#include "grund/zweierpotenzen.h"

namespace quartic::einschluss {

namespace {

// Binary exponents of the coefficients and of the points within +-2000: every value of the exact
// divisions is then a sum of products of one coefficient and at most four points, a multiple of
// 2^(-5 * 2063) below 2^12100 in size, so that no product or split of Dekker's scheme leaves the
// normal range and a zero rounding error is the exact one.
constexpr int exakt_grenze = 2000;

// From the bits: infinities, NaN and subnormal numbers lie outside.
bool im_rahmen(long double x)
{
    int e = exponentfeld(&x) - 16383;
    return ist_null(&x) || (e >= -exakt_grenze && e <= exakt_grenze);
}

// q := q / (x - c) in place (q of degree n, highest power first, the quotient in q[0..n-1]), true
// when no product and no sum rounded and the remainder is exactly 0.
bool exakt_teilen(long double* q, int n, long double c)
{
    // The errors' moduli summed: within the range above, a nonzero one is far from underflow,
    // so that the sum is 0 only where every one is.
    const Geteilt cg = geteilt(c);
    long double b = q[0];
    long double fehler = 0;
    for (int i = 1; i <= n; ++i) {
        long double pr, e, s, f;
        zwei_produkt(geteilt(b), cg, pr, e);
        zwei_summe(q[i], pr, s, f);
        fehler += fabsl(e) + fabsl(f);
        q[i - 1] = b;
        b = s;
    }
    return fehler == 0 && b == 0;
}

// True when the plain divisions of q (degree n) by x - c, m times, leave remainders of 0: where
// the exact ones succeed, every operation of theirs is exact and so are these, the same values.
// A quick refusal of the points that are not such a root.
bool glatt_teilbar(const long double* q, int n, int m, long double c)
{
    long double b[5] = {};
    for (int i = 0; i <= n; ++i)
        b[i] = q[i];
    for (int j = 0; j < m; ++j) {
        for (int i = 1; i <= n - j; ++i)
            b[i] = b[i] + c * b[i - 1];
        if (b[n - j] != 0)
            return false;
    }
    return true;
}

// The m divisions of q (degree n) by x - c without rounding, q then the quotient.
bool exakt_geteilt(long double* q, int n, int m, long double c)
{
    if (!im_rahmen(c) || !glatt_teilbar(q, n, m, c))
        return false;
    long double kopie[5];
    for (int i = 0; i <= n; ++i)
        kopie[i] = q[i];
    for (int j = 0; j < m; ++j)
        if (!exakt_teilen(kopie, n - j, c))
            return false;
    for (int i = 0; i <= n - m; ++i)
        q[i] = kopie[i];
    return true;
}

// The step of Newton's method for q (degree n, real) at a real x: its value as accurate as in twice
// the working precision (the compensated Horner scheme, without the bound), plus the value of the
// plain polynomial rest (the parts of q's coefficients that the first ones leave out), over its
// derivative, plainly.
long double newton_schritt(const long double* q, const long double* rest, int n, long double x)
{
    const Geteilt xg = geteilt(x);
    long double h = q[0];
    long double korrektur = rest[0];
    long double ableitung = 0;
    for (int i = 1; i <= n; ++i) {
        ableitung = ableitung * x + h;
        long double p, e, s, f;
        zwei_produkt(geteilt(h), xg, p, e);
        zwei_summe(p, q[i], s, f);
        h = s;
        korrektur = korrektur * x + ((e + f) + rest[i]);
    }
    return (h + korrektur) / ableitung;
}

// Newton's method on the (m - 1)-th derivative of q (degree n), which has an m-fold root of q as a
// simple one, from c: its value by the compensated Horner scheme, its coefficients as exact sums
// s + rest of the integer multiples (2^k or 3 2^k, from 1 to 24: 2^(k+1) a + 2^k a by TwoSum), the
// rests' part added plainly, its derivative plainly. One step (an exact root needs no more from
// the closed form's mean; close roots that are not one leave sooner), the divisions tested before
// and after it; true with q divided by (x - c)^m where they are exact, c the point.
bool mehrfach_teilen(long double* q, int n, int m, long double& c)
{
    // All of q's roots at one point: their mean from two coefficients, no step needed.
    if (m == n) {
        c = -q[1] / (n * q[0]);
        return exakt_geteilt(q, n, m, c);
    }
    if (exakt_geteilt(q, n, m, c))
        return true;
    long double s[5] = {}, rest[5] = {};
    int d = n - m + 1; // the degree of the derivative
    for (int i = 0; i <= d; ++i) {
        int faktor = 1;
        for (int j = 0; j < m - 1; ++j)
            faktor *= n - i - j;
        if (faktor % 3 == 0) {
            int drittel = faktor / 3;
            long double teil = q[i] * static_cast<long double>(drittel);
            zwei_summe(2 * teil, teil, s[i], rest[i]);
        } else {
            s[i] = q[i] * static_cast<long double>(faktor);
            rest[i] = 0;
        }
    }
    // From the closed form's mean (off by about the unit of double) one step comes within about
    // its square, below the units of the x87 format; binary128's 113 bits take a second one.
    constexpr int schritte = x87_format ? 1 : 2;
    for (int i = 0; i < schritte; ++i) {
        long double schritt = newton_schritt(s, rest, d, c);
        if (!std::isfinite(schritt) || c - schritt == c)
            return false;
        c = c - schritt;
        if (exakt_geteilt(q, n, m, c))
            return true;
    }
    return false;
}

// The disk of a simple root of q (degree n, exact coefficients) near x: the radius
// n |q(x)| / |q'(x)|, within which a root lies (q'/q is the sum of the 1 / (x - r) over the roots
// r), with q(x) from above and q'(x) from below by their bounds, q(x) by the compensated Horner
// scheme; where that is not tight, a step of Newton's method with the same values, up to three.
// False where the derivative's bound reaches 0, a value leaves the range or no disk is tight.
bool einfach_kreis(const long double* q, int n, Punkt x, Einschluss* kreis)
{
    for (int schritt = 0;; ++schritt) {
        if (!endlich(x))
            return false;
        Hornerwert h = horner_kompensiert(q, n, x);
        long double oben = (betrag1(h.wert) + h.fehler) * (1 + 2 * einheit);
        long double betrag_ableitung =
            h.ableitung.im == 0 ? fabsl(h.ableitung.re) : betrag(h.ableitung) * (1 - 4 * einheit);
        long double unten = (betrag_ableitung - h.ableitung_fehler) * (1 - 2 * einheit);
        if (!(unten > 0))
            return false;
        long double r = n * (oben / unten) * (1 + 4 * einheit) + LDBL_TRUE_MIN;
        if (r <= eng_genug * betrag1(x)) {
            *kreis = {x, r};
            return true;
        }
        if (schritt == 3)
            return false;
        x = x - h.wert / h.ableitung;
    }
}

// The roots of a x^2 + b x + c (c != 0), roughly: the discriminant from exact products, a real
// pair without cancellation, a complex one with the positive imaginary part first.
void quadratisch(const long double* q, Punkt w[2])
{
    long double p1, e1, p2, e2;
    zwei_produkt(4 * q[0], q[2], p1, e1);
    zwei_produkt(q[1], q[1], p2, e2);
    long double d = (p2 - p1) + (e2 - e1);
    if (d < 0) {
        long double re = -q[1] / (2 * q[0]);
        long double im = sqrtl(-d) / fabsl(2 * q[0]);
        w[0] = {re, im};
        w[1] = {re, -im};
        return;
    }
    long double t = -(q[1] + copysignl(sqrtl(d), q[1])) / 2;
    w[0] = {t / q[0], 0};
    w[1] = {q[2] / t, 0};
}

// exakt_mehrfach for the groups gruppe of the approximations z; *grosse tells whether a group
// held three or more of them.
bool mit_gruppen(const Polynom& p, const Punkt z[4], int gruppe[4], Einschluss aus[4], bool* grosse)
{
    int n = p.n;
    *grosse = false;
    long double q[5];
    for (int i = 0; i <= n; ++i)
        q[i] = p.k[i];
    int grad = n;
    Einschluss kreis[4];
    bool mehrfach[4] = {false, false, false, false};
    bool einer_mehrfach = false;
    for (int g = 0; g < n; ++g) {
        if (wurzel_der_gruppe(gruppe, g) != g)
            continue;
        int m = 0;
        Punkt summe = summe_der_gruppe(z, n, gruppe, g, &m);
        if (m < 2)
            continue;
        *grosse = *grosse || m >= 3;
        Punkt mitte{summe.re / m, summe.im / m};
        // A real polynomial's multiple root off the axis comes with its mirror image: left to
        // Pellet's test.
        if (!(fabsl(mitte.im) <= 0x1p-20L * betrag1(mitte)))
            return false;
        long double c = mitte.re;
        if (!mehrfach_teilen(q, grad, m, c))
            return false;
        grad -= m;
        kreis[g] = {{c, 0}, 0};
        mehrfach[g] = true;
        einer_mehrfach = true;
    }
    if (!einer_mehrfach)
        return false;
    // The other roots are the quotient's, one for each group left: a disk that holds at least
    // one of them, apart from the others, holds exactly one; one on the axis a real one. All
    // disks apart, the points with radius 0 among them, the quotient's roots lie in the other
    // disks, so that it does not vanish at the points, which differ: each point's multiplicity is
    // exactly its group's.
    // The quotient's roots from the formula where it is a quadratic, each taken for the group
    // whose approximation is nearer; a complex pair's second disk the mirror image of the first,
    // which holds the mirror image of its root.
    Punkt w[2];
    if (grad == 2)
        quadratisch(q, w);
    int erster_komplex = -1;
    for (int g = 0; g < n; ++g) {
        if (wurzel_der_gruppe(gruppe, g) != g || mehrfach[g])
            continue;
        Punkt mitte = z[g];
        if (grad == 2)
            mitte = betrag1(w[0] - z[g]) <= betrag1(w[1] - z[g]) ? w[0] : w[1];
        else if (grad == 1)
            mitte = {-q[1] / q[0], 0};
        if (fabsl(mitte.im) <= 0x1p-20L * betrag1(mitte))
            mitte.im = 0;
        if (grad == 2 && mitte.im != 0 && erster_komplex >= 0 &&
            kreis[erster_komplex].mitte.re == mitte.re &&
            kreis[erster_komplex].mitte.im == -mitte.im) {
            const Einschluss& k = kreis[erster_komplex];
            kreis[g] = {{k.mitte.re, -k.mitte.im}, k.radius};
            continue;
        }
        if (!einfach_kreis(q, grad, mitte, &kreis[g]))
            return false;
        if (grad == 2 && mitte.im != 0)
            erster_komplex = g;
    }
    return gruppen_ausgeben(kreis, n, gruppe, aus);
}

// Where a group of three or four is no exact root of that multiplicity, it may hold two close
// ones (two double roots, a double root and a simple one next to it): the closed form's two
// approximations of a double root lie about 2^-26 of its size apart, far closer than those of
// roots 2^-20 apart. Grouped again that finely.
constexpr long double fein_abstand = 0x1p-20L;

} // namespace

bool exakt_mehrfach(const Polynom& p, const Punkt z[4], Einschluss aus[4])
{
    int n = p.n;
    if (!p.exakt || n < 2)
        return false;
    for (int i = 0; i <= n; ++i)
        if (!im_rahmen(p.k[i]))
            return false;
    int gruppe[4];
    gruppiere(z, n, gruppe);
    bool grosse = false;
    if (mit_gruppen(p, z, gruppe, aus, &grosse))
        return true;
    if (!grosse)
        return false;
    gruppiere(z, n, gruppe, fein_abstand);
    return mit_gruppen(p, z, gruppe, aus, &grosse);
}

} // namespace quartic::einschluss
