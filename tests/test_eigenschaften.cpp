// Equations built from known roots give those roots back, at every scale.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

#include "bekannte_wurzeln.h"
#include "lesbare_namen.h"
#include "loesen.h"

namespace {

// The order matters: the enumerator's value plus 17 seeds the draws below (17, 18, 19), so
// reordering changes which equations a family tests.
enum class Familie { vier_reell, zwei_reell_ein_paar, zwei_paare };

// Roots m/16 * 2^e with small integers m, so that every coefficient below is exact.
std::vector<Zahl> ziehe_wurzeln(Familie familie, int e, Zufall& zufall)
{
    auto teil = [&](int von, int bis) { return std::ldexp(zufall.zwischen(von, bis) / 16.0L, e); };
    std::vector<Zahl> w;
    int reelle = familie == Familie::vier_reell            ? 4
                 : familie == Familie::zwei_reell_ein_paar ? 2
                                                           : 0;
    for (int i = 0; i < reelle; ++i)
        w.emplace_back(teil(-32, 32), 0);
    // Pairs go in two at a time, so the number of real roots must be even for the list to end at
    // exactly four.
    while (w.size() < 4) {
        long double re = teil(-32, 32);
        // The imaginary part is at least 4/16, which keeps a root and its conjugate at least 0.5 *
        // 2^e apart, so a pair never fails the separation test by itself.
        long double im = teil(4, 32);
        w.emplace_back(re, im);
        w.emplace_back(re, -im);
    }
    return w;
}

// The limit grows with the roots: 0.25 * 2^e is four steps of the 1/16 grid. Equal roots fail,
// roots exactly four steps apart pass.
bool gut_getrennt(const std::vector<Zahl>& w, int e)
{
    for (std::size_t i = 0; i < w.size(); ++i)
        for (std::size_t j = i + 1; j < w.size(); ++j)
            if (std::abs(w[i] - w[j]) < std::ldexp(0.25L, e))
                return false;
    return true;
}

struct Eigenschaft {
    const char* name;
    Familie familie;
};

class BekannteWurzeln : public testing::TestWithParam<Eigenschaft> {};

TEST_P(BekannteWurzeln, KommenZurueckInAllenGroessen)
{
    const long double fuehrende[] = {1, 3, -2.5L, 0.75L, -0.125L};
    Zufall zufall{static_cast<std::uint64_t>(GetParam().familie) + 17};
    for (int e = -12; e <= 12; ++e) {
        int geprueft = 0;
        // A rejected draw does not count, so each of the 25 scales gets its full 12 equations.
        while (geprueft < 12) {
            std::vector<Zahl> w = ziehe_wurzeln(GetParam().familie, e, zufall);
            if (!gut_getrennt(w, e))
                continue;
            long double lead = fuehrende[geprueft % 5];
            Koeffizienten k = koeffizienten_aus({w[0], w[1], w[2], w[3]}, lead);
            // The error is measured against the largest root, so a small root beside a large one
            // is held only to the large one's tolerance. Separation allows at most one zero root,
            // so this is never 0.
            long double groesste = 0;
            for (const Zahl& z : w)
                groesste = std::max(groesste, std::abs(z));
            std::array<Zahl, 4> x = loese(k[0], k[1], k[2], k[3], k[4]);
            long double fehler = ordne_zu({w[0], w[1], w[2], w[3]}, x).fehler;
            EXPECT_LE(fehler, 1e-7L * groesste)
                << "scale 2^" << e << ", roots " << w[0] << " " << w[1] << " " << w[2] << " "
                << w[3] << ", lead " << lead;
            ++geprueft;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Familien, BekannteWurzeln,
    testing::Values(Eigenschaft{"vier_reell", Familie::vier_reell},
                    Eigenschaft{"zwei_reell_ein_paar", Familie::zwei_reell_ein_paar},
                    Eigenschaft{"zwei_paare", Familie::zwei_paare}),
    [](const testing::TestParamInfo<Eigenschaft>& info) { return std::string(info.param.name); });

} // namespace
