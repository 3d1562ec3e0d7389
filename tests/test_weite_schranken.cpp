// Wide bounds: coefficients known to 2^-6 .. 2^-30 of their size, where the quick way's proven
// step takes disks as wide as the bounds make them (beyond 2^-20 of their centre's size). Every
// polynomial within the bounds must have its roots in the disks: the corners of the box (where a
// root moves farthest in each direction, to first order) and points inside it, for the long double
// and the double functions, single calls and batches alike.
#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "anteil.h"
#include "bekannte_wurzeln.h"
#include "ecken.h"
#include "gleiche_bits.h"
#include "lesbare_namen.h"
#include "quartic/quartic.h"

namespace {

struct Fall {
    const char* name;
    int stelle;       // the bounds 2^-stelle of each coefficient's size, times 1 to 2
    bool aus_wurzeln; // roots from 1e-3 to 1e3, else uniform coefficients
};

class WeiteSchranken : public testing::TestWithParam<Fall> {};

Koeffizienten zeile(Zufall& z, bool aus_wurzeln)
{
    if (aus_wurzeln)
        return koeffizienten_aus(wurzeln_verschiedener_groesse(z, 3), 1);
    return gleichverteilte_koeffizienten(z);
}

// The roots of polynomials in the box k +- f: its 32 corners and 8 points inside, each held by the
// disks as counted.
std::string falsch_im_kasten(const Koeffizienten& k, const Koeffizienten& f,
                             const std::array<Scheibe, 4>& s, Zufall& z)
{
    Vier mitten;
    for (std::size_t i = 0; i < 4; ++i)
        mitten[i] = s[i].mitte;
    for (int punkt = 0; punkt < 40; ++punkt) {
        Koeffizienten p = k;
        for (std::size_t i = 0; i < 5; ++i) {
            long double d = punkt < 32 ? (((punkt >> i) & 1) != 0 ? f[i] : -f[i])
                                       : f[i] * gleichmaessig(z, -1, 1);
            p[i] = innerhalb(k[i], d);
        }
        std::string fehler = falsch_gezaehlt(genaue_wurzeln(p, mitten), s.data(), 4);
        if (!fehler.empty())
            return "point " + std::to_string(punkt) + " of the box: " + fehler;
    }
    return "";
}

TEST_P(WeiteSchranken, HaltenDieWurzelnJedesPolynomsImKasten)
{
    const Fall& fall = GetParam();
    Zufall z{static_cast<std::uint64_t>(fall.stelle * 2 + (fall.aus_wurzeln ? 1 : 0))};
    const int anzahl = anteil_der_faelle(150);
    std::vector<long double> alle_k, alle_f;
    std::vector<double> alle_kd, alle_fd;
    for (int nummer = 0; nummer < anzahl; ++nummer) {
        Koeffizienten k = zeile(z, fall.aus_wurzeln);
        Koeffizienten f{};
        for (std::size_t i = 0; i < 5; ++i)
            f[i] = std::ldexp(std::fabs(k[i]) * gleichmaessig(z, 1, 2), -fall.stelle);
        alle_k.insert(alle_k.end(), k.begin(), k.end());
        alle_f.insert(alle_f.end(), f.begin(), f.end());
        std::string wo = "case " + std::to_string(nummer);
        quartic_disk d[4];
        int n = quartic_roots(k.data(), f.data(), d);
        if (n < 0)
            continue; // the bound of the leading coefficient may reach it
        ASSERT_EQ(n, 4) << wo;
        std::array<Scheibe, 4> s{};
        for (std::size_t i = 0; i < 4; ++i)
            s[i] = {{d[i].re, d[i].im}, d[i].radius};
        EXPECT_EQ(falsch_im_kasten(k, f, s, z), "") << wo << ", long double";
        // The same in double precision: coefficients and bounds that are doubles already.
        double kd[5], fd[5];
        Koeffizienten kl{}, fl{};
        for (std::size_t i = 0; i < 5; ++i) {
            kd[i] = static_cast<double>(k[i]);
            fd[i] = static_cast<double>(f[i]);
            kl[i] = kd[i];
            fl[i] = fd[i];
        }
        alle_kd.insert(alle_kd.end(), kd, kd + 5);
        alle_fd.insert(alle_fd.end(), fd, fd + 5);
        quartic_disk_d dd[4];
        if (quartic_roots_d(kd, fd, dd) != 4)
            continue;
        for (std::size_t i = 0; i < 4; ++i)
            s[i] = {{dd[i].re, dd[i].im}, dd[i].radius};
        EXPECT_EQ(falsch_im_kasten(kl, fl, s, z), "") << wo << ", double";
    }
    // Batches give the single calls' bits.
    std::size_t zeilen = alle_k.size() / 5;
    std::vector<quartic_disk> stapel(4 * zeilen);
    std::vector<int> grad(zeilen);
    quartic_roots_n(zeilen, alle_k.data(), alle_f.data(), stapel.data(), grad.data());
    for (std::size_t j = 0; j < zeilen; ++j) {
        quartic_disk d[4];
        std::memset(d, 0, sizeof d);
        int n = quartic_roots(&alle_k[5 * j], &alle_f[5 * j], d);
        ASSERT_EQ(grad[j], n) << "row " << j;
        if (n > 0) {
            EXPECT_TRUE(gleiche_scheiben(d, &stapel[4 * j], static_cast<std::size_t>(n)))
                << "row " << j;
        }
    }
    std::size_t zeilen_d = alle_kd.size() / 5;
    std::vector<quartic_disk_d> stapel_d(4 * zeilen_d);
    std::vector<int> grad_d(zeilen_d);
    quartic_roots_d_n(zeilen_d, alle_kd.data(), alle_fd.data(), stapel_d.data(), grad_d.data());
    for (std::size_t j = 0; j < zeilen_d; ++j) {
        quartic_disk_d d[4];
        int n = quartic_roots_d(&alle_kd[5 * j], &alle_fd[5 * j], d);
        ASSERT_EQ(grad_d[j], n) << "row " << j;
        if (n > 0) {
            EXPECT_EQ(std::memcmp(d, &stapel_d[4 * j], static_cast<std::size_t>(n) * sizeof d[0]),
                      0)
                << "row " << j << ", double";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, WeiteSchranken,
                         testing::Values(Fall{"gleich_6", 6, false}, Fall{"gleich_8", 8, false},
                                         Fall{"gleich_12", 12, false}, Fall{"gleich_16", 16, false},
                                         Fall{"gleich_19", 19, false}, Fall{"gleich_20", 20, false},
                                         Fall{"gleich_21", 21, false}, Fall{"gleich_24", 24, false},
                                         Fall{"gleich_30", 30, false}, Fall{"wurzeln_8", 8, true},
                                         Fall{"wurzeln_16", 16, true}, Fall{"wurzeln_20", 20, true},
                                         Fall{"wurzeln_24", 24, true}),
                         [](const testing::TestParamInfo<Fall>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
