// The quick way in double precision: closed form, Newton's method, one proven step per root whose
// new centre is rounded to a double, and the disks' tests on the doubles themselves.
#include "schritt/schnellweg_doppelt.h"

#include <cfloat>
#include <cmath>

#include "geschlossen/ferrari.h"
#include "geschlossen/newton.h"
#include "geschlossen/skaliert.h"
#include "grund/horner_doppelt.h"
#include "grund/lange_bits.h"
#include "grund/namensraeume.h"
#include "schritt/krawczyk.h"
#include "schritt/krawczyk_kern.h"
#include "schritt/schnellweg_n.h"
#include "schritt/schnellweg_teile.h"

namespace quartic::schritt {

namespace {

// With exact coefficients the quick way keeps no disk wider than 2^-51 of its centre's size
// (1-norm, at most sqrt(2) times the modulus): every disk it gives is within the promised 1e-15
// of its root's size (2^-51 sqrt(2) < 6.3e-16), and a wider one takes more steps or the long
// double ways. With bounds, whose roots fill wider disks, more steps are taken only where the
// part of the radius owed to the start dominates.
constexpr double locker_ab = 0x1p-51;

// A proven step on the scale of y: the disk D(mitte, radius) and the part of the radius owed to
// the distance of the start.
struct Stufe {
    Doppelzahl mitte;
    double radius, anteil_des_starts;
};

// One equation's coefficients in every lane.
struct Koeffizienten {
    const double (&hoch)[5];
    const double (&tief)[5];
    const double (&fd)[5];
    const double (&betrag)[5];
};

// The steps from the points re + i im, lane by lane, the first spuren written; the new centres
// rounded to the nearest double. Each lane's bits are those of its point, the equation and the
// scheme alone, whatever the width of the vector.
template <bool mit_fma, Schema schema, typename V>
inline __attribute__((always_inline)) void stufen_in(const SkaliertDoppelt& p, V re, V im,
                                                     int spuren, Stufe aus[], bool gelungen[])
{
    const Koeffizienten k{p.hoch, p.tief, p.fd, p.betrag};
    const Kern<V> kern = krawczyk_kern<mit_fma, schema, true>(k, re, im);
    for (int j = 0; j < spuren; ++j) {
        aus[j] = {{re[j] - kern.s_re[j], im[j] - kern.s_im[j]}, kern.radius[j], kern.rest[j]};
        gelungen[j] = kern.bestanden[j] != 0;
    }
}

template <bool mit_fma, typename V>
inline __attribute__((always_inline)) void stufen_nach(const SkaliertDoppelt& p, V re, V im,
                                                       bool komplex, int spuren, Stufe aus[],
                                                       bool gelungen[])
{
    if (komplex)
        stufen_in<mit_fma, Schema::komplex>(p, re, im, spuren, aus, gelungen);
    else
        stufen_in<mit_fma, Schema::reell>(p, re, im, spuren, aus, gelungen);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("fma"), noinline)) void paar_mit_fma(const SkaliertDoppelt& p, Paar re,
                                                           Paar im, bool komplex, int spuren,
                                                           Stufe aus[2], bool gelungen[2])
{
    stufen_nach<true>(p, re, im, komplex, spuren, aus, gelungen);
}
#endif

#if QUARTIC_VIER_SPUREN
__attribute__((target("avx2,fma"), noinline)) void vier_mit_fma(const SkaliertDoppelt& p,
                                                                const Doppelzahl y[4], bool komplex,
                                                                Stufe aus[4], bool gelungen[4])
{
    const Vierer re{y[0].re, y[1].re, y[2].re, y[3].re};
    const Vierer im{y[0].im, y[1].im, y[2].im, y[3].im};
    stufen_nach<true>(p, re, im, komplex, 4, aus, gelungen);
}
#endif

__attribute__((noinline)) void paar_ohne_fma(const SkaliertDoppelt& p, Paar re, Paar im,
                                             bool komplex, int spuren, Stufe aus[2],
                                             bool gelungen[2])
{
    stufen_nach<false>(p, re, im, komplex, spuren, aus, gelungen);
}

// Krawczyk's steps (see krawczyk.cpp) from two points at once: D(aus[j].mitte, aus[j].radius)
// holds exactly one root of every polynomial within the bounds, a simple one, where gelungen[j].
// The exact products of the compensated scheme are the same with and without fused multiply-add:
// the same bits.
void paar(const SkaliertDoppelt& p, Paar re, Paar im, bool komplex, int spuren, Stufe aus[2],
          bool gelungen[2])
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("fma")) {
        paar_mit_fma(p, re, im, komplex, spuren, aus, gelungen);
        return;
    }
#endif
    paar_ohne_fma(p, re, im, komplex, spuren, aus, gelungen);
}

// The steps from the four points y (unused ones repeat the first), in the complex scheme where one
// of them is not real: in four lanes where the processor has AVX2, else in two pairs.
void vier(const SkaliertDoppelt& p, const Doppelzahl y[4], Stufe aus[4], bool gelungen[4])
{
    const bool komplex = y[0].im != 0 || y[1].im != 0 || y[2].im != 0 || y[3].im != 0;
#if QUARTIC_VIER_SPUREN
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
        vier_mit_fma(p, y, komplex, aus, gelungen);
        return;
    }
#endif
    for (int h = 0; h < 4; h += 2)
        paar(p, Paar{y[h].re, y[h + 1].re}, Paar{y[h].im, y[h + 1].im}, komplex, 2, aus + h,
             gelungen + h);
}

// One step from y0 in the scheme of y0 alone.
bool stufe(const SkaliertDoppelt& p, Doppelzahl y0, Stufe& aus)
{
    Stufe beide[2];
    bool gelungen[2];
    paar(p, Paar{y0.re, y0.re}, Paar{y0.im, y0.im}, y0.im != 0, 1, beide, gelungen);
    aus = beide[0];
    return gelungen[0];
}

// The disk is wider than locker_ab of its centre's size, and (with bounds) the part of its radius
// owed to the start dominates.
bool locker(const Stufe& s, bool exakt)
{
    return (exakt || s.anteil_des_starts > s.radius / 4) &&
           s.radius > locker_ab * (std::fabs(s.mitte.re) + std::fabs(s.mitte.im));
}

// A proven and tight disk from the start y, whose first step t failed or is not tight: at most
// two more steps, each from the centre the one before found (Newton's method with the
// compensated residual, which goes on converging where the rounding of the coefficients stops
// Newton's method in double precision). Where these do not prove a tight disk, the roots are close
// or the start poor: the long double ways do better than more steps here, which cost a failing
// equation more than its whole quick way.
__attribute__((noinline)) bool nachbessern(const SkaliertDoppelt& q, bool exakt, Stufe& t)
{
    for (int weiter = 0; weiter < 2; ++weiter) {
        const Doppelzahl x = t.mitte;
        if (!schnell_weiter_von(x))
            return false;
        if (stufe(q, x, t) && !locker(t, exakt))
            return true;
    }
    return false;
}

// Two disks apart: the squared distance of the centres above the square of the sum of the radii,
// with the quick way's margins for the roundings (on the scale of y no square that decides it
// underflows: radii are at least 2^-80 of centres of at least 2^-100 in size).
bool getrennt(const DoppelScheibe& a, const DoppelScheibe& b)
{
    const double dre = a.re - b.re;
    const double dim = a.im - b.im;
    const double summe = (a.radius + b.radius) * (1 + schnell_rundung);
    return (dre * dre + dim * dim) * (1 - schnell_rundung_quadrate) >
           summe * summe * (1 + schnell_rundung_quadrate);
}

// x 2^sigma exactly: a nonzero result must be a finite normal number.
bool zurueck(double x, double potenz, double& aus)
{
    aus = x * potenz;
    const double betrag = std::fabs(aus);
    return x == 0 || (betrag >= DBL_MIN && betrag <= DBL_MAX);
}

bool vor(const DoppelScheibe& a, const DoppelScheibe& b)
{
    return a.re < b.re || (a.re == b.re && a.im < b.im);
}

// The scaling and the monic coefficients m from which the closed form starts; false where the
// quick way cannot take k and fehler.
inline __attribute__((always_inline)) bool vorbereiten(const double k[5], const double fehler[5],
                                                       SkaliertDoppelt& q, double m[4])
{
    if (!skaliere_doppelt(k, fehler, q))
        return false;
    schnell_monisch(q, m);
    return true;
}

// From the closed form's approximations n to the disks. breit: the four steps inlined in AVX2's
// lanes (for callers built for AVX2 and fused multiply-add), else through vier; the same bits
// either way.
template <bool breit>
inline __attribute__((always_inline)) bool abschliessen_mit(const SkaliertDoppelt& q,
                                                            const double m[4], const Naeherungen& n,
                                                            DoppelScheibe aus[4])
{
    if (n.anzahl == 0)
        return false;
    Doppelzahl y[4] = {};
    if (!schnell_startpunkte(m, n, y))
        return false;
    for (int i = n.anzahl; i < 4; ++i)
        y[i] = y[0];
    // Exact coefficients: no bound, or every bound 0.
    const bool exakt =
        (q.fd[0] == 0) & (q.fd[1] == 0) & (q.fd[2] == 0) & (q.fd[3] == 0) & (q.fd[4] == 0);
    Stufe t[4];
    bool gelungen[4];
#if QUARTIC_VIER_SPUREN
    if constexpr (breit) {
        const bool komplex = y[0].im != 0 || y[1].im != 0 || y[2].im != 0 || y[3].im != 0;
        const Vierer re{y[0].re, y[1].re, y[2].re, y[3].re};
        const Vierer im{y[0].im, y[1].im, y[2].im, y[3].im};
        stufen_nach<true>(q, re, im, komplex, 4, t, gelungen);
    } else
#endif
    {
        vier(q, y, t, gelungen);
    }
    DoppelScheibe s[4];
    int gefunden = 0;
    for (int i = 0; i < n.anzahl; ++i) {
        if (gefunden == 4)
            return false;
        if ((!gelungen[i] || locker(t[i], exakt)) && !nachbessern(q, exakt, t[i]))
            return false;
        const Stufe& u = t[i];
        s[gefunden++] = {u.mitte.re, u.mitte.im, u.radius};
        if (u.mitte.im != 0) {
            // Apart from the real axis, so from its mirror image, which holds the conjugate root.
            if (gefunden == 4 || !(std::fabs(u.mitte.im) > u.radius))
                return false;
            s[gefunden++] = {u.mitte.re, -u.mitte.im, u.radius};
        }
    }
    if (gefunden != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (!getrennt(s[i], s[j]))
                return false;
    // Back on the scale of x, exactly.
    const double potenz = lange_bits::zweihoch_doppelt(q.sigma);
    DoppelScheibe x[4];
    for (int i = 0; i < 4; ++i)
        if (!zurueck(s[i].re, potenz, x[i].re) || !zurueck(s[i].im, potenz, x[i].im) ||
            !zurueck(s[i].radius, potenz, x[i].radius))
            return false;
    // Each disk's place is the number of disks before it (the centres differ, the disks being
    // apart): six comparisons and no branch on their outcomes, which are random.
    int platz[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const bool davor = vor(x[i], x[j]);
            platz[j] += davor ? 1 : 0;
            platz[i] += davor ? 0 : 1;
        }
    for (int i = 0; i < 4; ++i)
        aus[platz[i]] = x[i];
    return true;
}

#if QUARTIC_VIER_SPUREN
__attribute__((target("avx2,fma"), noinline)) bool abschliessen_breit(const SkaliertDoppelt& q,
                                                                      const double m[4],
                                                                      const Naeherungen& n,
                                                                      DoppelScheibe aus[4])
{
    return abschliessen_mit<true>(q, m, n, aus);
}
#endif

__attribute__((noinline)) bool abschliessen_schmal(const SkaliertDoppelt& q, const double m[4],
                                                   const Naeherungen& n, DoppelScheibe aus[4])
{
    return abschliessen_mit<false>(q, m, n, aus);
}

// From the closed form's approximations n to the disks.
bool abschliessen(const SkaliertDoppelt& q, const double m[4], const Naeherungen& n,
                  DoppelScheibe aus[4])
{
#if QUARTIC_VIER_SPUREN
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return abschliessen_breit(q, m, n, aus);
#endif
    return abschliessen_schmal(q, m, n, aus);
}

} // namespace

bool schnell_einschliessen_doppelt(const double k[5], const double fehler[5], DoppelScheibe aus[4])
{
    SkaliertDoppelt q;
    double m[4];
    if (!vorbereiten(k, fehler, q, m))
        return false;
    return abschliessen(q, m, ferrari(m[0], m[1], m[2], m[3]), aus);
}

void schnell_einschliessen_doppelt_n(int anzahl, const double* const k[],
                                     const double* const fehler[], DoppelScheibe* const aus[],
                                     bool gelungen[], int breite)
{
    SkaliertDoppelt q[schnell_stapel];
    double m[schnell_stapel][4];
    bool bereit[schnell_stapel];
    Naeherungen n[schnell_stapel];
    for (int j = 0; j < anzahl; ++j) {
        bereit[j] = vorbereiten(k[j], fehler[j], q[j], m[j]);
        if (!bereit[j]) // x^4 - 1 in its lane, left out afterwards
            for (int i = 0; i < 4; ++i)
                m[j][i] = i == 3 ? -1.0 : 0.0;
    }
    for (int b = 0; b < anzahl; b += breite)
        geschlossen_n(anzahl - b < breite ? anzahl - b : breite, m + b, n + b, breite);
    for (int j = 0; j < anzahl; ++j)
        gelungen[j] = bereit[j] && abschliessen(q[j], m[j], n[j], aus[j]);
}

} // namespace quartic::schritt
