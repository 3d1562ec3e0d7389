// Two builds of the shared library side by side in one process, for changes of a few percent that
// the state of a shared machine hides between runs: single calls in blocks of 64, each call's
// coefficients waiting for the roots of the one before (as percall's single call waits for its
// clock), and whole batches. The builds take turns in the order A B B A, which cancels the
// advantage of coming second (about one percent here); the ratio B/A is the median over the
// blocks of (B + B) / (A + A).
//   ab LIBRARY_A LIBRARY_B [--rounds N]     (the libquartic.so.1 of each build)
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <string>
#include <vector>

#include "bekannte_wurzeln.h"
#include "messen.h"
#include "quartic/quartic.h"

namespace {

using Fuenf = std::array<long double, 5>;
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
    return b.einzeln != nullptr && b.stapel != nullptr;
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

} // namespace

int main(int argc, char** argv)
{
    int runden = 3;
    if (argc == 5 && std::strcmp(argv[3], "--rounds") == 0)
        runden = std::atoi(argv[4]);
    else if (argc != 3) {
        std::fprintf(stderr, "ab LIBRARY_A LIBRARY_B [--rounds N]\n");
        return 2;
    }
    Bibliothek b[2];
    if (!oeffne(argv[1], b[0]) || !oeffne(argv[2], b[1]))
        return 2;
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
    }
    return 0;
}
