// Storage of the shared quantities and the tolerant sign.
#include "quantities.h"

#include <cmath>
#include <initializer_list>

// Holds the global state that the stages share and judges signs with a dead zone around zero. The
// scaled judgement reads skalenexponent, which reduktion sets, so it fits the current equation
// only after that stage.
long double an, bn, cn, dn, en;
long double eingabeschranken[5];
long double a, b, c, d;
long double b1, c1, d1;
int skalenexponent;
long double t1re, t1im, t2re, t2im, t3re, t3im;
long double p1re, p1im, p2re, p2im, p3re, p3im;
long double x1re, x1im, x2re, x2im, x3re, x3im, x4re, x4im;
long double x1rered, x2rered, x3rered, x4rered;
long double x1imred, x2imred, x3imred, x4imred;
komplex x1, x2, x3, x4;
komplex H1, H2, H3, H4, H5, H6;
komplex A, B, C, D;
long double ran, rbn, rcn, rdn, ren;

int sgn(long double x)
{
    if (-epsilon > x)
        return -1;
    if (x > epsilon)
        return 1;
    return 0;
}

int sgn_skaliert(long double x, int grad)
{
    // With skalenexponent 3 and grad 12, x = 2^-45 lies inside the dead zone but is judged as
    // 2^-9, giving 1.
    return sgn(ldexpl(x, grad * skalenexponent));
}

void groessen_zuruecksetzen()
{
    // A quantity missing from these lists keeps its old value through the reset.
    for (long double* q : {&an, &bn, &cn, &dn, &en, &a, &b, &c, &d, &b1, &c1, &d1})
        *q = 0;
    for (long double& s : eingabeschranken)
        s = 0;
    // With 0, sgn_skaliert agrees with sgn until reduktion sets the exponent.
    skalenexponent = 0;
    for (long double* q :
         {&t1re, &t1im, &t2re, &t2im, &t3re, &t3im, &p1re, &p1im, &p2re, &p2im, &p3re, &p3im})
        *q = 0;
    for (long double* q : {&x1re, &x1im, &x2re, &x2im, &x3re, &x3im, &x4re, &x4im, &x1rered,
                           &x2rered, &x3rered, &x4rered, &x1imred, &x2imred, &x3imred, &x4imred})
        *q = 0;
    for (komplex* z : {&x1, &x2, &x3, &x4, &H1, &H2, &H3, &H4, &H5, &H6, &A, &B, &C, &D})
        *z = komplex{};
    for (long double* q : {&ran, &rbn, &rcn, &rdn, &ren})
        *q = 0;
}
