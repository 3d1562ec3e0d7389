// Time per call of quartic_roots against GSL's gsl_poly_complex_solve on the same equations in
// one run: the median over all equations of each family, and the ratio of the medians. Each
// time also holds the cost of reading the clock once; its median (two reads in a row, measured
// in the same loop) is shown, and the net ratio takes it out of both medians; net/uni compares
// with GSL's net median on the first family (uniform coefficients). The slowest 0.1 % of quartic's
// calls begin at the time shown beside it (net, also over GSL's uniform median). The last family
// has bounds, which GSL does not take.
//   percall [--count N] [--seed N] [--check]
// With --check it fails, naming each family that misses its goal, unless the net ratios meet the
// goals: 0.4 on the first two families, GSL's net median of the first family on the spread roots
// and twice it on each of the others.
// A second table sets Boost's quartic_roots (double, real roots only; when built with it) beside
// the single call on the same equations, and the batch call quartic_roots_n over each whole family
// (the quickest of three passes, per equation) beside GSL's net median. A third table, for the
// first two families, times the quick way's closed form alone: one equation after another, each
// waiting for the last one's roots as a single call's steps wait for them, beside the single
// call; and in the batch's vector lanes beside the batch. A fifth table, for the same two
// families, times each stage of a single call's quick way in the same way, one equation after
// another: the scaling to monic coefficients, the closed form, the starts, the proven steps of
// all roots at once (where the processor has AVX2), and the whole call.
#include <algorithm>
#include <array>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_poly.h>
#include <vector>
#ifdef PERCALL_BOOST
#include <boost/math/tools/quartic_roots.hpp>
#endif

#include "bekannte_wurzeln.h"
#include "familien.h"
#include "messen.h"
#if defined(__x86_64__)
#include "steuerwoerter.h"
#endif
#include "quartic/quartic.h"
#include "schritt/schnellweg_n.h"
#include "schritt/schnellweg_teile.h"

using namespace quartic::eingang; // the names of every layer

#ifdef PERCALL_BOOST
double boost_nativ(const double k[5]); // boost_nativ.cpp, built with -O3 -march=native
#endif

namespace {

struct Zeiten {
    double quartic, gsl, uhr; // uhr: two reads of the clock in a row
    double boost, stapel;     // stapel: quartic_roots_n per equation
    double langsam;           // quartic's slowest 0.1 %: the least of them
};

// A family's equations, and their bounds where it has them (else empty).
struct Familie {
    const char* name;
    std::vector<Fuenf> gleichungen;
    std::vector<Fuenf> schranken;
};

const long double* schranken_von(const Familie& f, std::size_t i = 0)
{
    return f.schranken.empty() ? nullptr : f.schranken[i].data();
}

// Boost's solver where it is built in, else a call that does nothing (shown as missing).
double boost_wurzel(const Fuenf& k)
{
#ifdef PERCALL_BOOST
    std::array<double, 4> w = boost::math::tools::quartic_roots<double>(
        static_cast<double>(k[0]), static_cast<double>(k[1]), static_cast<double>(k[2]),
        static_cast<double>(k[3]), static_cast<double>(k[4]));
    return w[0];
#else
    return static_cast<double>(k[0]);
#endif
}

// The whole family in one call of quartic_roots_n, the quickest of three passes, per equation.
double stapel_je_gleichung(const std::vector<Fuenf>& gleichungen, const long double* schranken)
{
    std::vector<quartic_disk> d(4 * gleichungen.size());
    std::vector<int> grad(gleichungen.size());
    double beste = INFINITY;
    for (int lauf = 0; lauf < 3; ++lauf) {
        double t0 = jetzt();
        quartic_roots_n(gleichungen.size(), gleichungen[0].data(), schranken, d.data(),
                        grad.data());
        beste = std::min(beste, jetzt() - t0);
    }
    return beste / static_cast<double>(gleichungen.size());
}

// Calls alternate, so that both see the same state of the machine.
Zeiten miss(const Familie& familie)
{
    gsl_poly_complex_workspace* w = gsl_poly_complex_workspace_alloc(5);
    std::vector<double> zq, zg, zu, zb;
    double senke = 0;
    for (std::size_t i = 0; i < familie.gleichungen.size(); ++i) {
        const Fuenf& k = familie.gleichungen[i];
        double a[5] = {static_cast<double>(k[4]), static_cast<double>(k[3]),
                       static_cast<double>(k[2]), static_cast<double>(k[1]),
                       static_cast<double>(k[0])};
        double z[8];
        double t0 = jetzt();
        gsl_poly_complex_solve(a, 5, w, z);
        double t1 = jetzt();
        quartic_disk d[4];
        int n = quartic_roots(k.data(), schranken_von(familie, i), d);
        double t2 = jetzt();
        double t3 = jetzt();
        double b = boost_wurzel(k);
        double t4 = jetzt();
        senke += z[0] + static_cast<double>(d[0].re) + n + b;
        zg.push_back(t1 - t0);
        zq.push_back(t2 - t1);
        zu.push_back(t3 - t2);
        zb.push_back(t4 - t3);
    }
    gsl_poly_complex_workspace_free(w);
    if (senke == 12345.678)
        std::puts("");
    return {median(zq),
            median(zg),
            median(zu),
            median(zb),
            stapel_je_gleichung(familie.gleichungen, schranken_von(familie)),
            quantil(zq, 0.999)};
}

// Boost's solver built for the processor, where it is built in.
double boost_nativ_wurzel(const double k[5])
{
#ifdef PERCALL_BOOST
    return boost_nativ(k);
#else
    return k[0];
#endif
}

// The double functions beside the long double ones and Boost's solver (at the build's flags and
// at -O3 -march=native) on the same equations, their coefficients rounded to double for all:
// single calls in turn, the medians, and the batches, the quickest of three passes, per
// equation.
struct Doppelt {
    double einzeln, einzeln_lang, stapel, stapel_lang, boost, boost_nativ;
};

// Bounds, where the family has them, rounded up to double for both.
Doppelt doppelt_miss(const Familie& familie)
{
    std::vector<double> k, f;
    std::vector<Fuenf> lang, lang_f;
    for (std::size_t j = 0; j < familie.gleichungen.size(); ++j) {
        Fuenf gerundet, gerundet_f;
        for (std::size_t i = 0; i < 5; ++i) {
            k.push_back(static_cast<double>(familie.gleichungen[j][i]));
            gerundet[i] = k.back();
            if (familie.schranken.empty())
                continue;
            double s = static_cast<double>(familie.schranken[j][i]);
            f.push_back(s < familie.schranken[j][i] ? std::nextafter(s, INFINITY) : s);
            gerundet_f[i] = f.back();
        }
        lang.push_back(gerundet);
        if (!familie.schranken.empty())
            lang_f.push_back(gerundet_f);
    }
    const double* fd = f.empty() ? nullptr : f.data();
    const long double* fl = lang_f.empty() ? nullptr : lang_f[0].data();
    std::vector<double> zd, zl, zb, zn;
    double senke = 0;
    for (std::size_t i = 0; i < lang.size(); ++i) {
        quartic_disk_d d[4];
        quartic_disk l[4];
        double t0 = jetzt();
        senke += quartic_roots_d(&k[5 * i], fd != nullptr ? fd + 5 * i : nullptr, d);
        double t1 = jetzt();
        senke += quartic_roots(lang[i].data(), fl != nullptr ? fl + 5 * i : nullptr, l);
        double t2 = jetzt();
        senke += boost_wurzel(lang[i]);
        double t3 = jetzt();
        senke += boost_nativ_wurzel(&k[5 * i]);
        double t4 = jetzt();
        zd.push_back(t1 - t0);
        zl.push_back(t2 - t1);
        zb.push_back(t3 - t2);
        zn.push_back(t4 - t3);
    }
    std::vector<quartic_disk_d> dd(4 * lang.size());
    std::vector<int> grad(lang.size());
    double beste = INFINITY;
    for (int lauf = 0; lauf < 3; ++lauf) {
        double t0 = jetzt();
        quartic_roots_d_n(lang.size(), k.data(), fd, dd.data(), grad.data());
        beste = std::min(beste, jetzt() - t0);
    }
    if (senke == 12345.678)
        std::puts("");
    return {median(zd),
            median(zl),
            beste / static_cast<double>(lang.size()),
            stapel_je_gleichung(lang, fl),
            median(zb),
            median(zn)};
}

// The monic coefficients the quick way's closed form takes, four per equation, of the equations
// it can scale.
std::vector<double> monisch(const std::vector<Fuenf>& gleichungen)
{
    std::vector<double> m;
    for (const Fuenf& k : gleichungen) {
        Skaliert q;
        if (!schnell_skalieren(k.data(), nullptr, q))
            continue;
        double monisch[4];
        schnell_monisch(q, monisch);
        m.insert(m.end(), monisch, monisch + 4);
    }
    return m;
}

// 0 from the bits of x, by an instruction the compiler cannot see through: what is added to the
// next equation makes it wait for x.
double null_nach(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    __asm__("and $0, %0" : "+r"(bits));
    double null = 0;
    std::memcpy(&null, &bits, sizeof null);
    return null;
}

struct Geschlossen {
    double nacheinander, in_spuren; // ns per equation, the quickest of three passes
};

Geschlossen geschlossen_allein(const std::vector<Fuenf>& gleichungen)
{
    const std::vector<double> m = monisch(gleichungen);
    const std::size_t anzahl = m.size() / 4;
    if (anzahl == 0)
        return {NAN, NAN};
    const auto breite = static_cast<std::size_t>(schnell_breite_im_stapel());
    std::vector<Naeherungen> n(anzahl);
    Geschlossen beste{INFINITY, INFINITY};
    double senke = 0;
    for (int lauf = 0; lauf < 3; ++lauf) {
        double t0 = jetzt();
        double warten = 0;
        for (std::size_t i = 0; i < anzahl; ++i) {
            const double* a = &m[4 * i];
            Naeherungen e = ferrari(a[0] + warten, a[1], a[2], a[3]);
            warten = null_nach(e.z[e.anzahl - 1].re);
        }
        double t1 = jetzt();
        for (std::size_t i = 0; i < anzahl; i += breite)
            geschlossen_n(static_cast<int>(std::min(breite, anzahl - i)),
                          reinterpret_cast<const double(*)[4]>(&m[4 * i]), &n[i],
                          static_cast<int>(breite));
        double t2 = jetzt();
        senke += warten + n[0].z[0].re;
        beste.nacheinander = std::min(beste.nacheinander, t1 - t0);
        beste.in_spuren = std::min(beste.in_spuren, t2 - t1);
    }
    if (senke == 12345.678)
        std::puts("");
    return {beste.nacheinander / static_cast<double>(anzahl),
            beste.in_spuren / static_cast<double>(anzahl)};
}

// A single call's quick way stage by stage, each stage's call waiting for the one before (ns per
// equation, the quickest of three passes), on the equations whose scaling and starts the quick
// way takes; the closed form's stage is geschlossen_allein's. The long double coefficients wait
// as ab's single calls do, through their last one.
struct Stufen {
    double skalierung, starts, schritte, aufruf;
};

Stufen stufen_nacheinander(const std::vector<Fuenf>& gleichungen)
{
    struct Vorbereitet {
        Fuenf k;
        Skaliert q;
        double m[4];
        Naeherungen n;
        Doppelzahl y[4];
    };
    std::vector<Vorbereitet> v;
    for (const Fuenf& k : gleichungen) {
        Vorbereitet e{k, {}, {}, {}, {}};
        if (!schnell_skalieren(k.data(), nullptr, e.q))
            continue;
        schnell_monisch(e.q, e.m);
        e.n = ferrari(e.m[0], e.m[1], e.m[2], e.m[3]);
        if (e.n.anzahl > 0 && schnell_startpunkte(e.m, e.n, e.y))
            v.push_back(e);
    }
    Stufen beste{INFINITY, INFINITY, INFINITY, INFINITY};
    if (v.empty())
        return beste;
    const auto anzahl = static_cast<double>(v.size());
    double w = 0;
    auto nimm = [&](double& bisher, double t0) {
        bisher = std::min(bisher, (jetzt() - t0) / anzahl);
    };
    for (int lauf = 0; lauf < 3; ++lauf) {
        double t0 = jetzt();
        for (const Vorbereitet& e : v) {
            Fuenf k = e.k;
            k[4] += w;
            Skaliert q;
            schnell_skalieren(k.data(), nullptr, q);
            double m[4];
            schnell_monisch(q, m);
            w = null_nach(m[3]);
        }
        nimm(beste.skalierung, t0);
        t0 = jetzt();
        for (const Vorbereitet& e : v) {
            Naeherungen n = e.n;
            n.z[0].re += w;
            Doppelzahl y[4] = {};
            schnell_startpunkte(e.m, n, y);
            w = null_nach(y[n.anzahl - 1].re);
        }
        nimm(beste.starts, t0);
#if QUARTIC_VIER_SPUREN
        if (schnell_breite() >= 4) {
            t0 = jetzt();
            for (const Vorbereitet& e : v) {
                Doppelzahl y[4];
                for (int i = 0; i < 4; ++i)
                    y[i] = e.y[i < e.n.anzahl ? i : 0];
                y[0].re += w;
                Schritt t[4];
                bool gelungen[4];
                krawczyk_vier(e.q, y, e.n.anzahl, t, gelungen);
                w = null_nach(t[e.n.anzahl - 1].radius);
            }
            nimm(beste.schritte, t0);
        }
#endif
        t0 = jetzt();
        for (const Vorbereitet& e : v) {
            Fuenf k = e.k;
            k[4] += w;
            quartic_disk d[4];
            quartic_roots(k.data(), nullptr, d);
            w = null_nach(static_cast<double>(d[3].radius));
        }
        nimm(beste.aufruf, t0);
    }
    if (w == 12345.678)
        std::puts("");
    return beste;
}

#if defined(__x86_64__)
// A caller's environment: x87 flags raised (they stay raised until it clears them) and a
// rounding mode.
struct Einstellung {
    const char* name;
    unsigned short x87_flaggen;
    int rundung;
};

// The rounding mode, and the flags loaded by the environment itself, so that none is pending.
void stelle_ein(const Einstellung& e)
{
    std::fesetround(e.rundung);
    lade_x87(steuerwoerter().x87, e.x87_flaggen);
}

// The single call's median under each of the caller's settings: blocks of 64 equations, each
// block under each setting in turn, set once for the block as a caller stays in it.
template <std::size_t N>
std::array<double, N> unter_einstellungen(const std::vector<Fuenf>& gleichungen,
                                          const std::array<Einstellung, N>& einstellungen)
{
    constexpr std::size_t block = 64;
    std::array<std::vector<double>, N> zeiten;
    double senke = 0;
    for (std::size_t von = 0; von + block <= gleichungen.size(); von += block)
        for (std::size_t f = 0; f < N; ++f) {
            stelle_ein(einstellungen[f]);
            for (std::size_t i = von; i < von + block; ++i) {
                quartic_disk d[4];
                double t0 = jetzt();
                int n = quartic_roots(gleichungen[i].data(), nullptr, d);
                double t1 = jetzt();
                senke += static_cast<double>(d[0].re) + n;
                zeiten[f].push_back(t1 - t0);
            }
        }
    stelle_ein({"", 0, FE_TONEAREST});
    if (senke == 12345.678)
        std::puts("");
    std::array<double, N> mediane{};
    for (std::size_t f = 0; f < N; ++f)
        mediane[f] = median(zeiten[f]);
    return mediane;
}
#endif

// The family scaled: its roots times 2^e and the equation times 2^t, exactly (coefficient i of
// x^(4-i) times 2^(t + i e)); bounds with it. Rows that would leave the range are left out.
Familie skaliert(const Familie& f, int e, int t)
{
    Familie g{f.name, {}, {}};
    for (std::size_t j = 0; j < f.gleichungen.size(); ++j) {
        Fuenf k = f.gleichungen[j];
        Fuenf s = f.schranken.empty() ? Fuenf{} : f.schranken[j];
        bool im_bereich = true;
        for (int i = 0; i < 5; ++i) {
            auto u = static_cast<std::size_t>(i);
            k[u] = std::ldexp(k[u], t + i * e);
            s[u] = std::ldexp(s[u], t + i * e);
            im_bereich = im_bereich && std::isfinite(k[u]) && std::isfinite(s[u]) &&
                         (f.gleichungen[j][u] == 0 || std::fabs(k[u]) >= LDBL_MIN);
        }
        if (!im_bereich)
            continue;
        g.gleichungen.push_back(k);
        if (!f.schranken.empty())
            g.schranken.push_back(s);
    }
    return g;
}

// The median per call of a family, the clock's two reads taken out.
double netto_median(const Familie& f, double uhr)
{
    std::vector<double> z;
    double senke = 0;
    for (std::size_t j = 0; j < f.gleichungen.size(); ++j) {
        quartic_disk d[4];
        double t0 = jetzt();
        int n = quartic_roots(f.gleichungen[j].data(),
                              f.schranken.empty() ? nullptr : f.schranken[j].data(), d);
        double t1 = jetzt();
        senke += static_cast<double>(d[0].re) + n;
        z.push_back(t1 - t0);
    }
    if (senke == 12345.678)
        std::puts("");
    return median(z) - uhr;
}

// Net times: Boost's solver beside the single call, the batch per equation beside GSL.
template <typename Name>
void zweite_tabelle(int familien_zahl, Name name, const Zeiten* zeiten)
{
#ifdef PERCALL_BOOST
    const bool mit_boost = true;
#else
    const bool mit_boost = false;
#endif
    std::printf("\n%-36s %12s %13s %12s %10s\n", "family", "Boost ns", "quartic/Boost",
                "batch ns/eq", "batch/GSL");
    for (int f = 0; f < familien_zahl; ++f) {
        const Zeiten& z = zeiten[f];
        if (mit_boost)
            std::printf("%-36s %12.0f %13.2f", name(f), z.boost,
                        (z.quartic - z.uhr) / (z.boost - z.uhr));
        else
            std::printf("%-36s %12s %13s", name(f), "no Boost", "-");
        std::printf(" %12.0f %10.2f\n", z.stapel, z.stapel / (z.gsl - z.uhr));
    }
}

} // namespace

int main(int argc, char** argv)
{
    int anzahl = 100000;
    unsigned long saat = 1;
    bool pruefen = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc)
            anzahl = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            saat = std::strtoul(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--check") == 0)
            pruefen = true;
        else {
            std::fprintf(stderr, "percall [--count N] [--seed N] [--check]\n");
            return 2;
        }
    }
    gsl_set_error_handler_off();
    Zufall z{saat};
    Familie familien[] = {
        {"uniform coefficients in [-10, 10]", gleichverteilt(z, anzahl), {}},
        {"roots from 1e-3 to 1e3", aus_wurzeln(z, anzahl), {}},
        {"exact triple or fourfold root", mehrfach(z, anzahl / 10), {}},
        {"four roots a (1 + 1e-6 .. 1e-4)", fast_vierfach(z, anzahl / 10), {}},
        {"roots spread 2^100 .. 2^200", weit_gestreut(z, anzahl / 10), {}},
        {"pair with im 1e-19 .. 1e-9 of size", flaches_paar(z, anzahl / 10), {}},
        {"(x - a)^3 x", dreifach_neben_null(z, anzahl / 10), {}},
        {"double root beside two real ones", doppelwurzel(z, anzahl / 10, 0), {}},
        {"double root beside a pair", doppelwurzel(z, anzahl / 10, 1), {}},
        {"two double roots", doppelwurzel(z, anzahl / 10, 2), {}},
        {"uniform, bounds 1e-12 .. 1e-6 of each", gleichverteilt(z, anzahl / 10), {}}};
    constexpr int familien_zahl = sizeof familien / sizeof familien[0];
    constexpr int gestreut = 4;
    familien[familien_zahl - 1].schranken =
        relative_schranken(z, familien[familien_zahl - 1].gleichungen);
    std::printf("%-36s %12s %12s %8s %8s %6s %8s %10s %8s\n", "family", "quartic ns", "GSL ns",
                "ratio", "clock", "net", "net/uni", "0.1% ns", "/uni");
    Zeiten zeiten[familien_zahl];
    double netto_quartic[familien_zahl], netto_gsl[familien_zahl];
    for (int f = 0; f < familien_zahl; ++f) {
        zeiten[f] = miss(familien[f]);
        netto_quartic[f] = zeiten[f].quartic - zeiten[f].uhr;
        netto_gsl[f] = zeiten[f].gsl - zeiten[f].uhr;
        std::printf("%-36s %12.0f %12.0f %8.2f %8.0f %6.2f %8.2f %10.0f %8.2f\n", familien[f].name,
                    zeiten[f].quartic, zeiten[f].gsl, zeiten[f].quartic / zeiten[f].gsl,
                    zeiten[f].uhr, netto_quartic[f] / netto_gsl[f], netto_quartic[f] / netto_gsl[0],
                    zeiten[f].langsam, (zeiten[f].langsam - zeiten[f].uhr) / netto_gsl[0]);
    }
    zweite_tabelle(
        familien_zahl, [&](int f) { return familien[f].name; }, zeiten);
    std::printf("\n%-36s %15s %9s %15s %7s\n", "family", "closed form ns", "/quartic",
                "in lanes ns/eq", "/batch");
    Geschlossen geschlossen[2];
    for (int f = 0; f < 2; ++f) {
        const Geschlossen& g = geschlossen[f] = geschlossen_allein(familien[f].gleichungen);
        std::printf("%-36s %15.0f %9.2f %15.0f %7.2f\n", familien[f].name, g.nacheinander,
                    g.nacheinander / netto_quartic[f], g.in_spuren, g.in_spuren / zeiten[f].stapel);
    }
#if defined(__x86_64__)
    // x87 exception bits: denormal 0x02, underflow 0x10, precision 0x20.
    const std::array<Einstellung, 6> einstellungen = {
        Einstellung{"none", 0, FE_TONEAREST},
        {"inexact", 0x20, FE_TONEAREST},
        {"underflow and inexact", 0x30, FE_TONEAREST},
        {"denormal operand and inexact", 0x22, FE_TONEAREST},
        {"rounding upward", 0, FE_UPWARD},
        {"rounding downward, inexact", 0x20, FE_DOWNWARD}};
    std::array<double, 6> unter = unter_einstellungen(familien[0].gleichungen, einstellungen);
    std::printf("\n%-36s %12s %8s\n", "caller's flags, rounding (uniform)", "quartic ns", "/none");
    for (std::size_t f = 0; f < einstellungen.size(); ++f)
        std::printf("%-36s %12.0f %8.2f\n", einstellungen[f].name, unter[f], unter[f] / unter[0]);
#endif
    std::printf("\n%-36s %8s %8s %8s %8s %8s\n", "quick way's stages, ns one by one", "scaling",
                "closed", "starts", "steps", "call");
    for (int f = 0; f < 2; ++f) {
        Stufen s = stufen_nacheinander(familien[f].gleichungen);
        char schritte[16] = "-"; // without AVX2 the steps are not timed alone
        if (std::isfinite(s.schritte))
            std::snprintf(schritte, sizeof schritte, "%.0f", s.schritte);
        std::printf("%-36s %8.0f %8.0f %8.0f %8s %8.0f\n", familien[f].name, s.skalierung,
                    geschlossen[f].nacheinander, s.starts, schritte, s.aufruf);
    }
    // Boost's columns: the ratios to its call at the build's flags and at -O3 -march=native
    // (the batch per equation to the latter); the clock's two reads left out of each call.
    std::printf("\n%-36s %8s %6s %7s %7s %11s %6s %7s\n", "double functions", "call ns", "/long",
                "/Boost", "/B nat", "batch ns/eq", "/long", "/B nat");
    for (int f = 0; f < familien_zahl; ++f) {
        Doppelt d = doppelt_miss(familien[f]);
        const double uhr = zeiten[f].uhr;
        std::printf("%-36s %8.0f %6.2f", familien[f].name, d.einzeln, d.einzeln / d.einzeln_lang);
#ifdef PERCALL_BOOST
        std::printf(" %7.2f %7.2f", (d.einzeln - uhr) / (d.boost - uhr),
                    (d.einzeln - uhr) / (d.boost_nativ - uhr));
#else
        std::printf(" %7s %7s", "-", "-");
#endif
        std::printf(" %11.0f %6.2f", d.stapel, d.stapel / d.stapel_lang);
#ifdef PERCALL_BOOST
        std::printf(" %7.2f\n", d.stapel / (d.boost_nativ - uhr));
#else
        std::printf(" %7s\n", "-");
#endif
    }
    // Each family scaled so that its coefficients reach 2^±4000 and 2^±12000: the net median per
    // call over GSL's net median on uniform coefficients (which GSL cannot take at these sizes).
    struct Skala {
        const char* name;
        int e, t;
    };
    const Skala skalen[] = {{"x 2^4000", 0, 4000},         {"x 2^-4000", 0, -4000},
                            {"x 2^12000", 0, 12000},       {"x 2^-12000", 0, -12000},
                            {"roots 2^3000", 3000, -6000}, {"roots 2^-3000", -3000, 6000}};
    constexpr int skalen_zahl = sizeof skalen / sizeof skalen[0];
    std::printf("\n%-36s", "scaled families, net/uni");
    for (const Skala& sk : skalen)
        std::printf(" %13s", sk.name);
    std::printf("\n");
    double skaliert_netto[familien_zahl][skalen_zahl];
    for (int f = 0; f < familien_zahl; ++f) {
        std::printf("%-36s", familien[f].name);
        for (int s = 0; s < skalen_zahl; ++s) {
            Familie g = skaliert(familien[f], skalen[s].e, skalen[s].t);
            skaliert_netto[f][s] = g.gleichungen.empty() ? 0 : netto_median(g, zeiten[f].uhr);
            std::printf(" %13.2f", skaliert_netto[f][s] / netto_gsl[0]);
        }
        std::printf("\n");
    }
    if (!pruefen)
        return 0;
    // The goals: 0.4 of GSL on the first two families, the spread roots at most GSL's median on
    // uniform coefficients, every other family at most twice that; the same at every scale.
    bool gut = true;
    for (int f = 0; f < familien_zahl; ++f)
        for (int s = 0; s < skalen_zahl; ++s) {
            double ziel = (f == gestreut ? 1 : 2) * netto_gsl[0];
            if (skaliert_netto[f][s] > ziel) {
                std::printf("goal missed: %s %s, net %.0f ns, at most %.0f\n", familien[f].name,
                            skalen[s].name, skaliert_netto[f][s], ziel);
                gut = false;
            }
        }
    for (int f = 0; f < familien_zahl; ++f) {
        double ziel = f < 2 ? 0.4 * netto_gsl[f] : (f == gestreut ? 1 : 2) * netto_gsl[0];
        if (netto_quartic[f] > ziel) {
            std::printf("goal missed: %s, net %.0f ns, at most %.0f\n", familien[f].name,
                        netto_quartic[f], ziel);
            gut = false;
        }
    }
    std::printf(gut ? "goals met\n" : "goals not met\n");
    return gut ? 0 : 1;
}
