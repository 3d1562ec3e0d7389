// Krawczyk's step in double precision for the four points of each of two equations at once, in
// eight lanes (AVX-512): each half does exactly what krawczyk_vier does for its equation, the
// operations of krawczyk.cpp and horner_doppelt.h in the same order, with the coefficients of its
// own equation in its lanes. Inline templates, compiled into a caller built for AVX-512.
#pragma once

#include <cstdint>

#include "geschlossen/ferrari_spuren.h"
#include "geschlossen/skaliert.h"
#include "grund/horner_doppelt.h"
#include "grund/lange_bits.h"
#include "schritt/krawczyk.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// Carries out one Krawczyk step for two scaled quartics together, four start points each. The two
// coefficient sets are first laid out lane by lane. krawczyk_paar then evaluates value, derivative
// and error bounds by compensated Horner schemes, forms the Newton step, and tests whether a disk
// around each start is mapped into itself. Centres and radii that pass are scaled by sigma through
// integer work on their exponents and written as long doubles, with ordinary long double
// arithmetic for lanes outside the exponent range. No lane reads another's numbers, except that
// four points of one equation together choose between real and complex scheme.
template <>
struct lange_bits::Bitvektor<Achter> {
    using typ = std::uint64_t __attribute__((vector_size(64)));
};

namespace schnell::paare {

using V = Achter;
using U = lange_bits::Bits<Achter>;

#define PAAR_INLINE inline __attribute__((always_inline))

// The two equations' scaled coefficients side by side: lanes 0 to 3 the first one's, 4 to 7 the
// second one's.
struct Paar {
    V hoch[5], tief[5], betrag[5], fd[5];
    U sigma; // as the two's complement that the single step adds
    // Borrowed, not owned: both Skaliert objects must outlive the Paar, since the scalar fallback
    // in krawczyk_paar reads zurueck through these pointers.
    const Skaliert* p[2];
};

PAAR_INLINE Paar paar(const Skaliert& a, const Skaliert& b)
{
    Paar x;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 8; ++j) {
            const Skaliert& q = j < 4 ? a : b;
            x.hoch[i][j] = q.hoch[i];
            x.tief[i][j] = q.tief[i];
            x.betrag[i][j] = q.betrag[i];
            x.fd[i][j] = q.fd[i];
        }
    for (int j = 0; j < 8; ++j)
        x.sigma[j] = static_cast<std::uint64_t>((j < 4 ? a : b).sigma);
    x.p[0] = &a;
    x.p[1] = &b;
    return x;
}

// alle<V>(x) of the single step for a coefficient: 0 + x in every lane.
PAAR_INLINE V alle(V x)
{
    // The sum is not a no-op: it turns -0.0 into +0.0, so dropping it could change the sign bit of
    // a zero.
    return V{} + x;
}

using horner_doppelt::Faktor;
using horner_doppelt::faktor;
using horner_doppelt::mit_schranken;
using horner_doppelt::summe;
using spuren::betrag;

// a b = p + e exactly, e from one fused multiply-subtract in all lanes (GCC leaves the
// single-lane fma of horner_doppelt's produkt to eight scalar instructions here).
PAAR_INLINE void produkt(V a, const Faktor<V>& b, V& p, V& e)
{
    p = a * b.wert;
    // The instruction computes a * b - e in place, so e must hold p beforehand; what remains is
    // the rounding error of the product.
    e = p;
#if defined(__GNUC__) && !defined(__clang__)
    __asm__("vfmsub231pd %2, %1, %0" : "+v"(e) : "v"(a), "v"(b.wert));
#else
    for (int j = 0; j < 8; ++j)
        e[j] = __builtin_fma(a[j], b.wert[j], -p[j]);
#endif
}

PAAR_INLINE Hornerwerte<V> horner_reell(const Paar& k, V x)
{
    constexpr int n = 4;
    V h = alle(k.hoch[0]);
    V korrektur = alle(k.tief[0]);
    V dp = horner_doppelt::alle<V>(0);
    V groesse = alle(betrag(k.hoch[0]) + betrag(k.tief[0]));
    V groesse_ableitung = horner_doppelt::alle<V>(0);
    V betrag_x = betrag(x);
    const Faktor<V> xf = faktor(x);
    for (int i = 1; i <= n; ++i) {
        // The derivative takes h, and the next line groesse, from before this round's update;
        // moving either below the updates would give wrong derivatives and bounds.
        dp = dp * x + h;
        groesse_ableitung = groesse_ableitung * betrag_x + groesse;
        V p, e, s, f;
        produkt(h, xf, p, e);
        summe(p, alle(k.hoch[i]), s, f);
        h = s;
        // e and f are what the product and the sum lost in this round; they run through their own
        // Horner recurrence and are added to h only at the end.
        korrektur = korrektur * x + ((e + f) + k.tief[i]);
        groesse = groesse * betrag_x + (betrag(k.hoch[i]) + betrag(k.tief[i]));
    }
    return mit_schranken(h + korrektur, horner_doppelt::alle<V>(0), dp, horner_doppelt::alle<V>(0),
                         groesse, groesse_ableitung, n);
}

PAAR_INLINE Hornerwerte<V> horner_komplex(const Paar& k, V re, V im)
{
    constexpr int n = 4;
    V hre = alle(k.hoch[0]), him = horner_doppelt::alle<V>(0);
    V kre = alle(k.tief[0]), kim = horner_doppelt::alle<V>(0);
    V dre = horner_doppelt::alle<V>(0), dim = horner_doppelt::alle<V>(0);
    V groesse = alle(betrag(k.hoch[0]) + betrag(k.tief[0]));
    V groesse_ableitung = horner_doppelt::alle<V>(0);
    V betrag_x = betrag(re) + betrag(im);
    const Faktor<V> xre = faktor(re);
    const Faktor<V> xim = faktor(im);
    for (int i = 1; i <= n; ++i) {
        // Both new parts need the old dre and dim, hence the temporaries; hre and him must also
        // still be those of the previous round.
        V neu_dre = (dre * re - dim * im) + hre;
        V neu_dim = (dre * im + dim * re) + him;
        dre = neu_dre, dim = neu_dim;
        groesse_ableitung = groesse_ableitung * betrag_x + groesse;
        V p1, e1, p2, e2, p3, e3, p4, e4, s1, f1, s2, f2, s3, f3;
        produkt(hre, xre, p1, e1);
        produkt(him, xim, p2, e2);
        produkt(hre, xim, p3, e3);
        produkt(him, xre, p4, e4);
        summe(p1, -p2, s1, f1);
        summe(s1, alle(k.hoch[i]), s2, f2);
        summe(p3, p4, s3, f3);
        V fre = (((e1 - e2) + f1) + f2) + k.tief[i];
        // No coefficient is added here because the coefficients are real; the imaginary part
        // collects rounding errors alone.
        V fim = (e3 + e4) + f3;
        V neu_kre = (kre * re - kim * im) + fre;
        V neu_kim = (kre * im + kim * re) + fim;
        kre = neu_kre, kim = neu_kim;
        hre = s2, him = s3;
        groesse = groesse * betrag_x + (betrag(k.hoch[i]) + betrag(k.tief[i]));
    }
    return mit_schranken(hre + kre, him + kim, dre, dim, groesse, groesse_ableitung, n);
}

// As horner_spuren for each half: the real scheme for an equation whose four points are real,
// else the complex one; where the halves differ, both, and each half's kept.
PAAR_INLINE Hornerwerte<V> horner(const Paar& k, V re, V im)
{
    // All four lanes of a half count, even those beyond spuren, so one unused lane with a nonzero
    // imaginary part switches that half to the complex scheme. -0.0 counts as real.
    bool reell[2] = {true, true};
    for (int j = 0; j < 8; ++j)
        reell[j / 4] = reell[j / 4] && im[j] == 0;
    if (reell[0] && reell[1])
        return horner_reell(k, re);
    if (!reell[0] && !reell[1])
        return horner_komplex(k, re, im);
    Hornerwerte<V> r = horner_reell(k, re);
    Hornerwerte<V> c = horner_komplex(k, re, im);
    spuren::Ganz<V> erste{-1, -1, -1, -1, 0, 0, 0, 0};
    spuren::Ganz<V> maske = reell[0] ? erste : ~erste; // the real half
    using spuren::wahl;
    return {wahl<V>(maske, r.wert_re, c.wert_re),
            wahl<V>(maske, r.wert_im, c.wert_im),
            wahl<V>(maske, r.ableitung_re, c.ableitung_re),
            wahl<V>(maske, r.ableitung_im, c.ableitung_im),
            wahl<V>(maske, r.fehler, c.fehler),
            wahl<V>(maske, r.ableitung_fehler, c.ableitung_fehler)};
}

template <typename Stelle>
PAAR_INLINE Stelle fehler_bei(const V f[5], Stelle s)
{
    return (((f[0] * s + f[1]) * s + f[2]) * s + f[3]) * s + f[4];
}

template <typename Stelle>
PAAR_INLINE Stelle fehler_ableitung_bei(const V f[5], Stelle s)
{
    // Derivative of the polynomial in fehler_bei: with every f equal to 1 and s = 1 it gives 4 + 3
    // + 2 + 1 = 10.
    return ((4 * f[0] * s + 3 * f[1]) * s + 2 * f[2]) * s + f[3];
}

// lange_bits::differenz_bits and skaliert_bits with each lane's own sigma.
PAAR_INLINE lange_bits::LangeBits<V> differenz_bits(V a, V b, U sigma)
{
    using lange_bits::bruchbits;
    using lange_bits::vorzeichenbit;
    V h = a - b;
    U bits = (U)h;
    U vorzeichen = bits & vorzeichenbit;
    // The shift drops the sign bit, so both zeros match. Their exponent is then taken as 0, which
    // keeps them inside the range.
    U null = (U)((bits << 1) == 0);
    U e = (((bits >> 52) & 0x7ff) - 1023) & ~null;
    // One unsigned comparison tests -900 <= e <= 900: e = -901 wraps round to a huge number, e =
    // 901 gives 1801.
    U ausserhalb = (U)(e + 900 > 1800) & ~null;
    V b_ = h - a;
    // The rounding error of h, so that h + l is a - b exactly; the order of operations matters and
    // must not be simplified algebraically.
    V l = (a - (h - b_)) + (-b - b_);
    // Expresses l in units of the last place of a 64-bit mantissa, counted positive away from
    // zero. Being at most half a unit of a double's last place, it stays within 1024 such units.
    V einheiten = l * (V)(((1023 + 63 - e) << 52) | vorzeichen);
    U summe = lange_bits::mantisse_von<V>(bits) + lange_bits::ganz(einheiten);
    U halbe = lange_bits::ganz(2 * einheiten);
    // Where h is a power of two and l pulls it towards zero, the result drops into the next lower
    // binade. With einheiten = -3 the mantissa 2^63 - 3 becomes 2^64 - 6, which is halbe = -6
    // modulo 2^64, and adding the mask tiefer, all ones, lowers e by 1.
    U tiefer = (U)((bits & bruchbits) == 0) & (U)(einheiten < 0) & (U)(halbe != 0) & ~null;
    summe = (halbe & tiefer) | (summe & ~tiefer);
    e = e + tiefer;
    U oben = (((e + (sigma + 16383)) & 0x7fff) & ~null) | (vorzeichen >> 48);
    return {summe & ~null, oben, ausserhalb};
}

PAAR_INLINE lange_bits::LangeBits<V> skaliert_bits(V x, U sigma)
{
    U bits = (U)x;
    U e = ((bits >> 52) & 0x7ff) - 1023;
    // Meant for positive radii: a zero has e = -1023 and so counts as outside, as do negative
    // numbers, infinities and NaN.
    U ausserhalb = (U)(e + 900 > 1800) | (U)((bits >> 63) != 0);
    U oben = (e + (sigma + 16383)) & 0x7fff;
    return {lange_bits::mantisse_von<V>(bits), oben, ausserhalb};
}

// krawczyk_vier(k.p[h], the points of half h, spuren[h], aus[h], gelungen[h]) for both halves.
PAAR_INLINE void krawczyk_paar(const Paar& k, V re, V im, const int spuren[2], Schritt* aus[2],
                               bool* gelungen[2])
{
    constexpr double u = DBL_EPSILON / 2;
    constexpr double u_lang = LDBL_EPSILON / 2;
    using horner_doppelt::kleiner;
    Hornerwerte<V> h = horner(k, re, im);
    V nenner = h.ableitung_re * h.ableitung_re + h.ableitung_im * h.ableitung_im;
    V kehrwert = 1 / nenner;
    V c_re = h.ableitung_re * kehrwert;
    V c_im = -h.ableitung_im * kehrwert;
    V s_re = c_re * h.wert_re - c_im * h.wert_im;
    V s_im = c_re * h.wert_im + c_im * h.wert_re;
    V betrag_y0 = betrag(re) + betrag(im);
    V betrag_s = betrag(s_re) + betrag(s_im);
    V betrag_c = betrag(c_re) + betrag(c_im);
    // Bounds the rounding of the new centre to long double. The second argument holds because re
    // itself is representable, so rounding to nearest misses by no more than the step.
    V rundung = kleiner(u_lang * (betrag(re) + betrag(s_re)) * (1 + 2 * u), betrag(s_re)) +
                kleiner(u_lang * (betrag(im) + betrag(s_im)) * (1 + 2 * u), betrag(s_im));
    // Bounds the error of the computed step: evaluation, coefficient bounds, the complex product,
    // and the centre's rounding; 0x1p-1000 covers underflow and the last factor the roundings of
    // this sum.
    V e = (betrag_c * (h.fehler + fehler_bei(k.fd, betrag_y0)) +
           3 * u * betrag_c * (betrag(h.wert_re) + betrag(h.wert_im)) + rundung + 0x1p-1000) *
          (1 + 32 * u);
    V weg = betrag_s + rundung;
    // Twice the distance to be covered, leaving the other half for rest: with weg + e = 1 and q =
    // 0.1, R is 2, rest 0.2 and links 1.2, which passes.
    V R = 2 * (weg + e);
    // Bounds the size of every point in the trial disk only if R <= 0x1p-20 * betrag_y0, which is
    // checked afterwards in bestanden.
    V s = betrag_y0 * (1 + 0x1p-20);
    V zweite = (12 * k.betrag[0] * s + 6 * k.betrag[1]) * s + 2 * k.betrag[2];
    V ableitung = h.ableitung_fehler + fehler_ableitung_bei(k.fd, s);
    // Bounds how far c times the derivative strays from 1 over the whole trial disk, hence the
    // contraction factor of the Newton map there.
    V q = (5 * u + betrag_c * (ableitung + zweite * R)) * (1 + 32 * u);
    V rest = q * R * (1 + 2 * u);
    V links = (weg + e + rest) * (1 + 32 * u);
    // weg is absent because this disk lies around the new centre, not around the start.
    V radius = (e + rest) * (1 + 32 * u) + 0x1p-80 * (betrag_y0 + betrag_s);
    // Comparisons with NaN are false, so a lane spoilt by a vanishing derivative or an overflow
    // fails here without a branch.
    auto bestanden = (nenner >= 0x1p-900) & (nenner <= DBL_MAX) & (links < R) &
                     (R <= 0x1p-20 * betrag_y0) & (q < 0.5);
    lange_bits::LangeBits<V> mitte_re = differenz_bits(re, s_re, k.sigma);
    lange_bits::LangeBits<V> mitte_im = differenz_bits(im, s_im, k.sigma);
    lange_bits::LangeBits<V> radius_x = skaliert_bits(radius, k.sigma);
    auto ausserhalb = mitte_re.ausserhalb | mitte_im.ausserhalb | radius_x.ausserhalb;
    for (int j = 0; j < 8; ++j) {
        int g = j / 4;
        int l = j % 4;
        if (l >= spuren[g])
            continue;
        const Skaliert& p = *k.p[g];
        gelungen[g][l] = bestanden[j] != 0;
        Schritt& t = aus[g][l];
        // A failed lane takes the other branch whatever its range, so its kreis means nothing;
        // read it only where gelungen is set.
        if (gelungen[g][l] && ausserhalb[j] != 0) {
            t.kreis = {{(static_cast<long double>(re[j]) - s_re[j]) * p.zurueck,
                        (static_cast<long double>(im[j]) - s_im[j]) * p.zurueck},
                       radius[j] * p.zurueck};
        } else {
            lange_bits::setze(&t.kreis.mitte.re, mitte_re.mantisse[j], mitte_re.oben[j]);
            lange_bits::setze(&t.kreis.mitte.im, mitte_im.mantisse[j], mitte_im.oben[j]);
            lange_bits::setze(&t.kreis.radius, radius_x.mantisse[j], radius_x.oben[j]);
        }
        t.anteil_des_starts = rest[j];
        // Written for failed lanes too: nachbessern in schnellweg.cpp takes this centre as its
        // next start.
        t.mitte = {re[j] - s_re[j], im[j] - s_im[j]};
        t.radius = radius[j];
    }
}

#undef PAAR_INLINE

} // namespace schnell::paare

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
