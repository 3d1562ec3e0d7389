// Roots spread far apart in size (2^(-s/2) to 2^(s/2) around their geometric mean, real or with
// one conjugate pair): the way that proves each on its own scale takes them where its levels lie
// far enough apart, and every answer, by that way or another, counts right and is tight, for
// exact coefficients and within bounds, at scales across the exponent range.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "anteil.h"
#include "bekannte_wurzeln.h"
#include "ecken.h"
#include "grund/grenzen.h"
#include "lesbare_namen.h"
#include "quartic/quartic.h"
#include "schritt/gestreut.h"

using namespace quartic::eingang; // the names of every layer

namespace {

// Sizes 2^(-s/2), 2^(-s/6), 2^(s/6), 2^(s/2), each times 1 to 2 and of either sign; with a pair,
// the third and fourth become the pair (2^(s/6) + 2^(s/2) i) and its mirror image.
Vier gestreut(Zufall& z, long double s, bool paar)
{
    auto groesse = [&](long double teil) {
        return std::ldexp(gleichmaessig(z, 1, 2), static_cast<int>(s * teil)) *
               (z.zwischen(0, 1) != 0 ? 1 : -1);
    };
    Vier w{groesse(-0.5L), groesse(-1.0L / 6), groesse(1.0L / 6), groesse(0.5L)};
    if (paar) {
        w[2] = Zahl(w[2].real(), std::fabs(w[3].real()));
        w[3] = std::conj(w[2]);
    }
    return w;
}

// Other levels of sizes from 2^(-s/2) to 2^(s/2): two real roots in the lowest level, or in the
// highest; a pair at the bottom, in the middle, or on the imaginary axis at the top; two real
// roots 1.1 to 1.5 times 10^-3 of their size apart in the middle (just where tightness is
// promised); four real roots at 2^(-s/2), 2^(-s/5), 2^(s/5), 2^(s/2).
Vier andere_stufen(Zufall& z, long double s)
{
    auto groesse = [&](long double teil) {
        return std::ldexp(gleichmaessig(z, 1, 2), static_cast<int>(s * teil)) *
               (z.zwischen(0, 1) != 0 ? 1 : -1);
    };
    switch (z.zwischen(0, 6)) {
    case 0:
        return {groesse(-0.5L), groesse(-0.5L), groesse(0.1L), groesse(0.5L)};
    case 1:
        return {groesse(-0.5L), groesse(0), groesse(0.5L), groesse(0.5L)};
    case 2: {
        Zahl paar(groesse(-0.5L), std::fabs(groesse(-0.5L)));
        return {paar, std::conj(paar), groesse(0), groesse(0.5L)};
    }
    case 3: {
        Zahl paar(groesse(0), std::fabs(groesse(0)));
        return {groesse(-0.5L), paar, std::conj(paar), groesse(0.5L)};
    }
    case 4: {
        Zahl paar(0, std::fabs(groesse(0.5L)));
        return {groesse(-0.5L), groesse(-0.1L), paar, std::conj(paar)};
    }
    case 5: {
        long double a = groesse(0);
        return {groesse(-0.5L), a, a * (1 + gleichmaessig(z, 1.1e-3L, 1.5e-3L)), groesse(0.5L)};
    }
    default:
        return {groesse(-0.5L), groesse(-0.2L), groesse(0.2L), groesse(0.5L)};
    }
}

std::string text(const Koeffizienten& k)
{
    char t[200];
    std::snprintf(t, sizeof t, "%La %La %La %La %La", k[0], k[1], k[2], k[3], k[4]);
    return t;
}

std::array<Scheibe, 4> scheiben(const quartic_disk d[4])
{
    std::array<Scheibe, 4> s;
    for (std::size_t i = 0; i < 4; ++i)
        s[i] = {Zahl(d[i].re, d[i].im), d[i].radius};
    return s;
}

// The promises for four simple roots far apart: the counts, no NaN or infinity, the order by
// real part, then imaginary part, the mirror images of a pair, a real centre for a real root,
// and (exact coefficients) a disk within 10^-18 of its root's size in centre and radius.
std::string falsch(const GenaueVier& genau, const quartic_disk d[4], bool eng)
{
    std::array<Scheibe, 4> s = scheiben(d);
    std::string gezaehlt = falsch_gezaehlt(genau, s.data(), 4);
    if (!gezaehlt.empty())
        return gezaehlt;
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(d[i].re) || !std::isfinite(d[i].im) || !std::isfinite(d[i].radius))
            return "a disk not finite";
        if (i > 0 && (d[i].re < d[i - 1].re || (d[i].re == d[i - 1].re && d[i].im < d[i - 1].im)))
            return "out of order";
        if (d[i].im != 0) {
            bool spiegel = false;
            for (int j = 0; j < 4; ++j)
                spiegel = spiegel ||
                          (d[j].re == d[i].re && d[j].im == -d[i].im && d[j].radius == d[i].radius);
            if (!spiegel)
                return "a disk without its mirror image";
        }
    }
    for (const GenaueWurzel& w : genau) {
        long double groesse = std::abs(w.naeherung());
        int naechste = 0;
        for (int i = 1; i < 4; ++i)
            if (w.abstand(s[static_cast<std::size_t>(i)].mitte) <
                w.abstand(s[static_cast<std::size_t>(naechste)].mitte))
                naechste = i;
        if (w.im == 0 && d[naechste].im != 0)
            return "a real root in a disk off the axis";
        if (eng && (w.abstand(s[static_cast<std::size_t>(naechste)].mitte) > 1e-18L * groesse ||
                    d[naechste].radius > 1e-18L * groesse))
            return "a disk not tight";
    }
    return "";
}

// Where the way is taken: always, never, or as the sizes fall out.
enum class Weg { immer, nie, offen };

struct Fall {
    const char* name;
    long double s_von, s_bis;
    int art; // 0: all real, 1: one pair, 2: either, 3: other levels (andere_stufen)
    int skala_von, skala_bis; // the geometric mean of the roots' sizes, 2^skala
    int mal; // 0, or the exponent of the largest (mal > 0) or smallest (mal < 0) coefficient
    bool mit_fehler;
    Weg weg;
    int anzahl;
};

class Gestreut : public testing::TestWithParam<Fall> {};

// Bounds of 2^-60 to 2^-30 of each coefficient: the disks hold the roots of the polynomial at
// every corner of the box (its roots polished from the reported centres).
void pruefe_ecken(const Koeffizienten& k, const Koeffizienten& f, const quartic_disk d[4],
                  const std::string& wo)
{
    std::array<Scheibe, 4> s = scheiben(d);
    Vier mitten;
    for (std::size_t i = 0; i < 4; ++i)
        mitten[i] = s[i].mitte;
    for (int maske = 0; maske < 32; ++maske) {
        Koeffizienten p = k;
        for (std::size_t i = 0; i < 5; ++i)
            p[i] = innerhalb(k[i], ((maske >> i) & 1) != 0 ? f[i] : -f[i]);
        EXPECT_EQ(falsch_gezaehlt(genaue_wurzeln(p, mitten), s.data(), 4), "")
            << wo << ", corner " << maske;
    }
}

TEST_P(Gestreut, ZaehlenRichtigUndSindEng)
{
    const Fall& fall = GetParam();
    Zufall z{std::hash<std::string>{}(fall.name)};
    int genommen = 0;
    for (int nummer = 0; nummer < anteil_der_faelle(fall.anzahl); ++nummer) {
        long double s = gleichmaessig(z, fall.s_von, fall.s_bis);
        bool paar = fall.art == 2 ? z.zwischen(0, 1) != 0 : fall.art == 1;
        Vier w = fall.art == 3 ? andere_stufen(z, s) : gestreut(z, s, paar);
        // The roots times 2^e, the polynomial times 2^(t - 2 e): coefficient i times
        // 2^((i - 2) e + t), exactly (unless it becomes subnormal). t = 0 keeps the
        // coefficients' sizes around 1.
        Koeffizienten k = koeffizienten_aus(w, 1);
        int e = static_cast<int>(z.zwischen(fall.skala_von, fall.skala_bis));
        int t = 0;
        if (fall.mal != 0) {
            int klein = INT_MAX;
            int gross = INT_MIN;
            for (int i = 0; i < 5; ++i) {
                klein = std::min(klein, std::ilogb(k[static_cast<std::size_t>(i)]) + (i - 2) * e);
                gross = std::max(gross, std::ilogb(k[static_cast<std::size_t>(i)]) + (i - 2) * e);
            }
            t = fall.mal > 0 ? fall.mal - gross : fall.mal - klein;
        }
        for (int i = 0; i < 5; ++i)
            k[static_cast<std::size_t>(i)] =
                std::ldexp(k[static_cast<std::size_t>(i)], (i - 2) * e + t);
        for (Zahl& x : w)
            x = Zahl(std::ldexp(x.real(), e), std::ldexp(x.imag(), e));
        Koeffizienten f{};
        for (std::size_t i = 0; i < 5; ++i)
            f[i] = std::fabs(k[i]) *
                   std::ldexp(gleichmaessig(z, 1, 2), -static_cast<int>(z.zwischen(30, 60)));
        const long double* fehler = fall.mit_fehler ? f.data() : nullptr;
        std::string wo =
            "case " + std::to_string(nummer) + ", s " + std::to_string(s) + ": " + text(k);

        Einschluss e4[4];
        bool genommen_hier = gestreut_beweisen(k.data(), fehler, e4);
        genommen += genommen_hier ? 1 : 0;
        // Its steps are the quick way's, which in binary128 takes nothing.
        if (fall.weg == Weg::immer || !x87_format) {
            EXPECT_EQ(genommen_hier, x87_format) << wo;
        }
        if (fall.weg == Weg::nie) {
            EXPECT_FALSE(genommen_hier) << wo;
        }

        GenaueVier genau = genaue_wurzeln(k, w);
        quartic_disk d[4];
        ASSERT_EQ(quartic_roots(k.data(), fehler, d), 4) << wo;
        EXPECT_EQ(falsch(genau, d, fehler == nullptr), "") << wo;
        if (genommen_hier) {
            quartic_disk eigen[4];
            for (int i = 0; i < 4; ++i)
                eigen[i] = {e4[i].mitte.re, e4[i].mitte.im, e4[i].radius};
            EXPECT_EQ(falsch(genau, eigen, fehler == nullptr), "") << wo;
        }
        if (fehler != nullptr)
            pruefe_ecken(k, f, d, wo);
    }
    if (fall.weg == Weg::offen && x87_format) {
        EXPECT_GT(genommen, 0);
        EXPECT_LT(genommen, anteil_der_faelle(fall.anzahl));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, Gestreut,
    testing::Values(
        // The family of the benchmark, and its ends.
        Fall{"s_100_bis_200", 100, 200, 2, 0, 0, 0, false, Weg::immer, 600},
        Fall{"s_100_reell", 100, 100, 0, 0, 0, 0, false, Weg::immer, 200},
        Fall{"s_100_paar", 100, 100, 1, 0, 0, 0, false, Weg::immer, 200},
        Fall{"s_200_reell", 200, 200, 0, 0, 0, 0, false, Weg::immer, 200},
        Fall{"s_200_paar", 200, 200, 1, 0, 0, 0, false, Weg::immer, 200},
        // Where the levels come as close as the way allows, and closer: then another way.
        Fall{"knapp_reell", 66, 80, 0, 0, 0, 0, false, Weg::offen, 400},
        Fall{"knapp_paar", 66, 80, 1, 0, 0, 0, false, Weg::offen, 400},
        Fall{"zu_eng", 40, 60, 0, 0, 0, 0, false, Weg::nie, 200},
        // Spread around scales across the range: the coefficients stay around 1 in size, the
        // roots go up to 2^8050 and down to 2^-8050, beyond the way's 2^±8000.
        Fall{"skalen", 100, 200, 2, -7800, 7800, 0, false, Weg::immer, 300},
        Fall{"skala_oben", 100, 200, 2, 7850, 7950, 0, false, Weg::offen, 200},
        Fall{"skala_unten", 100, 200, 2, -7950, -7850, 0, false, Weg::offen, 200},
        // Coefficients up to the top of the range, down to its bottom, and into the subnormals
        // (which this way leaves to others).
        Fall{"ganz_oben", 100, 200, 2, 0, 0, 16380, false, Weg::immer, 200},
        Fall{"ganz_unten", 100, 200, 2, 0, 0, -16380, false, Weg::immer, 200},
        Fall{"subnormal", 100, 200, 2, 0, 0, -16420, false, Weg::nie, 100},
        // Other levels, far apart, and as close as the way allows and closer.
        Fall{"andere_stufen", 100, 400, 3, -3000, 3000, 0, false, Weg::immer, 600},
        Fall{"andere_stufen_knapp", 70, 90, 3, 0, 0, 0, false, Weg::offen, 300},
        // With bounds, two roots 10^-3 apart: the step takes disks as wide as the bounds make
        // them, and the way every equation.
        Fall{"andere_stufen_mit_fehler", 100, 400, 3, -3000, 3000, 0, true, Weg::immer, 100},
        // Bounds of 2^-60 to 2^-30 of each coefficient.
        Fall{"mit_fehler", 100, 200, 2, -7800, 7800, 0, true, Weg::immer, 100},
        Fall{"mit_fehler_knapp", 66, 80, 2, 0, 0, 0, true, Weg::offen, 100}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

} // namespace
