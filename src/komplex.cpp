// Sum, product and negation of komplex values.
#include "komplex.h"

komplex kadd(const komplex& x, const komplex& y)
{
    return {x.re + y.re, x.im + y.im};
}

komplex kmult(const komplex& x, const komplex& y)
{
    return {(x.re * y.re) - (x.im * y.im), (x.re * y.im) + (x.im * y.re)};
}

komplex kneg(const komplex& x)
{
    return {-x.re, -x.im};
}
