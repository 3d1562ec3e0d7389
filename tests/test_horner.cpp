// The error bound of the compensated Horner scheme holds, and it is accurate near roots.
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

#include "grund/horner.h"
#include "grund/horner_doppelt.h"
#include "lesbare_namen.h"
#include "quad.h"

using namespace quartic::eingang; // the names of every layer

namespace {

// p(x) in 113-bit arithmetic, from the same coefficients; its distance to a computed value. The
// evaluation is exact for coefficients on a grid of 2^-24 and arguments on a grid of 2^-20,
// both below 16 in size: every intermediate is then a multiple of 2^-104 below 2^8.
long double abstand_zum_genauen(const long double k[5], Punkt x, Punkt wert)
{
    Quad re = k[0];
    Quad im = 0;
    for (int i = 1; i < 5; ++i) {
        Quad neu_re = re * x.re - im * x.im + k[i];
        im = re * x.im + im * x.re;
        re = neu_re;
    }
    return std::hypot(static_cast<long double>(re - wert.re),
                      static_cast<long double>(im - wert.im));
}

// The same for p'(x).
long double abstand_zur_ableitung(const long double k[5], Punkt x, Punkt wert)
{
    Quad re = 4 * static_cast<Quad>(k[0]);
    Quad im = 0;
    for (int i = 1; i < 4; ++i) {
        Quad neu_re = re * x.re - im * x.im + (4 - i) * static_cast<Quad>(k[i]);
        im = re * x.im + im * x.re;
        re = neu_re;
    }
    return std::hypot(static_cast<long double>(re - wert.re),
                      static_cast<long double>(im - wert.im));
}

// The double scheme at two points at once, with fused multiply-add (here a library call, the
// same values) or with Dekker's products.
Hornerwerte<Paar> zwei(const double* hoch, const double* tief, Paar re, Paar im, bool mit_fma)
{
    return mit_fma ? horner_doppelt::horner_spuren<true>(hoch, tief, 4, re, im)
                   : horner_doppelt::horner_spuren<false>(hoch, tief, 4, re, im);
}

struct Einzeln {
    double wert_re, wert_im;
    double ableitung_re, ableitung_im;
    double fehler, ableitung_fehler;
};

// One point: the first lane, with the point in both.
Einzeln einzeln(const double* hoch, const double* tief, double re, double im, bool mit_fma)
{
    Hornerwerte<Paar> h = zwei(hoch, tief, Paar{re, re}, Paar{im, im}, mit_fma);
    return {h.wert_re[0],      h.wert_im[0], h.ableitung_re[0],
            h.ableitung_im[0], h.fehler[0],  h.ableitung_fehler[0]};
}

// The double scheme on the same coefficients, as pairs of doubles, at x (a double point).
Einzeln doppelt(const long double k[5], Punkt x, bool mit_fma)
{
    double hoch[5], tief[5];
    for (int i = 0; i < 5; ++i) {
        hoch[i] = static_cast<double>(k[i]);
        tief[i] = static_cast<double>(k[i] - hoch[i]);
    }
    return einzeln(hoch, tief, static_cast<double>(x.re), static_cast<double>(x.im), mit_fma);
}

struct Fall {
    const char* name;
    long double k[5];
    Punkt x;
};

constexpr long double g = 0x1p-20L;

// (x - 1)^4 near its root, where plain Horner loses everything; (x-1)(x-2)(x-3)(x-4) next to a
// root; x^4 + 1 next to e^(i pi/4); coefficients below 2 in size.
const Fall punkte[] = {
    {"vierfach", {1, -4, 6, -4, 1}, {1 + 3 * g, 0}},
    {"vierfach_komplex", {1, -4, 6, -4, 1}, {1, 5 * g}},
    {"einfach", {1, -10, 35, -50, 24}, {3 + g, g}},
    {"komplex", {1, 0, 0, 0, 1}, {741455 * g, 741455 * g}},
    {"skaliert", {0.5L, -1.75L, 1.25L, 0x1.3p-2L, -0.0625L}, {1363149 * g, -209715 * g}},
};

class Horner : public testing::TestWithParam<Fall> {};

TEST_P(Horner, SchrankenHalten)
{
    const Fall& p = GetParam();
    Hornerwert genau = horner_kompensiert(p.k, 4, p.x);
    EXPECT_LE(abstand_zum_genauen(p.k, p.x, genau.wert), genau.fehler);
    // Compensated: error of the order of the last bit of the value, or of u^2 times the terms.
    EXPECT_LE(genau.fehler, 1e-18L * std::hypot(genau.wert.re, genau.wert.im) + 1e-34L);
    EXPECT_LE(abstand_zur_ableitung(p.k, p.x, genau.ableitung), genau.ableitung_fehler);
    for (bool mit_fma : {true, false}) {
        Einzeln d = doppelt(p.k, p.x, mit_fma);
        EXPECT_LE(abstand_zum_genauen(p.k, p.x, {d.wert_re, d.wert_im}), d.fehler) << mit_fma;
        EXPECT_LE(abstand_zur_ableitung(p.k, p.x, {d.ableitung_re, d.ableitung_im}),
                  d.ableitung_fehler)
            << mit_fma;
        // As accurate as if computed in twice double precision.
        EXPECT_LE(d.fehler, 1e-15 * std::hypot(d.wert_re, d.wert_im) + 1e-27) << mit_fma;
    }
}

INSTANTIATE_TEST_SUITE_P(Punkte, Horner, testing::ValuesIn(punkte),
                         [](const testing::TestParamInfo<Fall>& info) {
                             return std::string(info.param.name);
                         });

TEST(Horner, KompensiertHaeltAufVielenPunkten)
{
    std::uint64_t zustand = 7;
    auto zufall = [&] {
        zustand = zustand * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<long double>(zustand >> 40) * 0x1p-22L - 2; // on a grid of 2^-22
    };
    for (int i = 0; i < 20000; ++i) {
        long double k[5];
        for (long double& c : k)
            c = zufall();
        Punkt x{std::ldexp(zufall(), -2), i % 3 == 0 ? 0 : std::ldexp(zufall(), -2)};
        Hornerwert h = horner_kompensiert(k, 4, x);
        ASSERT_LE(abstand_zum_genauen(k, x, h.wert), h.fehler) << i;
        ASSERT_LE(abstand_zur_ableitung(k, x, h.ableitung), h.ableitung_fehler) << i;
        for (bool mit_fma : {true, false}) {
            Einzeln d = doppelt(k, x, mit_fma);
            ASSERT_LE(abstand_zum_genauen(k, x, {d.wert_re, d.wert_im}), d.fehler) << i;
            ASSERT_LE(abstand_zur_ableitung(k, x, {d.ableitung_re, d.ableitung_im}),
                      d.ableitung_fehler)
                << i;
        }
    }
}

// Two points at once give the same values as one at a time, lane by lane, real or complex, with
// and without fused multiply-add.
TEST(Horner, PaarWieEinzeln)
{
    std::uint64_t zustand = 11;
    auto zufall = [&] {
        zustand = zustand * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(zustand >> 11) * 0x1p-50 - 4;
    };
    for (int i = 0; i < 20000; ++i) {
        double hoch[5], tief[5];
        for (int j = 0; j < 5; ++j) {
            hoch[j] = zufall();
            tief[j] = hoch[j] * 0x1p-60 * zufall();
        }
        const Paar re{zufall(), zufall()};
        const Paar im = i % 2 == 0 ? Paar{0, 0} : Paar{zufall(), zufall()};
        for (bool mit_fma : {true, false}) {
            Hornerwerte<Paar> paar = zwei(hoch, tief, re, im, mit_fma);
            for (int spur = 0; spur < 2; ++spur) {
                Einzeln e = einzeln(hoch, tief, re[spur], im[spur], mit_fma);
                ASSERT_EQ(paar.wert_re[spur], e.wert_re) << i;
                ASSERT_EQ(paar.wert_im[spur], e.wert_im) << i;
                ASSERT_EQ(paar.ableitung_re[spur], e.ableitung_re) << i;
                ASSERT_EQ(paar.ableitung_im[spur], e.ableitung_im) << i;
                ASSERT_EQ(paar.fehler[spur], e.fehler) << i;
                ASSERT_EQ(paar.ableitung_fehler[spur], e.ableitung_fehler) << i;
            }
        }
    }
}

} // namespace
