// The library's promises that hold without knowing the roots (fuzz/bibliothek_pruefen.h) on
// pseudo-random rows, in this build: with the vector lanes where the compiler and the processor
// have them, which the fuzzing build (clang) leaves out; and the fuzz target's seeds.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "anteil.h"
#include "fuzz/eingabe_pruefen.h"

namespace {

struct Zufallsbytes {
    std::uint64_t zustand;
    std::uint8_t naechstes()
    {
        zustand = zustand * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint8_t>(zustand >> 56);
    }
};

// Random bytes; for art < 8 every eleventh byte, where a value of eleven bytes would begin,
// names that kind of value, which makes that kind the most common one in the input.
std::vector<std::uint8_t> eingabe(Zufallsbytes& z, int laenge, int art)
{
    std::vector<std::uint8_t> b(static_cast<std::size_t>(laenge));
    for (std::uint8_t& x : b)
        x = z.naechstes();
    if (art < 8)
        for (std::size_t i = 1; i < b.size(); i += 11)
            b[i] = static_cast<std::uint8_t>((b[i] & 0xf8) | art);
    return b;
}

TEST(Versprechen, HaltenAufZufaelligenZeilen)
{
    Zufallsbytes z{20261217};
    for (int durchgang = 0; durchgang < anteil_der_faelle(6000); ++durchgang) {
        std::vector<std::uint8_t> b = eingabe(z, 1 + durchgang % 600, durchgang % 10);
        bibliothek_pruefen::pruefe_eingabe(b.data(), b.size());
    }
}

// Small integers and zeros only: exact coefficients, repeated and zero roots. (Each value a byte
// of its kind, and a small integer's byte.)
TEST(Versprechen, HaltenAufKleinenGanzenZahlen)
{
    Zufallsbytes z{4};
    for (int durchgang = 0; durchgang < anteil_der_faelle(4000); ++durchgang) {
        std::vector<std::uint8_t> b{static_cast<std::uint8_t>(durchgang & 1)};
        for (int wert = 0; wert < 5 * 2 * 16; ++wert) {
            if (z.naechstes() < 40) {
                b.push_back(0); // zero now and then
                continue;
            }
            b.push_back(1);
            b.push_back(static_cast<std::uint8_t>(static_cast<int>(z.naechstes() % 9) - 4));
        }
        bibliothek_pruefen::pruefe_eingabe(b.data(), b.size());
    }
}

TEST(Versprechen, HaltenAufDenSaatenDesFuzzings)
{
    int gelesen = 0;
    for (const auto& datei : std::filesystem::directory_iterator(BIBLIOTHEK_SAATEN)) {
        std::ifstream ein(datei.path(), std::ios::binary);
        std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(ein)),
                                    std::istreambuf_iterator<char>());
        bibliothek_pruefen::pruefe_eingabe(b.data(), b.size());
        ++gelesen;
    }
    EXPECT_GE(gelesen, 8);
}

// Coefficients and bounds from the ends of the range and between (zero, the smallest subnormals,
// LDBL_MIN, LDBL_MAX and its halves and sixteenths, and powers of two between), with either sign
// and now and then nudged off the value: each row alone, exact, with bounds from the same values
// or relative ones, and in batches of 24 under a caller's environment in turn.
TEST(Versprechen, HaltenAnDenEndenDesBereichs)
{
    const long double werte[] = {
        0,  LDBL_TRUE_MIN, 4 * LDBL_TRUE_MIN, LDBL_MIN,   0x1p-8000L,    0x1p-60L,     1,       3,
        26, 0x1p60L,       0x1p8000L,         0x1p16000L, LDBL_MAX / 16, LDBL_MAX / 2, LDBL_MAX};
    constexpr unsigned anzahl_werte = sizeof werte / sizeof werte[0];
    Zufallsbytes z{7};
    auto wahl = [&](unsigned von) {
        return static_cast<unsigned>((z.naechstes() << 8 | z.naechstes()) % von);
    };
    constexpr int stapel = 24;
    long double zeilen[5 * stapel], schranken[5 * stapel];
    int im_stapel = 0;
    bool mit_schranken = false;
    for (int durchgang = 0; durchgang < anteil_der_faelle(12000); ++durchgang) {
        long double k[5], fehler[5];
        for (long double& c : k) {
            c = werte[wahl(anzahl_werte)] * ((z.naechstes() & 1) != 0 ? -1 : 1);
            if (z.naechstes() < 64)
                c *= 1 + static_cast<long double>(wahl(1000)) * 0x1p-20L;
        }
        int art = durchgang % 3; // exact, bounds from the values, relative bounds
        for (int i = 0; i < 5; ++i)
            fehler[i] = art == 0   ? 0
                        : art == 1 ? werte[wahl(anzahl_werte)]
                                   : std::fabs(k[i]) * werte[wahl(7)];
        bibliothek_pruefen::pruefe_zeile(k, art == 0 ? nullptr : fehler);
        for (int i = 0; i < 5; ++i) {
            zeilen[5 * im_stapel + i] = k[i];
            schranken[5 * im_stapel + i] = fehler[i];
        }
        mit_schranken = mit_schranken || art != 0;
        if (++im_stapel == stapel) {
            bibliothek_pruefen::pruefe_im_stapel(
                zeilen, mit_schranken ? schranken : nullptr, stapel,
                bibliothek_pruefen::umgebung_aus(static_cast<std::uint8_t>(durchgang / stapel)));
            im_stapel = 0;
            mit_schranken = false;
        }
    }
}

// Bounds so wide that no way proves tight disks, though every polynomial within them has its
// roots within the range: one cluster around 0 whose radius bounds them all, never INFINITY.
TEST(Versprechen, WeiteSchrankenGebenEndlicheRadien)
{
    struct Fall {
        long double k[5], fehler[5];
        int grad;
    } faelle[] = {
        {{0, 0xb.41f790e90dc62d2p+2573L, 0xc.8p+1L, 0, -0x8.7cd51fe2425f35p-9412L},
         {0, 0xd.d0f737259782dap-845L, 0xf.62a6186c9d741a2p+8294L, 0x9.e15daf101f3ccf8p-3470L,
          0xd.97794bfa12ba68bp+8847L},
         3},
        {{-0x8.8p+3L, -0xc.4p+3L, 0x9.6p+3L, 0x9.78d0d81812b5f0fp+11039L,
          0xa.11001b399465ad7p-4251L},
         {0x8.f29722a71d8d7f9p-686L, 0xe.5434e39b139c97dp+11996L, 0x9.ap-57L,
          0xa.5ffb9460073e079p+10611L, 0x9.ab7713830d4f3ddp+13497L},
         4},
        {{-0x8.b31fafe86800017p+6190L, 0, 0x8p+11268L, -0x9.5c74055e5bf1b84p-5684L,
          0x8.5f518f62b4ecb04p-13861L},
         {0xb.91dbe99bfb473bbp+6108L, 0xe.6p+14333L, 0xf.2p-57L, 0xa.6p-57L,
          0x8.099fdcc70671916p+2693L},
         4},
        // A coefficient of LDBL_MAX (found by the fuzz target): the roots reach 1.1e2466, and the
        // bound of their size overflowed on the way when the coefficient was rounded up.
        {{1, -0x7.fffffffffffffffp-16385L, -LDBL_MAX, -26, 0x9.23cebfd5c3f25eep-15285L},
         {0xb.8p-57L, 0xf.c3c2ba5d7faa304p+294L, 0, 0xc.2p-57L, 0xf.f9f04e66e216904p+13764L},
         4},
        // The same with a bound of LDBL_MAX on that coefficient, whose sum with it leaves the
        // range: roots up to 1.6e2466.
        {{1, -0x7.fffffffffffffffp-16385L, -LDBL_MAX, -26, 0x9.23cebfd5c3f25eep-15285L},
         {0xb.8p-57L, 0xf.c3c2ba5d7faa304p+294L, LDBL_MAX, 0xc.2p-57L, 0xf.f9f04e66e216904p+13764L},
         4},
    };
    for (const Fall& f : faelle) {
        quartic_disk d[4];
        ASSERT_EQ(quartic_roots(f.k, f.fehler, d), f.grad);
        for (int i = 0; i < f.grad; ++i) {
            EXPECT_TRUE(std::isfinite(d[i].radius)) << "disk " << i;
            EXPECT_EQ(d[i].re, 0);
            EXPECT_EQ(d[i].im, 0);
        }
        bibliothek_pruefen::pruefe_zeile(f.k, f.fehler);
    }
}

// An exact zero root beside roots of 1e-20, 0.03 and 2 (found by the fuzz target): the disks
// without the library hold that zero root by a point of the iteration far below 2^-16000, whose
// disk's radius underflowed to 0 until the check took its underflow into account.
TEST(Versprechen, NullNebenWinzigerWurzel)
{
    const long double k[5] = {-0xf.cp+2L, 0xf.cp+3L, 0x8p-1L, -0xf.a83e6b48f8dbdffp-68L, 0};
    quartic_disk d[4];
    ASSERT_EQ(quartic_roots(k, nullptr, d), 4);
    bibliothek_pruefen::pruefe_zeile(k, nullptr);
}

// x^4 / 2^16000 + a x^3 + 1 with a within 2^e of 1: the largest root of these polynomials is
// about 2^(16000 + e). Up to e = 382 it lies within the range by a factor 2 or more, and every
// radius is finite; from e = 383 on it lies within a factor 2 of the end or beyond, where a
// radius INFINITY is allowed.
TEST(Versprechen, EndlicheRadienBisNaheAnDasEndeDesBereichs)
{
    for (int e : {370, 381, 382, 383, 384}) {
        const long double k[5] = {std::ldexp(1.0L, -16000), 1, 0, 0, 1};
        const long double fehler[5] = {0, std::ldexp(1.0L, e), 0, 0, 0};
        quartic_disk d[4];
        ASSERT_EQ(quartic_roots(k, fehler, d), 4);
        for (const quartic_disk& s : d)
            EXPECT_TRUE(e >= 383 || std::isfinite(s.radius)) << "e = " << e;
        bibliothek_pruefen::pruefe_zeile(k, fehler);
    }
}

} // namespace
