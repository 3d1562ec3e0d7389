// Report of the reconstructed normalised and entered equations.
#include "bericht.h"

#include <cmath>
#include <cstdio>

#include "quantities.h"

namespace {

// The double nearest to 1e-6, compared in extended precision.
constexpr long double realgrenze = 1e-6;

// The limit is absolute and z.re plays no part: an imaginary part of 5e-7 passes beside a real
// part of 1 or of 1e-9.
bool ist_reell(const komplex& z)
{
    return fabsl(z.im) < realgrenze;
}

} // namespace

bool koeffizienten_reell(const komplex& A, const komplex& B, const komplex& C, const komplex& D)
{
    return ist_reell(A) && ist_reell(B) && ist_reell(C) && ist_reell(D);
}

void rueckausgabe1(komplex& A, komplex& B, komplex& C, komplex& D)
{
    std::printf("\n");
    if (koeffizienten_reell(A, B, C, D)) {
        std::printf("\n");
        std::printf("Die rueckgerechnete normierte Gleichung lautet:\n");
        // The plus flag makes each sign serve as the operator between terms: -3 prints as "
        // -3.0000*x^3".
        std::printf("x^4   %+8.4Lf*x^3   %+8.4Lf*x^2   ", A.re, B.re);
        std::printf("%+8.4Lf*x   %+8.4Lf   =   0", C.re, D.re);
    } else {
        std::printf("\n");
        std::printf("Es ergeben sich komplexe Koeffizienten:\n");
        std::printf("A = %+8.4Lf      i  %+8.4Lf\n", A.re, A.im);
        std::printf("B = %+8.4Lf      i  %+8.4Lf\n", B.re, B.im);
        std::printf("C = %+8.4Lf      i  %+8.4Lf\n", C.re, C.im);
        std::printf("D = %+8.4Lf      i  %+8.4Lf\n", D.re, D.im);
    }
}

void rueckausgabe2(komplex& A, komplex& B, komplex& C, komplex& D, long double f)
{
    // Assigned before the test below, so ran to ren change even when nothing is printed. The
    // leading 1 becomes f: f = 2 and A.re = -3 give ran = 2, rbn = -6.
    ran = f;
    rbn = A.re * f;
    rcn = B.re * f;
    rdn = C.re * f;
    ren = D.re * f;
    // The same test as in rueckausgabe1, so unchanged coefficients get either both equations or
    // neither.
    if (!koeffizienten_reell(A, B, C, D))
        return;
    std::printf("\n");
    std::printf("Die rueckgerechnete Ausgangsgleichung lautet:\n");
    std::printf("%10.5Lf*x^4   %+10.5Lf*x^3   %+10.5Lf*x^2   ", ran, rbn, rcn);
    std::printf("%+10.5Lf*x   %+10.5Lf   =   0", rdn, ren);
}
