// quartic_roots_n sets the caller's floating-point environment aside once per batch, not once
// per row: where it does so through the C library, fegetenv and fesetenv are counted on their way
// there.
#include <array>
#include <cfenv>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <vector>

#include "quartic/quartic.h"

namespace {

int gelesen = 0;
int gesetzt = 0;

template <typename F>
F echte(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fegetenv(fenv_t* umgebung)
{
    static auto echt = echte<int (*)(fenv_t*)>("fegetenv");
    ++gelesen;
    return echt(umgebung);
}

extern "C" int fesetenv(const fenv_t* umgebung)
{
    static auto echt = echte<int (*)(const fenv_t*)>("fesetenv");
    ++gesetzt;
    return echt(umgebung);
}

namespace {

struct Zaehlung {
    int gelesen, gesetzt;
};

// A batch of n rows under a rounding mode the solver does not compute in.
Zaehlung zaehle(std::size_t n, bool mit_schranken)
{
    std::vector<long double> k;
    for (std::size_t i = 0; i < n; ++i)
        k.insert(k.end(), {1, -10, 35, -50, 24 + static_cast<long double>(i % 7)});
    std::vector<long double> f(k.size(), 0x1p-60L);
    std::vector<quartic_disk> w(4 * n);
    std::vector<int> g(n);
    std::fesetround(FE_UPWARD);
    gelesen = gesetzt = 0;
    quartic_roots_n(n, k.data(), mit_schranken ? f.data() : nullptr, w.data(), g.data());
    Zaehlung z{gelesen, gesetzt};
    std::fesetround(FE_TONEAREST);
    return z;
}

// On x86-64 a caller's environment other than the default is saved and loaded by the x87 and
// SSE instructions themselves (the C library's functions leave out the denormal exception), so
// there is nothing to count on the way to the C library; the bits and the restored environment
// are tested with the batch's other tests.
#if !defined(__x86_64__)
TEST(BibliothekStapelUmgebung, EinmalJeStapel)
{
    for (std::size_t n : {1u, 2u, 1000u})
        for (bool mit_schranken : {false, true}) {
            Zaehlung z = zaehle(n, mit_schranken);
            EXPECT_EQ(z.gelesen, 1) << n;
            EXPECT_EQ(z.gesetzt, 2) << n; // the solver's environment, then the caller's
        }
}
#endif

TEST(BibliothekStapelUmgebung, LeererStapelLaesstSieUnberuehrt)
{
    Zaehlung z = zaehle(0, false);
    EXPECT_EQ(z.gelesen, 0);
    EXPECT_EQ(z.gesetzt, 0);
}

} // namespace
