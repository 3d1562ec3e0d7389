// Resolvent cubic: Cardano's formula, the multiple-root case and the casus irreducibilis.
#include "resolvente.h"

#include <cmath>
#include <cstdio>

#include "quantities.h"

namespace {

// Deliberate double values, held in extended precision.
constexpr long double ein_drittel = 1.0 / 3.0;
constexpr long double pi_halbe = 1.5707963267948966;
// 2*pi/3 evaluated in double arithmetic: one unit in the last place below the double nearest to
// 2*pi/3. The residue of a zero resolvent root keeps its sign because of it.
constexpr long double zwei_pi_drittel = 2.0943951023931953;
// The extended-precision value nearest to sqrt(3).
constexpr long double wurzel_drei = 1.7320508075688772935274463415058723669L;

// Degrees of the judged quantities in the roots of the reduced equation.
constexpr int grad_diskriminante = 12;
constexpr int grad_kubikwurzel = 6;

struct Wurzeln {
    long double z1re, z1im, z2re, z2im, z3re, z3im;
};

// One real and two complex conjugate roots.
Wurzeln cardano(long double qk, long double delta)
{
    long double h = (-qk) / 2;
    long double w1 = h + sqrtl(delta);
    long double w2 = h - sqrtl(delta);
    long double u = kubikwurzel(w1);
    long double v = kubikwurzel(w2);
    Wurzeln z{};
    z.z1re = u + v;
    z.z1im = 0;
    z.z2re = (-(u + v)) / 2;
    z.z2im = ((u - v) / 2) * wurzel_drei;
    z.z3re = z.z2re;
    z.z3im = -z.z2im;
    return z;
}

// A multiple root: discriminant 0.
Wurzeln mehrfachwurzel(long double qk)
{
    long double h = (-qk) / 2;
    long double u = kubikwurzel(h);
    return {u + u, 0, -u, 0, -u, 0};
}

// Three real roots, by the trigonometric method.
Wurzeln casus_irreducibilis(long double pk, long double qk)
{
    long double uh = (-((pk * pk) * pk)) / 27;
    std::printf("Resolvente Casus irreducibilis uh =  ");
    std::printf("%10.5Lf\n ", uh);
    long double phi = arccos(((-qk) / 2) / sqrtl(uh));
    long double r = sqrtl((-pk) / 3) + sqrtl((-pk) / 3);
    long double drittel_phi = phi / 3;
    Wurzeln z{};
    z.z1re = cos(static_cast<double>(drittel_phi)) * r;
    z.z2re = cos(static_cast<double>(drittel_phi + zwei_pi_drittel)) * r;
    z.z3re = cos(static_cast<double>(drittel_phi - zwei_pi_drittel)) * r;
    return z;
}

} // namespace

long double kubikwurzel(long double w)
{
    int vorzeichen = sgn_skaliert(w, grad_kubikwurzel);
    if (vorzeichen == 0)
        return 0;
    double exponent = static_cast<double>(logl(fabsl(w)) * ein_drittel);
    return static_cast<long double>(exp(exponent)) * vorzeichen;
}

long double arccos(long double x)
{
    if (x > 1)
        x = 1;
    else if (x < -1)
        x = -1;
    int vorzeichen = sgn(x);
    if (vorzeichen == 0)
        return pi_halbe;
    double q = static_cast<double>(sqrtl(1 - x * x) / x);
    long double arkustangens = static_cast<double>(atan(q));
    return ((1 - vorzeichen) * pi_halbe) + arkustangens;
}

void resolvent()
{
    long double a2 = b1 + b1;
    long double b2 = (b1 * b1) - (d1 * 4);
    long double c2 = (-c1) * c1; // -0 for c1 = +0, and it shows
    std::printf("Resolvente  ");
    std::printf("a2 = %10.5Lf", a2);
    std::printf(" b2 = %10.5Lf", b2);
    std::printf("  c2 =%10.5Lf \n", c2);

    long double pk = (-(a2 * a2)) / 3 + b2;
    long double qk = ((2 * ((a2 * a2) * a2)) / 27 - (a2 * b2) / 3) + c2;
    long double delta = (qk * qk) / 4 + ((pk * pk) * pk) / 27;
    int fallres = sgn_skaliert(delta, grad_diskriminante);

    Wurzeln z{};
    if (fallres == 1)
        z = cardano(qk, delta);
    else if (fallres == 0)
        z = mehrfachwurzel(qk);
    else
        z = casus_irreducibilis(pk, qk);

    t1re = z.z1re - a2 / 3;
    t1im = z.z1im;
    t2re = z.z2re - a2 / 3;
    t2im = z.z2im;
    t3re = z.z3re - a2 / 3;
    t3im = z.z3im;

    std::printf("pk = %10.5Lf   qk  = %10.5Lf", pk, qk);
    std::printf("  fallres = %4d \n", fallres);
    std::printf("z1re = %10.5Lf  z1im = %10.5Lf\n", z.z1re, z.z1im);
    std::printf("z2re = %10.5Lf  z2im = %10.5Lf\n", z.z2re, z.z2im);
    std::printf("z3re = %10.5Lf  z3im = %10.5Lf\n", z.z3re, z.z3im);
    std::printf("t1re =  %10.5Lf  t1im =  %10.5Lf\n", t1re, t1im);
    std::printf("t2re =  %10.5Lf  t2im =  %10.5Lf\n", t2re, t2im);
    std::printf("t3re =  %10.5Lf  t3im =  %10.5Lf\n", t3re, t3im);
}
