// Writes equations of the test families and what single calls of quartic_roots give for them,
// as raw bytes for the tests of the Python module.
//
// Layout (native byte order): two 64-bit counts, rows solved exactly and rows solved within
// bounds; then for each part the coefficients (5 long doubles per row), for the second part the
// bounds (5 per row), the degrees (32-bit ints) and the disks (4 per row of re, im, radius).
// Every long double takes 16 bytes, the 6 beyond its 10 zero; slots without a root hold NaN.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "bekannte_wurzeln.h"
#include "quartic/quartic.h"

namespace {

using Fuenf = std::array<long double, 5>;

struct Teil {
    std::vector<Fuenf> koeffizienten;
    std::vector<Fuenf> schranken;
};

Fuenf als_fuenf(const Koeffizienten& k)
{
    return {k[0], k[1], k[2], k[3], k[4]};
}

// Roots of very different sizes, random coefficients, clusters and multiple roots, dropped
// degrees, exact zero roots, the ends of the exponent range, and rows to refuse.
std::vector<Fuenf> familien(Zufall& z, int anzahl)
{
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    std::vector<Fuenf> g;
    for (int i = 0; static_cast<int>(g.size()) < anzahl; ++i) {
        switch (i % 8) {
        case 0:
        case 1:
            g.push_back(
                als_fuenf(koeffizienten_aus(wurzeln_verschiedener_groesse(z, 1 + i % 12), 1)));
            break;
        case 2: {
            Fuenf k;
            for (long double& c : k)
                c = static_cast<long double>(z.zwischen(-1000000, 1000000)) / 99991;
            g.push_back(k);
            break;
        }
        case 3: { // a double root and a cluster of two close ones
            long double a = gleichmaessig(z, -4, 4);
            long double b = gleichmaessig(z, -4, 4);
            g.push_back(als_fuenf(koeffizienten_aus({a, a, b, b + 0x1p-40L}, 1)));
            break;
        }
        case 4: { // a fourfold root, exact
            long double a = static_cast<long double>(z.zwischen(-64, 64)) / 8;
            g.push_back(als_fuenf(koeffizienten_aus({a, a, a, a}, 1)));
            break;
        }
        case 5: { // the degree dropped by leading zeros, and exact zero roots at the end
            Fuenf k;
            for (long double& c : k)
                c = static_cast<long double>(z.zwischen(-1000, 1000)) / 7;
            int fuehrende = static_cast<int>(z.zwischen(0, 4));
            for (int j = 0; j < fuehrende; ++j)
                k[j] = 0;
            if (z.zwischen(0, 1) == 1)
                k[4] = 0;
            g.push_back(k);
            break;
        }
        case 6: { // far ends of the exponent range
            long double s = std::ldexp(1.0L, static_cast<int>(z.zwischen(-16000, 16000)));
            g.push_back({1, -s, 1, 1 / s, 1});
            break;
        }
        default: { // refused rows among the others
            const Fuenf abgelehnt[] = {
                {nan, 1, 1, 1, 1}, {1, inf, 0, 0, 1}, {0, 0, 0, 0, 0}, {1, 2, 3, -inf, 4}};
            g.push_back(abgelehnt[i / 8 % 4]);
            break;
        }
        }
    }
    return g;
}

void schreibe_zahl(std::FILE* aus, long double x)
{
    unsigned char bytes[16] = {};
    std::memcpy(bytes, &x, LDBL_MANT_DIG == 64 ? 10 : 16); // the value, not the padding
    std::fwrite(bytes, 1, sizeof bytes, aus);
}

void schreibe_zeilen(std::FILE* aus, const std::vector<Fuenf>& zeilen)
{
    for (const Fuenf& k : zeilen)
        for (long double x : k)
            schreibe_zahl(aus, x);
}

void schreibe_loesungen(std::FILE* aus, const Teil& t)
{
    const bool mit_schranken = !t.schranken.empty();
    std::vector<int> grade;
    std::vector<std::array<quartic_disk, 4>> scheiben;
    for (std::size_t i = 0; i < t.koeffizienten.size(); ++i) {
        std::array<quartic_disk, 4> d{};
        int n = quartic_roots(t.koeffizienten[i].data(),
                              mit_schranken ? t.schranken[i].data() : nullptr, d.data());
        for (int j = std::max(n, 0); j < 4; ++j)
            d[static_cast<std::size_t>(j)] = {NAN, NAN, NAN};
        grade.push_back(n);
        scheiben.push_back(d);
    }
    for (int n : grade) {
        std::int32_t g = n;
        std::fwrite(&g, sizeof g, 1, aus);
    }
    for (const auto& d : scheiben)
        for (const quartic_disk& s : d) {
            schreibe_zahl(aus, s.re);
            schreibe_zahl(aus, s.im);
            schreibe_zahl(aus, s.radius);
        }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    Zufall z{2025};
    Teil exakt{familien(z, 10000), {}};
    Teil beschraenkt{familien(z, 2000), {}};
    // Relative bounds of 2^-50, some rows with bounds only on the constant term.
    for (std::size_t i = 0; i < beschraenkt.koeffizienten.size(); ++i) {
        Fuenf f{};
        for (int j = 0; j < 5; ++j)
            if (i % 3 != 0 || j == 4)
                f[static_cast<std::size_t>(j)] =
                    std::fabs(beschraenkt.koeffizienten[i][static_cast<std::size_t>(j)]) * 0x1p-50L;
        beschraenkt.schranken.push_back(f);
    }
    std::FILE* aus = std::fopen(argv[1], "wb");
    if (aus == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const std::uint64_t anzahlen[2] = {exakt.koeffizienten.size(),
                                       beschraenkt.koeffizienten.size()};
    std::fwrite(anzahlen, sizeof anzahlen[0], 2, aus);
    schreibe_zeilen(aus, exakt.koeffizienten);
    schreibe_loesungen(aus, exakt);
    schreibe_zeilen(aus, beschraenkt.koeffizienten);
    schreibe_zeilen(aus, beschraenkt.schranken);
    schreibe_loesungen(aus, beschraenkt);
    if (std::fclose(aus) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
