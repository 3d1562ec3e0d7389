// The library's promises that hold whatever the roots are, checked on rows decoded from bytes:
// the refusals and the degree, no NaN, INFINITY only for a centre beyond the range (or, with
// bounds, next to its end), the order, the slots left alone, the exact zero roots, the sum and
// the product of the roots (Vieta) within the reach of the disks, in quadruple precision, the
// count of roots in each cluster against disks found without the library, the batch's bytes the
// single call's, and the same bytes under another floating-point environment of the caller, which
// comes back as it was. Shared by the fuzz target and a test that feeds it pseudo-random bytes in
// every build.
#pragma once

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../gleiche_bits.h"
#include "../quad.h"
#include "quartic/quartic.h"
#if defined(__x86_64__)
#include "../steuerwoerter.h"
#endif

namespace bibliothek_pruefen {

// Reads the bytes in turn; zeros once they run out.
class Leser {
public:
    Leser(const std::uint8_t* daten, std::size_t groesse) : daten_(daten), rest_(groesse) {}

    std::uint8_t byte()
    {
        if (rest_ == 0)
            return 0;
        --rest_;
        return *daten_++;
    }

    std::uint64_t wort(int bytes)
    {
        std::uint64_t w = 0;
        for (int i = 0; i < bytes; ++i)
            w = (w << 8) | byte();
        return w;
    }

    bool leer() const
    {
        return rest_ == 0;
    }

private:
    const std::uint8_t* daten_;
    std::size_t rest_;
};

#if LDBL_MANT_DIG == 64
inline long double aus_bits(std::uint64_t mantisse, std::uint16_t oben)
{
    long double x = 0;
    std::memcpy(&x, &mantisse, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &oben, 2);
    return x;
}
#else
// In binary128 the 64 bits fill the low half of the fraction, and their top 48 once more its
// high half, below sign and exponent.
inline long double aus_bits(std::uint64_t mantisse, std::uint16_t oben)
{
    const std::uint64_t teile[2] = {mantisse, (std::uint64_t{oben} << 48) | (mantisse >> 16)};
    long double x = 0;
    std::memcpy(&x, teile, sizeof x);
    return x;
}
#endif

// A value from the bytes: zeros, small integers, small integers at every power of two, numbers of
// every size, and now and then raw x87 bytes (NaNs, infinities, and encodings that no operation
// yields, which the library refuses).
inline long double wert(Leser& l)
{
    std::uint8_t art = l.byte();
    switch (art % 8) {
    case 0:
        return 0;
    case 1:
    case 2:
        return static_cast<long double>(static_cast<std::int8_t>(l.byte()));
    case 3: {
        auto m = static_cast<long double>(static_cast<std::int8_t>(l.byte()));
        int e = static_cast<int>(l.wort(2) % 32900) - 16450;
        return std::ldexp(m, e);
    }
    default: {
        std::uint64_t mantisse = l.wort(8);
        auto oben = static_cast<std::uint16_t>(l.wort(2));
        if (art >= 0xf8)
            return aus_bits(mantisse, oben);
        // A normal number or a subnormal, encoded as the x87 unit writes them (in binary128 every
        // encoding is canonical).
        auto feld = static_cast<std::uint16_t>((oben & 0x7fff) % 0x7fff);
        if (LDBL_MANT_DIG == 64)
            mantisse = feld == 0 ? mantisse & ~(std::uint64_t{1} << 63)
                                 : mantisse | (std::uint64_t{1} << 63);
        return aus_bits(mantisse, static_cast<std::uint16_t>(feld | (oben & 0x8000)));
    }
    }
}

[[noreturn]] inline void verletzt(const char* was)
{
    std::fprintf(stderr, "promise broken: %s\n", was);
    std::abort();
}

inline void pruefe(bool gilt, const char* was)
{
    if (!gilt)
        verletzt(was);
}

// The same for a message with the kind of call in it ("" or "double "), formed only where the
// promise is broken.
inline void pruefe(bool gilt, const char* muster_der_meldung, const char* art)
{
    if (gilt)
        return;
    char meldung[200];
    std::snprintf(meldung, sizeof meldung, muster_der_meldung, art);
    verletzt(meldung);
}

// Finite and canonically encoded: the explicit integer bit set exactly for a nonzero exponent.
inline bool kanonisch_endlich(long double x)
{
    if (LDBL_MANT_DIG == 113)
        return std::isfinite(x);
    std::uint64_t mantisse = 0;
    std::uint16_t oben = 0;
    std::memcpy(&mantisse, &x, 8);
    std::memcpy(&oben, reinterpret_cast<const char*>(&x) + 8, 2);
    int feld = oben & 0x7fff;
    return feld != 0x7fff && ((mantisse >> 63) != 0) == (feld != 0);
}

// What quartic_roots must return for the row: the degree, or -1.
inline int erwarteter_grad(const long double k[5], const long double f[5])
{
    for (int i = 0; i < 5; ++i) {
        if (!kanonisch_endlich(k[i]))
            return -1;
        if (f != nullptr && (!kanonisch_endlich(f[i]) || f[i] < 0))
            return -1;
    }
    int i = 0;
    for (; i < 5 && k[i] == 0; ++i)
        if (f != nullptr && f[i] != 0)
            return -1;
    if (i == 5 || (f != nullptr && !(std::fabs(k[i]) > f[i])))
        return -1;
    return 4 - i;
}

struct Komplex {
    Quad re, im;
};

inline Komplex mal(Komplex a, Komplex b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

// The modulus to within 2^-62 of it: the larger part times sqrt(1 + v^2), v the ratio of the
// parts, whose square root long double takes as accurately.
inline Quad betrag(Komplex a)
{
    Quad re = a.re < 0 ? -a.re : a.re;
    Quad im = a.im < 0 ? -a.im : a.im;
    Quad gross = re > im ? re : im;
    Quad klein = re > im ? im : re;
    if (gross == 0)
        return 0;
    Quad v = klein / gross;
    return gross * (Quad)std::sqrt(static_cast<long double>(1 + v * v));
}

inline bool endlich(Quad x)
{
    return x - x == 0;
}

inline Quad betrag(Quad x)
{
    return x < 0 ? -x : x;
}

// How far the moduli above may be off, with room for the roundings: 2^5 units of long double
// (2^-58 in the x87 format).
constexpr Quad unsicher = static_cast<Quad>(0x1p5L * LDBL_EPSILON);

inline Quad von_unten(Quad x)
{
    return x * (1 - unsicher);
}

inline Quad von_oben(Quad x)
{
    return x * (1 + unsicher);
}

// The roots z_1..z_n lie in the disks: their sum is -a1 / a0, their product (-1)^n an / a0 (a the
// coefficients from the first nonzero one). Where the quadruple arithmetic stays finite and clear
// of its underflow, the centres must come that close.
inline void vieta(const long double* a, int n, const quartic_disk* d)
{
    Quad summe_re = 0, summe_im = 0, radien = 0, groesse = 0;
    Komplex produkt{1, 0};
    Quad produkt_oben = 1, produkt_unten = 1;
    bool massvoll = true; // every centre of a size the products keep clear of the ends
    for (int i = 0; i < n; ++i) {
        Komplex c{d[i].re, d[i].im};
        summe_re += c.re;
        summe_im += c.im;
        radien += d[i].radius;
        Quad b = betrag(c);
        groesse += b;
        produkt = mal(produkt, c);
        produkt_oben *= von_oben(von_oben(b) + d[i].radius);
        produkt_unten *= von_unten(b);
        massvoll =
            massvoll && b > static_cast<Quad>(0x1p-4000L) && b < static_cast<Quad>(0x1p4000L);
    }
    Quad soll = -(Quad)a[1] / a[0];
    Quad weg = von_unten(betrag({summe_re - soll, summe_im}));
    Quad grenze = von_oben(radien + unsicher * (groesse + betrag(soll))) + 8 * (Quad)LDBL_TRUE_MIN;
    if (endlich(weg) && endlich(grenze))
        pruefe(weg <= grenze, "the sum of the centres is farther from -a1/a0 than the disks reach");
    Quad letzter = (n % 2 == 0 ? 1 : -1) * (Quad)a[n] / a[0];
    bool klar = massvoll && endlich(letzter) && betrag(letzter) < static_cast<Quad>(0x1p16000L) &&
                (a[n] == 0 || betrag(letzter) > static_cast<Quad>(0x1p-16000L));
    if (!klar)
        return;
    // |prod z - prod c| <= prod (|c| + r) - prod |c|.
    Quad w = von_unten(betrag({produkt.re - letzter, produkt.im}));
    Quad g = von_oben(produkt_oben - produkt_unten + unsicher * betrag(letzter));
    pruefe(w <= g, "the product of the centres is farther from the constant term than the disks "
                   "reach");
}

inline Komplex plus(Komplex a, Komplex b)
{
    return {a.re + b.re, a.im + b.im};
}

inline Komplex minus(Komplex a, Komplex b)
{
    return {a.re - b.re, a.im - b.im};
}

inline Komplex geteilt(Komplex a, Komplex b)
{
    Quad n = b.re * b.re + b.im * b.im;
    return {(a.re * b.re + a.im * b.im) / n, (a.im * b.re - a.re * b.im) / n};
}

// p(z) and p'(z) by Horner's scheme, and the sum of |a_k| |z|^(n-k) that bounds its roundings.
inline void horner(const Quad* a, int n, Komplex z, Komplex& wert, Komplex& ableitung,
                   Quad& groesse)
{
    Quad b = betrag(z);
    wert = {a[0], 0};
    ableitung = {0, 0};
    groesse = betrag(a[0]);
    for (int i = 1; i <= n; ++i) {
        ableitung = plus(mal(ableitung, z), wert);
        wert = plus(mal(wert, z), {a[i], 0});
        groesse = groesse * von_oben(b) + betrag(a[i]);
    }
}

// One sweep of Aberth's iteration over the points.
inline bool aberth_schritt(const Quad* a, int n, Komplex* z)
{
    for (int i = 0; i < n; ++i) {
        Komplex w, d;
        Quad g;
        horner(a, n, z[i], w, d, g);
        if (d.re == 0 && d.im == 0)
            return false;
        Komplex newton = geteilt(w, d);
        Komplex summe{0, 0};
        for (int j = 0; j < n; ++j)
            if (j != i)
                summe = plus(summe, geteilt({1, 0}, minus(z[i], z[j])));
        Komplex korrektur = geteilt(newton, minus({1, 0}, mal(newton, summe)));
        if (!endlich(korrektur.re) || !endlich(korrektur.im))
            return false;
        z[i] = minus(z[i], korrektur);
    }
    return true;
}

// Aberth's iteration in long double, until the corrections stop shrinking or for at most 150
// sweeps.
inline bool aberth_lang(const long double* a, int n, std::complex<long double>* z)
{
    using K = std::complex<long double>;
    for (int schritt = 0; schritt < 150; ++schritt) {
        long double groesste = 0;
        for (int i = 0; i < n; ++i) {
            K wert = a[0], ableitung = 0;
            for (int j = 1; j <= n; ++j) {
                ableitung = ableitung * z[i] + wert;
                wert = wert * z[i] + a[j];
            }
            if (ableitung == K(0))
                return false;
            K newton = wert / ableitung;
            K summe = 0;
            for (int j = 0; j < n; ++j)
                if (j != i)
                    summe += 1.0L / (z[i] - z[j]);
            K korrektur = newton / (1.0L - newton * summe);
            if (!std::isfinite(korrektur.real()) || !std::isfinite(korrektur.imag()))
                return false;
            z[i] -= korrektur;
            groesste =
                std::fmax(groesste, std::abs(korrektur) / std::fmax(std::abs(z[i]), 1e-300L));
        }
        if (groesste < 1e-17L)
            return true;
    }
    return true;
}

struct Scheibe {
    Komplex z;
    Quad r;
};

// Disks of the roots found without the library: Aberth's iteration in quadruple precision from
// points on a circle, then Smith's disks around the points, radius n |p(z_i)| / |a_0 prod_(j != i)
// (z_i - z_j)| with every rounding taken against it. Their union holds every root, and a connected
// component of k of them exactly k roots. False where the coefficients are not all of moderate
// size (the iteration would leave the range) or two points coincide.
inline bool smith_scheiben(const long double* koeffizienten, int n, Scheibe* aus)
{
    Quad a[5];
    Quad oben = 0;
    for (int i = 0; i <= n; ++i) {
        long double k = koeffizienten[i];
        if (k != 0 && (std::fabs(k) > 0x1p1500L || std::fabs(k) < 0x1p-1500L))
            return false;
        a[i] = k;
        if (i > 0)
            oben = std::fmax(static_cast<long double>(oben),
                             std::pow(std::fabs(k / koeffizienten[0]), 1.0L / i));
    }
    if (oben == 0)
        oben = 1;
    Komplex z[4];
    for (int i = 0; i < n; ++i) {
        long double winkel = 0.7L + 6.283185307179586477L * i / n;
        z[i] = {oben * (Quad)std::cos(winkel), oben * (Quad)std::sin(winkel)};
    }
    // Most sweeps in long double, the last ones in quadruple precision.
    std::complex<long double> w[4];
    for (int i = 0; i < n; ++i)
        w[i] = {static_cast<long double>(z[i].re), static_cast<long double>(z[i].im)};
    if (!aberth_lang(koeffizienten, n, w))
        return false;
    for (int i = 0; i < n; ++i)
        z[i] = {w[i].real(), w[i].imag()};
    // Three sweeps polish simple roots to the full precision. (Next to a multiple root the disks
    // stay wide: the library's clusters there, far tighter, are left undecided.)
    for (int schritt = 0; schritt < 3; ++schritt)
        if (!aberth_schritt(a, n, z))
            return false;
    const Quad einheit = 2 * quad_einheit;
    for (int i = 0; i < n; ++i) {
        Komplex w, d;
        Quad g;
        horner(a, n, z[i], w, d, g);
        // Each step of Horner's scheme rounds a complex product and a sum: a few units of the
        // sizes of its terms, which g bounds, and where they underflow (a point that the
        // iteration has taken towards an exact zero root, below 2^-16000), less than 2^-16000.
        Quad zaehler = von_oben(betrag(w)) + 16 * n * einheit * g + static_cast<Quad>(0x1p-16000L);
        Quad nenner = von_unten(betrag(a[0]));
        for (int j = 0; j < n; ++j)
            if (j != i)
                nenner *= von_unten(von_unten(betrag(minus(z[i], z[j]))));
        if (!(nenner > 0))
            return false;
        aus[i] = {z[i], von_oben(von_oben(n * zaehler / nenner))};
        if (!endlich(aus[i].r))
            return false;
    }
    return true;
}

constexpr unsigned char muster = 0xa5; // what the slots hold before a call

// A disk of either precision as it was before the call.
template <typename Scheibe>
bool unberuehrt(const Scheibe& d)
{
    const auto* b = reinterpret_cast<const unsigned char*>(&d);
    for (std::size_t i = 0; i < sizeof d; ++i)
        if (b[i] != muster)
            return false;
    return true;
}

// The counts of the clusters against Smith's disks (exact coefficients of moderate size): each
// component of those lies within a cluster's disk or outside it; where every component is
// decided for a cluster, the cluster holds exactly as many roots as it has disks, and no
// component lies outside every disk.
inline void zaehle(const long double* a, int n, const quartic_disk* d)
{
    Scheibe s[4];
    if (!smith_scheiben(a, n, s))
        return;
    // The components (disks that meet, with room, count as one).
    int teil[4] = {0, 1, 2, 3};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (von_unten(betrag(minus(s[i].z, s[j].z))) <= von_oben(s[i].r + s[j].r)) {
                int alt = teil[j], neu = teil[i];
                for (int l = 0; l < n; ++l)
                    if (teil[l] == alt)
                        teil[l] = neu;
            }
    // Each cluster of the library (disks of equal bytes), once: the roots of the components
    // wholly within it, where every component lies wholly within it or wholly outside.
    for (int c = 0; c < n; ++c) {
        bool erster = true;
        int mehrfach = 0;
        for (int j = 0; j < n; ++j) {
            if (gleiche_scheibe(d[j], d[c])) {
                erster = erster && j >= c;
                ++mehrfach;
            }
        }
        if (!erster)
            continue;
        Komplex mitte{d[c].re, d[c].im};
        Quad radius = d[c].radius;
        int drin = 0;
        bool entschieden = true;
        for (int t = 0; t < n; ++t) {
            int k = 0, innen = 0, aussen = 0;
            for (int i = 0; i < n; ++i) {
                if (teil[i] != t)
                    continue;
                ++k;
                Quad abstand = betrag(minus(s[i].z, mitte));
                innen += von_oben(abstand) + s[i].r <= von_unten(radius) ? 1 : 0;
                aussen += von_unten(abstand) > von_oben(s[i].r + radius) ? 1 : 0;
            }
            if (k == 0)
                continue;
            if (innen == k)
                drin += k;
            else if (aussen != k)
                entschieden = false;
        }
        if (entschieden)
            pruefe(drin == mehrfach, "a cluster of m disks does not hold exactly m roots");
    }
    for (int t = 0; t < n; ++t) {
        bool da = false, irgendwo = false;
        for (int i = 0; i < n; ++i) {
            if (teil[i] != t)
                continue;
            da = true;
            for (int c = 0; c < n; ++c) {
                Quad abstand = betrag(minus(s[i].z, {d[c].re, d[c].im}));
                irgendwo = irgendwo || von_unten(abstand) <= von_oben(s[i].r + d[c].radius);
            }
        }
        pruefe(!da || irgendwo, "roots outside every disk");
    }
}

// Whether a root may lie next to the end of the range or beyond: where the bounds are so wide that
// a polynomial within them may have one, a disk around a finite centre may have to reach beyond.
// Exact coefficients: a root beyond the range has a centre beyond it. With bounds: Fujiwara's
// bound on the roots of all polynomials within them (2 max |a_i / a_0|^(1/i), the last term
// halved), in base 2, is at most three binary places above the largest root and beyond the
// range's end (2^16384) less those.
inline bool vielleicht_jenseits(const long double* a, const long double* f, int n)
{
    if (f == nullptr)
        return false;
    long double unten = std::fabs(a[0]) - f[0];
    long double hoechster = -HUGE_VALL;
    for (int i = 1; i <= n; ++i) {
        // Halved, so that the sum cannot leave the range (INFINITY would excuse any radius); a
        // subnormal term's lost bit does not matter here.
        long double oben = std::fabs(a[i]) / 2 + f[i] / 2;
        if (oben > 0)
            hoechster = std::fmax(hoechster, (std::log2(oben) + 1 - std::log2(unten)) / i);
    }
    return hoechster + 1 > 16384 - 4;
}

// Every promise of quartic_roots that holds without the roots, for one row.
inline void pruefe_zeile(const long double k[5], const long double* f)
{
    quartic_disk d[4];
    std::memset(d, muster, sizeof d);
    constexpr int fehlernummer = 4711;
    errno = fehlernummer;
    int n = quartic_roots(k, f, d);
    pruefe(errno == fehlernummer, "errno changed");
    pruefe(n == erwarteter_grad(k, f), "the degree or the refusal");
    for (int i = n < 0 ? 0 : n; i < 4; ++i)
        pruefe(unberuehrt(d[i]), "a slot beyond the degree, or of a refused row, was written");
    if (n <= 0)
        return;
    for (int i = 0; i < n; ++i) {
        pruefe(!std::isnan(d[i].re) && !std::isnan(d[i].im) && !std::isnan(d[i].radius), "NaN");
        pruefe(d[i].radius >= 0, "a negative radius");
        bool jenseits = std::isinf(d[i].re) || std::isinf(d[i].im);
        pruefe(!jenseits || std::isinf(d[i].radius), "a centre beyond the range, a finite radius");
        pruefe(!std::isinf(d[i].radius) || jenseits ||
                   vielleicht_jenseits(k + (4 - n), f != nullptr ? f + (4 - n) : nullptr, n),
               "radius INFINITY, though every root lies within the range");
    }
    for (int i = 0; i + 1 < n; ++i)
        pruefe(d[i].re < d[i + 1].re || (d[i].re == d[i + 1].re && d[i].im <= d[i + 1].im),
               "the order by real part, then imaginary part");
    // Each exact zero root: a disk of centre 0 and radius 0, or one around 0 holding it.
    int nullen = 0;
    for (int i = 4; i > 4 - n && k[i] == 0 && (f == nullptr || f[i] == 0); --i)
        ++nullen;
    int um_null = 0;
    for (int i = 0; i < n; ++i)
        if (von_unten(betrag(Komplex{d[i].re, d[i].im})) <= von_oben(d[i].radius))
            ++um_null;
    pruefe(um_null >= nullen, "an exact zero root outside every disk");
    bool alle_endlich = true;
    for (int i = 0; i < n; ++i)
        alle_endlich = alle_endlich && std::isfinite(d[i].radius);
    if (alle_endlich)
        vieta(k + (4 - n), n, d);
    if (alle_endlich && f == nullptr)
        zaehle(k + (4 - n), n, d);
}

#if defined(__x86_64__)
// A caller's floating-point environment: the x87 control word, the flags and condition codes of
// its status word, the MXCSR.
struct Umgebung {
    unsigned short steuerwort, statusbits;
    unsigned int sse;
};

constexpr Umgebung standard{0x037f, 0, 0x1f80};

// The environment the input's first byte asks for: the rounding mode of both units (bits 2 and
// 3), 53 bits of x87 precision (bit 4), subnormals flushed and taken as zero (bit 5), flags and a
// condition code raised (bit 6), the underflow exception unmasked in both units (bit 7; the flag
// raised then is the denormal operand's alone, so that none is pending).
inline Umgebung umgebung_aus(std::uint8_t schalter)
{
    Umgebung u = standard;
    auto rundung = static_cast<unsigned>((schalter >> 2) & 3);
    u.steuerwort = static_cast<unsigned short>(u.steuerwort | rundung << 10);
    u.sse |= rundung << 13;
    if ((schalter & 0x10) != 0)
        u.steuerwort = static_cast<unsigned short>(u.steuerwort & ~0x100);
    if ((schalter & 0x20) != 0)
        u.sse |= 0x8040;
    bool unmaskiert = (schalter & 0x80) != 0;
    if ((schalter & 0x40) != 0) {
        u.statusbits = unmaskiert ? 0x0402 : 0x0432;
        u.sse |= unmaskiert ? 0x02 : 0x32;
    }
    if (unmaskiert) {
        u.steuerwort = static_cast<unsigned short>(u.steuerwort & ~0x10);
        u.sse &= ~0x0800U;
    }
    return u;
}

inline void lade(const Umgebung& u)
{
    lade_x87(u.steuerwort, u.statusbits);
    __asm__ volatile("ldmxcsr %0" : : "m"(u.sse));
}

inline Umgebung lies()
{
    Umgebung u{};
    unsigned short statuswort = 0;
    __asm__ volatile("fnstcw %0" : "=m"(u.steuerwort));
    __asm__ volatile("fnstsw %0" : "=a"(statuswort));
    __asm__ volatile("stmxcsr %0" : "=m"(u.sse));
    u.statusbits = static_cast<unsigned short>(statuswort & 0x477f);
    return u;
}

inline bool gleich(const Umgebung& a, const Umgebung& b)
{
    return a.steuerwort == b.steuerwort && a.statusbits == b.statusbits && a.sse == b.sse;
}
#elif defined(__aarch64__)
// On 64-bit ARM: FPCR and FPSR.
struct Umgebung {
    std::uint64_t fpcr, fpsr;
};

constexpr Umgebung standard{0, 0};

// The environment the input's first byte asks for: the rounding mode (bits 2 and 3), subnormals
// flushed to zero (bit 5), default NaNs (bit 4), flags raised (bit 6: inexact and underflow; bit 7:
// all of them and the saturation flag).
inline Umgebung umgebung_aus(std::uint8_t schalter)
{
    Umgebung u = standard;
    u.fpcr |= static_cast<std::uint64_t>((schalter >> 2) & 3) << 22;
    if ((schalter & 0x20) != 0)
        u.fpcr |= 1ULL << 24;
    if ((schalter & 0x10) != 0)
        u.fpcr |= 1ULL << 25;
    if ((schalter & 0x40) != 0)
        u.fpsr |= 0x18;
    if ((schalter & 0x80) != 0)
        u.fpsr |= 0x9f | (1ULL << 27);
    return u;
}

inline void lade(const Umgebung& u)
{
    __asm__ volatile("msr fpcr, %0" : : "r"(u.fpcr));
    __asm__ volatile("msr fpsr, %0" : : "r"(u.fpsr));
}

inline Umgebung lies()
{
    Umgebung u{0, 0};
    __asm__ volatile("mrs %0, fpcr" : "=r"(u.fpcr));
    __asm__ volatile("mrs %0, fpsr" : "=r"(u.fpsr));
    return u;
}

inline bool gleich(const Umgebung& a, const Umgebung& b)
{
    return a.fpcr == b.fpcr && a.fpsr == b.fpsr;
}
#else
struct Umgebung {};

constexpr Umgebung standard{};

inline Umgebung umgebung_aus(std::uint8_t)
{
    return standard;
}

inline void lade(const Umgebung&) {}

inline Umgebung lies()
{
    return standard;
}

inline bool gleich(const Umgebung&, const Umgebung&)
{
    return true;
}
#endif

// The disks of double precision compared as the bytes they are (no padding).
inline bool gleiche_scheibe(const quartic_disk_d& a, const quartic_disk_d& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A row's disks d as the single call's, einzeln: the same bytes, or both slots left alone.
template <typename Scheibe>
void wie_einzeln(const Scheibe einzeln[4], const Scheibe d[4], const char* was, const char* art)
{
    for (int i = 0; i < 4; ++i)
        pruefe((unberuehrt(einzeln[i]) && unberuehrt(d[i])) || gleiche_scheibe(einzeln[i], d[i]),
               was, art);
}

// The row among others in one batch, at every place: the same bytes as the single call. The
// batch, and each single call once more, under the caller's environment u: the same bytes again,
// and u as it was afterwards (the checks themselves compute in the default environment). For
// either precision: einzeln and stapel the calls, art names them in the messages.
template <typename Scheibe, typename Zahl, typename Einzeln, typename Stapel>
void stapel_wie_einzeln(const Zahl* zeilen, const Zahl* fehler, int anzahl, const Umgebung& u,
                        Einzeln einzeln_loesen, Stapel stapel_loesen, const char* art)
{
    constexpr int hoechstens = 24;
    Scheibe einzeln[hoechstens][4];
    int grad[hoechstens];
    std::memset(einzeln, muster, sizeof einzeln);
    for (int j = 0; j < anzahl; ++j)
        grad[j] = einzeln_loesen(zeilen + 5 * j, fehler != nullptr ? fehler + 5 * j : nullptr,
                                 einzeln[j]);
    Scheibe stapel[hoechstens][4];
    int stapel_grad[hoechstens];
    std::memset(stapel, muster, sizeof stapel);
    constexpr int fehlernummer = 4712;
    errno = fehlernummer;
    lade(u);
    std::size_t abgelehnt =
        stapel_loesen(static_cast<std::size_t>(anzahl), zeilen, fehler, &stapel[0][0], stapel_grad);
    Umgebung danach = lies();
    lade(standard);
    pruefe(gleich(danach, u), "the %sbatch changed the caller's floating-point environment", art);
    pruefe(errno == fehlernummer, "the %sbatch changed errno", art);
    std::size_t gezaehlt = 0;
    for (int j = 0; j < anzahl; ++j) {
        gezaehlt += grad[j] < 0 ? 1 : 0;
        pruefe(stapel_grad[j] == grad[j], "the %sbatch's degree is not the single call's", art);
        wie_einzeln(einzeln[j], stapel[j],
                    "the %sbatch's disk is not the single call's, byte for byte", art);
    }
    pruefe(abgelehnt == gezaehlt, "the %sbatch's count of refused rows", art);
    if (gleich(u, standard))
        return;
    for (int j = 0; j < anzahl; ++j) {
        Scheibe d[4];
        std::memset(d, muster, sizeof d);
        lade(u);
        int n = einzeln_loesen(zeilen + 5 * j, fehler != nullptr ? fehler + 5 * j : nullptr, d);
        Umgebung nachher = lies();
        lade(standard);
        pruefe(gleich(nachher, u), "a %scall changed the caller's floating-point environment", art);
        pruefe(n == grad[j], "another %sdegree under the caller's environment", art);
        wie_einzeln(einzeln[j], d, "another %sdisk under the caller's environment", art);
    }
}

inline void pruefe_im_stapel(const long double* zeilen, const long double* fehler, int anzahl,
                             const Umgebung& u = standard)
{
    stapel_wie_einzeln<quartic_disk>(zeilen, fehler, anzahl, u, quartic_roots, quartic_roots_n, "");
}

} // namespace bibliothek_pruefen
