// The promise of quartic_roots_n: every row as a single call of quartic_roots gives it, the count
// of refused rows, untouched slots, n = 0, the caller's environment and threads.
#include <array>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <thread>
#include <vector>

#include "bekannte_wurzeln.h"
#include "gleiche_bits.h"
#include "quartic/quartic.h"
#include "steuerwoerter.h"

namespace {

constexpr unsigned char muster = 0x5a; // what the solver must overwrite or leave

// Rows of every kind a batch meets: random coefficients, equations from roots of very different
// sizes, dropped degrees, exact zero roots, the ends of the exponent range, and refusals
// (non-finite values, all zeros, bounds that leave the degree open or are negative).
struct Stapel {
    std::vector<long double> koeffizienten;
    std::vector<long double> schranken;
    std::size_t zeilen() const
    {
        return koeffizienten.size() / 5;
    }
    void dazu(const std::array<long double, 5>& k, const std::array<long double, 5>& f)
    {
        koeffizienten.insert(koeffizienten.end(), k.begin(), k.end());
        schranken.insert(schranken.end(), f.begin(), f.end());
    }
};

Stapel gemischter_stapel(int zufaellige)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const std::array<long double, 5> exakt{0, 0, 0, 0, 0};
    Stapel s;
    Zufall z{25};
    for (int i = 0; i < zufaellige; ++i) {
        std::array<long double, 5> k;
        for (long double& c : k)
            c = static_cast<long double>(z.zwischen(-1000000, 1000000)) / 99991;
        std::array<long double, 5> f = exakt;
        if (i % 3 == 1)
            for (int j = 0; j < 5; ++j)
                f[j] = std::fabs(k[j]) * 0x1p-40L;
        s.dazu(k, f);
        if (i % 4 == 0) {
            Koeffizienten g = koeffizienten_aus(wurzeln_verschiedener_groesse(z, 30), 1);
            s.dazu({g[0], g[1], g[2], g[3], g[4]}, exakt);
        }
    }
    const std::array<std::array<long double, 5>, 16> besondere{{
        {1, -4, 6, -4, 1},
        {0, 1, -6, 11, -6},
        {0, 0, 0, 2, -1},
        {0, 0, 0, 0, 7},
        {1, 2, 3, 0, 0},
        {1, -1e4900L, 1, 1, 1},
        {1, 0, 1e4900L, 0, 1e-4940L},
        {0x1p-16445L, 0, 0, 0, -0x1p16383L},
        {nan, 1, 1, 1, 1},
        {1, 1, inf, 1, 1},
        {0, 0, 0, 0, 0},
        {-0.0L, 0, 0, 0, -0.0L},
        {1, 2, 3, 4, -inf},
        {0, 0, 0, 1e-4950L, 0},
        {2, 0, 0, 0, 0},
        {-3, 1, 0, 0, 5},
    }};
    for (const auto& k : besondere)
        s.dazu(k, exakt);
    // Bounds: one that leaves the degree open, one not smaller than the leading coefficient, a
    // negative one and a NaN, next to ones that hold.
    s.dazu({0, 1, 2, 3, 4}, {1e-30L, 0, 0, 0, 0});
    s.dazu({1, 2, 3, 4, 5}, {1, 0, 0, 0, 0});
    s.dazu({1, 2, 3, 4, 5}, {0, 0, -1e-30L, 0, 0});
    s.dazu({1, 2, 3, 4, 5}, {0, 0, 0, nan, 0});
    s.dazu({1, 0, 0, 0, 0}, {0, 0, 0, 0, 0x1p-16445L});
    s.dazu({0, 1, -3, 2, 0}, {0, 0, 1e-20L, 0, 1e-20L});
    return s;
}

struct Einzeln {
    std::vector<int> grade;
    std::vector<quartic_disk> wurzeln;
    std::size_t abgelehnt = 0;
};

Einzeln einzeln_geloest(const Stapel& s, bool mit_schranken)
{
    Einzeln e;
    e.grade.resize(s.zeilen());
    e.wurzeln.resize(4 * s.zeilen());
    std::memset(e.wurzeln.data(), muster, e.wurzeln.size() * sizeof(quartic_disk));
    for (std::size_t i = 0; i < s.zeilen(); ++i) {
        e.grade[i] =
            quartic_roots(&s.koeffizienten[5 * i], mit_schranken ? &s.schranken[5 * i] : nullptr,
                          &e.wurzeln[4 * i]);
        e.abgelehnt += e.grade[i] < 0 ? 1 : 0;
    }
    return e;
}

Einzeln im_stapel_geloest(const Stapel& s, bool mit_schranken)
{
    Einzeln e;
    e.grade.assign(s.zeilen(), 99);
    e.wurzeln.resize(4 * s.zeilen());
    std::memset(e.wurzeln.data(), muster, e.wurzeln.size() * sizeof(quartic_disk));
    e.abgelehnt = quartic_roots_n(s.zeilen(), s.koeffizienten.data(),
                                  mit_schranken ? s.schranken.data() : nullptr, e.wurzeln.data(),
                                  e.grade.data());
    return e;
}

// The 80 bits of every x87 value, and the pattern where nothing is written: the whole slots.
std::size_t abweichende_zeilen(const Einzeln& a, const Einzeln& b)
{
    std::size_t abweichend = 0;
    for (std::size_t i = 0; i < a.grade.size(); ++i) {
        bool gleich = a.grade[i] == b.grade[i];
        for (std::size_t j = 0; gleich && j < 4; ++j) {
            const quartic_disk& x = a.wurzeln[4 * i + j];
            const quartic_disk& y = b.wurzeln[4 * i + j];
            if (static_cast<int>(j) < a.grade[i])
                gleich = gleiche_scheibe(x, y);
            else
                gleich = std::memcmp(&x, &y, sizeof x) == 0;
        }
        abweichend += gleich ? 0 : 1;
    }
    return abweichend;
}

TEST(BibliothekStapel, JedeZeileWieEinEinzelnerAufruf)
{
    Stapel s = gemischter_stapel(3000);
    for (bool mit_schranken : {false, true}) {
        Einzeln einzeln = einzeln_geloest(s, mit_schranken);
        Einzeln stapel = im_stapel_geloest(s, mit_schranken);
        EXPECT_EQ(abweichende_zeilen(einzeln, stapel), 0u) << mit_schranken;
        EXPECT_EQ(stapel.abgelehnt, einzeln.abgelehnt) << mit_schranken;
    }
}

TEST(BibliothekStapel, ZaehltDieAbgelehntenZeilen)
{
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double k[4][5] = {
        {1, 0, 0, 0, -1}, {0, 0, 0, 0, 0}, {nan, 1, 1, 1, 1}, {0, 0, 1, 0, 1}};
    quartic_disk w[16];
    int grad[4] = {7, 7, 7, 7};
    EXPECT_EQ(quartic_roots_n(4, &k[0][0], nullptr, w, grad), 2u);
    EXPECT_EQ(grad[0], 4);
    EXPECT_EQ(grad[1], -1);
    EXPECT_EQ(grad[2], -1);
    EXPECT_EQ(grad[3], 2);
}

TEST(BibliothekStapel, LeererStapelBeruehrtNichts)
{
    EXPECT_EQ(quartic_roots_n(0, nullptr, nullptr, nullptr, nullptr), 0u);
    const long double k[5] = {1, 2, 3, 4, 5};
    quartic_disk w[4];
    std::memset(w, muster, sizeof w);
    int grad = 7;
    EXPECT_EQ(quartic_roots_n(0, k, k, w, &grad), 0u);
    EXPECT_EQ(grad, 7);
    unsigned char leer[sizeof w];
    std::memset(leer, muster, sizeof leer);
    EXPECT_EQ(std::memcmp(w, leer, sizeof w), 0);
}

// Pointers that cannot be read or written: every row refused, and nothing written.
TEST(BibliothekStapel, NullZeigerWerdenAbgelehnt)
{
    const long double k[10] = {1, 2, 3, 4, 5, 1, 0, 0, 0, -1};
    quartic_disk w[8];
    std::memset(w, muster, sizeof w);
    int grad[2] = {7, 7};
    EXPECT_EQ(quartic_roots_n(2, nullptr, nullptr, w, grad), 2u);
    EXPECT_EQ(quartic_roots_n(2, k, nullptr, nullptr, grad), 2u);
    EXPECT_EQ(grad[0], 7);
    EXPECT_EQ(grad[1], 7);
    EXPECT_EQ(quartic_roots_n(2, k, nullptr, w, nullptr), 2u);
    unsigned char leer[sizeof w];
    std::memset(leer, muster, sizeof leer);
    EXPECT_EQ(std::memcmp(w, leer, sizeof w), 0);
    EXPECT_EQ(quartic_roots_n(2, k, nullptr, w, grad), 0u);
}

// Under every rounding mode and with the caller's flags raised or not, a batch gives the bits of
// the default environment and leaves mode and flags as they were.
TEST(BibliothekStapel, UmgebungDesAufrufersBleibt)
{
    Stapel s = gemischter_stapel(200);
    Einzeln erwartet = einzeln_geloest(s, true);
    const int modi[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    const int flaggen_vorher[] = {0, FE_INEXACT, FE_DIVBYZERO | FE_INEXACT, FE_UNDERFLOW};
    for (int modus : modi)
        for (int vorher : flaggen_vorher) {
            ASSERT_EQ(std::fesetround(modus), 0);
            std::feclearexcept(FE_ALL_EXCEPT);
            if (vorher != 0)
                std::feraiseexcept(vorher);
            // (On 64-bit ARM an underflow raised by an operation raises inexact too.)
            const int gesetzt = std::fetestexcept(FE_ALL_EXCEPT);
            Einzeln stapel = im_stapel_geloest(s, true);
            int flaggen = std::fetestexcept(FE_ALL_EXCEPT);
            int modus_danach = std::fegetround();
            std::fesetround(FE_TONEAREST);
            std::feclearexcept(FE_ALL_EXCEPT);
            EXPECT_EQ(abweichende_zeilen(erwartet, stapel), 0u) << modus << " " << vorher;
            EXPECT_EQ(modus_danach, modus);
            EXPECT_EQ(flaggen, gesetzt) << modus << " " << vorher;
        }
}

#if defined(__x86_64__)
// A caller that flushes subnormals or rounds the x87 significand to 53 bits.
TEST(BibliothekStapel, FremdeSteuerwoerterBleiben)
{
    Stapel s = gemischter_stapel(100);
    Einzeln erwartet = einzeln_geloest(s, false);
    const Steuerwoerter vorher = steuerwoerter();
    const Steuerwoerter fremd{mit_ftz(vorher.sse), mit_53_bits(vorher.x87)};
    lade(fremd);
    Einzeln stapel = im_stapel_geloest(s, false);
    const Steuerwoerter danach = steuerwoerter();
    lade(vorher);
    EXPECT_EQ(abweichende_zeilen(erwartet, stapel), 0u);
    EXPECT_EQ(danach.sse & 0xffc0, fremd.sse & 0xffc0);
    EXPECT_EQ(danach.x87, fremd.x87);
}
#endif

TEST(BibliothekStapel, VieleFaedenGebenDieselbenBits)
{
    Stapel s = gemischter_stapel(1000);
    Einzeln erwartet = einzeln_geloest(s, true);
    std::vector<std::size_t> abweichungen(4, 0);
    std::vector<std::thread> faeden;
    for (std::size_t t = 0; t < abweichungen.size(); ++t)
        faeden.emplace_back([&, t] {
            for (int runde = 0; runde < 3; ++runde)
                abweichungen[t] += abweichende_zeilen(erwartet, im_stapel_geloest(s, true));
        });
    for (std::thread& f : faeden)
        f.join();
    for (std::size_t a : abweichungen)
        EXPECT_EQ(a, 0u);
}

} // namespace
