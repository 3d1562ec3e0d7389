// Accuracy of quartic's solver against GSL's companion-matrix solver on equations with known
// roots: how often each gives the roots back, and how far off it is.
#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "loesungen.h"
#include "quantities.h"
#include "reduktion.h"
#include "resolvente.h"

namespace {

using Zahl = std::complex<long double>;
using Wurzeln = std::array<Zahl, 4>;

enum class Familie { vier_reell, zwei_reell_ein_paar, zwei_paare, mehrfach, haufen, gemischt };

const char* name_von(Familie f)
{
    switch (f) {
    case Familie::vier_reell:
        return "four real";
    case Familie::zwei_reell_ein_paar:
        return "two real, one pair";
    case Familie::zwei_paare:
        return "two pairs";
    case Familie::mehrfach:
        return "repeated roots";
    case Familie::haufen:
        return "cluster";
    case Familie::gemischt:
        return "mixed sizes";
    }
    return "?";
}

bool gut_getrennt(Familie f)
{
    return f == Familie::vier_reell || f == Familie::zwei_reell_ein_paar ||
           f == Familie::zwei_paare;
}

struct Zufall {
    std::mt19937_64 quelle;
    long zwischen(long von, long bis)
    {
        return von + static_cast<long>(quelle() % static_cast<unsigned long>(bis - von + 1));
    }
};

// A multiple of 2^(e-10) with |m| <= 1024: eleven significant bits, so that the coefficients of
// well-separated equations are exact even in double precision.
long double gitter(Zufall& z, int e, long von, long bis)
{
    return std::ldexp(static_cast<long double>(z.zwischen(von, bis)), e - 10);
}

long double groesse(const Wurzeln& w)
{
    long double g = 0;
    for (const Zahl& x : w)
        g = std::max(g, std::abs(x));
    return g;
}

bool getrennt(const Wurzeln& w, int e)
{
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (std::abs(w[i] - w[j]) < std::ldexp(1.0L, e - 3))
                return false;
    return groesse(w) >= std::ldexp(1.0L, e - 1);
}

Wurzeln getrennte_wurzeln(Familie f, int e, Zufall& z)
{
    for (;;) {
        Wurzeln w;
        int reelle = f == Familie::vier_reell ? 4 : f == Familie::zwei_reell_ein_paar ? 2 : 0;
        for (int i = 0; i < reelle; ++i)
            w[i] = gitter(z, e, -1024, 1024);
        for (int i = reelle; i < 4; i += 2) {
            long double re = gitter(z, e, -1024, 1024);
            long double im = gitter(z, e, 64, 1024);
            w[i] = {re, im};
            w[i + 1] = {re, -im};
        }
        if (getrennt(w, e))
            return w;
    }
}

Wurzeln mehrfache_wurzeln(int e, Zufall& z, int art)
{
    long double r = gitter(z, e, 512, 1024) * (z.zwischen(0, 1) ? 1 : -1);
    long double s = gitter(z, e, -1024, 1024);
    long double t = gitter(z, e, -1024, 1024);
    switch (art % 4) {
    case 0:
        return {r, r, s, t}; // a double root
    case 1:
        return {r, r, s, s}; // two double roots
    case 2:
        return {r, r, r, s}; // a triple root
    default:
        return {r, r, r, r}; // a fourfold root
    }
}

// Four roots within 2^-spread of their common centre's size.
Wurzeln haufen_wurzeln(int e, Zufall& z)
{
    long double mitte = gitter(z, e, 512, 1024) * (z.zwischen(0, 1) ? 1 : -1);
    int spread = static_cast<int>(z.zwischen(6, 16));
    Wurzeln w;
    std::array<long, 4> k{};
    do {
        for (long& x : k)
            x = z.zwischen(-8, 8);
    } while (std::set<long>(k.begin(), k.end()).size() < 4);
    for (int i = 0; i < 4; ++i)
        w[i] = mitte + std::ldexp(static_cast<long double>(k[i]), e - 3 - spread);
    return w;
}

// Roots from 2^-10 to 2^10 times e's size in one equation.
Wurzeln gemischte_wurzeln(int e, Zufall& z)
{
    Wurzeln w;
    for (Zahl& x : w)
        x = gitter(z, e + static_cast<int>(z.zwischen(-10, 10)), 512, 1024) *
            (z.zwischen(0, 1) ? 1 : -1);
    if (z.zwischen(0, 1)) { // half of them with a complex pair
        w[3] = {w[2].real(), std::abs(w[3].real())};
        w[2] = std::conj(w[3]);
    }
    return w;
}

const long double fuehrende[] = {1, -2, 3, -0.75L, 5.5L, 1024, -1.0L / 1024, 12345};

struct Gleichung {
    Wurzeln wurzeln;
    std::array<long double, 5> koeffizienten; // A to E
};

Gleichung baue(const Wurzeln& w, long double lead)
{
    std::array<Zahl, 5> p{1, 0, 0, 0, 0};
    for (int n = 0; n < 4; ++n)
        for (int i = n + 1; i > 0; --i)
            p[i] -= p[i - 1] * w[n];
    Gleichung g{w, {}};
    for (int i = 0; i < 5; ++i)
        g.koeffizienten[i] = p[i].real() * lead;
    return g;
}

// Error of the best matching of computed to known roots, relative to the largest root.
long double fehler(const Wurzeln& bekannt, Wurzeln berechnet)
{
    long double bester = HUGE_VALL;
    std::array<int, 4> perm{0, 1, 2, 3};
    do {
        long double f = 0;
        for (int i = 0; i < 4; ++i) {
            long double d = std::abs(berechnet[perm[i]] - bekannt[i]);
            f = std::isnan(d) ? HUGE_VALL : std::max(f, d);
        }
        bester = std::min(bester, f);
    } while (std::next_permutation(perm.begin(), perm.end()));
    return bester / groesse(bekannt);
}

Wurzeln loese_quartic(const Gleichung& g)
{
    groessen_zuruecksetzen();
    an = g.koeffizienten[0];
    bn = g.koeffizienten[1];
    cn = g.koeffizienten[2];
    dn = g.koeffizienten[3];
    en = g.koeffizienten[4];
    standardform();
    reduktion();
    resolvent();
    P6Gleichung();
    kombination();
    return {Zahl{x1re, x1im}, Zahl{x2re, x2im}, Zahl{x3re, x3im}, Zahl{x4re, x4im}};
}

Wurzeln loese_gsl(const Gleichung& g, gsl_poly_complex_workspace* platz)
{
    double a[5];
    for (int i = 0; i < 5; ++i)
        a[i] = static_cast<double>(g.koeffizienten[4 - i]); // GSL wants ascending powers
    double z[8];
    Wurzeln w;
    if (gsl_poly_complex_solve(a, 5, platz, z) != GSL_SUCCESS) {
        w.fill(Zahl{NAN, NAN});
        return w;
    }
    for (int i = 0; i < 4; ++i)
        w[i] = {z[2 * i], z[2 * i + 1]};
    return w;
}

struct Bilanz {
    std::vector<long double> fehler;
    int bis_1e6() const
    {
        return static_cast<int>(
            std::count_if(fehler.begin(), fehler.end(), [](long double f) { return f <= 1e-6L; }));
    }
    int bis_1e3() const
    {
        return static_cast<int>(
            std::count_if(fehler.begin(), fehler.end(), [](long double f) { return f <= 1e-3L; }));
    }
    long double median() const
    {
        std::vector<long double> s = fehler;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0 : s[s.size() / 2];
    }
    long double schlimmster() const
    {
        return fehler.empty() ? 0 : *std::max_element(fehler.begin(), fehler.end());
    }
};

struct Zeile {
    Familie familie;
    int e;
    Bilanz quartic, gsl;
};

struct Optionen {
    unsigned long seed = 1;
    int count = 6000;
    bool check = false;
    std::string csv = ACCURACY_CSV;
};

Optionen lies_optionen(int argc, char** argv)
{
    Optionen o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        bool wert = i + 1 < argc;
        if (arg == "--seed" && wert)
            o.seed = std::strtoul(argv[++i], nullptr, 10);
        else if (arg == "--count" && wert)
            o.count = std::atoi(argv[++i]);
        else if (arg == "--csv" && wert)
            o.csv = argv[++i];
        else if (arg == "--check")
            o.check = true;
        else {
            std::fprintf(stderr, "usage: accuracy [--seed N] [--count N] [--csv FILE] [--check]\n");
            std::exit(2);
        }
    }
    return o;
}

std::string zahl(long double f)
{
    char text[32];
    if (std::isinf(f))
        return "fail";
    std::snprintf(text, sizeof text, "%.1Le", f);
    return text;
}

void drucke(std::FILE* aus, const std::vector<Zeile>& zeilen, const Optionen& o)
{
    std::fprintf(aus,
                 "Equations with known roots, seed %lu, %d equations; errors relative to the "
                 "largest root.\n",
                 o.seed, o.count);
    std::fprintf(aus, "%-19s %6s %5s | %-29s | %-29s\n", "", "", "", "quartic (extended precision)",
                 "GSL gsl_poly_complex_solve");
    std::fprintf(aus, "%-19s %6s %5s | %6s %6s %7s %7s | %6s %6s %7s %7s\n", "family", "size", "n",
                 "<=1e-6", "<=1e-3", "median", "worst", "<=1e-6", "<=1e-3", "median", "worst");
    for (const Zeile& z : zeilen) {
        char groesse[16];
        std::snprintf(groesse, sizeof groesse, "2^%d", z.e);
        std::fprintf(aus, "%-19s %6s %5zu | %6d %6d %7s %7s | %6d %6d %7s %7s\n",
                     name_von(z.familie), groesse, z.quartic.fehler.size(), z.quartic.bis_1e6(),
                     z.quartic.bis_1e3(), zahl(z.quartic.median()).c_str(),
                     zahl(z.quartic.schlimmster()).c_str(), z.gsl.bis_1e6(), z.gsl.bis_1e3(),
                     zahl(z.gsl.median()).c_str(), zahl(z.gsl.schlimmster()).c_str());
    }
}

void schreibe_csv(const std::vector<Zeile>& zeilen, const std::string& pfad)
{
    std::FILE* csv = std::fopen(pfad.c_str(), "w");
    if (csv == nullptr) {
        std::perror(pfad.c_str());
        return;
    }
    std::fprintf(csv, "family,size_exponent,n,quartic_1e-6,quartic_1e-3,quartic_median,quartic_"
                      "worst,gsl_1e-6,gsl_1e-3,gsl_median,gsl_worst\n");
    for (const Zeile& z : zeilen)
        std::fprintf(csv, "%s,%d,%zu,%d,%d,%Lg,%Lg,%d,%d,%Lg,%Lg\n", name_von(z.familie), z.e,
                     z.quartic.fehler.size(), z.quartic.bis_1e6(), z.quartic.bis_1e3(),
                     z.quartic.median(), z.quartic.schlimmster(), z.gsl.bis_1e6(), z.gsl.bis_1e3(),
                     z.gsl.median(), z.gsl.schlimmster());
    std::fclose(csv);
}

} // namespace

int main(int argc, char** argv)
{
    Optionen o = lies_optionen(argc, argv);
    // The solver's stages print their transcript; the table goes to the original output.
    std::FILE* tabelle = fdopen(dup(1), "w");
    if (tabelle == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr)
        return 2;
    gsl_set_error_handler_off();
    gsl_poly_complex_workspace* platz = gsl_poly_complex_workspace_alloc(5);

    const Familie familien[] = {Familie::vier_reell, Familie::zwei_reell_ein_paar,
                                Familie::zwei_paare, Familie::mehrfach,
                                Familie::haufen,     Familie::gemischt};
    const int groessen[] = {-20, -16, -12, -8, -4, 0, 4, 8, 12, 16, 20};
    std::vector<Zeile> zeilen;
    for (Familie f : familien)
        for (int e : groessen)
            if (f != Familie::gemischt || (e >= -8 && e <= 8))
                zeilen.push_back({f, e, {}, {}});
    int je_zeile = std::max(1, o.count / static_cast<int>(zeilen.size()));

    Zufall z{std::mt19937_64(o.seed)};
    for (Zeile& zeile : zeilen) {
        for (int i = 0; i < je_zeile; ++i) {
            Wurzeln w;
            switch (zeile.familie) {
            case Familie::mehrfach:
                w = mehrfache_wurzeln(zeile.e, z, i);
                break;
            case Familie::haufen:
                w = haufen_wurzeln(zeile.e, z);
                break;
            case Familie::gemischt:
                w = gemischte_wurzeln(zeile.e, z);
                break;
            default:
                w = getrennte_wurzeln(zeile.familie, zeile.e, z);
                break;
            }
            Gleichung g = baue(w, fuehrende[i % 8]);
            zeile.quartic.fehler.push_back(fehler(w, loese_quartic(g)));
            if (o.check && gut_getrennt(zeile.familie) && zeile.quartic.fehler.back() > 1e-6L)
                std::fprintf(stderr, "accuracy: error %.1Le for %La %La %La %La %La\n",
                             zeile.quartic.fehler.back(), g.koeffizienten[0], g.koeffizienten[1],
                             g.koeffizienten[2], g.koeffizienten[3], g.koeffizienten[4]);
            zeile.gsl.fehler.push_back(fehler(w, loese_gsl(g, platz)));
        }
    }
    gsl_poly_complex_workspace_free(platz);

    drucke(tabelle, zeilen, o);
    schreibe_csv(zeilen, o.csv);
    std::fprintf(tabelle, "CSV: %s\n", o.csv.c_str());
    std::fflush(tabelle);

    if (!o.check)
        return 0;
    int versagt = 0;
    for (const Zeile& zeile : zeilen)
        if (gut_getrennt(zeile.familie) && zeile.e >= -12 && zeile.e <= 12)
            versagt += static_cast<int>(zeile.quartic.fehler.size()) - zeile.quartic.bis_1e6();
    if (versagt > 0)
        std::fprintf(stderr,
                     "accuracy: %d well-separated equations of sizes 2^-12 to 2^12 missed 1e-6\n",
                     versagt);
    return versagt > 0 ? 1 : 0;
}
