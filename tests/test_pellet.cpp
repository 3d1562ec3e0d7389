// Taylor shifts for Pellet's test: their bounds hold against the exact shift (integers), in
// twice and in three times the working precision, at real and complex points.
#include <cmath>
#include <complex>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "bekannte_wurzeln.h"
#include "gleiche_bits.h"
#include "lesbare_namen.h"
#include "pellet/pellet.h"
#include "pellet/pellet_kreis.h"

using namespace quartic::eingang; // the names of every layer

namespace {

using Ganz = __int128;

// The exact Taylor coefficients of the integer polynomial a (highest power first) at the
// Gaussian integer c, lowest power first.
void genau_verschoben(const long a[5], long c_re, long c_im, Ganz re[5], Ganz im[5])
{
    for (int j = 0; j <= 4; ++j) {
        re[j] = a[4 - j];
        im[j] = 0;
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 3; j >= i; --j) {
            Ganz r = re[j + 1] * c_re - im[j + 1] * c_im + re[j];
            Ganz s = re[j + 1] * c_im + im[j + 1] * c_re + im[j];
            re[j] = r;
            im[j] = s;
        }
}

struct Verschiebung {
    const char* name;
    Taylor (*verschiebe)(const long double* a, long c_re, long c_im);
    bool genau; // three times the precision: the exact integers come back exactly
};

Taylor doppelt(const long double* a, long c_re, long c_im)
{
    return taylor_bei(a, nullptr, 4,
                      {static_cast<long double>(c_re), static_cast<long double>(c_im)});
}

Taylor dreifach(const long double* a, long c_re, long c_im)
{
    return taylor_bei_dreifach(a, 4,
                               {static_cast<long double>(c_re), static_cast<long double>(c_im)});
}

class Verschiebungen : public testing::TestWithParam<Verschiebung> {};

// Coefficients up to 2^30 and points up to 2^22 in size: the true coefficients need up to 126
// bits, more than twice the working precision holds.
TEST_P(Verschiebungen, SchrankenHalten)
{
    Zufall z{7};
    for (int fall = 0; fall < 3000; ++fall) {
        long a[5];
        long double k[5];
        for (int i = 0; i < 5; ++i) {
            a[i] = z.zwischen(-(1L << 30), 1L << 30);
            k[i] = static_cast<long double>(a[i]);
        }
        long c_re = z.zwischen(-(1L << 22), 1L << 22);
        long c_im = fall % 2 == 0 ? 0 : z.zwischen(-(1L << 22), 1L << 22);
        Ganz re[5], im[5];
        genau_verschoben(a, c_re, c_im, re, im);
        Taylor t = GetParam().verschiebe(k, c_re, c_im);
        // The shift of the magnitudes: what the terms of each coefficient add up to.
        long double groesse[5];
        long double betrag_c =
            std::fabs(static_cast<long double>(c_re)) + std::fabs(static_cast<long double>(c_im));
        for (int j = 0; j <= 4; ++j)
            groesse[j] = std::fabs(k[4 - j]);
        for (int i = 0; i < 4; ++i)
            for (int j = 3; j >= i; --j)
                groesse[j] += groesse[j + 1] * betrag_c;
        for (int j = 0; j <= 4; ++j) {
            // The difference of two numbers of at most 127 bits, exactly, then its size.
            Ganz d_re = static_cast<Ganz>(t.k[j].re) - re[j];
            Ganz d_im = static_cast<Ganz>(t.k[j].im) - im[j];
            // k[j] is a long double that may have a fraction beyond the integers: the rounding
            // of that fraction counts as one unit.
            long double abstand =
                std::hypot(static_cast<long double>(d_re), static_cast<long double>(d_im));
            EXPECT_LE(abstand, t.fehler[j] + 2) << "case " << fall << " coefficient " << j;
            // In three times the precision only the final rounding to one long double and
            // rounding errors far below those of the coefficients' sizes remain.
            if (GetParam().genau) {
                long double betrag = std::fabs(static_cast<long double>(re[j])) +
                                     std::fabs(static_cast<long double>(im[j]));
                EXPECT_LE(t.fehler[j], 0x1p-61L * betrag + 0x1p-150L * groesse[j] + 1)
                    << "case " << fall << " coefficient " << j;
            }
        }
        if (c_im == 0) {
            for (int j = 0; j <= 4; ++j)
                EXPECT_EQ(t.k[j].im, 0) << "case " << fall;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Genauigkeiten, Verschiebungen,
                         testing::Values(Verschiebung{"doppelt", doppelt, false},
                                         Verschiebung{"dreifach", dreifach, true}),
                         [](const testing::TestParamInfo<Verschiebung>& info) {
                             return std::string(info.param.name);
                         });

// q(u) = eps u^4 + u / rho - 1 on the scale of its largest coefficient, eps below half of the
// smallest subnormal there: scaling rounds that coefficient away, and at the root near rho, far
// from the scale of the point the search starts from, eps rho^4 moves the root by more than the
// shift's own rounding. q increases for u > 0, so its one positive root lies in [c - r, c + r]
// exactly when q(c - r) <= 0 <= q(c + r).
struct WeitWeg {
    const char* name;
    long double rho_exponent;
    bool mit_schranke; // an inexact polynomial whose leading coefficient is exact
};

class PelletWeitWeg : public testing::TestWithParam<WeitWeg> {};

TEST_P(PelletWeitWeg, RundungDerSkalierungZaehlt)
{
    const long double rho = ldexpl(1, static_cast<int>(GetParam().rho_exponent));
    const int eps_exponent = -16447; // below every long double: 2^-64 times 2^-16383
    Polynom p{};
    p.n = 4;
    const long double k[5] = {0x1p-64L, 0, 0, 0x1p16383L / rho, -0x1p16383L};
    for (int i = 0; i < 5; ++i)
        p.k[i] = k[i];
    p.exakt = !GetParam().mit_schranke;
    if (GetParam().mit_schranke)
        p.fehler[4] = 0x1p16263L; // 2^-120 on the scale of q
    Einschluss kreis{};
    ASSERT_TRUE(pellet_kreis(p, {1, 0}, 1, &kreis));
    ASSERT_EQ(kreis.mitte.im, 0);
    // With s = (c - rho) / rho exact and w = r / rho: q(c - r) = eps (c - r)^4 + s - w, below
    // eps c^4 + s - w for c > r; q(c + r) > s + w. The bounds of the inexact polynomial only
    // move the root inward by less than they widen the disk; the exact root is checked.
    const long double c = kreis.mitte.re;
    const long double s = (c - rho) / rho;
    const long double w = kreis.radius / rho;
    ASSERT_GT(c, kreis.radius);
    long double c4 = (c / rho) * (c / rho) * (c / rho) * (c / rho);
    long double eps_c4 = ldexpl(c4, eps_exponent + 4 * static_cast<int>(GetParam().rho_exponent));
    EXPECT_LT(eps_c4 * (1 + 0x1p-50L) + s, w * (1 - 0x1p-50L))
        << "the root lies left of the disk: centre " << static_cast<double>(s) << " radius "
        << static_cast<double>(w) << " (relative to rho)";
    EXPECT_GT(s + w, 0);
}

INSTANTIATE_TEST_SUITE_P(Skalen, PelletWeitWeg,
                         testing::Values(WeitWeg{"exakt_nah", 4000, false},
                                         WeitWeg{"exakt_fern", 4083, false},
                                         WeitWeg{"schranke_fern", 4083, true}),
                         [](const testing::TestParamInfo<WeitWeg>& info) {
                             return std::string(info.param.name);
                         });

// The steps of Newton's method use the first coefficients of the shift alone; they must be the
// very bits of the whole shift, or the disks would depend on which of the two ran.
struct Anfang {
    const char* name;
    long double a[5];
    int n;
    Punkt c;
};

class TaylorAnfang : public testing::TestWithParam<Anfang> {};

TEST_P(TaylorAnfang, GleichtDerGanzenVerschiebung)
{
    const Anfang& f = GetParam();
    Taylor t = taylor_bei(f.a, nullptr, f.n, f.c);
    for (int m = 1; m <= f.n; ++m) {
        Punkt k[5];
        taylor_anfang(f.a, f.n, f.c, m, k);
        for (int j = 0; j <= m; ++j) {
            EXPECT_TRUE(gleiche_bits(k[j].re, t.k[j].re)) << "m " << m << " j " << j;
            EXPECT_TRUE(gleiche_bits(k[j].im, t.k[j].im)) << "m " << m << " j " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Punkte, TaylorAnfang,
    testing::Values(Anfang{"reell_vierten_grades", {3, -1.25L, 0.1L, 7, -2.5L}, 4, {1.0L / 3, 0}},
                    Anfang{"komplex_vierten_grades", {1, 0.3L, -2, 1e-5L, 9}, 4, {-0.7L, 1.0L / 7}},
                    Anfang{"nahe_einer_doppelwurzel",
                           {1, -2, 1 + 1e-12L, -2e-12L, 1e-12L},
                           4,
                           {1 + 1e-7L, -0.0L}},
                    Anfang{"dritten_grades", {2, 0, -5, 1.5L, 0}, 3, {-1.75L, 0.5L}},
                    Anfang{"zweiten_grades", {1, 1e300L, -1e-300L, 0, 0}, 2, {-1e300L, 0}}),
    [](const testing::TestParamInfo<Anfang>& info) { return std::string(info.param.name); });

} // namespace
