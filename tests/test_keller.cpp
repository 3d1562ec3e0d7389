// How much of its thread's stack a call takes: at most 16 KiB for quartic_roots, 32 KiB for
// quartic_roots_n, 17 KiB for quartic_roots_d and 48 KiB for quartic_roots_d_n, as the manual
// page says, on rows that take every way of the solver. Measured
// on a thread whose stack is filled with a pattern beforehand: the lowest byte that no longer
// holds it is as deep as the call reached, less what starting an empty thread takes.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <pthread.h>
#include <vector>

#include "bekannte_wurzeln.h"
#include "quartic/quartic.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KELLER_MIT_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KELLER_MIT_SANITIZER 1
#endif

namespace {

struct Zeilen {
    std::vector<long double> k, fehler;
    std::vector<double> k_doppelt, fehler_doppelt; // the same rows in double, where they fit
    std::size_t anzahl() const
    {
        return k.size() / 5;
    }
};

// Uniform coefficients, coefficients across the whole exponent range, small integers (multiple
// roots, lower degrees, refused rows), four close roots, roots far apart, roots of different
// sizes; each row also with bounds.
Zeilen alle_wege()
{
    Zufall z{17};
    Zeilen zeilen;
    auto dazu = [&](const Koeffizienten& k, int genauigkeit) {
        for (long double c : k) {
            zeilen.k.push_back(c);
            zeilen.fehler.push_back(std::ldexp(std::fabs(c), -genauigkeit));
            long double in_double = std::ldexp(c, -std::max(0, std::ilogb(c) - 1000));
            zeilen.k_doppelt.push_back(static_cast<double>(in_double));
            zeilen.fehler_doppelt.push_back(static_cast<double>(zeilen.fehler.back()));
        }
    };
    for (int i = 0; i < 300; ++i) {
        int genauigkeit = static_cast<int>(z.zwischen(20, 70));
        dazu(gleichverteilte_koeffizienten(z), genauigkeit);
        Koeffizienten weit;
        for (long double& c : weit)
            c = std::ldexp(gleichmaessig(z, -1, 1), static_cast<int>(z.zwischen(-16440, 16383)));
        dazu(weit, genauigkeit);
        Koeffizienten ganz;
        for (long double& c : ganz)
            c = static_cast<long double>(z.zwischen(-2, 2));
        dazu(ganz, genauigkeit);
        long double e = std::ldexp(1.0L, -static_cast<int>(z.zwischen(10, 20)));
        dazu(koeffizienten_aus({Zahl{1}, Zahl{1 + e}, Zahl{1 - e, e}, Zahl{1 - e, -e}}, 1),
             genauigkeit);
        dazu(koeffizienten_aus(weit_gestreute_wurzeln(z), 1), genauigkeit);
        dazu(koeffizienten_aus(wurzeln_verschiedener_groesse(z, 3), 1), genauigkeit);
    }
    return zeilen;
}

enum class Aufruf {
    keiner,
    einzeln,
    einzeln_mit_schranken,
    stapel,
    stapel_mit_schranken,
    doppelt_einzeln,
    doppelt_einzeln_mit_schranken,
    doppelt_stapel,
    doppelt_stapel_mit_schranken
};

// What the thread does, with memory for its results made beforehand.
struct Arbeit {
    Aufruf aufruf;
    const Zeilen& zeilen;
    std::vector<quartic_disk>& scheiben;
    std::vector<quartic_disk_d>& scheiben_doppelt;
    std::vector<int>& grade;
};

void* arbeite(void* zeiger)
{
    const Arbeit& a = *static_cast<const Arbeit*>(zeiger);
    const Zeilen& z = a.zeilen;
    bool mit = a.aufruf == Aufruf::einzeln_mit_schranken ||
               a.aufruf == Aufruf::stapel_mit_schranken ||
               a.aufruf == Aufruf::doppelt_einzeln_mit_schranken ||
               a.aufruf == Aufruf::doppelt_stapel_mit_schranken;
    if (a.aufruf == Aufruf::einzeln || a.aufruf == Aufruf::einzeln_mit_schranken)
        for (std::size_t i = 0; i < z.anzahl(); ++i)
            quartic_roots(&z.k[5 * i], mit ? &z.fehler[5 * i] : nullptr, &a.scheiben[4 * i]);
    if (a.aufruf == Aufruf::stapel || a.aufruf == Aufruf::stapel_mit_schranken)
        quartic_roots_n(z.anzahl(), z.k.data(), mit ? z.fehler.data() : nullptr, a.scheiben.data(),
                        a.grade.data());
    if (a.aufruf == Aufruf::doppelt_einzeln || a.aufruf == Aufruf::doppelt_einzeln_mit_schranken)
        for (std::size_t i = 0; i < z.anzahl(); ++i)
            quartic_roots_d(&z.k_doppelt[5 * i], mit ? &z.fehler_doppelt[5 * i] : nullptr,
                            &a.scheiben_doppelt[4 * i]);
    if (a.aufruf == Aufruf::doppelt_stapel || a.aufruf == Aufruf::doppelt_stapel_mit_schranken)
        quartic_roots_d_n(z.anzahl(), z.k_doppelt.data(), mit ? z.fehler_doppelt.data() : nullptr,
                          a.scheiben_doppelt.data(), a.grade.data());
    return nullptr;
}

// The bytes of a 1 MiB stack that a thread doing arbeit changed.
std::size_t tiefe(Arbeit arbeit)
{
    constexpr std::size_t groesse = std::size_t{1} << 20;
    constexpr unsigned char muster = 0xa5;
    auto* keller = static_cast<unsigned char*>(std::aligned_alloc(4096, groesse));
    std::memset(keller, muster, groesse);
    pthread_attr_t art;
    pthread_attr_init(&art);
    pthread_attr_setstack(&art, keller, groesse);
    pthread_t faden;
    EXPECT_EQ(pthread_create(&faden, &art, arbeite, &arbeit), 0);
    pthread_join(faden, nullptr);
    pthread_attr_destroy(&art);
    std::size_t unberuehrt = 0;
    while (unberuehrt < groesse && keller[unberuehrt] == muster)
        ++unberuehrt;
    std::free(keller);
    return groesse - unberuehrt;
}

TEST(Keller, EinzelnHoechstens16KiBStapelHoechstens32KiB)
{
#if defined(KELLER_MIT_SANITIZER) || !defined(__OPTIMIZE__)
    GTEST_SKIP() << "the bounds are those of optimised builds without sanitizers";
#endif
    const Zeilen zeilen = alle_wege();
    std::vector<quartic_disk> scheiben(4 * zeilen.anzahl());
    std::vector<quartic_disk_d> scheiben_doppelt(4 * zeilen.anzahl());
    std::vector<int> grade(zeilen.anzahl());
    auto arbeit = [&](Aufruf aufruf) {
        return Arbeit{aufruf, zeilen, scheiben, scheiben_doppelt, grade};
    };
    std::size_t leer = tiefe(arbeit(Aufruf::keiner));
    struct Fall {
        Aufruf aufruf;
        std::size_t grenze;
        const char* name;
    };
    const Fall faelle[] = {
        {Aufruf::einzeln, 16 * 1024, "quartic_roots"},
        {Aufruf::einzeln_mit_schranken, 16 * 1024, "quartic_roots with bounds"},
        {Aufruf::stapel, 32 * 1024, "quartic_roots_n"},
        {Aufruf::stapel_mit_schranken, 32 * 1024, "quartic_roots_n with bounds"},
        {Aufruf::doppelt_einzeln, 17 * 1024, "quartic_roots_d"},
        {Aufruf::doppelt_einzeln_mit_schranken, 17 * 1024, "quartic_roots_d with bounds"},
        {Aufruf::doppelt_stapel, 48 * 1024, "quartic_roots_d_n"},
        {Aufruf::doppelt_stapel_mit_schranken, 48 * 1024, "quartic_roots_d_n with bounds"},
    };
    for (const Fall& f : faelle) {
        std::size_t gebraucht = tiefe(arbeit(f.aufruf)) - leer;
        EXPECT_LE(gebraucht, f.grenze) << f.name;
        // Each call reaches well below the thread's own start: the measurement sees the call.
        EXPECT_GT(gebraucht, 1024U) << f.name;
    }
}

} // namespace
