// The disks of one equation rounded outward from long double to double: each part to the
// nearest double, each radius grown by that rounding and rounded up, clusters that grew into
// each other merged.
#include "eingang/nach_double.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "grund/bits.h"

namespace quartic::eingang {

namespace {

constexpr long double doppelt_groesste = DBL_MAX;
// The rounding of a sum of three non-negative long doubles, each perhaps off by half a unit,
// stays below this part of it.
constexpr long double summenrundung = 0x1p-61L;

// The next double above d >= 0 (INFINITY above DBL_MAX), from its bits.
double darueber(double d)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    ++bits;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A bound >= x >= 0 in double: INFINITY beyond DBL_MAX.
double aufgerundet(long double x)
{
    if (x > doppelt_groesste)
        return HUGE_VAL;
    double d = static_cast<double>(x);
    if (static_cast<long double>(d) < x)
        d = darueber(d);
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

// Two finite disks that may meet, with a margin for the roundings of the test. Most disks lie
// far apart: a test in double precision, whose roundings stay below 2^-50 of each side where
// these are normal numbers, tells them so; the others take the test in long double.
bool beruehren(const quartic_disk_d& a, const quartic_disk_d& b)
{
    const double abstand_re = a.re - b.re;
    const double abstand_im = a.im - b.im;
    const double radien = a.radius + b.radius;
    const double quadrat = abstand_re * abstand_re + abstand_im * abstand_im;
    const double radien_quadrat = radien * radien;
    if (radien_quadrat >= 0x1p-960 && radien_quadrat <= 0x1p960 &&
        quadrat > radien_quadrat * (1 + 0x1p-47))
        return false;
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

// Two finite disks apart by more than the roundings of the test can hide: in one of the
// parts alone the centres lie farther apart than the radii reach.
bool deutlich_getrennt(const quartic_disk_d& a, const quartic_disk_d& b)
{
    const double reichweite = (a.radius + b.radius) * (1 + 0x1p-50) + 0x1p-1060;
    return std::fabs(a.re - b.re) > reichweite || std::fabs(a.im - b.im) > reichweite;
}

// Clusters whose disks grew into each other in the rounding become one.
void trennen(quartic_disk_d* s, int n)
{
    // Mostly each disk is another's equal or clearly apart from it: then nothing grew together.
    bool klar = true;
    for (int i = 0; i < n && klar; ++i)
        for (int j = i + 1; j < n && klar; ++j)
            klar =
                gleich(s[i], s[j]) || (std::isfinite(s[i].radius) && std::isfinite(s[j].radius) &&
                                       deutlich_getrennt(s[i], s[j]));
    if (klar)
        return;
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

#if LDBL_MANT_DIG == 64
// The quick rounding, from the bits of the long double values, without the x87 unit: where
// every part and radius lies in the normal range of double (or is 0), each part to the nearest
// double with its rounding error, which is exact, and each radius rounded up; false elsewhere.
constexpr int doppelt_stellen = 53;
constexpr int abgeschnitten = 64 - doppelt_stellen; // the bits a double leaves off

double aus_bits(std::uint64_t bits)
{
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// The double sign 2^e significand/2^52, for a significand of 53 bits and a normal exponent.
double doppelt_aus(bool minus, int e, std::uint64_t signifikand)
{
    return aus_bits((minus ? std::uint64_t{1} << 63 : 0) |
                    (static_cast<std::uint64_t>(e + 1023) << 52) |
                    (signifikand & ((std::uint64_t{1} << 52) - 1)));
}

struct Teil {
    double wert, fehler; // the nearest double and |x - wert|
};

bool naechster(const long double& x, Teil& t)
{
    const std::uint64_t m = mantissenbits(&x);
    const std::uint16_t oben = obere_bits(&x);
    const bool minus = (oben & 0x8000) != 0;
    if (m == 0 && (oben & 0x7fff) == 0) {
        t = {minus ? -0.0 : 0.0, 0};
        return true;
    }
    int e = (oben & 0x7fff) - 16383; // x = m 2^(e - 63)
    // The error is a whole number of units 2^(e - 63), which must be a normal double too.
    if (e - 63 < -1022 || e > 1023)
        return false;
    std::uint64_t signifikand = m >> abgeschnitten;
    const std::uint64_t rest = m & ((std::uint64_t{1} << abgeschnitten) - 1);
    const std::uint64_t halb = std::uint64_t{1} << (abgeschnitten - 1);
    const bool hinauf = rest > halb || (rest == halb && (signifikand & 1) != 0);
    const std::uint64_t abstand = hinauf ? (std::uint64_t{1} << abgeschnitten) - rest : rest;
    if (hinauf && ++signifikand == std::uint64_t{1} << doppelt_stellen) {
        signifikand >>= 1;
        if (++e > 1023)
            return false;
    }
    t.wert = doppelt_aus(minus, e, signifikand);
    // abstand units of 2^(e' - 63), e' the exponent before a carry: at most 2^10 of them.
    const int einheit = (oben & 0x7fff) - 16383 - 63;
    t.fehler =
        static_cast<double>(abstand) * aus_bits(static_cast<std::uint64_t>(einheit + 1023) << 52);
    return true;
}

bool aufgerundet_schnell(const long double& x, double& d)
{
    const std::uint64_t m = mantissenbits(&x);
    const std::uint16_t oben = obere_bits(&x);
    if (m == 0 && oben == 0) {
        d = 0;
        return true;
    }
    int e = oben - 16383; // x >= 0
    if (e < -1022 || e > 1023)
        return false;
    std::uint64_t signifikand = m >> abgeschnitten;
    if ((m & ((std::uint64_t{1} << abgeschnitten) - 1)) != 0 &&
        ++signifikand == std::uint64_t{1} << doppelt_stellen) {
        signifikand >>= 1;
        if (++e > 1023)
            return false;
    }
    d = doppelt_aus(false, e, signifikand);
    return true;
}

// a + b, a, b >= 0, rounded up: the sum to the nearest and the double above it, whether or
// not it was exact (a test of exactness is a branch that random data mispredicts), but 0 for 0.
double summe_hinauf(double a, double b)
{
    const double s = a + b;
    return s == 0 ? s : darueber(s);
}

// The disk in double from the bits, or false where a value leaves the quick rounding's range.
bool schnell_nach_aussen(const quartic_disk& d, quartic_disk_d& aus)
{
    Teil re, im;
    double radius = 0;
    if (!naechster(d.re, re) || !naechster(d.im, im) || !aufgerundet_schnell(d.radius, radius))
        return false;
    aus = {re.wert, im.wert, summe_hinauf(summe_hinauf(radius, re.fehler), im.fehler)};
    return std::isfinite(aus.radius);
}
#else
// In binary128 each disk takes the rounding by the long double operations, whose exceptions the
// solver's environment keeps from the caller.
bool schnell_nach_aussen(const quartic_disk&, quartic_disk_d&)
{
    return false;
}
#endif

bool geordnet(const quartic_disk_d* s, int n)
{
    for (int i = 1; i < n; ++i)
        if (vor(s[i], s[i - 1]))
            return false;
    return true;
}

} // namespace

void runde_nach_aussen(const quartic_disk* lang, int n, quartic_disk_d* aus)
{
    quartic_disk_d s[4];
    for (int i = 0; i < n; ++i)
        if (!schnell_nach_aussen(lang[i], s[i]))
            s[i] = nach_aussen(lang[i]);
    trennen(s, n);
    if (!geordnet(s, n))
        ordne(s, n);
    for (int i = 0; i < n; ++i)
        aus[i] = s[i];
}

} // namespace quartic::eingang
