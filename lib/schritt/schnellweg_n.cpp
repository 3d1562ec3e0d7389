// The quick way for four or eight equations at once: the scaling one by one, the monic
// coefficients and the closed form in vector lanes, then each equation's steps and tests.
#include "schritt/schnellweg_n.h"

#include "geschlossen/ferrari.h"
#include "geschlossen/ferrari_spuren.h"
#include "geschlossen/skaliert.h"
#include "geschlossen/skaliert_spuren.h"
#include "grund/bits.h"
#include "schritt/krawczyk.h"
#include "schritt/krawczyk_paare.h"
#include "schritt/schnellweg.h"
#include "schritt/schnellweg_teile.h"

namespace {

using schnell::Naeherungen;
using schnell::Schritt;
using schnell::Skaliert;
using schnell::Zahl;

#if QUARTIC_VIER_SPUREN
// The rest of the quick way for eight equations: the four steps of two equations at a time in
// eight lanes, as krawczyk_vier takes them for each (an equation left over is paired with
// itself), then each equation on its own.
inline __attribute__((always_inline)) void
schritte_in_paaren(int anzahl, const Skaliert q[8], const Achter m[4], const Naeherungen n[8],
                   const bool bereit[8], Einschluss (*aus)[4], bool gelungen[])
{
    double mj[8][4];
    Zahl y[8][4];
    int mit_schritten[8];
    int zahl = 0;
    for (int j = 0; j < anzahl; ++j) {
        for (int i = 0; i < 4; ++i)
            mj[j][i] = m[i][j];
        gelungen[j] = bereit[j] && schnell_startpunkte(mj[j], n[j], y[j]);
        if (gelungen[j])
            mit_schritten[zahl++] = j;
    }
    Schritt t[8][4];
    bool bestanden[8][4];
    for (int a = 0; a < zahl; a += 2) {
        int paar[2] = {mit_schritten[a], mit_schritten[a + 1 < zahl ? a + 1 : a]};
        Achter re, im;
        int spuren[2];
        Schritt* ziel[2];
        bool* ziel_bestanden[2];
        for (int h = 0; h < 2; ++h) {
            int e = paar[h];
            spuren[h] = n[e].anzahl;
            // Unused lanes repeat the first point, as in krawczyk_vier.
            for (int l = 0; l < 4; ++l) {
                re[4 * h + l] = y[e][l < spuren[h] ? l : 0].re;
                im[4 * h + l] = y[e][l < spuren[h] ? l : 0].im;
            }
            ziel[h] = t[e];
            ziel_bestanden[h] = bestanden[e];
        }
        schnell::paare::krawczyk_paar(schnell::paare::paar(q[paar[0]], q[paar[1]]), re, im, spuren,
                                      ziel, ziel_bestanden);
    }
    for (int a = 0; a < zahl; ++a) {
        int e = mit_schritten[a];
        gelungen[e] =
            schnell_nach_den_schritten(q[e], mj[e], y[e], n[e].anzahl, t[e], bestanden[e], aus[e]);
    }
}

// Lanes without an equation, or whose equation the scaling refused, take x^4 - 1 and are left
// out afterwards.
template <typename V>
inline __attribute__((always_inline)) void in_spuren(int anzahl, const long double* const k[],
                                                     const long double* const fehler[],
                                                     Einschluss (*aus)[4], bool gelungen[])
{
    constexpr int breite = schnell::spuren::breite<V>;
    Skaliert q[breite];
    bool bereit[breite];
    // Exact coefficients scaled in the lanes, those with bounds one by one.
    schnell::spuren::Skalierung<V> s = schnell::spuren::skaliere<V>(k, anzahl);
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
    Naeherungen n[breite];
    schnell::spuren::geschlossen(m[0], m[1], m[2], m[3], n);
    if constexpr (breite == 8) {
        schritte_in_paaren(anzahl, q, m, n, bereit, aus, gelungen);
    } else {
        for (int j = 0; j < anzahl; ++j) {
            double mj[4] = {m[0][j], m[1][j], m[2][j], m[3][j]};
            gelungen[j] = bereit[j] && schnell_abschliessen(q[j], mj, n[j], aus[j], true);
        }
    }
}

__attribute__((target("avx2,fma"))) void vier(int anzahl, const long double* const k[],
                                              const long double* const fehler[],
                                              Einschluss (*aus)[4], bool gelungen[])
{
    in_spuren<Vierer>(anzahl, k, fehler, aus, gelungen);
}

__attribute__((target("avx512f,avx512dq,avx512vl,avx512bw,avx2,fma"))) void
acht(int anzahl, const long double* const k[], const long double* const fehler[],
     Einschluss (*aus)[4], bool gelungen[])
{
    in_spuren<Achter>(anzahl, k, fehler, aus, gelungen);
}

template <typename V>
inline __attribute__((always_inline)) void geschlossen_in_spuren(int anzahl, const double (*m)[4],
                                                                 Naeherungen n[])
{
    constexpr int breite = schnell::spuren::breite<V>;
    V a[4];
    for (int j = 0; j < breite; ++j)
        for (int i = 0; i < 4; ++i)
            a[i][j] = m[j < anzahl ? j : 0][i];
    Naeherungen alle[breite];
    schnell::spuren::geschlossen(a[0], a[1], a[2], a[3], alle);
    for (int j = 0; j < anzahl; ++j)
        n[j] = alle[j];
}

__attribute__((target("avx2,fma"))) void geschlossen_vier(int anzahl, const double (*m)[4],
                                                          Naeherungen n[])
{
    geschlossen_in_spuren<Vierer>(anzahl, m, n);
}

__attribute__((target("avx512f,avx512dq,avx512vl,avx512bw,avx2,fma"))) void
geschlossen_acht(int anzahl, const double (*m)[4], Naeherungen n[])
{
    geschlossen_in_spuren<Achter>(anzahl, m, n);
}
#endif

} // namespace

int schnell_breite()
{
#if QUARTIC_VIER_SPUREN
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma"))
        return 1;
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw"))
        return 8;
    return 4;
#else
    return 1;
#endif
}

void schnell_einschliessen_n(int anzahl, const long double* const k[],
                             const long double* const fehler[], Einschluss (*aus)[4],
                             bool gelungen[], int breite)
{
#if QUARTIC_VIER_SPUREN
    if (breite == 8) {
        acht(anzahl, k, fehler, aus, gelungen);
        return;
    }
    if (breite == 4) {
        vier(anzahl, k, fehler, aus, gelungen);
        return;
    }
#endif
    for (int j = 0; j < anzahl; ++j)
        gelungen[j] = schnell_einschliessen(k[j], fehler[j], aus[j]);
}

void geschlossen_n(int anzahl, const double (*m)[4], Naeherungen n[], int breite)
{
#if QUARTIC_VIER_SPUREN
    if (breite == 8) {
        geschlossen_acht(anzahl, m, n);
        return;
    }
    if (breite == 4) {
        geschlossen_vier(anzahl, m, n);
        return;
    }
#endif
    for (int j = 0; j < anzahl; ++j)
        n[j] = schnell::geschlossen(m[j][0], m[j][1], m[j][2], m[j][3]);
}
