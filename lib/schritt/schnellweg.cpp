// The quick way: closed form, Newton's method in double precision, one proven step per root.
#include "schritt/schnellweg.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "geschlossen/ferrari.h"
#include "geschlossen/newton.h"
#include "geschlossen/skaliert.h"
#include "grund/bits.h"
#include "grund/grenzen.h"
#include "grund/namensraeume.h"
#include "schritt/krawczyk.h"
#include "schritt/schnellweg_teile.h"

namespace quartic::schritt {

namespace {
// Sixteen bytes of a long double or a disk, read and written where they lie.
using Teil = std::uint64_t __attribute__((vector_size(16), may_alias, aligned(1)));
static_assert(sizeof(Einschluss) == 3 * sizeof(Teil));

// Two disks apart, out of the way of the quick tests that mostly decide it.
__attribute__((cold, noinline)) bool getrennt(const Einschluss& a, const Einschluss& b)
{
    return auseinander(a, b);
}

// A disk as found by a step, or its mirror image: its centre and radius as doubles on the scale
// of y (the centre within 2^-52 of its size, 1-norm) and the step itself.
struct Scheibe {
    const Schritt* schritt;
    bool gespiegelt;
    Doppelzahl mitte;
    double radius;
    double groesse; // |mitte.re| + |mitte.im|, for the errors of the tests below
};

Scheibe scheibe(const Schritt& s, bool gespiegelt)
{
    return {&s,
            gespiegelt,
            {s.mitte.re, gespiegelt ? -s.mitte.im : s.mitte.im},
            s.radius,
            std::fabs(s.mitte.re) + std::fabs(s.mitte.im)};
}

// The disk itself, in extended precision on the scale of x.
Einschluss kreis(const Scheibe& s)
{
    Einschluss k = s.schritt->kreis;
    if (s.gespiegelt)
        k.mitte.im = -k.mitte.im;
    return k;
}

// Two disks apart: from the double centres where they are apart by far more than their errors,
// else tested as above. The differences and squares round within 2^-50 of the squared distance,
// the sum of the radii and its square within 2^-50 of theirs (no underflow on the scale of y).
inline __attribute__((always_inline)) bool getrennt(const Scheibe& a, const Scheibe& b)
{
    double dre = a.mitte.re - b.mitte.re;
    double dim = a.mitte.im - b.mitte.im;
    double fehler = schnell_rundung * (a.groesse + b.groesse);
    double summe = (a.radius + b.radius + fehler) * (1 + schnell_rundung);
    if ((dre * dre + dim * dim) * (1 - schnell_rundung_quadrate) >
        summe * summe * (1 + schnell_rundung_quadrate))
        return true;
    return getrennt(kreis(a), kreis(b));
}

// a's centre before b's, by real part, then imaginary part: decided on the double copies where
// they differ by more than their errors (fehler), else on the centres themselves.
__attribute__((cold, noinline)) bool vor_genau(const Scheibe& a, const Scheibe& b, double fehler)
{
    Einschluss ka = kreis(a);
    Einschluss kb = kreis(b);
    if (ka.mitte.re != kb.mitte.re)
        return ka.mitte.re < kb.mitte.re;
    double dim = a.mitte.im - b.mitte.im;
    if (std::fabs(dim) > fehler)
        return dim < 0;
    return ka.mitte.im < kb.mitte.im;
}

// The order where the real parts of the double copies do not decide it.
inline bool vor_nah(const Scheibe& a, const Scheibe& b)
{
    double fehler = schnell_rundung * (a.groesse + b.groesse);
    // A disk and its mirror image: the same real part, and imaginary parts of opposite signs
    // (neither is 0, the two being apart).
    if (a.schritt == b.schritt)
        return negativ(&a.schritt->kreis.mitte.im) != a.gespiegelt;
    return vor_genau(a, b, fehler);
}

bool vor(const Scheibe& a, const Scheibe& b)
{
    double fehler = schnell_rundung * (a.groesse + b.groesse);
    double dre = a.mitte.re - b.mitte.re;
    if (std::fabs(dre) > fehler)
        return dre < 0;
    return vor_nah(a, b);
}

#if QUARTIC_VIER_SPUREN
// The six pairs of four disks, (0,1), (0,2), (0,3), (1,2) in the lanes of one vector and (1,3),
// (2,3) in the first two of a second.
constexpr int paar_i[6] = {0, 0, 0, 1, 1, 2};
constexpr int paar_j[6] = {1, 2, 3, 2, 3, 3};

// The tests of getrennt and vor on the double copies for the six pairs at once, each lane with the
// operations of one pair: fern where a pair is apart by far, klar where the real parts decide the
// order, davor that order.
inline __attribute__((always_inline)) void paare(const Scheibe s[4], bool fern[6], bool klar[6],
                                                 bool davor[6])
{
    using M = long long __attribute__((vector_size(32)));
    Vierer re{s[0].mitte.re, s[1].mitte.re, s[2].mitte.re, s[3].mitte.re};
    Vierer im{s[0].mitte.im, s[1].mitte.im, s[2].mitte.im, s[3].mitte.im};
    Vierer r{s[0].radius, s[1].radius, s[2].radius, s[3].radius};
    Vierer g{s[0].groesse, s[1].groesse, s[2].groesse, s[3].groesse};
    for (int h = 0; h < 2; ++h) {
        M mi = h == 0 ? M{0, 0, 0, 1} : M{1, 2, 1, 2};
        M mj = h == 0 ? M{1, 2, 3, 2} : M{3, 3, 3, 3};
        Vierer dre = __builtin_shuffle(re, mi) - __builtin_shuffle(re, mj);
        Vierer dim = __builtin_shuffle(im, mi) - __builtin_shuffle(im, mj);
        Vierer fehler = schnell_rundung * (__builtin_shuffle(g, mi) + __builtin_shuffle(g, mj));
        Vierer summe =
            (__builtin_shuffle(r, mi) + __builtin_shuffle(r, mj) + fehler) * (1 + schnell_rundung);
        M f = (dre * dre + dim * dim) * (1 - schnell_rundung_quadrate) >
              summe * summe * (1 + schnell_rundung_quadrate);
        M k = (dre > fehler) | (-dre > fehler); // |dre| > fehler
        M d = dre < 0;
        for (int l = 0; l < (h == 0 ? 4 : 2); ++l) {
            fern[4 * h + l] = f[l] != 0;
            klar[4 * h + l] = k[l] != 0;
            davor[4 * h + l] = d[l] != 0;
        }
    }
}
#endif

__attribute__((cold, noinline)) bool vom_spiegelbild_getrennt_genau(const Einschluss& k)
{
    return vom_spiegelbild_auseinander(k);
}

// The disk of a root with a positive imaginary part apart from its mirror image.
bool vom_spiegelbild_getrennt(const Schritt& s)
{
    double fehler = schnell_rundung_spiegel * (std::fabs(s.mitte.re) + std::fabs(s.mitte.im));
    if (std::fabs(s.mitte.im) * (1 - schnell_rundung) > (s.radius + fehler) * (1 + schnell_rundung))
        return true;
    return vom_spiegelbild_getrennt_genau(s.kreis);
}

// Where the first proven step from y failed or is not tight (s holds it): first more steps,
// each from the centre the one before found. That is Newton's method with the compensated
// residual, which goes on converging where the rounding of the coefficients stops Newton's method
// in double precision (next to close roots). Then Newton's method in double precision from y,
// and steps in extended precision from the better points. From erste on: where the batch took
// the first of those steps already (erste = 1), s holds the step it found.
__attribute__((noinline)) bool nachbessern(const Skaliert& q, const double m[4], Doppelzahl y,
                                           Schritt& s, int erste)
{
    Schritt t = s;
    for (int weiter = erste; weiter < 3; ++weiter) {
        Doppelzahl x = t.mitte;
        if (!schnell_weiter_von(x))
            break;
        if (krawczyk(q, x, t) && !schnell_locker(t)) {
            s = t;
            return true;
        }
    }
    newton(m, y, 8);
    if (!schnell_im_bereich(y) || !krawczyk(q, y, s))
        return false;
    if (!schnell_locker(s))
        return true;
    // These steps work on the scale of y, the disk is on that of x.
    long double ke[5], fe[5];
    erweitert(q, ke, fe);
    for (int weiter = 0; weiter < 3 && schnell_locker(s); ++weiter) {
        Punkt start{s.kreis.mitte.re * q.hin, s.kreis.mitte.im * q.hin};
        if (!krawczyk(ke, fe, start, s))
            return false;
        s.kreis = {{s.kreis.mitte.re * q.zurueck, s.kreis.mitte.im * q.zurueck},
                   s.kreis.radius * q.zurueck};
    }
    return !schnell_locker(s); // still not tight: the full iteration does better
}

// The proven steps from the approximations y[0..anzahl): all four at once where the processor
// has AVX2 (and breit is set), else one by one; each where needed improved.
inline __attribute__((always_inline)) bool bestaetige(const Skaliert& q, const double m[4],
                                                      const Doppelzahl y[4], int anzahl,
                                                      [[maybe_unused]] bool breit, Schritt t[4])
{
    bool fertig[4] = {false, false, false, false};
    bool versucht[4] = {false, false, false, false};
#if QUARTIC_VIER_SPUREN
    if (breit && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
        // Unused lanes repeat the first point. (Loops over all four lanes: no calls to copy.)
        Doppelzahl z[4];
        for (int i = 0; i < 4; ++i) {
            z[i] = y[i < anzahl ? i : 0];
            versucht[i] = true;
        }
        bool gelungen[4];
        krawczyk_vier(q, z, anzahl, t, gelungen);
        for (int i = 0; i < anzahl; ++i)
            fertig[i] = gelungen[i] && !schnell_locker(t[i]);
    }
#endif
    for (int i = 0; i < anzahl; ++i) {
        if (fertig[i])
            continue;
        if (!versucht[i] && krawczyk(q, y[i], t[i]) && !schnell_locker(t[i]))
            continue;
        if (!nachbessern(q, m, y[i], t[i], 0))
            return false;
    }
    return true;
}

// The polynomial on the scale of its roots, its monic coefficients m in double precision, and
// the closed form's approximations (at least two): none where the quick way cannot take k and
// fehler. Returned, so that the closed form writes them where the caller keeps them.
Naeherungen naeherungen(const long double k[5], const long double fehler[5], Skaliert& q,
                        double m[4])
{
    if (!schnell_skalieren(k, fehler, q))
        return Naeherungen{};
    schnell_monisch(q, m);
    return ferrari(m[0], m[1], m[2], m[3]);
}

// From the proven steps to the disks: the tests of separation and order, the disks written in
// order.
template <bool in_spuren = false>
inline __attribute__((always_inline)) bool trennen(const Schritt schritte[4], int anzahl,
                                                   Einschluss aus[4])
{
    Scheibe s[4];
    int gefunden = 0;
    for (int i = 0; i < anzahl; ++i) {
        const Schritt& t = schritte[i];
        if (gefunden == 4)
            return false;
        s[gefunden++] = scheibe(t, false);
        if (t.mitte.im != 0) {
            if (gefunden == 4 || !vom_spiegelbild_getrennt(t))
                return false;
            s[gefunden++] = scheibe(t, true);
        }
    }
    if (gefunden != 4)
        return false;
    // Each disk's place is the number of disks before it (the centres differ, the disks being
    // apart): six comparisons and no branch on their outcomes, which are random.
    int platz[4] = {0, 0, 0, 0};
#if QUARTIC_VIER_SPUREN
    if constexpr (in_spuren) {
        // The same tests in the same order, the quick ones in vector lanes.
        bool fern[6], klar[6], davor[6];
        paare(s, fern, klar, davor);
        for (int p = 0; p < 6; ++p)
            if (!fern[p] && !getrennt(kreis(s[paar_i[p]]), kreis(s[paar_j[p]])))
                return false;
        for (int p = 0; p < 6; ++p) {
            bool d = klar[p] ? davor[p] : vor_nah(s[paar_i[p]], s[paar_j[p]]);
            platz[paar_j[p]] += d ? 1 : 0;
            platz[paar_i[p]] += d ? 0 : 1;
        }
    } else
#endif
    {
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                if (!getrennt(s[i], s[j]))
                    return false;
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j) {
                bool davor = vor(s[i], s[j]);
                platz[j] += davor ? 1 : 0;
                platz[i] += davor ? 0 : 1;
            }
    }
    for (int i = 0; i < 4; ++i) {
        // In three 16-byte parts, the mirror image's sign flipped in the second, from register to
        // register (through memory each would wait for the store before).
        const auto* von = reinterpret_cast<const Teil*>(&s[i].schritt->kreis);
        auto* nach = reinterpret_cast<Teil*>(&aus[platz[i]]);
        nach[0] = von[0];
        const Teil zeichen = {0, s[i].gespiegelt ? 0x8000ULL : 0};
        nach[1] = von[1] ^ zeichen;
        nach[2] = von[2];
    }
    return true;
}

// From the closed form's approximations n to the disks.
inline __attribute__((always_inline)) bool abschliessen(const Skaliert& q, const double m[4],
                                                        const Naeherungen& n, Einschluss aus[4],
                                                        bool breit)
{
    Doppelzahl y[4] = {};
    if (!schnell_startpunkte(m, n, y))
        return false;
    Schritt schritte[4];
    if (!bestaetige(q, m, y, n.anzahl, breit, schritte))
        return false;
    return trennen(schritte, n.anzahl, aus);
}

} // namespace

bool schnell_einschliessen(const long double k[5], const long double fehler[5], Einschluss aus[4],
                           bool breit)
{
    if constexpr (!x87_format)
        return false;
    Skaliert q;
    double m[4];
    Naeherungen n = naeherungen(k, fehler, q, m);
    if (n.anzahl == 0)
        return false;
    return abschliessen(q, m, n, aus, breit);
}

// Only in the batch's lanes, where the processor has AVX2.
#if QUARTIC_VIER_SPUREN
__attribute__((target("avx2,fma")))
#endif
bool schnell_vollenden(const Skaliert& q, const double m[4], const Doppelzahl y[4], int anzahl,
                       Schritt t[4], const bool gelungen[4], const bool wiederholt[4],
                       Einschluss aus[4])
{
    for (int i = 0; i < anzahl; ++i) {
        if (gelungen[i] && !schnell_locker(t[i]))
            continue;
        if (!nachbessern(q, m, y[i], t[i], wiederholt[i] ? 1 : 0))
            return false;
    }
    return trennen<QUARTIC_VIER_SPUREN != 0>(t, anzahl, aus);
}

bool schnelle_naeherungen(const long double k[5], Punkt z[4])
{
    Skaliert q;
    double m[4];
    Naeherungen n = naeherungen(k, nullptr, q, m);
    if (n.anzahl == 0)
        return false;
    int gefunden = 0;
    for (int i = 0; i < n.anzahl; ++i) {
        if (!std::isfinite(n.z[i].re) || !std::isfinite(n.z[i].im))
            return false;
        z[gefunden++] = {n.z[i].re * q.zurueck, n.z[i].im * q.zurueck};
        if (n.z[i].im != 0)
            z[gefunden++] = {n.z[i].re * q.zurueck, -n.z[i].im * q.zurueck};
    }
    return gefunden == 4;
}

} // namespace quartic::schritt
