// The quick way for four or eight equations at once: the scaling one by one, the monic
// coefficients and the closed form in vector lanes, the steps of the equations with complex roots
// four lanes at a time across equations, then the tests of separation and order four rows at a
// time (schnellweg_trennen), the rows they leave open one by one.
#include "schritt/schnellweg_n.h"

#include <cmath>
#include <cstring>

#include "geschlossen/ferrari.h"
#include "geschlossen/ferrari_spuren.h"
#include "geschlossen/skaliert.h"
#include "geschlossen/skaliert_spuren.h"
#include "grund/bits.h"
#include "grund/namensraeume.h"
#include "schritt/krawczyk.h"
#include "schritt/schnellweg.h"
#include "schritt/schnellweg_teile.h"
#include "schritt/schnellweg_trennen.h"

namespace quartic::schritt {

namespace {

#if QUARTIC_VIER_SPUREN

// The steps from the points of the equations with complex roots, four lanes at a time whatever
// equation each comes from: one equation has only two or three of them, and each lane's bits do
// not depend on the others (krawczyk_gruppe). These equations' points take the complex scheme,
// as in krawczyk_vier for all their points; unused lanes repeat the first. (The retries below
// take either scheme, as told.)
class Gruppe {
public:
    explicit Gruppe(bool komplex) : komplex_(komplex) {}

    inline __attribute__((always_inline)) void dazu(const Skaliert* p, Doppelzahl y, Schritt* aus,
                                                    bool* gelungen)
    {
        p_[belegt_] = p;
        y_[belegt_] = y;
        aus_[belegt_] = aus;
        ziel_[belegt_] = gelungen;
        if (++belegt_ == 4)
            schritte();
    }

    inline __attribute__((always_inline)) void abschliessen()
    {
        if (belegt_ == 0)
            return;
        for (int l = belegt_; l < 4; ++l) {
            p_[l] = p_[0];
            y_[l] = y_[0];
            aus_[l] = &frei_[l];
            ziel_[l] = &frei_gelungen_[l];
        }
        schritte();
    }

private:
    inline __attribute__((always_inline)) void schritte()
    {
        krawczyk_gruppe(p_, y_, komplex_, aus_, ziel_);
        belegt_ = 0;
    }

    bool komplex_;
    const Skaliert* p_[4] = {};
    Doppelzahl y_[4] = {};
    Schritt* aus_[4] = {};
    bool* ziel_[4] = {};
    int belegt_ = 0;
    Schritt frei_[4];
    bool frei_gelungen_[4] = {};
};

// The first retry of schnell_vollenden's improvement for every root whose first step failed or
// is not tight, four lanes at a time across the equations: the step from that step's centre,
// where it is finite and within range (else the improvement skips these steps), which it
// overwrites. A single point's step takes the real scheme where the point's imaginary part is 0,
// else the complex one: each retry goes to the group of its scheme, so its bits are those of the
// single step. A retry that passes and is tight is the root's step (bestanden); the others
// (wiederholt) the improvement takes up from there.
template <int breite>
inline __attribute__((always_inline)) void
erneut_versuchen(int anzahl, const Skaliert q[], const bool weiter[], const Naeherungen n[],
                 Schritt t[][4], bool bestanden[][4], bool wiederholt[][4])
{
    bool erneut[breite][4];
    int welche[4 * breite]; // 4 j + i for the roots retried
    int versucht = 0;
    Gruppe reell(false);
    Gruppe komplex(true);
    std::memset(wiederholt, 0, sizeof(bool[breite][4]));
    for (int j = 0; j < anzahl; ++j) {
        if (!weiter[j])
            continue;
        int zahl = n[j].anzahl;
        for (int i = 0; i < zahl; ++i) {
            Schritt& s = t[j][i];
            if (bestanden[j][i] && !schnell_locker(s))
                continue;
            Doppelzahl x = s.mitte;
            if (!schnell_weiter_von(x))
                continue;
            welche[versucht++] = 4 * j + i;
            (x.im == 0 ? reell : komplex).dazu(&q[j], x, &s, &erneut[j][i]);
        }
    }
    reell.abschliessen();
    komplex.abschliessen();
    for (int v = 0; v < versucht; ++v) {
        int j = welche[v] / 4;
        int i = welche[v] % 4;
        bool fertig = erneut[j][i] && !schnell_locker(t[j][i]);
        bestanden[j][i] = fertig;
        wiederholt[j][i] = !fertig;
    }
}

// The scaling and the closed form of up to one lane's width of equations (bereit and n with
// room for that width). Lanes without an equation, or whose equation the scaling refused, take
// x^4 - 1 and are left out afterwards.
template <typename V>
inline __attribute__((always_inline)) void
vorbereiten(int anzahl, const long double* const k[], const long double* const fehler[],
            Skaliert q[], bool bereit[], double mj[][4], Naeherungen n[])
{
    constexpr int breite = spuren::breite<V>;
    // Exact coefficients scaled in the lanes, those with bounds one by one.
    spuren::Skalierung<V> s = spuren::skaliere<V>(k, anzahl);
    V hoch[5];
    for (int j = 0; j < breite; ++j) {
        if (j >= anzahl) {
            bereit[j] = false;
        } else if (fehler[j] != nullptr) {
            bereit[j] = schnell_skalieren(k[j], fehler[j], q[j]);
        } else {
            bereit[j] = s.bereit[j] != 0;
            Skaliert& p = q[j];
            for (int i = 0; i < 5; ++i) {
                p.hoch[i] = s.hoch[i][j];
                p.tief[i] = s.tief[i][j];
                p.betrag[i] = s.betrag[i][j];
                p.fd[i] = 0;
            }
            p.sigma = static_cast<int>(s.sigma[j]);
            setze_zweihoch(&p.zurueck, p.sigma);
            setze_zweihoch(&p.hin, -p.sigma);
        }
        for (int i = 0; i < 5; ++i)
            hoch[i][j] = bereit[j] ? q[j].hoch[i] : (i == 0 ? 1.0 : i == 4 ? -1.0 : 0.0);
    }
    // As schnell_einschliessen forms them.
    V kehrwert = 1 / hoch[0];
    V m[4];
    for (int i = 0; i < 4; ++i)
        m[i] = hoch[i + 1] * kehrwert;
    spuren::ferrari(m[0], m[1], m[2], m[3], n);
    for (int j = 0; j < anzahl; ++j)
        for (int i = 0; i < 4; ++i)
            mj[j][i] = m[i][j];
}

// Up to schnell_stapel equations: their scaling and closed forms a lane's width at a time, then
// the steps across all of them, so that the groups of four lanes fill.
template <typename V>
inline __attribute__((always_inline)) void in_spuren(int anzahl, const long double* const k[],
                                                     const long double* const fehler[],
                                                     Einschluss* const aus[], bool gelungen[])
{
    constexpr int breite = schnell_stapel;
    constexpr int spuren = spuren::breite<V>;
    Skaliert q[breite];
    bool bereit[breite];
    Naeherungen n[breite];
    double mj[breite][4];
    Doppelzahl y[breite][4];
    Schritt t[breite][4];
    bool bestanden[breite][4];
    bool weiter[breite];
    bool wiederholt[breite][4];
    Gruppe g(true);
    for (int b = 0; b < anzahl; b += spuren)
        vorbereiten<V>(anzahl - b < spuren ? anzahl - b : spuren, k + b, fehler + b, q + b,
                       bereit + b, mj + b, n + b);
    for (int j = 0; j < anzahl; ++j) {
        for (int i = 0; i < 4; ++i)
            y[j][i] = {0, 0};
        int zahl = n[j].anzahl;
        weiter[j] = bereit[j] && schnell_startpunkte(mj[j], n[j], y[j]);
        if (!weiter[j] || zahl == 0)
            continue;
        bool reell = true;
        for (int i = 0; i < zahl; ++i)
            reell = reell && y[j][i].im == 0;
        if (reell) {
            // Four real roots fill the lanes; unused lanes repeat the first point.
            Doppelzahl z[4];
            for (int i = 0; i < 4; ++i)
                z[i] = y[j][i < zahl ? i : 0];
            krawczyk_vier(q[j], z, zahl, t[j], bestanden[j]);
            continue;
        }
        for (int i = 0; i < zahl; ++i)
            g.dazu(&q[j], y[j][i], &t[j][i], &bestanden[j][i]);
    }
    g.abschliessen();
    erneut_versuchen<breite>(anzahl, q, weiter, n, t, bestanden, wiederholt);
    // The rows' tests four rows at a time in the lanes; those whose steps did not all pass or are
    // not tight, and those a quick test leaves open there, take schnell_vollenden.
    for (int von = 0; von < anzahl; von += 4) {
        int zeilen = anzahl - von < 4 ? anzahl - von : 4;
        int zahl[4] = {0, 0, 0, 0};
        for (int l = 0; l < zeilen; ++l)
            zahl[l] = weiter[von + l] ? n[von + l].anzahl : 0;
        bool fertig[4];
        schnell_trennen_vier(zeilen, &t[von], &bestanden[von], zahl, &aus[von], fertig);
        for (int l = 0; l < zeilen; ++l) {
            int j = von + l;
            gelungen[j] =
                fertig[l] || (weiter[j] && schnell_vollenden(q[j], mj[j], y[j], zahl[l], t[j],
                                                             bestanden[j], wiederholt[j], aus[j]));
        }
    }
}

__attribute__((target("avx2,fma"))) void vier(int anzahl, const long double* const k[],
                                              const long double* const fehler[],
                                              Einschluss* const aus[], bool gelungen[])
{
    in_spuren<Vierer>(anzahl, k, fehler, aus, gelungen);
}

#if QUARTIC_ACHT_SPUREN
__attribute__((target("avx512f,avx512dq,avx512vl,avx512bw,avx2,fma"))) void
acht(int anzahl, const long double* const k[], const long double* const fehler[],
     Einschluss* const aus[], bool gelungen[])
{
    in_spuren<Achter>(anzahl, k, fehler, aus, gelungen);
}
#endif

template <typename V>
inline __attribute__((always_inline)) void geschlossen_in_spuren(int anzahl, const double (*m)[4],
                                                                 Naeherungen n[])
{
    constexpr int breite = spuren::breite<V>;
    V a[4];
    for (int j = 0; j < breite; ++j)
        for (int i = 0; i < 4; ++i)
            a[i][j] = m[j < anzahl ? j : 0][i];
    if (anzahl == breite) { // straight into n, as the batch writes them
        spuren::ferrari(a[0], a[1], a[2], a[3], n);
        return;
    }
    Naeherungen aller_spuren[breite];
    spuren::ferrari(a[0], a[1], a[2], a[3], aller_spuren);
    for (int j = 0; j < anzahl; ++j)
        n[j] = aller_spuren[j];
}

__attribute__((target("avx2,fma"))) void geschlossen_vier(int anzahl, const double (*m)[4],
                                                          Naeherungen n[])
{
    geschlossen_in_spuren<Vierer>(anzahl, m, n);
}

#if QUARTIC_ACHT_SPUREN
__attribute__((target("avx512f,avx512dq,avx512vl,avx512bw,avx2,fma"))) void
geschlossen_acht(int anzahl, const double (*m)[4], Naeherungen n[])
{
    geschlossen_in_spuren<Achter>(anzahl, m, n);
}
#endif
#endif

} // namespace

int schnell_breite()
{
#if QUARTIC_VIER_SPUREN
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma"))
        return 1;
#if QUARTIC_ACHT_SPUREN
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw"))
        return 8;
#endif
    return 4;
#else
    return 1;
#endif
}

int schnell_breite_im_stapel()
{
    int breite = schnell_breite();
    return breite < 4 ? breite : 4;
}

void schnell_einschliessen_n(int anzahl, const long double* const k[],
                             const long double* const fehler[], Einschluss* const aus[],
                             bool gelungen[], [[maybe_unused]] int breite)
{
#if QUARTIC_VIER_SPUREN
#if QUARTIC_ACHT_SPUREN
    if (breite == 8) {
        acht(anzahl, k, fehler, aus, gelungen);
        return;
    }
#endif
    if (breite == 4) {
        vier(anzahl, k, fehler, aus, gelungen);
        return;
    }
#endif
    for (int j = 0; j < anzahl; ++j)
        gelungen[j] = schnell_einschliessen(k[j], fehler[j], aus[j]);
}

void geschlossen_n(int anzahl, const double (*m)[4], Naeherungen n[], [[maybe_unused]] int breite)
{
#if QUARTIC_VIER_SPUREN
#if QUARTIC_ACHT_SPUREN
    if (breite == 8) {
        geschlossen_acht(anzahl, m, n);
        return;
    }
#endif
    if (breite == 4) {
        geschlossen_vier(anzahl, m, n);
        return;
    }
#endif
    for (int j = 0; j < anzahl; ++j)
        n[j] = ferrari(m[j][0], m[j][1], m[j][2], m[j][3]);
}

} // namespace quartic::schritt
