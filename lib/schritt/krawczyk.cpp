// Krawczyk's proven step: in extended precision, and the double scheme's variants lane by lane.
#include "schritt/krawczyk.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if QUARTIC_VIER_SPUREN
#include <immintrin.h>
#endif

#include "grund/grenzen.h"
#include "grund/horner.h"
#include "grund/lange_bits.h"
#include "grund/namensraeume.h"
#include "schritt/krawczyk_kern.h"

namespace quartic::schritt {

namespace {

// The kernel counts the rounding of an extended-precision centre in the x87 format's unit; where
// long double is another format the quick ways take nothing (x87_format).
static_assert(!x87_format || einheit_lang_d == static_cast<double>(einheit));

using horner_doppelt::betrag;
using horner_doppelt::kleiner;
using lange_bits::Bits;
using lange_bits::differenz_bits;
using lange_bits::LangeBits;
using lange_bits::Sechzehn;
using lange_bits::setze;
using lange_bits::skaliert_bits;

// One equation's coefficients in every lane, and where the lanes' steps go.
struct Eine {
    static constexpr bool voll = false; // only the first spuren lanes are written
    const Skaliert& p;
    Schritt* aus;
    const double (&hoch)[5] = p.hoch;
    const double (&tief)[5] = p.tief;
    const double (&fd)[5] = p.fd;
    const double (&betrag)[5] = p.betrag;
    const int& sigma = p.sigma;
    long double zurueck(int) const
    {
        return p.zurueck;
    }
    Schritt& ziel(int j) const
    {
        return aus[j];
    }
};

// Each lane its own equation's coefficients (gathered), and its own place for the step and for
// whether it passed.
#if QUARTIC_VIER_SPUREN
struct Je {
    static constexpr bool voll = true; // all four lanes are written
    Vierer hoch[5], tief[5], fd[5], betrag[3];
    Bits<Vierer> sigma;
    const Skaliert* const* p;
    Schritt* const* aus;
    bool* const* erfolg_;
    inline __attribute__((always_inline)) long double zurueck(int j) const
    {
        return p[j]->zurueck;
    }
    inline __attribute__((always_inline)) Schritt& ziel(int j) const
    {
        return *aus[j];
    }
    inline __attribute__((always_inline)) bool& erfolg(int j) const
    {
        return *erfolg_[j];
    }
};
#endif

// The disk back on the scale of x in the x87 unit, for the rare lanes out of range of the bits.
__attribute__((cold, noinline)) void in_x87(Einschluss& kreis, double re, double im, double s_re,
                                            double s_im, double radius, long double zurueck)
{
    kreis = {{(static_cast<long double>(re) - s_re) * zurueck,
              (static_cast<long double>(im) - s_im) * zurueck},
             radius * zurueck};
}

// The last four doubles of a step, side by side in one 32-byte part of it.
static_assert(offsetof(Schritt, mitte) == offsetof(Schritt, anteil_des_starts) + 8 &&
              offsetof(Schritt, radius) == offsetof(Schritt, anteil_des_starts) + 24 &&
              sizeof(Doppelzahl) == 16 && sizeof(Einschluss) == 48 &&
              offsetof(Schritt, kreis) == 0);

// Four lanes' long doubles from their bits, each written as one 16-byte store (as setze does).
template <typename U>
inline __attribute__((always_inline)) void setze_vier(long double* const ziele[4], U mantisse,
                                                      U oben)
{
    U gerade = __builtin_shuffle(mantisse, oben, U{0, 4, 2, 6});
    U ungerade = __builtin_shuffle(mantisse, oben, U{1, 5, 3, 7});
    const Sechzehn teile[4] = {{gerade[0], gerade[1]},
                               {ungerade[0], ungerade[1]},
                               {gerade[2], gerade[3]},
                               {ungerade[2], ungerade[3]}};
    for (int j = 0; j < 4; ++j)
        std::memcpy(ziele[j], &teile[j], sizeof teile[j]);
}

// The disks of four lanes from their bits, and the doubles d[0..4) of each lane (the part of the
// start, the centre, the radius): written by exchanging lanes rather than one by one.
template <typename K, typename V>
inline __attribute__((always_inline)) void schreibe_vier(const K& k, const LangeBits<V>& a,
                                                         const LangeBits<V>& b,
                                                         const LangeBits<V>& c, const V (&d)[4])
{
    long double* mitten_re[4];
    long double* mitten_im[4];
    long double* radien[4];
    for (int j = 0; j < 4; ++j) {
        mitten_re[j] = &k.ziel(j).kreis.mitte.re;
        mitten_im[j] = &k.ziel(j).kreis.mitte.im;
        radien[j] = &k.ziel(j).kreis.radius;
    }
    setze_vier(mitten_re, a.mantisse, a.oben);
    setze_vier(mitten_im, b.mantisse, b.oben);
    setze_vier(radien, c.mantisse, c.oben);
    using I = Bits<V>;
    V t0 = __builtin_shuffle(d[0], d[1], I{0, 4, 2, 6});
    V t1 = __builtin_shuffle(d[0], d[1], I{1, 5, 3, 7});
    V t2 = __builtin_shuffle(d[2], d[3], I{0, 4, 2, 6});
    V t3 = __builtin_shuffle(d[2], d[3], I{1, 5, 3, 7});
    V zeilen[4] = {
        __builtin_shuffle(t0, t2, I{0, 1, 4, 5}), __builtin_shuffle(t1, t3, I{0, 1, 4, 5}),
        __builtin_shuffle(t0, t2, I{2, 3, 6, 7}), __builtin_shuffle(t1, t3, I{2, 3, 6, 7})};
    for (int j = 0; j < 4; ++j)
        std::memcpy(&k.ziel(j).anteil_des_starts, &zeilen[j], sizeof zeilen[j]);
}

// The step in double precision from two or four double points y0 = re + i im at once, lane by
// lane, the same test with the bounds of the double scheme; gelungen[j] tells whether lane j
// passed it. Only the new centres are formed in extended precision, for the first spuren lanes.
// Each lane's bits are those of its point, its coefficients and the scheme alone.
template <bool mit_fma, Schema schema = Schema::nach_spuren, typename V, typename K>
inline __attribute__((always_inline)) void krawczyk_spuren(const K& k, V re, V im, int spuren,
                                                           bool gelungen[])
{
    const Kern<V> kern = krawczyk_kern<mit_fma, schema, false>(k, re, im);
    const V s_re = kern.s_re, s_im = kern.s_im, rest = kern.rest, radius = kern.radius;
    const auto bestanden = kern.bestanden;
    // The disk back on the scale of x (exact), built from bits, and in the x87 unit in the rare
    // lanes that are out of range for that; the double copies stay on the scale of y.
    LangeBits<V> mitte_re = differenz_bits(re, s_re, k.sigma);
    LangeBits<V> mitte_im = differenz_bits(im, s_im, k.sigma);
    LangeBits<V> radius_x = skaliert_bits(radius, k.sigma);
    auto ausserhalb = mitte_re.ausserhalb | mitte_im.ausserhalb | radius_x.ausserhalb;
    if constexpr (K::voll) {
        // All four lanes written at once, the rare lanes out of range afterwards.
        schreibe_vier(k, mitte_re, mitte_im, radius_x, {rest, re - s_re, im - s_im, radius});
        Bits<V> selten = (Bits<V>)bestanden & ausserhalb;
        for (int j = 0; j < 4; ++j)
            k.erfolg(j) = bestanden[j] != 0;
        if (__builtin_expect(((selten[0] | selten[1]) | (selten[2] | selten[3])) != 0, 0)) {
            for (int j = 0; j < spuren; ++j)
                if (selten[j] != 0)
                    in_x87(k.ziel(j).kreis, re[j], im[j], s_re[j], s_im[j], radius[j],
                           k.zurueck(j));
        }
        return;
    }
    for (int j = 0; j < spuren; ++j) {
        gelungen[j] = bestanden[j] != 0;
        Schritt& t = k.ziel(j);
        if (gelungen[j] && ausserhalb[j] != 0) {
            in_x87(t.kreis, re[j], im[j], s_re[j], s_im[j], radius[j], k.zurueck(j));
        } else {
            setze(&t.kreis.mitte.re, mitte_re.mantisse[j], mitte_re.oben[j]);
            setze(&t.kreis.mitte.im, mitte_im.mantisse[j], mitte_im.oben[j]);
            setze(&t.kreis.radius, radius_x.mantisse[j], radius_x.oben[j]);
        }
        t.anteil_des_starts = rest[j];
        t.mitte = {re[j] - s_re[j], im[j] - s_im[j]};
        t.radius = radius[j];
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("fma"))) void krawczyk_mit_fma(const Skaliert& p, Paar re, Paar im,
                                                     int spuren, Schritt aus[2], bool gelungen[2])
{
    krawczyk_spuren<true>(Eine{p, aus}, re, im, spuren, gelungen);
}
#endif

} // namespace

// One proven step from x0 (Krawczyk). With c close to 1/p'(x0), g(z) = z - c p(z) maps the disk
// D = D(x0, R) into D(g(x0), q R), where q bounds |1 - c p'(z)| on D, and g(x0) lies within e of
// the computed x1 = x0 - c p(x0). If |x1 - x0| + e + q R < R, g maps D into itself as a
// contraction: D holds exactly one root, a simple one, and it lies within e + q R of x1. The same
// holds for every polynomial within the bounds f, whose values and derivatives add to e and q.
// 1-norms bound moduli throughout.
// (Kept out of the way of the quick way's code, which then takes fewer cache lines, like the
// other functions that are not inlined or marked cold.)
__attribute__((noinline)) bool krawczyk(const long double k[5], const long double f[5], Punkt x0,
                                        Schritt& aus)
{
    Hornerwert h = horner_kompensiert(k, 4, x0);
    Punkt d = h.ableitung;
    long double nenner = d.re * d.re + d.im * d.im;
    if (!(nenner > 0) || !std::isfinite(nenner))
        return false;
    // Each part of c is within gamma(3) of that of 1/d, so |1 - c d| <= gamma(3) < 4u.
    Punkt c{d.re / nenner, -d.im / nenner};
    Punkt schritt{c.re * h.wert.re - c.im * h.wert.im, c.re * h.wert.im + c.im * h.wert.re};
    Punkt x1{x0.re - schritt.re, x0.im - schritt.im};
    long double betrag_x0 = betrag1(x0);
    long double betrag_c = betrag1(c);
    // p(x0) is off by at most h.fehler plus the bounds at |x0|, the product c p(x0) by at most
    // gamma(2) of |c| |p(x0)|, each part of the difference by half a unit of x1, and by no more
    // than the part of the step (x0 itself was a candidate of the rounding).
    long double rundung = std::min(einheit * fabsl(x1.re), fabsl(schritt.re)) +
                          std::min(einheit * fabsl(x1.im), fabsl(schritt.im));
    long double e = (betrag_c * (h.fehler + fehler_bei(f, betrag_x0)) +
                     3 * einheit * betrag_c * betrag1(h.wert) + rundung) *
                    (1 + 32 * einheit);
    long double weg = betrag1({x1.re - x0.re, x1.im - x0.im});
    long double R = 2 * (weg + e);
    // On D, |p''| is at most |k|'s second derivative at s, and |p'(z) - p'(x0)| <= R times that.
    long double s = betrag_x0 + R;
    long double zweite = (12 * fabsl(k[0]) * s + 6 * fabsl(k[1])) * s + 2 * fabsl(k[2]);
    long double q =
        (4 * einheit + betrag_c * (h.ableitung_fehler + zweite * R + fehler_ableitung_bei(f, s))) *
        (1 + 32 * einheit);
    long double rest = q * R;
    long double links = (weg + e + rest) * (1 + 32 * einheit);
    if (!(links < R) || !std::isfinite(R) || !(q < 0.5L))
        return false;
    // A root can lie on the rim of the proven disk (when x1 = x0, at the distance of the step).
    // randabstand of its size keeps it off by more than a check in twice the precision can err,
    // even next to a close root.
    long double radius = (e + rest) * (1 + 32 * einheit) + randabstand * betrag1(x1);
    aus = {{x1, radius},
           static_cast<double>(rest),
           {static_cast<double>(x1.re), static_cast<double>(x1.im)},
           aufgerundet(radius)};
    return true;
}

#if QUARTIC_VIER_SPUREN
__attribute__((target("avx2,fma"))) void krawczyk_vier(const Skaliert& p, const Doppelzahl y[4],
                                                       int spuren, Schritt aus[4], bool gelungen[4])
{
    // The points read 16 bytes at a time, as the caller has just written them: a wider load of
    // narrower stores waits until they are done.
    __m256d vorn = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&y[0].re)),
                                        _mm_loadu_pd(&y[2].re), 1);
    __m256d hinten = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&y[1].re)),
                                          _mm_loadu_pd(&y[3].re), 1);
    auto re = static_cast<Vierer>(_mm256_unpacklo_pd(vorn, hinten));
    auto im = static_cast<Vierer>(_mm256_unpackhi_pd(vorn, hinten));
    krawczyk_spuren<true>(Eine{p, aus}, re, im, spuren, gelungen);
}

__attribute__((target("avx2,fma"))) void krawczyk_gruppe(const Skaliert* const p[4],
                                                         const Doppelzahl y[4], bool komplex,
                                                         Schritt* const aus[4],
                                                         bool* const gelungen[4])
{
    Je k;
    for (int j = 0; j < 4; ++j) {
        const Skaliert& q = *p[j];
        for (int i = 0; i < 5; ++i) {
            k.hoch[i][j] = q.hoch[i];
            k.tief[i][j] = q.tief[i];
            k.fd[i][j] = q.fd[i];
        }
        for (int i = 0; i < 3; ++i)
            k.betrag[i][j] = q.betrag[i];
        k.sigma[j] = static_cast<std::uint64_t>(q.sigma);
    }
    k.p = p;
    k.aus = aus;
    k.erfolg_ = gelungen;
    bool nicht_gebraucht[4];
    Vierer re{y[0].re, y[1].re, y[2].re, y[3].re};
    Vierer im{y[0].im, y[1].im, y[2].im, y[3].im};
    if (komplex)
        krawczyk_spuren<true, Schema::komplex>(k, re, im, 4, nicht_gebraucht);
    else
        krawczyk_spuren<true, Schema::reell>(k, re, im, 4, nicht_gebraucht);
}
#endif

void krawczyk(const Skaliert& p, Paar re, Paar im, int spuren, Schritt aus[2], bool gelungen[2])
{
    // Its disks are built from the bits of the x87 format (grund/lange_bits.h); in binary128 the
    // step of long doubles above proves them.
    if constexpr (!x87_format) {
        gelungen[0] = gelungen[1] = false;
        return;
    }
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("fma")) {
        krawczyk_mit_fma(p, re, im, spuren, aus, gelungen);
        return;
    }
#endif
    krawczyk_spuren<false>(Eine{p, aus}, re, im, spuren, gelungen);
}

// The same for one point.
bool krawczyk(const Skaliert& p, Doppelzahl y0, Schritt& aus)
{
    if constexpr (!x87_format)
        return false;
    Schritt beide[2];
    bool gelungen[2];
    krawczyk(p, Paar{y0.re, y0.re}, Paar{y0.im, y0.im}, 1, beide, gelungen);
    aus = beide[0];
    return gelungen[0];
}

} // namespace quartic::schritt
