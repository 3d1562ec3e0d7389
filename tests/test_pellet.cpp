// Taylor shifts for Pellet's test: their bounds hold against the exact shift (integers), in
// twice and in three times the working precision, at real and complex points.
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <string>

#include "bekannte_wurzeln.h"
#include "lesbare_namen.h"
#include "pellet/pellet.h"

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

} // namespace
