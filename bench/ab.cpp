// Two builds of the shared library side by side in one process, for changes of a few percent that
// the state of a shared machine hides between runs: single calls in blocks of 64, each call's
// coefficients waiting for the roots of the one before (as percall's single call waits for its
// clock), and whole batches. The builds take turns in the order A B B A, which cancels the
// advantage of coming second (about one percent here); the ratio B/A is the median over the
// blocks of (B + B) / (A + A).
//   ab LIBRARY_A LIBRARY_B [--rounds N]     (the libquartic.so.1 of each build)
// Where both builds have the batch's eight lanes (QUARTIC_ACHT_SPUREN) and the processor has
// AVX-512, a row times the batch in them too.
// With --same-bits the two builds solve the benchmarks' families, the tests' families, the fuzz
// seeds and rows of edge values, exact and with bounds, in single calls, in batches and in the
// batch's lanes of every width the processor has (through libquartic_spuren.so beside each
// library), and every disk is compared byte for byte; it exits with 1 and shows where on any
// difference.
//   ab --same-bits LIBRARY_A LIBRARY_B
// With --slowest one build solves the same families, each row alone (the quickest of three
// calls), and shows per family the median, the slowest 0.1 % and the slowest call, the number of
// calls above NS nanoseconds (10 000 unless given) and the slowest rows among those.
//   ab --slowest LIBRARY [--over NS]
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <dlfcn.h>
#include <functional>
#include <string>
#include <vector>

#include "bekannte_wurzeln.h"
#include "familien.h"
#include "ferne_wurzeln.h"
#include "fuzz/bibliothek_pruefen.h"
#include "gleiche_bits.h"
#include "messen.h"
#include "quartic/quartic.h"

namespace {

using Einzeln = int (*)(const long double*, const long double*, quartic_disk*);
using Stapel = std::size_t (*)(std::size_t, const long double*, const long double*, quartic_disk*,
                               int*);

struct Bibliothek {
    Einzeln einzeln;
    Stapel stapel;
};

bool oeffne(const char* pfad, Bibliothek& b)
{
    // RTLD_LOCAL: the two builds' symbols stay apart.
    void* h = dlopen(pfad, RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) {
        std::fprintf(stderr, "ab: %s\n", dlerror());
        return false;
    }
    b.einzeln = reinterpret_cast<Einzeln>(dlsym(h, "quartic_roots"));
    b.stapel = reinterpret_cast<Stapel>(dlsym(h, "quartic_roots_n"));
    if (b.einzeln == nullptr || b.stapel == nullptr) {
        std::fprintf(stderr, "ab: %s does not export quartic_roots and quartic_roots_n\n", pfad);
        return false;
    }
    return true;
}

constexpr std::size_t block = 64;

// ns per call over one block, each call waiting for the last one's roots.
double einzeln(Einzeln f, const std::vector<Fuenf>& g, std::size_t von)
{
    quartic_disk d[4] = {};
    double t0 = jetzt();
    for (std::size_t i = von; i < von + block; ++i) {
        Fuenf k = g[i];
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d[0].re, sizeof bits);
        __asm__("and $0, %0" : "+r"(bits)); // 0, known only once the roots are
        k[4] += static_cast<long double>(static_cast<int>(bits));
        f(k.data(), nullptr, d);
    }
    return (jetzt() - t0) / block;
}

// ns per equation of one batch over the whole family.
double stapel(Stapel f, const std::vector<Fuenf>& g, std::vector<quartic_disk>& d,
              std::vector<int>& grad)
{
    double t0 = jetzt();
    f(g.size(), g[0].data(), nullptr, d.data(), grad.data());
    return (jetzt() - t0) / static_cast<double>(g.size());
}

struct Vergleich {
    double a, b, verhaeltnis;
};

template <typename Lauf>
Vergleich abwechselnd(int wiederholungen, Lauf lauf)
{
    std::vector<double> za, zb, q;
    for (int r = 0; r < wiederholungen; ++r) {
        double a1 = lauf(0), b1 = lauf(1), b2 = lauf(1), a2 = lauf(0);
        za.insert(za.end(), {a1, a2});
        zb.insert(zb.end(), {b1, b2});
        q.push_back((b1 + b2) / (a1 + a2));
    }
    return {median(za), median(zb), median(q)};
}

// ---- The bit check: both builds solve the same families, every disk compared byte for byte. ----

struct Spuren {
    int (*breite)();
    std::size_t (*stapel)(std::size_t, const long double*, const long double*, quartic_disk*, int*,
                          int);
};

// The lanes' entry of a build: libquartic_spuren.so beside its libquartic.so.1 (the target
// quartic_spuren; for another tree, bench/ab_referenz.sh builds it).
bool oeffne_spuren(const std::string& bibliothek, Spuren& s, bool melden = true)
{
    std::string ordner = bibliothek.substr(0, bibliothek.find_last_of('/') + 1);
    std::string pfad = ordner + "libquartic_spuren.so";
    void* h = dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) {
        if (melden)
            std::fprintf(stderr, "ab: %s\n", dlerror());
        return false;
    }
    s.breite = reinterpret_cast<int (*)()>(dlsym(h, "ab_breite"));
    s.stapel = reinterpret_cast<decltype(s.stapel)>(dlsym(h, "ab_roots_n_breit"));
    if (s.breite == nullptr || s.stapel == nullptr) {
        std::fprintf(stderr, "ab: %s lacks ab_breite or ab_roots_n_breit\n", pfad.c_str());
        return false;
    }
    return true;
}

// Rows of coefficients, with bounds for some families.
struct Familie {
    std::string name;
    std::vector<Fuenf> k;
    std::vector<Fuenf> f; // empty: exact coefficients
};

void als_zeilen(Familie& fam, const Koeffizienten& k)
{
    fam.k.push_back({k[0], k[1], k[2], k[3], k[4]});
}

Familie aus_den_tests(Zufall& z)
{
    Familie fam{"tests: roots of spread sizes, far apart", {}, {}};
    const long double spannen[] = {0.5L, 3, 8, 15, 30};
    for (int i = 0; i < 6000; ++i) {
        long double lead =
            std::ldexp(gleichmaessig(z, 1, 2), static_cast<int>(z.zwischen(-40, 40)));
        als_zeilen(fam, koeffizienten_aus(wurzeln_verschiedener_groesse(z, spannen[i % 5]), lead));
    }
    for (int i = 0; i < 2000; ++i)
        als_zeilen(fam, koeffizienten_aus(weit_gestreute_wurzeln(z), 1));
    return fam;
}

// Exact equations from small Gaussian integers: multiple roots, clusters, zero roots.
Familie exakte(Zufall& z)
{
    Familie fam{"tests: exact, multiple and close roots", {}, {}};
    for (int i = 0; i < 8000; ++i) {
        std::array<std::complex<long>, 4> ganz{};
        int art = static_cast<int>(z.zwischen(0, 2));
        long m = art == 2 ? z.zwischen(1L << 14, 1L << 16) * (z.zwischen(0, 1) ? 1 : -1) : 0;
        for (int j = 0; j < 4; j += 2) {
            long re = m + z.zwischen(-3, 3);
            long im = art == 1 ? z.zwischen(0, 2) : 0;
            ganz[j] = {re, im};
            ganz[j + 1] = im != 0 ? std::complex<long>{re, -im}
                                  : std::complex<long>{m + z.zwischen(-3, 3), 0};
        }
        ExakteGleichung g{};
        int e = static_cast<int>(z.zwischen(-2000, 2000));
        int t = static_cast<int>(z.zwischen(-100, 100)) - 4 * e / 2;
        if (exakt_aus_ganzen(ganz, e, t, g))
            als_zeilen(fam, g.k);
    }
    return fam;
}

Familie ferne(Zufall& z)
{
    Familie fam{"tests: roots at the ends of the range", {}, {}};
    // The families of the range's tests: four kinds cannot all be drawn at once, the scales of a
    // root's neighbours must lie 2^8 apart.
    const Groessen arten[][4] = {{gewoehnlich, oben, oben, gewoehnlich},
                                 {gewoehnlich, oben, jenseits_oben, gewoehnlich},
                                 {gewoehnlich, unten, unten, gewoehnlich},
                                 {unten, oben, jenseits_oben, gewoehnlich}};
    for (int i = 0; i < 3000; ++i) {
        const Groessen* gewaehlt = arten[i % 4];
        Koeffizienten k{};
        std::vector<FerneWurzel> genau;
        if (zufallsgleichung(z, gewaehlt, k, genau))
            als_zeilen(fam, k);
    }
    return fam;
}

// Rows that the entry refuses or takes apart: leading and trailing zeros, NaN, infinities, the
// ends of the range.
Familie raender()
{
    Familie fam{"edges: zeros, NaN, infinities, extremes", {}, {}};
    const long double w[] = {
        0, 1, -1, 0.5L, 3, LDBL_MAX, -LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, NAN, INFINITY, -0.0L};
    constexpr int n = sizeof w / sizeof w[0];
    Zufall z{37};
    for (int i = 0; i < 4000; ++i) {
        Fuenf k;
        for (long double& c : k)
            c = w[z.zwischen(0, n - 1)];
        fam.k.push_back(k);
    }
    return fam;
}

// The fuzz seeds and pseudo-random bytes, decoded as the fuzz target decodes them.
Familie aus_bytes(const std::vector<std::vector<std::uint8_t>>& eingaben)
{
    Familie fam{"fuzz: seeds and random bytes", {}, {}};
    for (const std::vector<std::uint8_t>& e : eingaben) {
        bibliothek_pruefen::Leser l(e.data(), e.size());
        std::uint8_t schalter = l.byte();
        do {
            Fuenf k, f;
            for (long double& c : k)
                c = bibliothek_pruefen::wert(l);
            for (long double& c : f) {
                c = (schalter & 1) != 0 ? bibliothek_pruefen::wert(l) : 0;
                if ((schalter & 2) == 0)
                    c = std::fabs(c) * 0x1p-60L;
            }
            fam.k.push_back(k);
            fam.f.push_back(f);
        } while (!l.leer());
    }
    return fam;
}

std::vector<std::vector<std::uint8_t>> fuzz_eingaben()
{
    std::vector<std::vector<std::uint8_t>> e;
    DIR* d = opendir(AB_SAATEN);
    for (dirent* x = d != nullptr ? readdir(d) : nullptr; x != nullptr; x = readdir(d)) {
        std::string pfad = std::string(AB_SAATEN) + "/" + x->d_name;
        std::FILE* f = x->d_name[0] != '.' ? std::fopen(pfad.c_str(), "rb") : nullptr;
        if (f == nullptr)
            continue;
        std::vector<std::uint8_t> b;
        for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
            b.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
        e.push_back(b);
    }
    if (d != nullptr)
        closedir(d);
    Zufall z{2026};
    for (int i = 0; i < 3000; ++i) {
        std::vector<std::uint8_t> b(static_cast<std::size_t>(z.zwischen(1, 240)));
        for (std::uint8_t& c : b)
            c = static_cast<std::uint8_t>(z.zwischen(0, 255));
        e.push_back(b);
    }
    return e;
}

// Bounds beside the coefficients: from 2^-64 of them to as large, now and then 0.
Familie mit_schranken(const Familie& ohne, Zufall& z)
{
    Familie fam{ohne.name + ", with bounds", ohne.k, {}};
    for (const Fuenf& k : ohne.k) {
        Fuenf f;
        for (int i = 0; i < 5; ++i)
            f[static_cast<std::size_t>(i)] =
                z.zwischen(0, 4) == 0 ? 0
                                      : std::ldexp(std::fabs(k[static_cast<std::size_t>(i)]),
                                                   -static_cast<int>(z.zwischen(0, 64)));
        fam.f.push_back(f);
    }
    return fam;
}

std::vector<Familie> alle_familien()
{
    Zufall z{1};
    std::vector<Familie> v = {
        {"bench: uniform coefficients in [-10, 10]", gleichverteilt(z, 20000), {}},
        {"bench: roots from 1e-3 to 1e3", aus_wurzeln(z, 20000), {}},
        {"bench: exact triple or fourfold root", mehrfach(z, 2000), {}},
        {"bench: four roots a (1 + 1e-6 .. 1e-4)", fast_vierfach(z, 2000), {}},
        {"bench: roots spread 2^100 .. 2^200", weit_gestreut(z, 2000), {}},
        {"bench: pair with im 1e-19 .. 1e-9 of size", flaches_paar(z, 2000), {}},
        {"bench: (x - a)^3 x", dreifach_neben_null(z, 2000), {}}};
    v.push_back(aus_den_tests(z));
    v.push_back(exakte(z));
    v.push_back(ferne(z));
    v.push_back(raender());
    v.push_back(aus_bytes(fuzz_eingaben()));
    std::size_t ohne = v.size();
    for (std::size_t i = 0; i + 1 < ohne; ++i)
        v.push_back(mit_schranken(v[i], z));
    // Drawn on their own, so that the families above stay as they were.
    Zufall d{2};
    const char* doppelt[] = {"bench: double root beside two real ones",
                             "bench: double root beside a pair", "bench: two double roots"};
    for (int art = 0; art < 3; ++art)
        v.push_back({doppelt[art], doppelwurzel(d, 2000, art), {}});
    for (int art = 0; art < 3; ++art)
        v.push_back(mit_schranken(v[v.size() - 3], d));
    Familie relativ{"bench: uniform, bounds 1e-12 .. 1e-6 of each", gleichverteilt(d, 4000), {}};
    relativ.f = relative_schranken(d, relativ.k);
    v.push_back(relativ);
    return v;
}

// What one build gave for a family in one way of calling it.
struct Antworten {
    std::vector<quartic_disk> d;
    std::vector<int> rueckgabe; // per row: the single call's result, or the batch's degree
    std::size_t abgelehnt = 0;
};

Antworten leer(std::size_t n)
{
    Antworten a;
    a.d.resize(4 * n);
    std::memset(a.d.data(), 0xa5, a.d.size() * sizeof(quartic_disk)); // slots left alone show it
    a.rueckgabe.assign(n, -7);
    return a;
}

const long double* schranken(const Familie& fam, std::size_t von = 0)
{
    return fam.f.empty() ? nullptr : fam.f[von].data();
}

Antworten einzeln_alle(Einzeln f, const Familie& fam)
{
    Antworten a = leer(fam.k.size());
    for (std::size_t i = 0; i < fam.k.size(); ++i)
        a.rueckgabe[i] = f(fam.k[i].data(), fam.f.empty() ? nullptr : fam.f[i].data(), &a.d[4 * i]);
    return a;
}

// The family in batches of 1 to 40 rows, and at once.
Antworten stapel_alle(const std::function<std::size_t(std::size_t, const long double*,
                                                      const long double*, quartic_disk*, int*)>& f,
                      const Familie& fam, bool in_stuecken)
{
    Antworten a = leer(fam.k.size());
    Zufall z{5};
    for (std::size_t von = 0; von < fam.k.size();) {
        std::size_t n = in_stuecken ? static_cast<std::size_t>(z.zwischen(1, 40)) : fam.k.size();
        n = std::min(n, fam.k.size() - von);
        a.abgelehnt +=
            f(n, fam.k[von].data(), schranken(fam, von), &a.d[4 * von], &a.rueckgabe[von]);
        von += n;
    }
    return a;
}

// Prints where the two differ, the first few places; true when they agree.
bool vergleiche(const Familie& fam, const char* wie, const Antworten& a, const Antworten& b,
                int& gemeldet)
{
    bool gleich = a.abgelehnt == b.abgelehnt;
    if (!gleich && gemeldet++ < 20)
        std::printf("DIFFERENT  %s, %s: %zu rows refused by A, %zu by B\n", fam.name.c_str(), wie,
                    a.abgelehnt, b.abgelehnt);
    for (std::size_t i = 0; i < fam.k.size(); ++i) {
        bool zeile =
            a.rueckgabe[i] == b.rueckgabe[i] && gleiche_scheiben(&a.d[4 * i], &b.d[4 * i], 4);
        gleich = gleich && zeile;
        if (zeile || gemeldet++ >= 20)
            continue;
        const Fuenf& k = fam.k[i];
        std::printf("DIFFERENT  %s, %s, row %zu: %La %La %La %La %La\n", fam.name.c_str(), wie, i,
                    k[0], k[1], k[2], k[3], k[4]);
        std::printf("  A returns %d, B %d\n", a.rueckgabe[i], b.rueckgabe[i]);
        for (std::size_t j = 4 * i; j < 4 * i + 4; ++j)
            if (!gleiche_scheibe(a.d[j], b.d[j]))
                std::printf("  disk %zu: A %La %La %La, B %La %La %La\n", j - 4 * i, a.d[j].re,
                            a.d[j].im, a.d[j].radius, b.d[j].re, b.d[j].im, b.d[j].radius);
    }
    return gleich;
}

int gleiche_bits_pruefen(const char* pfad_a, const char* pfad_b)
{
    Bibliothek b[2];
    Spuren s[2];
    if (!oeffne(pfad_a, b[0]) || !oeffne(pfad_b, b[1]) || !oeffne_spuren(pfad_a, s[0]) ||
        !oeffne_spuren(pfad_b, s[1]))
        return 2;
    int breitest = std::min(s[0].breite(), s[1].breite());
    std::vector<int> breiten;
    for (int w : {1, 4, 8})
        if (w <= breitest)
            breiten.push_back(w);
    std::printf("lanes of width 1 to %d compared; every disk's 10 bytes of each long double\n",
                breitest);
    int gemeldet = 0;
    bool alle_gleich = true;
    std::size_t zeilen = 0;
    for (const Familie& fam : alle_familien()) {
        bool gleich = vergleiche(fam, "single calls", einzeln_alle(b[0].einzeln, fam),
                                 einzeln_alle(b[1].einzeln, fam), gemeldet);
        for (bool stuecke : {false, true}) {
            const char* wie = stuecke ? "batches of 1 to 40" : "one batch";
            gleich = vergleiche(fam, wie, stapel_alle(b[0].stapel, fam, stuecke),
                                stapel_alle(b[1].stapel, fam, stuecke), gemeldet) &&
                     gleich;
        }
        for (int w : breiten) {
            std::string wie = "lanes of width " + std::to_string(w);
            auto in = [&](const Spuren& sp) {
                return [&sp, w](std::size_t n, const long double* k, const long double* f,
                                quartic_disk* d, int* g) { return sp.stapel(n, k, f, d, g, w); };
            };
            gleich = vergleiche(fam, wie.c_str(), stapel_alle(in(s[0]), fam, true),
                                stapel_alle(in(s[1]), fam, true), gemeldet) &&
                     gleich;
        }
        std::printf("%-60s %6zu rows  %s\n", fam.name.c_str(), fam.k.size(),
                    gleich ? "same bits" : "DIFFERENT");
        std::fflush(stdout);
        zeilen += fam.k.size();
        alle_gleich = alle_gleich && gleich;
    }
    std::printf("%zu rows: %s\n", zeilen,
                alle_gleich ? "every disk the same, bit for bit" : "the builds differ (see above)");
    return alle_gleich ? 0 : 1;
}

} // namespace

// ---- The slowest calls: every row of the bit check's families timed alone. ----

// One row's single call: the quickest of three, in ns.
double eine_zeile(Einzeln f, const Fuenf& k, const long double* fehler)
{
    quartic_disk d[4];
    double beste = INFINITY;
    for (int r = 0; r < 3; ++r) {
        double t0 = jetzt();
        f(k.data(), fehler, d);
        beste = std::min(beste, jetzt() - t0);
    }
    return beste;
}

std::string als_text(const Fuenf& k)
{
    std::string t;
    char zahl[40];
    for (long double x : k) {
        std::snprintf(zahl, sizeof zahl, "%s%La", t.empty() ? "" : " ", x);
        t += zahl;
    }
    return t;
}

// Per family the median, the slowest 0.1 % and the slowest row of the single calls, the rows
// above grenze ns counted and the three slowest of them printed (coefficients in hexadecimal).
int langsamste(const char* pfad, double grenze)
{
    Bibliothek b;
    if (!oeffne(pfad, b))
        return 2;
    std::printf("%-56s %8s %8s %9s %9s %6s\n", "family (ns per call, quickest of 3)", "rows",
                "median", "0.1 %", "slowest", "over");
    std::vector<std::pair<double, std::string>> darueber;
    for (const Familie& fam : alle_familien()) {
        std::vector<double> t;
        for (std::size_t i = 0; i < fam.k.size(); ++i) {
            double ns = eine_zeile(b.einzeln, fam.k[i], schranken(fam, i));
            t.push_back(ns);
            if (ns > grenze)
                darueber.push_back(
                    {ns, fam.name + ": " + als_text(fam.k[i]) +
                             (fam.f.empty() ? "" : " bounds " + als_text(fam.f[i]))});
        }
        std::vector<double> sortiert = t;
        std::sort(sortiert.begin(), sortiert.end());
        std::size_t n = sortiert.size();
        std::size_t ueber = 0;
        for (double x : t)
            ueber += x > grenze ? 1 : 0;
        std::printf("%-56s %8zu %8.0f %9.0f %9.0f %6zu\n", fam.name.c_str(), n, sortiert[n / 2],
                    sortiert[n - 1 - n / 1000], sortiert[n - 1], ueber);
    }
    std::sort(darueber.rbegin(), darueber.rend());
    std::printf("\n%zu calls above %.0f ns", darueber.size(), grenze);
    std::printf(darueber.empty() ? "\n" : "; the slowest:\n");
    for (std::size_t i = 0; i < darueber.size() && i < 3; ++i)
        std::printf("  %.0f ns  %s\n", darueber[i].first, darueber[i].second.c_str());
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--same-bits") == 0)
        return gleiche_bits_pruefen(argv[2], argv[3]);
    if ((argc == 3 || argc == 5) && std::strcmp(argv[1], "--slowest") == 0)
        return langsamste(
            argv[2], argc == 5 && std::strcmp(argv[3], "--over") == 0 ? std::atof(argv[4]) : 10000);
    int runden = 3;
    if (argc == 5 && std::strcmp(argv[3], "--rounds") == 0)
        runden = std::atoi(argv[4]);
    else if (argc != 3) {
        std::fprintf(stderr,
                     "ab LIBRARY_A LIBRARY_B [--rounds N]\n   ab --same-bits LIBRARY_A LIBRARY_B\n"
                     "   ab --slowest LIBRARY [--over NS]\n");
        return 2;
    }
    Bibliothek b[2];
    if (!oeffne(argv[1], b[0]) || !oeffne(argv[2], b[1]))
        return 2;
    // The batch in eight lanes too, where both builds have them (QUARTIC_ACHT_SPUREN) and the
    // processor has AVX-512: no public call takes them.
    Spuren sp[2];
    bool acht = oeffne_spuren(argv[1], sp[0], false) && oeffne_spuren(argv[2], sp[1], false) &&
                sp[0].breite() >= 8 && sp[1].breite() >= 8;
    std::printf("%-36s %10s %10s %8s\n", "family", "A ns", "B ns", "B/A");
    for (int familie = 0; familie < 2; ++familie) {
        Zufall z{1};
        std::vector<Fuenf> g;
        for (std::size_t i = 0; i < 500 * block; ++i) {
            Koeffizienten k = familie == 0
                                  ? gleichverteilte_koeffizienten(z)
                                  : koeffizienten_aus(wurzeln_verschiedener_groesse(z, 3), 1);
            g.push_back({k[0], k[1], k[2], k[3], k[4]});
        }
        const char* name = familie == 0 ? "uniform" : "roots 1e-3..1e3";
        std::vector<Vergleich> einzelne;
        for (int r = 0; r < runden; ++r)
            for (std::size_t von = 0; von < g.size(); von += block)
                einzelne.push_back(
                    abwechselnd(1, [&](int w) { return einzeln(b[w].einzeln, g, von); }));
        std::vector<double> a, bb, q;
        for (const Vergleich& v : einzelne) {
            a.push_back(v.a);
            bb.push_back(v.b);
            q.push_back(v.verhaeltnis);
        }
        std::printf("%-36s %10.1f %10.1f %8.4f\n", (std::string("single call, ") + name).c_str(),
                    median(a), median(bb), median(q));
        std::vector<quartic_disk> d(4 * g.size());
        std::vector<int> grad(g.size());
        Vergleich s =
            abwechselnd(5 * runden, [&](int w) { return stapel(b[w].stapel, g, d, grad); });
        std::printf("%-36s %10.1f %10.1f %8.4f\n", (std::string("batch, ") + name).c_str(), s.a,
                    s.b, s.verhaeltnis);
        if (!acht)
            continue;
        Vergleich v = abwechselnd(5 * runden, [&](int w) {
            double t0 = jetzt();
            sp[w].stapel(g.size(), g[0].data(), nullptr, d.data(), grad.data(), 8);
            return (jetzt() - t0) / static_cast<double>(g.size());
        });
        std::printf("%-36s %10.1f %10.1f %8.4f\n",
                    (std::string("batch in eight lanes, ") + name).c_str(), v.a, v.b,
                    v.verhaeltnis);
    }
    // The families that leave the quick way, single calls only (the batch takes them one by one).
    Zufall z{1};
    struct Schwer {
        const char* name;
        std::vector<Fuenf> g;
    } schwere[] = {{"exact triple or fourfold root", mehrfach(z, 100 * block)},
                   {"four roots a (1 + 1e-6 .. 1e-4)", fast_vierfach(z, 100 * block)},
                   {"pair with im 1e-19 .. 1e-9", flaches_paar(z, 100 * block)},
                   {"double root beside two real ones", doppelwurzel(z, 100 * block, 0)},
                   {"double root beside a pair", doppelwurzel(z, 100 * block, 1)},
                   {"two double roots", doppelwurzel(z, 100 * block, 2)}};
    for (const Schwer& f : schwere) {
        std::vector<Vergleich> einzelne;
        for (int r = 0; r < runden; ++r)
            for (std::size_t von = 0; von < f.g.size(); von += block)
                einzelne.push_back(
                    abwechselnd(1, [&](int w) { return einzeln(b[w].einzeln, f.g, von); }));
        std::vector<double> a, bb, q;
        for (const Vergleich& v : einzelne) {
            a.push_back(v.a);
            bb.push_back(v.b);
            q.push_back(v.verhaeltnis);
        }
        std::printf("%-36s %10.1f %10.1f %8.4f\n", f.name, median(a), median(bb), median(q));
    }
    if (!acht)
        std::printf("(no rows for eight lanes: a build without QUARTIC_ACHT_SPUREN or a processor "
                    "without AVX-512)\n");
    return 0;
}
