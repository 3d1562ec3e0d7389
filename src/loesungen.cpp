// Root assembly: complex square roots, the sign pattern, and the solutions.
#include "loesungen.h"

#include <cmath>
#include <cstdio>

#include "quantities.h"

namespace {

constexpr int grad_imaginaerteil = 2;
constexpr int grad_c1 = 3;

// y1 to y4 from one part (real or imaginary) of p1, p2, p3, terms summed in the order shown.
void kombiniere(long double p1, long double p2, long double p3, bool negiert, long double y[4])
{
    if (!negiert) {
        y[0] = ((p1 + p2) + p3) * 0.5;
        y[1] = ((p1 - p2) - p3) * 0.5;
        y[2] = (((-p1) - p2) + p3) * 0.5;
        y[3] = ((p2 - p1) - p3) * 0.5;
    } else {
        y[0] = (((-p1) - p2) - p3) * 0.5;
        y[1] = ((p2 - p1) + p3) * 0.5;
        y[2] = ((p1 + p2) - p3) * 0.5;
        y[3] = ((p1 - p2) + p3) * 0.5;
    }
}

} // namespace

void comsqrt2(long double re, long double im, long double* wurzel_re, long double* wurzel_im)
{
    int s = sgn_skaliert(im, grad_imaginaerteil);
    // +1 for s = +1 or 0, -1 for s = -1; s + 1 in double, s * s in integers.
    long double f = (s + 1.0) - s * s;
    long double m = re * re + im * im;
    long double r = sqrtl(m);
    *wurzel_re = sqrtl((r + re) * 0.5) * f;
    *wurzel_im = sqrtl((r - re) * 0.5);
}

void P6Gleichung()
{
    comsqrt2(t1re, t1im, &p1re, &p1im);
    comsqrt2(t2re, t2im, &p2re, &p2im);
    comsqrt2(t3re, t3im, &p3re, &p3im);
    std::printf("p1re  = %10.5Lf   p1im = %10.5Lf\n", p1re, p1im);
    std::printf("p2re  = %10.5Lf   p2im = %10.5Lf\n", p2re, p2im);
    std::printf("p3re  = %10.5Lf   p3im = %10.5Lf\n", p3re, p3im);
    std::printf("Das Vorzeichen von c1 =  %4d\n", sgn_skaliert(c1, grad_c1));
}

bool muster_negiert(long double c1, long double p1re, long double p1im, long double p2re,
                    long double p2im, long double p3re, long double p3im)
{
    if (sgn_skaliert(c1, grad_c1) == 0)
        return false;
    // The four values solve the equation when p1 p2 p3 = -c1 for the plain pattern; the
    // negated pattern fits when the product has the sign of c1 instead.
    long double p12re = (p1re * p2re) - (p1im * p2im);
    long double p12im = (p1re * p2im) + (p1im * p2re);
    long double produkt_re = (p12re * p3re) - (p12im * p3im);
    return produkt_re * c1 > 0;
}

void kombination()
{
    bool negiert = muster_negiert(c1, p1re, p1im, p2re, p2im, p3re, p3im);
    long double yre[4];
    long double yim[4];
    kombiniere(p1re, p2re, p3re, negiert, yre);
    kombiniere(p1im, p2im, p3im, negiert, yim);
    long double h = a / 4;
    x1re = yre[0] - h;
    x1im = yim[0];
    x2re = yre[1] - h;
    x2im = yim[1];
    x3re = yre[2] - h;
    x3im = yim[2];
    x4re = yre[3] - h;
    x4im = yim[3];

    std::printf("Loesungen der reduzierten Gleichung  \n");
    x1rered = a / 4 + x1re;
    x1imred = x1im;
    x2rered = a / 4 + x2re;
    x2imred = x2im;
    x3rered = a / 4 + x3re;
    x3imred = x3im;
    x4rered = a / 4 + x4re;
    x4imred = x4im;
    std::printf("x1rered   = %10.5Lf   x1imred = %10.5Lf\n", x1rered, x1imred);
    std::printf("x2rered   = %10.5Lf   x2imred = %10.5Lf\n", x2rered, x2imred);
    std::printf("x3rered   = %10.5Lf   x3imred = %10.5Lf\n", x3rered, x3imred);
    std::printf("x4rered   = %10.5Lf   x4imred = %10.5Lf\n", x4rered, x4imred);
}

void ausgabe()
{
    std::printf("Loesungen:\n");
    std::printf("X1= %10.5Lf  %10.5Lf     \n", x1re, x1im);
    std::printf("X2= %10.5Lf  %10.5Lf     \n", x2re, x2im);
    std::printf("X3= %10.5Lf  %10.5Lf     \n", x3re, x3im);
    std::printf("X4= %10.5Lf  %10.5Lf     \n", x4re, x4im);
}
