// Equations of every shape at every scale: exact integer roots times 2^e, the polynomial times
// 2^t, so that the coefficients lie in the middle of the range, just inside and just outside the
// sizes the solver takes as they are (2^±400), up to 2^±12000, and where the disks could not come
// back from the middle exactly. Each call counts right against the exact roots, with the
// tightness of the middle, and the batch gives the single call's bits.
#include <array>
#include <cmath>
#include <complex>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "bekannte_wurzeln.h"
#include "ecken.h"
#include "gleiche_bits.h"
#include "lesbare_namen.h"
#include "quartic/quartic.h"

namespace {

using Ganz = std::array<std::complex<long>, 4>;

struct Form {
    const char* name;
    Ganz wurzeln;
};

// Small integer roots of each kind of multiplicity, with and without a conjugate pair and a zero.
const Form formen[] = {
    {"einfach", {{{-7, 0}, {-2, 0}, {3, 0}, {11, 0}}}},
    {"paar", {{{-5, 0}, {2, 3}, {2, -3}, {9, 0}}}},
    {"zwei_paare", {{{-1, 4}, {-1, -4}, {6, 1}, {6, -1}}}},
    {"doppelt", {{{3, 0}, {3, 0}, {-5, 0}, {8, 0}}}},
    {"doppelt_neben_paar", {{{-4, 0}, {-4, 0}, {1, 2}, {1, -2}}}},
    {"zwei_doppelte", {{{-6, 0}, {-6, 0}, {5, 0}, {5, 0}}}},
    {"dreifach", {{{7, 0}, {7, 0}, {7, 0}, {-2, 0}}}},
    {"vierfach", {{{-3, 0}, {-3, 0}, {-3, 0}, {-3, 0}}}},
    {"dreifach_neben_null", {{{5, 0}, {5, 0}, {5, 0}, {0, 0}}}},
    {"nahe", {{{1000, 0}, {1001, 0}, {1003, 0}, {-2, 0}}}},
};

struct Skala {
    const char* name;
    int e; // the roots times 2^e
    int t; // the polynomial times 2^t
};

// The coefficient of x^4 is 2^t; that of x^(4-i) about 2^(t + i e) times the roots' products.
const Skala skalen[] = {
    {"mitte", 0, 0},
    {"innen_oben", 0, 390},
    {"aussen_oben", 0, 402},
    {"innen_unten", 0, -398},
    {"aussen_unten", 0, -402},
    {"gleichung_4000", 0, 4000},
    {"gleichung_minus_4000", 0, -4000},
    {"gleichung_12000", 0, 12000},
    {"gleichung_minus_12000", 0, -12000},
    {"gleichung_16300", 0, 16300},
    {"wurzeln_1000", 1000, 0},
    {"wurzeln_minus_1000", -1000, 0},
    {"wurzeln_3000", 3000, -6000},
    {"wurzeln_minus_3000", -3000, 6000},
    {"wurzeln_3900", 3900, -7800},
    {"beides", 2000, -12000},
};

struct Fall {
    std::string name;
    Form form;
    Skala skala;
};

// Every shape at every scale; with nur_mit_null only the shapes with a root 0.
std::vector<Fall> faelle(bool nur_mit_null = false)
{
    std::vector<Fall> alle;
    for (const Form& f : formen) {
        if (nur_mit_null && f.wurzeln[3] != std::complex<long>(0, 0))
            continue;
        for (const Skala& s : skalen)
            alle.push_back({std::string(f.name) + "_" + s.name, f, s});
    }
    return alle;
}

std::array<Scheibe, 4> scheiben(const quartic_disk d[4], int n)
{
    std::array<Scheibe, 4> s{};
    for (int i = 0; i < n; ++i)
        s[static_cast<std::size_t>(i)] = {{d[i].re, d[i].im}, d[i].radius};
    return s;
}

class Mitte : public testing::TestWithParam<Fall> {};

TEST_P(Mitte, ZaehltRichtigUndIstEng)
{
    const Fall& fall = GetParam();
    ExakteGleichung g;
    ASSERT_TRUE(exakt_aus_ganzen(fall.form.wurzeln, fall.skala.e, fall.skala.t, g));
    GenaueVier genau = exakte_wurzeln(g.wurzeln);
    quartic_disk d[4];
    ASSERT_EQ(quartic_roots(g.k.data(), nullptr, d), 4);
    std::array<Scheibe, 4> s = scheiben(d, 4);
    EXPECT_EQ(falsch_gezaehlt(genau, s.data(), 4), "");
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(std::isfinite(d[i].radius)) << "disk " << i;
        // An exact root of multiplicity m, in a cluster of m disks: the cluster is tight. (For
        // "nahe", close roots 1 apart in 1000, the disks hold them each alone.)
        long double groesse = std::abs(Zahl(d[i].re, d[i].im));
        EXPECT_LE(d[i].radius, 1e-7L * groesse + 0x1p-16000L) << "disk " << i;
    }
    // Bounds around the exact coefficients, of 2^-40 of each: the disks hold the roots of the
    // polynomial at every corner of the box (polished from the reported centres).
    Koeffizienten f{};
    for (std::size_t i = 0; i < 5; ++i)
        f[i] = std::ldexp(std::fabs(g.k[i]), -40);
    quartic_disk b[4];
    ASSERT_EQ(quartic_roots(g.k.data(), f.data(), b), 4);
    std::array<Scheibe, 4> sb = scheiben(b, 4);
    EXPECT_EQ(falsch_gezaehlt(genau, sb.data(), 4), "");
    Vier mitten;
    for (std::size_t i = 0; i < 4; ++i)
        mitten[i] = sb[i].mitte;
    for (int maske = 0; maske < 32; ++maske) {
        Koeffizienten p = g.k;
        for (std::size_t i = 0; i < 5; ++i)
            p[i] = innerhalb(g.k[i], ((maske >> i) & 1) != 0 ? f[i] : -f[i]);
        EXPECT_EQ(falsch_gezaehlt(genaue_wurzeln(p, mitten), sb.data(), 4), "")
            << "corner " << maske;
    }
}

// Degrees below four take the same way to the middle: the shapes with a root 0 as the cubic of
// their other roots (a leading 0).
class MitteNiedriger : public testing::TestWithParam<Fall> {};

TEST_P(MitteNiedriger, ZaehltRichtig)
{
    const Fall& fall = GetParam();
    ExakteGleichung g;
    ASSERT_TRUE(exakt_aus_ganzen(fall.form.wurzeln, fall.skala.e, fall.skala.t, g));
    ASSERT_EQ(g.k[4], 0);
    Koeffizienten drei{0, g.k[0], g.k[1], g.k[2], g.k[3]};
    quartic_disk d[4];
    ASSERT_EQ(quartic_roots(drei.data(), nullptr, d), 3);
    GenaueVier genau = exakte_wurzeln(g.wurzeln);
    std::array<Scheibe, 4> s = scheiben(d, 3);
    s[3] = {{0, 0}, 0}; // the zero root that the cubic leaves out
    EXPECT_EQ(falsch_gezaehlt(genau, s.data(), 4), "");
}

INSTANTIATE_TEST_SUITE_P(Faelle, Mitte, testing::ValuesIn(faelle()),
                         [](const testing::TestParamInfo<Fall>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Faelle, MitteNiedriger, testing::ValuesIn(faelle(true)),
                         [](const testing::TestParamInfo<Fall>& info) { return info.param.name; });

// Every row of the table in one batch: the single calls' bits.
TEST(MitteImStapel, GibtDieBitsDerEinzelnenAufrufe)
{
    std::vector<long double> k;
    for (const Fall& fall : faelle()) {
        ExakteGleichung g;
        ASSERT_TRUE(exakt_aus_ganzen(fall.form.wurzeln, fall.skala.e, fall.skala.t, g));
        k.insert(k.end(), g.k.begin(), g.k.end());
    }
    std::size_t n = k.size() / 5;
    std::vector<quartic_disk> stapel(4 * n);
    std::vector<int> grad(n);
    EXPECT_EQ(quartic_roots_n(n, k.data(), nullptr, stapel.data(), grad.data()), 0U);
    for (std::size_t i = 0; i < n; ++i) {
        quartic_disk d[4];
        ASSERT_EQ(quartic_roots(&k[5 * i], nullptr, d), grad[i]);
        EXPECT_TRUE(gleiche_scheiben(d, &stapel[4 * i], 4)) << "row " << i;
    }
}

// Roots next to the bottom of the range, the coefficients beyond the middle: 2^16000 x - 2^-380,
// whose root 2^-16380 comes back from the middle exactly, 3 2^16000 x - 2^-380, whose disk would
// come back with a radius below the normal range (then the equation is solved where it is), and
// a quadratic with roots near 2^-16368 and 2^-15632.
TEST(MitteAmRand, NimmtDenWegNurWoErGenauZurueckfuehrt)
{
    struct Eckfall {
        Koeffizienten k;
        int grad;
        long double wurzel_oben; // every root at most this in size
    };
    const Eckfall eckfaelle[] = {
        {{0, 0, 0, 0x1p16000L, -0x1p-380L}, 1, 0x1p-16379L},
        {{0, 0, 0, 0x3p16000L, -0x1p-380L}, 1, 0x1p-16381L},
        {{0, 0, 0x1p16000L, 0x3p-370L, 0x1p-16000L}, 2, 0x1p-15630L},
    };
    for (const Eckfall& e : eckfaelle) {
        quartic_disk d[4];
        ASSERT_EQ(quartic_roots(e.k.data(), nullptr, d), e.grad);
        for (int i = 0; i < e.grad; ++i) {
            EXPECT_TRUE(std::isfinite(d[i].radius));
            EXPECT_LE(std::abs(Zahl(d[i].re, d[i].im)), e.wurzel_oben);
        }
    }
}

} // namespace
