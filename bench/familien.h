// The benchmarks' families of equations, shared by percall and ab: coefficients as five long
// doubles in a row, drawn from the generator of the tests.
#pragma once

#include <array>
#include <cmath>
#include <complex>
#include <initializer_list>
#include <vector>

#include "bekannte_wurzeln.h"

using Fuenf = std::array<long double, 5>;

inline std::vector<Fuenf> gleichverteilt(Zufall& z, int anzahl)
{
    std::vector<Fuenf> g;
    while (static_cast<int>(g.size()) < anzahl) {
        Fuenf k;
        for (long double& c : k)
            c = static_cast<double>(gleichmaessig(z, -10, 10));
        if (k[0] != 0)
            g.push_back(k);
    }
    return g;
}

// Four roots of sizes from 1e-3 to 1e3, real or in conjugate pairs, random signs.
inline std::vector<Fuenf> aus_wurzeln(Zufall& z, int anzahl)
{
    std::vector<Fuenf> g;
    for (int i = 0; i < anzahl; ++i) {
        Koeffizienten k = koeffizienten_aus(wurzeln_verschiedener_groesse(z, 3), 1);
        g.push_back({k[0], k[1], k[2], k[3], k[4]});
    }
    return g;
}

// Exact triple or fourfold roots: small integers, so the coefficients are exact.
inline std::vector<Fuenf> mehrfach(Zufall& z, int anzahl)
{
    std::vector<Fuenf> g;
    for (int i = 0; i < anzahl; ++i) {
        long double m = static_cast<long double>(z.zwischen(-20, 20));
        long double n = static_cast<long double>(z.zwischen(-20, 20));
        if (n == m)
            n = m + 1;
        Vier w = z.zwischen(0, 1) ? Vier{m, m, m, n} : Vier{m, m, m, m};
        Koeffizienten k = koeffizienten_aus(w, 1);
        g.push_back({k[0], k[1], k[2], k[3], k[4]});
    }
    return g;
}

// Four roots a (1 + e_j) close together, e_j from 1e-6 to 1e-4 in size.
inline std::vector<Fuenf> fast_vierfach(Zufall& z, int anzahl)
{
    std::vector<Fuenf> g;
    for (int i = 0; i < anzahl; ++i) {
        long double a = gleichmaessig(z, 1, 10) * (z.zwischen(0, 1) ? 1 : -1);
        Vier w;
        for (Zahl& x : w)
            x = a * (1 + powl(10, gleichmaessig(z, -6, -4)) * (z.zwischen(0, 1) ? 1 : -1));
        Koeffizienten k = koeffizienten_aus(w, 1);
        g.push_back({k[0], k[1], k[2], k[3], k[4]});
    }
    return g;
}

// Equations from weit_gestreute_wurzeln.
inline std::vector<Fuenf> weit_gestreut(Zufall& z, int anzahl)
{
    std::vector<Fuenf> g;
    for (int i = 0; i < anzahl; ++i) {
        Koeffizienten k = koeffizienten_aus(weit_gestreute_wurzeln(z), 1);
        g.push_back({k[0], k[1], k[2], k[3], k[4]});
    }
    return g;
}

// A conjugate pair whose imaginary parts are 1e-19 to 1e-9 of its size, beside two roots.
inline std::vector<Fuenf> flaches_paar(Zufall& z, int anzahl)
{
    std::vector<Fuenf> g;
    for (int i = 0; i < anzahl; ++i) {
        long double re = gleichmaessig(z, 1, 10) * (z.zwischen(0, 1) ? 1 : -1);
        Zahl paar(re, fabsl(re) * powl(10, gleichmaessig(z, -19, -9)));
        Vier w{paar, std::conj(paar), gleichmaessig(z, -10, 10), gleichmaessig(z, -10, 10)};
        Koeffizienten k = koeffizienten_aus(w, 1);
        g.push_back({k[0], k[1], k[2], k[3], k[4]});
    }
    return g;
}

// (x - a)^3 x for small integers a.
inline std::vector<Fuenf> dreifach_neben_null(Zufall& z, int anzahl)
{
    std::vector<Fuenf> g;
    for (int i = 0; i < anzahl; ++i) {
        long double a = static_cast<long double>(z.zwischen(1, 20)) * (z.zwischen(0, 1) ? 1 : -1);
        Koeffizienten k = koeffizienten_aus({a, a, a, 0}, 1);
        g.push_back({k[0], k[1], k[2], k[3], k[4]});
    }
    return g;
}

// A root k/8 with 1 <= |k| <= 80, different from every one in bisher.
inline long double achtel_ausser(Zufall& z, std::initializer_list<long double> bisher)
{
    for (;;) {
        long k = z.zwischen(1, 80) * (z.zwischen(0, 1) ? 1 : -1);
        long double w = static_cast<long double>(k) / 8;
        bool neu = true;
        for (long double b : bisher)
            neu = neu && w != b;
        if (neu)
            return w;
    }
}

// Exact double roots, all roots k/8 with |k| <= 80, so that the coefficients are exact: art 0 a
// double root beside two simple real roots, 1 beside a conjugate pair (its imaginary part k/8
// too), 2 two double roots.
inline std::vector<Fuenf> doppelwurzel(Zufall& z, int anzahl, int art)
{
    std::vector<Fuenf> g;
    for (int i = 0; i < anzahl; ++i) {
        long double a = achtel_ausser(z, {});
        long double b = achtel_ausser(z, {a});
        Vier w{a, a, b, b};
        if (art == 0)
            w = {a, a, b, achtel_ausser(z, {a, b})};
        else if (art == 1) {
            long double im = static_cast<long double>(z.zwischen(1, 80)) / 8;
            w = {a, a, Zahl(b, im), Zahl(b, -im)};
        }
        Koeffizienten k = koeffizienten_aus(w, 1);
        g.push_back({k[0], k[1], k[2], k[3], k[4]});
    }
    return g;
}

// Bounds of each coefficient from 1e-12 to 1e-6 of its size (log-uniform).
inline std::vector<Fuenf> relative_schranken(Zufall& z, const std::vector<Fuenf>& gleichungen)
{
    std::vector<Fuenf> s;
    for (const Fuenf& k : gleichungen) {
        Fuenf f;
        for (std::size_t i = 0; i < 5; ++i)
            f[i] = fabsl(k[i]) * powl(10, gleichmaessig(z, -12, -6));
        s.push_back(f);
    }
    return s;
}
