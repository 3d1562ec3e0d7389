// Accuracy of quartic's radical solutions, of the final answer a user gets (the radical solutions
// when the check confirms them, otherwise the verified roots) and of GSL's companion-matrix
// solver, on equations with known roots: how often each gives the roots back, how far off it is.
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

#include "bekannte_wurzeln.h"
#include "loesungen.h"
#include "pruefung.h"
#include "quantities.h"
#include "reduktion.h"
#include "resolvente.h"
#include "wurzelkreise.h"

namespace {

using Wurzeln = Vier;

// The family picks the generator in main and decides how strictly --check judges the radical
// solutions. A new value needs a name in name_von, a place in main's list and, unless
// getrennte_wurzeln is to draw it, a case in main's switch.
enum class Familie {
    vier_reell,
    zwei_reell_ein_paar,
    zwei_paare,
    mehrfach,
    haufen,
    gemischt,
    weit,
    nahes_paar
};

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
    case Familie::weit:
        return "up to 1e300 apart";
    case Familie::nahes_paar:
        return "pair 1e-6 apart";
    }
    return "?";
}

// In these families --check also holds the radical solutions to 1e-6. In the others it judges the
// final answer alone.
bool gut_getrennt(Familie f)
{
    return f == Familie::vier_reell || f == Familie::zwei_reell_ein_paar ||
           f == Familie::zwei_paare;
}

struct Ziehung {
    std::mt19937_64 quelle;
    // Both ends are included and bis must not lie below von: for -8 to 8 the remainder modulo 17
    // runs from 0 to 16, and adding von gives -8 to 8.
    long zwischen(long von, long bis)
    {
        return von + static_cast<long>(quelle() % static_cast<unsigned long>(bis - von + 1));
    }
};

// A multiple of 2^(e-10) with |m| <= 1024: eleven significant bits, so that the coefficients of
// well-separated equations are exact even in double precision.
long double gitter(Ziehung& z, int e, long von, long bis)
{
    // With e = 0 the integer 1024 becomes 1, 512 becomes 1/2 and 64 becomes 1/16. The scaling by a
    // power of two adds no rounding.
    return std::ldexp(static_cast<long double>(z.zwischen(von, bis)), e - 10);
}

long double groesse(const Wurzeln& w)
{
    long double g = 0;
    for (const Zahl& x : w)
        g = std::max(g, std::abs(x));
    return g;
}

// The limits grow with the size 2^e: for e = 0 any two roots must be at least 1/8 apart and the
// largest at least 1/2 in absolute value, so that a row really holds equations of its stated size.
bool getrennt(const Wurzeln& w, int e)
{
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (std::abs(w[i] - w[j]) < std::ldexp(1.0L, e - 3))
                return false;
    return groesse(w) >= std::ldexp(1.0L, e - 1);
}

// Draws whole sets of roots until getrennt accepts one. A family other than the two with real
// roots gets two complex pairs.
Wurzeln getrennte_wurzeln(Familie f, int e, Ziehung& z)
{
    for (;;) {
        Wurzeln w;
        int reelle = f == Familie::vier_reell ? 4 : f == Familie::zwei_reell_ein_paar ? 2 : 0;
        for (int i = 0; i < reelle; ++i)
            w[i] = gitter(z, e, -1024, 1024);
        for (int i = reelle; i < 4; i += 2) {
            long double re = gitter(z, e, -1024, 1024);
            // At least 64 steps, that is 2^(e-4), so the two conjugates lie at least 2^(e-3) apart
            // and a pair always passes getrennt's distance limit by itself.
            long double im = gitter(z, e, 64, 1024);
            w[i] = {re, im};
            w[i + 1] = {re, -im};
        }
        if (getrennt(w, e))
            return w;
    }
}

// The caller passes its running index as art, so the four patterns take turns. They give the least
// multiplicity: s or t may happen to equal r or each other and raise it.
Wurzeln mehrfache_wurzeln(int e, Ziehung& z, int art)
{
    // The absolute value stays between half of 2^e and 2^e, so the repeated root is never zero,
    // while s and t may be.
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

// Four roots of 16-bit integers times 2^(e-16), within 2^-16 to 2^-12 of each other relative to
// their size: with a power of two as leading coefficient the coefficients are exact, so the
// cluster is not moved by their rounding.
Wurzeln haufen_wurzeln(int e, Ziehung& z)
{
    long mitte = z.zwischen(40000, 65000) * (z.zwischen(0, 1) ? 1 : -1);
    // Steps of 1, 2, 4 or 8: the offsets reach at most 8 * 8 = 64, so every integer stays below
    // 65000 + 64 in absolute value and thus within 16 bits.
    long schritt = 1L << z.zwischen(0, 3);
    std::array<long, 4> k{};
    // Drawn again until all four offsets differ; otherwise the cluster would contain a repeated
    // root, which is the business of mehrfache_wurzeln.
    do {
        for (long& x : k)
            x = z.zwischen(-8, 8);
    } while (std::set<long>(k.begin(), k.end()).size() < 4);
    Wurzeln w;
    for (int i = 0; i < 4; ++i)
        w[i] = std::ldexp(static_cast<long double>(mitte + k[i] * schritt), e - 16);
    return w;
}

// Two roots 10^-6 of their size apart, next to two separated ones.
Wurzeln nahes_paar(int e, Ziehung& z)
{
    Wurzeln w = getrennte_wurzeln(Familie::vier_reell, e, z);
    // Replaced after the separation test, which would reject so close a pair. The factor leaves
    // the grid of gitter, so the coefficients may be rounded; main refines the known roots for
    // that reason. If w[0] is 0, the two coincide in a double root at zero.
    w[1] = w[0] * (1 + 1e-6L);
    return w;
}

// Roots from 2^-10 to 2^10 times e's size in one equation.
Wurzeln gemischte_wurzeln(int e, Ziehung& z)
{
    Wurzeln w;
    // Each root draws its own exponent and then 512 to 1024 steps, so none is zero and its size is
    // set by the exponent.
    for (Zahl& x : w)
        x = gitter(z, e + static_cast<int>(z.zwischen(-10, 10)), 512, 1024) *
            (z.zwischen(0, 1) ? 1 : -1);
    if (z.zwischen(0, 1)) { // half of them with a complex pair
        // The third root gives the pair's real part and the fourth its imaginary part, so the two
        // parts can differ widely in size. w[3] has to be set first, because w[2] still holds the
        // real part it reads.
        w[3] = {w[2].real(), std::abs(w[3].real())};
        w[2] = std::conj(w[3]);
    }
    return w;
}

// Each pair of roots at its own size, from 2^-500 to 2^500.
Wurzeln weite_wurzeln(Ziehung& z)
{
    // Products of all four roots can come near 2^2000 or 2^-2000. The long double coefficients
    // have room for that, but a double ends near 2^1024, so loese_gsl has to turn some of these
    // equations down.
    for (;;) {
        Wurzeln w;
        for (int i = 0; i < 4; i += 2) {
            int e = static_cast<int>(z.zwischen(-500, 500));
            if (z.zwischen(0, 1)) {
                w[i] = gitter(z, e, -1024, 1024);
                w[i + 1] = gitter(z, e, -1024, 1024);
            } else {
                w[i] = {gitter(z, e, -1024, 1024), gitter(z, e, 64, 1024)};
                w[i + 1] = std::conj(w[i]);
            }
        }
        // A relative distance, since the sizes differ from pair to pair: two roots near 2^400 must
        // differ by more than a thousandth of that. Two zero roots fail as well, because 0 > 0 is
        // false.
        bool getrennt = true;
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                getrennt = getrennt && std::abs(w[i] - w[j]) > 1e-3L * std::abs(w[i]);
        if (getrennt)
            return w;
    }
}

// main takes these in turn by i % 8, so a row of at least eight equations meets every sign and
// size of leading coefficient. The length must match that 8.
const long double fuehrende[] = {1, -2, 3, -0.75L, 5.5L, 1024, -1.0L / 1024, 12345};

struct Gleichung {
    Wurzeln wurzeln;
    Koeffizienten koeffizienten; // A to E
};

Gleichung baue(const Wurzeln& w, long double lead)
{
    return {w, koeffizienten_aus(w, lead)};
}

// Largest error of a root in the best matching, relative to that root's size.
long double fehler(const Wurzeln& bekannt, const Wurzeln& berechnet)
{
    // The solvers may give the roots in any order, so comparing them index by index would report
    // large errors for correct answers.
    return ordne_zu(bekannt, berechnet).relativ;
}

// The solutions a user is given: the radical ones when the check confirms them, otherwise the
// centres of the verified roots.
Wurzeln endgueltige_antwort(const Gleichung& g, const Wurzeln& radikal)
{
    const Koeffizienten& k = g.koeffizienten;
    std::array<Wurzelkreis, 4> e = einschliessen(k[0], k[1], k[2], k[3], k[4]);
    std::array<komplex, 4> x{};
    for (int i = 0; i < 4; ++i)
        x[i] = {radikal[i].real(), radikal[i].imag()};
    // One verdict covers all four roots: the answer is either entirely radical or entirely the
    // centres, never a mixture.
    if (vergleiche(x, e).bestaetigt)
        return radikal;
    Wurzeln w;
    for (int i = 0; i < 4; ++i)
        w[i] = {e[i].mitte.re, e[i].mitte.im};
    return w;
}

Wurzeln loese_quartic(const Gleichung& g)
{
    // The stages are called without arguments and work on shared variables, from an to en on the
    // way in to x1re to x4im on the way out. Their order is therefore fixed, and only one equation
    // can be in progress at a time.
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
    // Index 4 - i turns A to E round, so a[0] is the constant term and a[4] the leading
    // coefficient. The cast can overflow to infinity or underflow to zero.
    for (int i = 0; i < 5; ++i)
        a[i] = static_cast<double>(g.koeffizienten[4 - i]); // GSL wants ascending powers
    double z[8];
    Wurzeln w;
    // Coefficients beyond the range of double: GSL would not return.
    bool darstellbar = a[4] != 0;
    for (double x : a)
        darstellbar = darstellbar && std::isfinite(x);
    if (!darstellbar || gsl_poly_complex_solve(a, 5, platz, z) != GSL_SUCCESS) {
        // A refused or failed equation still yields four roots, as NaN, so that GSL's column gets
        // one entry per equation like the other two.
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
        // An infinite error satisfies neither this limit nor the one of 1e-3, so a failed equation
        // counts as missed while it stays in the total.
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
        // Sorts a copy, so the errors keep the order of the equations and main can go on reading
        // the newest one with back().
        std::vector<long double> s = fehler;
        std::sort(s.begin(), s.end());
        // With an even number this is the upper of the two middle values: of four errors, the
        // third smallest. No errors give 0.
        return s.empty() ? 0 : s[s.size() / 2];
    }
    long double schlimmster() const
    {
        return fehler.empty() ? 0 : *std::max_element(fehler.begin(), fehler.end());
    }
};

// main appends one error to each of the three for every equation, so they have equal length and
// the printed n, read from quartic, holds for all.
struct Zeile {
    Familie familie;
    int e;
    Bilanz quartic, antwort, gsl;
};

struct Optionen {
    unsigned long seed = 1;
    // The total over all rows, which main divides among them, not the number per row.
    int count = 6000;
    bool check = false;
    std::string csv = ACCURACY_CSV;
};

Optionen lies_optionen(int argc, char** argv)
{
    Optionen o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that needs a value but stands last matches no branch and ends in the usage
        // message with exit status 2.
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
                 "Equations with known roots, seed %lu, %d equations; largest error of a root "
                 "relative to its size.\n",
                 o.seed, o.count);
    std::fprintf(aus, "%-19s %6s %4s | %-22s | %-22s | %s\n", "", "", "", "radical solutions",
                 "final answer", "GSL (double)");
    std::fprintf(aus, "%-19s %6s %4s |%s|%s|%s\n", "family", "size", "n",
                 " <=1e-6  median   worst ", " <=1e-6  median   worst ", " <=1e-6  median   worst");
    for (const Zeile& z : zeilen) {
        char groesse[16];
        std::snprintf(groesse, sizeof groesse, "2^%d", z.e);
        // The family of wide sizes draws its own exponents and ignores e, so the table shows "any"
        // where the CSV still has the row's 0.
        std::fprintf(aus, "%-19s %6s %4zu |", name_von(z.familie),
                     z.familie == Familie::weit ? "any" : groesse, z.quartic.fehler.size());
        // The order must follow the headings printed above: radical solutions, final answer, GSL.
        const Bilanz* spalten[] = {&z.quartic, &z.antwort, &z.gsl};
        for (int i = 0; i < 3; ++i)
            std::fprintf(aus, " %6d %7s %7s%s", spalten[i]->bis_1e6(),
                         zahl(spalten[i]->median()).c_str(),
                         zahl(spalten[i]->schlimmster()).c_str(), i < 2 ? " |" : "\n");
    }
}

void schreibe_csv(const std::vector<Zeile>& zeilen, const std::string& pfad)
{
    std::FILE* csv = std::fopen(pfad.c_str(), "w");
    // A file that cannot be opened is reported on stderr only; the run goes on and its exit status
    // does not change.
    if (csv == nullptr) {
        std::perror(pfad.c_str());
        return;
    }
    std::fprintf(csv, "family,size_exponent,n");
    for (const char* spalte : {"radical", "answer", "gsl"})
        std::fprintf(csv, ",%s_1e-6,%s_1e-3,%s_median,%s_worst", spalte, spalte, spalte, spalte);
    std::fprintf(csv, "\n");
    for (const Zeile& z : zeilen) {
        std::fprintf(csv, "%s,%d,%zu", name_von(z.familie), z.e, z.quartic.fehler.size());
        // Same order as the column names in the heading line, four values for each solver.
        // Infinite errors appear as numbers are printed here, not as the table's "fail".
        for (const Bilanz* b : {&z.quartic, &z.antwort, &z.gsl})
            std::fprintf(csv, ",%d,%d,%Lg,%Lg", b->bis_1e6(), b->bis_1e3(), b->median(),
                         b->schlimmster());
        std::fprintf(csv, "\n");
    }
    std::fclose(csv);
}

} // namespace

int main(int argc, char** argv)
{
    Optionen o = lies_optionen(argc, argv);
    // The solver's stages print their transcript; the table goes to the original output.
    std::FILE* tabelle = fdopen(dup(1), "w");
    // The copy of descriptor 1 has to exist before freopen, which closes the original; afterwards
    // the table could no longer reach the real output.
    if (tabelle == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr)
        return 2;
    // GSL's default handler aborts the program on an error. Switched off, the error comes back as
    // a return code that loese_gsl can test.
    gsl_set_error_handler_off();
    // Sized by the number of coefficients, five for degree four, and reused for every equation.
    gsl_poly_complex_workspace* platz = gsl_poly_complex_workspace_alloc(5);

    const Familie familien[] = {Familie::vier_reell, Familie::zwei_reell_ein_paar,
                                Familie::zwei_paare, Familie::mehrfach,
                                Familie::haufen,     Familie::gemischt,
                                Familie::nahes_paar, Familie::weit};
    const int groessen[] = {-20, -16, -12, -8, -4, 0, 4, 8, 12, 16, 20};
    std::vector<Zeile> zeilen;
    // Mixed sizes add up to 10 to the exponent either way, so they keep to e from -8 to 8, and the
    // wide family needs one row only. That makes 6 * 11 + 5 + 1 = 72 rows.
    for (Familie f : familien)
        for (int e : groessen)
            if ((f != Familie::gemischt || (e >= -8 && e <= 8)) && (f != Familie::weit || e == 0))
                zeilen.push_back({f, e, {}, {}, {}});
    // Rounded down: 6000 over 72 rows gives 83 each, 5976 in all. A small, zero or unreadable
    // count still gives one equation per row.
    int je_zeile = std::max(1, o.count / static_cast<int>(zeilen.size()));

    // One generator serves all rows in turn, so another count, or a change to the families or
    // sizes, also changes the equations of the rows that follow.
    Ziehung z{std::mt19937_64(o.seed)};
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
            case Familie::weit:
                w = weite_wurzeln(z);
                break;
            case Familie::nahes_paar:
                w = nahes_paar(zeile.e, z);
                break;
            default:
                w = getrennte_wurzeln(zeile.familie, zeile.e, z);
                break;
            }
            long double lead = fuehrende[i % 8];
            // The cluster needs a power of two to keep its coefficients exact, so the table's
            // value only picks an exponent: 12345 % 11 = 3 gives 8, and -2 gives 1/4.
            if (zeile.familie == Familie::haufen)
                lead = std::ldexp(1.0L, static_cast<int>(lead) % 11);
            Gleichung g = baue(w, lead);
            // The roots of the equation as it stands, after the rounding of its coefficients.
            w = naeherungen(genaue_wurzeln(g.koeffizienten, w));
            // Solved once and used twice: measured as it is, then offered to endgueltige_antwort
            // for the check.
            Wurzeln radikal = loese_quartic(g);
            zeile.quartic.fehler.push_back(fehler(w, radikal));
            zeile.antwort.fehler.push_back(fehler(w, endgueltige_antwort(g, radikal)));
            if (o.check && zeile.antwort.fehler.back() > 1e-6L)
                std::fprintf(stderr,
                             "accuracy: final answer off by %.1Le for %La %La %La %La %La\n",
                             zeile.antwort.fehler.back(), g.koeffizienten[0], g.koeffizienten[1],
                             g.koeffizienten[2], g.koeffizienten[3], g.koeffizienten[4]);
            // Reported for every size, although the verdict below counts only sizes 2^-12 to 2^12.
            // A message here therefore need not mean a failing exit status.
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
    // Brings the table out ahead of the summary on stderr.
    std::fflush(tabelle);

    if (!o.check)
        return 0;
    int versagt = 0;
    int antwort_falsch = 0;
    for (const Zeile& zeile : zeilen) {
        // The total less those within 1e-6 gives the misses, failed equations included. The final
        // answer is counted in all rows, the radical solutions only here, and GSL's errors never
        // affect the result.
        if (gut_getrennt(zeile.familie) && zeile.e >= -12 && zeile.e <= 12)
            versagt += static_cast<int>(zeile.quartic.fehler.size()) - zeile.quartic.bis_1e6();
        antwort_falsch += static_cast<int>(zeile.antwort.fehler.size()) - zeile.antwort.bis_1e6();
    }
    if (versagt > 0)
        std::fprintf(stderr,
                     "accuracy: %d well-separated equations of sizes 2^-12 to 2^12 missed 1e-6\n",
                     versagt);
    if (antwort_falsch > 0)
        std::fprintf(stderr, "accuracy: %d final answers missed 1e-6\n", antwort_falsch);
    return versagt > 0 || antwort_falsch > 0 ? 1 : 0;
}
