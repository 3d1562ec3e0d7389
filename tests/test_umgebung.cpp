// The caller's floating-point environment around quartic_roots and quartic_roots_n: every x87 and
// SSE exception unmasked in turn, flags raised or not; nothing traps, and every control and status
// bit stays.
// errno stays too.
#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bekannte_wurzeln.h"
#include "quartic/quartic.h"
#include "steuerwoerter.h"

namespace {

// Rows across the whole range of long double: the mathematical functions on the solver's way
// set errno for results that overflow or underflow (ERANGE), in most calls on these rows. A
// successful call, and a refused one, leave the caller's errno as it was.
TEST(Fehlernummer, BleibtWieSieWar)
{
    Zufall z{3};
    std::vector<std::array<long double, 5>> zeilen = {{1, -LDBL_MAX, 0, 0, 1},
                                                      {LDBL_MIN, 1, 0, 0, LDBL_MAX},
                                                      {1e-4000L, 1, 1e4000L, 0, 1},
                                                      {1, 2, 3, 4, 5},
                                                      {0, 0, 0, 0, 0}};
    for (int i = 0; i < 4000; ++i) {
        std::array<long double, 5> k;
        for (long double& c : k)
            c = std::ldexp(gleichmaessig(z, -1, 1), static_cast<int>(z.zwischen(-16440, 16383)));
        zeilen.push_back(k);
    }
    constexpr int muster = 12345;
    int veraendert = 0;
    std::vector<long double> alle;
    std::vector<long double> schranken;
    for (const auto& k : zeilen) {
        std::array<long double, 5> f;
        for (int j = 0; j < 5; ++j)
            f[j] = std::fabs(k[j]) * 0x1p-40L;
        const long double* beide[2] = {nullptr, f.data()};
        for (const long double* fehler : beide) {
            quartic_disk d[4];
            errno = muster;
            quartic_roots(k.data(), fehler, d);
            veraendert += errno == muster ? 0 : 1;
        }
        alle.insert(alle.end(), k.begin(), k.end());
        schranken.insert(schranken.end(), f.begin(), f.end());
    }
    EXPECT_EQ(veraendert, 0) << "calls that changed errno";
    std::vector<quartic_disk> d(4 * zeilen.size());
    std::vector<int> grad(zeilen.size());
    const long double* beide[2] = {nullptr, schranken.data()};
    for (const long double* fehler : beide) {
        errno = muster;
        quartic_roots_n(zeilen.size(), alle.data(), fehler, d.data(), grad.data());
        EXPECT_EQ(errno, muster) << "the batch changed errno";
    }
}

} // namespace

namespace {

constexpr long double groesste = LDBL_MAX;
constexpr long double kleinste = LDBL_TRUE_MIN;

struct Aufruf {
    std::array<long double, 5> k;
    std::array<long double, 5> fehler;
    bool mit_fehler;
};

// Equations at the ends of the range, with subnormal, huge and zero bounds.
std::vector<Aufruf> aufrufe()
{
    return {
        {{0, 0, 0x1p-4L, -groesste / 16, groesste / 16}, {}, false},
        {{kleinste, 0, -groesste, 0, 0}, {}, false},
        {{1e-12L, -1e4921L, -1e4921L, -1e4921L, -1e4921L}, {}, false},
        {{1e-4940L, 1e4930L, 0, 0, 0}, {}, false},
        {{0, 0, 0, 0x1p-4L, -groesste / 16}, {}, false},
        {{1, -10, 35, -50, 24}, {}, false},
        {{1, -10, 35, -50, 24}, {kleinste, kleinste, 0x1p-16400L, kleinste, kleinste}, true},
        {{1, -10, 35, -50, 24}, {0, 0, 0, 0, 0}, true},
        {{1, -10, 35, -50, 24}, {1e-3L, 0, 1e-2L, 0, 1e-3L}, true},
        {{1e4900L, -1e4900L, 1, 1, 1}, {1e4890L, 0, 0, 0, 1e-4940L}, true},
        {{1, 0, 0, 0, kleinste}, {0, 0, 0, 0, kleinste}, true},
        {{1, 0, 0, 0, 0}, {0, 0, 0, 0, kleinste}, true},
        {{kleinste * 4, 0, 0, 0, 0}, {kleinste, 0, 0, 0, 0}, true},
        {{1, 2, 3, 4, 5}, {0, 0, 0, 0, -kleinste}, true}, // refused
    };
}

} // namespace

#if defined(__x86_64__)
namespace {

struct Zustand {
    unsigned short steuerwort, statuswort;
    unsigned int sse;
    bool operator==(const Zustand& z) const
    {
        return steuerwort == z.steuerwort && statuswort == z.statuswort && sse == z.sse;
    }
};

// The control and status words as the environment stores them (its exception flags and masks,
// the denormal ones included), and the MXCSR.
Zustand zustand()
{
    unsigned short umgebung[14] = {};
    unsigned int sse = 0;
    __asm__ volatile("fnstenv %0\n\tfldenv %0" : "+m"(umgebung));
    __asm__ volatile("stmxcsr %0" : "=m"(sse));
    return {umgebung[0], static_cast<unsigned short>(umgebung[2] & 0x3fff), sse};
}

struct Unmaskiert {
    const char* name;
    unsigned short x87_maske;   // bits cleared in the x87 control word
    unsigned int sse_maske;     // bits cleared in the MXCSR
    unsigned short x87_flaggen; // flags raised (of masked exceptions) before the calls
    unsigned int sse_flaggen;
    unsigned short x87_setzen = 0; // bits set in the x87 control word (rounding)
    unsigned int sse_setzen = 0;   // bits set in the MXCSR (rounding, flushing)
};

class Umgebungen : public testing::TestWithParam<Unmaskiert> {};

// In a child process: a trap kills it, any change of the environment is counted in its exit
// status. Each call starts from each of the sixteen settings of the condition codes, so that
// the solver's own x87 arithmetic leaves them as they were in some: flags it raises must be put
// back then too.
int kind(const Unmaskiert& fall)
{
    std::vector<Aufruf> liste = aufrufe();
    unsigned short steuerwort = 0;
    unsigned int sse = 0;
    __asm__ volatile("fnstcw %0" : "=m"(steuerwort));
    __asm__ volatile("stmxcsr %0" : "=m"(sse));
    steuerwort = static_cast<unsigned short>((steuerwort & ~fall.x87_maske) | fall.x87_setzen);
    sse = (sse & ~fall.sse_maske & ~0x3fU) | fall.sse_flaggen | fall.sse_setzen;
    __asm__ volatile("ldmxcsr %0" : : "m"(sse));
    std::vector<long double> alle, schranken;
    for (const Aufruf& a : liste) {
        alle.insert(alle.end(), a.k.begin(), a.k.end());
        schranken.insert(schranken.end(), a.fehler.begin(), a.fehler.end());
    }
    std::vector<quartic_disk> d(4 * liste.size());
    std::vector<int> grad(liste.size());
    // The same rows in double precision for the double functions (their quick way runs in the
    // MXCSR alone), converted before any call is watched.
    std::vector<double> doppelt(alle.begin(), alle.end());
    std::vector<double> doppelt_schranken(schranken.begin(), schranken.end());
    std::vector<quartic_disk_d> dd(4 * liste.size());
    int abweichungen = 0;
    for (int c = 0; c < 16; ++c) {
        // C0, C1, C2 are bits 8 to 10, C3 is bit 14.
        auto bedingungen = static_cast<unsigned short>(((c & 7) << 8) | ((c & 8) << 11));
        auto statusbits = static_cast<unsigned short>(bedingungen | fall.x87_flaggen);
        for (const Aufruf& a : liste) {
            quartic_disk e[4];
            lade_x87(steuerwort, statusbits);
            Zustand vorher = zustand();
            quartic_roots(a.k.data(), a.mit_fehler ? a.fehler.data() : nullptr, e);
            Zustand nachher = zustand();
            abweichungen += vorher == nachher ? 0 : 1;
        }
        for (std::size_t i = 0; i < liste.size(); ++i) {
            quartic_disk_d e[4];
            lade_x87(steuerwort, statusbits);
            Zustand vorher = zustand();
            quartic_roots_d(&doppelt[5 * i],
                            liste[i].mit_fehler ? &doppelt_schranken[5 * i] : nullptr, e);
            Zustand nachher = zustand();
            abweichungen += vorher == nachher ? 0 : 1;
        }
        // The same rows as one batch, exact and with the bounds (zero where a row has none).
        const long double* beide[2] = {nullptr, schranken.data()};
        for (const long double* fehler : beide) {
            lade_x87(steuerwort, statusbits);
            Zustand vorher = zustand();
            quartic_roots_n(liste.size(), alle.data(), fehler, d.data(), grad.data());
            Zustand nachher = zustand();
            abweichungen += vorher == nachher ? 0 : 1;
        }
        for (const double* fehler : {static_cast<const double*>(nullptr),
                                     static_cast<const double*>(doppelt_schranken.data())}) {
            lade_x87(steuerwort, statusbits);
            Zustand vorher = zustand();
            quartic_roots_d_n(liste.size(), doppelt.data(), fehler, dd.data(), grad.data());
            Zustand nachher = zustand();
            abweichungen += vorher == nachher ? 0 : 1;
        }
    }
    return abweichungen > 255 ? 255 : abweichungen;
}

TEST_P(Umgebungen, BleibtUnberuehrtUndLoestKeineFalleAus)
{
    const Unmaskiert& fall = GetParam();
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
        _exit(kind(fall));
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "calls that changed the environment";
}

// x87 exception bits: invalid 0x01, denormal 0x02, zero divide 0x04, overflow 0x08, underflow
// 0x10, precision 0x20; the SSE masks are the same bits shifted by 7.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Umgebungen,
    testing::Values(
        Unmaskiert{"nichts", 0, 0, 0, 0}, Unmaskiert{"x87_ungueltig", 0x01, 0, 0, 0},
        Unmaskiert{"x87_denormal", 0x02, 0, 0, 0}, Unmaskiert{"x87_division", 0x04, 0, 0, 0},
        Unmaskiert{"x87_ueberlauf", 0x08, 0, 0, 0}, Unmaskiert{"x87_unterlauf", 0x10, 0, 0, 0},
        Unmaskiert{"x87_genauigkeit", 0x20, 0, 0, 0},
        Unmaskiert{"sse_ungueltig", 0, 0x01 << 7, 0, 0},
        Unmaskiert{"sse_denormal", 0, 0x02 << 7, 0, 0},
        Unmaskiert{"sse_division", 0, 0x04 << 7, 0, 0},
        Unmaskiert{"sse_ueberlauf", 0, 0x08 << 7, 0, 0},
        Unmaskiert{"sse_unterlauf", 0, 0x10 << 7, 0, 0},
        Unmaskiert{"sse_genauigkeit", 0, 0x20 << 7, 0, 0},
        Unmaskiert{"alle", 0x3f, 0x3f << 7, 0, 0}, Unmaskiert{"flaggen_gesetzt", 0, 0, 0x3f, 0x3f},
        Unmaskiert{"denormalflagge_gesetzt", 0, 0, 0x02, 0x02},
        Unmaskiert{"nur_genau", 0, 0, 0x20, 0x20},
        // Rounding upward (0x800, 0x4000) or downward (0x400), 53 bits (0x100 cleared),
        // subnormals flushed and taken as zero (0x8040).
        Unmaskiert{"aufwaerts", 0, 0, 0, 0, 0x800, 0x4000},
        Unmaskiert{"aufwaerts_mit_flaggen", 0, 0, 0x12, 0x12, 0x800, 0x4000},
        Unmaskiert{"abwaerts_nur_x87", 0, 0, 0x20, 0, 0x400, 0},
        Unmaskiert{"x87_53_bits", 0x100, 0, 0x02, 0},
        Unmaskiert{"sse_ftz_daz", 0, 0, 0x20, 0x20, 0, 0x8040},
        Unmaskiert{"aufwaerts_unmaskiert", 0x10, 0x10 << 7, 0, 0, 0x800, 0x4000}),
    [](const testing::TestParamInfo<Unmaskiert>& info) { return std::string(info.param.name); });

} // namespace
#elif defined(__aarch64__)
namespace {

// FPCR: rounding mode (bits 22 and 23), flush to zero (bit 24), default NaN (bit 25), half
// precision's alternative format (bit 26); FPSR: the cumulative flags invalid (bit 0), division
// by zero (1), overflow (2), underflow (3), inexact (4), input denormal (7), and the saturation
// flag (27).
struct Zustand {
    std::uint64_t fpcr, fpsr;
    bool operator==(const Zustand& z) const
    {
        return fpcr == z.fpcr && fpsr == z.fpsr;
    }
};

Zustand zustand()
{
    Zustand z{0, 0};
    __asm__ volatile("mrs %0, fpcr" : "=r"(z.fpcr));
    __asm__ volatile("mrs %0, fpsr" : "=r"(z.fpsr));
    return z;
}

void lade(const Zustand& z)
{
    __asm__ volatile("msr fpcr, %0" : : "r"(z.fpcr));
    __asm__ volatile("msr fpsr, %0" : : "r"(z.fpsr));
}

struct Fremd {
    const char* name;
    std::uint64_t fpcr, fpsr;
};

class Umgebungen : public testing::TestWithParam<Fremd> {};

// Every control bit and every flag comes back as it was, after single calls and batches, and
// the flags the solver raises are not left raised.
TEST_P(Umgebungen, BleibtUnberuehrt)
{
    const Fremd& fall = GetParam();
    std::vector<Aufruf> liste = aufrufe();
    std::vector<long double> alle, schranken;
    for (const Aufruf& a : liste) {
        alle.insert(alle.end(), a.k.begin(), a.k.end());
        schranken.insert(schranken.end(), a.fehler.begin(), a.fehler.end());
    }
    std::vector<quartic_disk> d(4 * liste.size());
    std::vector<int> grad(liste.size());
    const Zustand alt = zustand();
    const Zustand fremd{fall.fpcr, fall.fpsr};
    int abweichungen = 0;
    for (const Aufruf& a : liste) {
        quartic_disk e[4];
        lade(fremd);
        quartic_roots(a.k.data(), a.mit_fehler ? a.fehler.data() : nullptr, e);
        Zustand nachher = zustand();
        lade(alt);
        abweichungen += nachher == fremd ? 0 : 1;
    }
    const long double* beide[2] = {nullptr, schranken.data()};
    for (const long double* fehler : beide) {
        lade(fremd);
        quartic_roots_n(liste.size(), alle.data(), fehler, d.data(), grad.data());
        Zustand nachher = zustand();
        lade(alt);
        abweichungen += nachher == fremd ? 0 : 1;
    }
    EXPECT_EQ(abweichungen, 0) << "calls that changed the environment";
}

constexpr std::uint64_t aufwaerts = 1ULL << 22, abwaerts = 2ULL << 22, zur_null = 3ULL << 22;
constexpr std::uint64_t ftz = 1ULL << 24, dn = 1ULL << 25, ahp = 1ULL << 26;
constexpr std::uint64_t alle_flaggen = 0x9f | (1ULL << 27);

INSTANTIATE_TEST_SUITE_P(
    Faelle, Umgebungen,
    testing::Values(Fremd{"nichts", 0, 0}, Fremd{"flaggen_gesetzt", 0, alle_flaggen},
                    Fremd{"nur_genau", 0, 0x10}, Fremd{"aufwaerts", aufwaerts, 0},
                    Fremd{"abwaerts_mit_flaggen", abwaerts, 0x0a},
                    Fremd{"zur_null", zur_null, 0x01}, Fremd{"ftz", ftz, 0x80},
                    Fremd{"dn_ahp", dn | ahp, 0},
                    Fremd{"alles", zur_null | ftz | dn | ahp, alle_flaggen}),
    [](const testing::TestParamInfo<Fremd>& info) { return std::string(info.param.name); });

} // namespace
#endif
