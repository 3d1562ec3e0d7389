// quartic_roots_d and quartic_roots_d_n: the roots of polynomials with double coefficients, each
// long double disk rounded outward to double.
#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstddef>

#include "eingang/nach_double.h"

namespace quartic::eingang {

namespace {

// The caller's floating-point environment and errno, set aside while the coefficients are
// widened and the disks rounded in the default one (to nearest, no trap, the x87 unit at full
// precision), and then put back as they were, the raised flags included.
class EigeneUmgebung {
public:
    EigeneUmgebung() : fehlernummer_(errno)
    {
        fegetenv(&alt_);
        fesetenv(FE_DFL_ENV);
    }
    ~EigeneUmgebung()
    {
        fesetenv(&alt_);
        errno = fehlernummer_;
    }
    EigeneUmgebung(const EigeneUmgebung&) = delete;
    EigeneUmgebung& operator=(const EigeneUmgebung&) = delete;

private:
    fenv_t alt_;
    int fehlernummer_;
};

constexpr long double doppelt_groesste = DBL_MAX;
// The rounding of a sum of three non-negative long doubles, each perhaps off by half a unit,
// stays below this part of it.
constexpr long double summenrundung = 0x1p-61L;

// A bound >= x >= 0 in double: INFINITY beyond DBL_MAX.
double aufgerundet(long double x)
{
    if (x > doppelt_groesste)
        return HUGE_VAL;
    double d = static_cast<double>(x);
    if (static_cast<long double>(d) < x)
        d = std::nextafter(d, HUGE_VAL);
    return d;
}

// The nearest double, or a part beyond DBL_MAX as INFINITY with its sign.
double genaehert(long double x)
{
    if (std::fabs(x) > doppelt_groesste)
        return std::copysign(HUGE_VAL, static_cast<double>(x));
    return static_cast<double>(x);
}

// The long double disk d in double precision: a finite disk that holds it, or radius INFINITY
// where a part of every point of it lies beyond DBL_MAX in size.
quartic_disk_d nach_aussen(const quartic_disk& d)
{
    if (!std::isfinite(d.radius))
        return {genaehert(d.re), genaehert(d.im), HUGE_VAL};
    // A part beyond DBL_MAX by more than the radius (and a margin for the subtraction).
    bool re_jenseits = std::fabs(d.re) - d.radius > doppelt_groesste * (1 + summenrundung);
    bool im_jenseits = std::fabs(d.im) - d.radius > doppelt_groesste * (1 + summenrundung);
    if (re_jenseits || im_jenseits)
        return {genaehert(d.re), genaehert(d.im), HUGE_VAL};
    // Otherwise each part of the centre within the range, the nearest double or DBL_MAX.
    double re = std::fabs(d.re) > doppelt_groesste
                    ? std::copysign(DBL_MAX, static_cast<double>(d.re))
                    : static_cast<double>(d.re);
    double im = std::fabs(d.im) > doppelt_groesste
                    ? std::copysign(DBL_MAX, static_cast<double>(d.im))
                    : static_cast<double>(d.im);
    long double weg = std::fabs(d.re - re) + std::fabs(d.im - im);
    long double summe = d.radius + weg;
    return {re, im, aufgerundet(summe + summe * summenrundung)};
}

bool gleich(const quartic_disk_d& a, const quartic_disk_d& b)
{
    return a.re == b.re && a.im == b.im && a.radius == b.radius &&
           std::signbit(a.re) == std::signbit(b.re) && std::signbit(a.im) == std::signbit(b.im);
}

// Two finite disks that may meet, with a margin for the roundings of the test.
bool beruehren(const quartic_disk_d& a, const quartic_disk_d& b)
{
    long double dre = static_cast<long double>(a.re) - b.re;
    long double dim = static_cast<long double>(a.im) - b.im;
    long double summe = static_cast<long double>(a.radius) + b.radius;
    return (dre * dre + dim * dim) * (1 - summenrundung) <= summe * summe * (1 + summenrundung);
}

// The disk from centre c that holds the disk d.
long double reichweite(double re, double im, const quartic_disk_d& d)
{
    return std::fabs(static_cast<long double>(d.re) - re) +
           std::fabs(static_cast<long double>(d.im) - im) + d.radius;
}

// Whether the disks of group g are closed under conjugation: each has its mirror image in g or
// lies on the real axis.
bool spiegelbildlich(const quartic_disk_d* s, const int* gruppe, int n, int g)
{
    for (int i = 0; i < n; ++i) {
        if (gruppe[i] != g || s[i].im == 0)
            continue;
        bool gefunden = false;
        for (int j = 0; j < n && !gefunden; ++j)
            gefunden = gruppe[j] == g && s[j].re == s[i].re && s[j].im == -s[i].im &&
                       s[j].radius == s[i].radius;
        if (!gefunden)
            return false;
    }
    return true;
}

// The groups a and b as one cluster: a disk that holds both, on the real axis where their disks
// are closed under conjugation.
void vereinige(quartic_disk_d* s, int* gruppe, int n, int a, int b)
{
    for (int i = 0; i < n; ++i)
        if (gruppe[i] == b)
            gruppe[i] = a;
    long double re = 0;
    long double im = 0;
    int m = 0;
    int erster_komplexer = -1;
    for (int i = 0; i < n; ++i)
        if (gruppe[i] == a) {
            re += s[i].re;
            im += s[i].im;
            ++m;
            if (erster_komplexer < 0 && s[i].im != 0)
                erster_komplexer = i;
        }
    double mitte_re = static_cast<double>(re / m);
    double mitte_im = static_cast<double>(im / m);
    if (spiegelbildlich(s, gruppe, n, a))
        mitte_im = 0;
    else if (mitte_im == 0 && erster_komplexer >= 0)
        mitte_im = s[erster_komplexer].im; // a centre on the axis would claim a closed cluster
    long double radius = 0;
    for (int i = 0; i < n; ++i)
        if (gruppe[i] == a)
            radius = std::fmax(radius, reichweite(mitte_re, mitte_im, s[i]));
    quartic_disk_d neu{mitte_re, mitte_im, aufgerundet(radius + radius * summenrundung)};
    for (int i = 0; i < n; ++i)
        if (gruppe[i] == a)
            s[i] = neu;
}

// Clusters whose disks grew into each other in the rounding become one.
void trennen(quartic_disk_d* s, int n)
{
    int gruppe[4];
    for (int i = 0; i < n; ++i) {
        gruppe[i] = i;
        for (int j = 0; j < i; ++j)
            if (gleich(s[i], s[j])) {
                gruppe[i] = gruppe[j];
                break;
            }
    }
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (int i = 0; i < n && !weiter; ++i)
            for (int j = i + 1; j < n && !weiter; ++j)
                if (gruppe[i] != gruppe[j] && std::isfinite(s[i].radius) &&
                    std::isfinite(s[j].radius) && beruehren(s[i], s[j])) {
                    vereinige(s, gruppe, n, gruppe[i], gruppe[j]);
                    weiter = true;
                }
    }
}

bool vor(const quartic_disk_d& a, const quartic_disk_d& b)
{
    return a.re < b.re || (a.re == b.re && a.im < b.im);
}

// By real part, then imaginary part; the entries of a cluster stay side by side.
void ordne(quartic_disk_d* s, int n)
{
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && vor(s[j], s[j - 1]); --j) {
            quartic_disk_d t = s[j];
            s[j] = s[j - 1];
            s[j - 1] = t;
        }
}

} // namespace

void runde_nach_aussen(const quartic_disk* lang, int n, quartic_disk_d* aus)
{
    quartic_disk_d s[4];
    for (int i = 0; i < n; ++i)
        s[i] = nach_aussen(lang[i]);
    trennen(s, n);
    ordne(s, n);
    for (int i = 0; i < n; ++i)
        aus[i] = s[i];
}

} // namespace quartic::eingang

namespace {

// Rows per call of quartic_roots_n in a batch: their long doubles stay within a few KiB of stack.
constexpr std::size_t zeilen_je_block = 32;

} // namespace

// The entries of the public header stand outside the namespaces, as their declarations do.

extern "C" int quartic_roots_d(const double coeff[5], const double error[5],
                               quartic_disk_d roots[4])
{
    if (coeff == nullptr || roots == nullptr)
        return -1;
    using namespace quartic::eingang;
    // Set aside before the first load: a subnormal or a signalling NaN raises a flag.
    EigeneUmgebung umgebung;
    long double k[5];
    long double f[5];
    for (int i = 0; i < 5; ++i) {
        k[i] = coeff[i];
        f[i] = error != nullptr ? error[i] : 0;
    }
    quartic_disk lang[4];
    int n = quartic_roots(k, error != nullptr ? f : nullptr, lang);
    if (n > 0)
        runde_nach_aussen(lang, n, roots);
    return n;
}

extern "C" size_t quartic_roots_d_n(size_t n, const double* coeff, const double* error,
                                    quartic_disk_d* roots, int* degree)
{
    if (coeff == nullptr || roots == nullptr || degree == nullptr)
        return n;
    using namespace quartic::eingang;
    EigeneUmgebung umgebung;
    std::size_t abgelehnt = 0;
    long double k[5 * zeilen_je_block];
    long double f[5 * zeilen_je_block];
    quartic_disk lang[4 * zeilen_je_block];
    for (std::size_t anfang = 0; anfang < n; anfang += zeilen_je_block) {
        std::size_t m = n - anfang < zeilen_je_block ? n - anfang : zeilen_je_block;
        for (std::size_t i = 0; i < 5 * m; ++i) {
            k[i] = coeff[5 * anfang + i];
            f[i] = error != nullptr ? error[5 * anfang + i] : 0;
        }
        abgelehnt += quartic_roots_n(m, k, error != nullptr ? f : nullptr, lang, degree + anfang);
        for (std::size_t i = 0; i < m; ++i)
            if (degree[anfang + i] > 0)
                runde_nach_aussen(lang + 4 * i, degree[anfang + i], roots + 4 * (anfang + i));
    }
    return abgelehnt;
}
