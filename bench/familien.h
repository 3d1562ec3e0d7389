// The benchmarks' families of equations, shared by percall and ab: coefficients as five long
// doubles in a row, drawn from the generator of the tests.
#pragma once

#include <array>
#include <cmath>
#include <complex>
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
