// quartic_roots and quartic_roots_n: the checks of the input, the floating-point environment, the
// call of the solver, the batch's rows gathered for the quick way in vector lanes.
#include "quartic/quartic.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "eingang/einschliessen_polynom.h"
#include "eingang/stapel.h"
#include "grund/bits.h"
#include "grund/namensraeume.h"
#include "schritt/schnellweg.h"
#include "schritt/schnellweg_n.h"

namespace quartic::eingang {

namespace {

// True when the coefficients and bounds can be taken; *erster is then the first nonzero
// coefficient.
bool annehmbar(const long double coeff[5], const long double error[5], int* erster)
{
    for (int i = 0; i < 5; ++i) {
        if (!ist_endlich(&coeff[i]))
            return false;
        if (error != nullptr &&
            !(ist_endlich(&error[i]) && (!negativ(&error[i]) || ist_null(&error[i]))))
            return false;
    }
    int i = 0;
    for (; i < 5 && ist_null(&coeff[i]); ++i)
        if (error != nullptr && !ist_null(&error[i]))
            return false; // a dropped coefficient that may not be 0: the degree is open
    if (i == 5)
        return false;
    if (error != nullptr && !betrag_groesser(&coeff[i], &error[i]))
        return false;
    *erster = i;
    return true;
}

// The solver computes in the default environment: rounding to nearest, the full 64-bit
// significand, no flushing of subnormals, all exceptions masked. The caller's environment, flags
// included, comes back afterwards. Saving and loading a whole environment costs about as much as
// a call, so where the caller masks every exception, as the solver does, only the control words
// are switched where they differ, and only the flags are put back: the x87 status word where the
// solver changed it (mostly it does no x87 arithmetic at all), the SSE flags reloaded. errno
// comes back too.
#if defined(__x86_64__)
// Everywhere else the x87 environment is saved and loaded whole by the instructions themselves:
// fegetenv and fesetenv leave out the denormal-operand exception, its flag and its masks, so a
// caller who unmasked it would trap inside the solver and see the solver's flag afterwards.

// The caller's settings are the solver's; they differ, but every exception is masked (only the
// control words are switched); an exception is unmasked (the whole environment is set aside).
enum class Art : unsigned char { standard, umgeschaltet, ganz };

struct Umgebung {
    Art art;
    unsigned char vorher[28]; // the x87 environment as fnstenv stores it
    unsigned int sse;
    unsigned short x87;        // the status word
    unsigned short steuerwort; // the x87 control word
    int fehlernummer;          // the caller's errno
};

constexpr unsigned short x87_standard = 0x037f; // all masked, 64 bits, to nearest
constexpr unsigned int sse_standard = 0x1f80;   // all masked, to nearest, no flushing

// Where the caller's control words differ from the solver's. Out of line: at a call the x87 stack
// is empty, so loading the tag word with the environment cannot clash with values the compiler
// keeps there.
__attribute__((noinline)) void umgebung_anders_einrichten(Umgebung& u)
{
    const unsigned short steuerwort = x87_standard;
    const unsigned int sse = sse_standard;
    // Where every exception is masked no flag can be pending or become so: the caller's flags
    // may stay raised while the solver runs (it reads none), and only the control words are
    // switched. (Interval arithmetic rounds upward: setting the whole environment aside cost it
    // two thirds of a call.)
    if ((u.steuerwort & 0x3f) == 0x3f && (u.sse & 0x1f80) == 0x1f80) {
        u.art = Art::umgeschaltet;
        __asm__ volatile("fldcw %0" : : "m"(steuerwort) : "memory");
        __asm__ volatile("ldmxcsr %0" : : "m"(sse) : "memory");
        return;
    }
    u.art = Art::ganz;
    // fnstenv masks all x87 exceptions as it stores; fnclex then clears the caller's flags, so
    // that none of them is pending when the solver's first operation runs.
    __asm__ volatile("fnstenv %0\n\tfnclex" : "=m"(u.vorher) : : "memory");
    __asm__ volatile("fldcw %0" : : "m"(steuerwort) : "memory");
    __asm__ volatile("ldmxcsr %0" : : "m"(sse) : "memory");
}

__attribute__((noinline)) void umgebung_ganz_zurueck(const Umgebung& u)
{
    __asm__ volatile("fldenv %0" : : "m"(u.vorher) : "memory");
    __asm__ volatile("ldmxcsr %0" : : "m"(u.sse) : "memory");
}

// The status word as it was, its condition codes included (some library functions set them);
// only the stack's top stays.
__attribute__((noinline)) void statuswort_zurueck(unsigned short statuswort)
{
    unsigned short umgebung[14] = {};
    __asm__ volatile("fnstenv %0" : "=m"(umgebung) : : "memory");
    umgebung[2] = static_cast<unsigned short>((umgebung[2] & 0x3800) | (statuswort & ~0x3800));
    __asm__ volatile("fldenv %0" : : "m"(umgebung) : "memory");
}

Umgebung umgebung_einrichten()
{
    unsigned short steuerwort = 0;
    unsigned short statuswort = 0;
    unsigned int sse = 0;
    __asm__ volatile("fnstcw %0" : "=m"(steuerwort));
    __asm__ volatile("fnstsw %0" : "=a"(statuswort));
    __asm__ volatile("stmxcsr %0" : "=m"(sse));
    // The solver's settings, the reserved bits and the unused infinity bit aside. The caller's
    // x87 flags may stay raised while the solver runs: with every exception masked none of them
    // is pending, and the solver reads none. (Flags stay raised in many programs, an underflow's
    // for one: setting the whole environment aside for them cost a third of a call.)
    bool standard = (steuerwort & 0x0f3f) == 0x033f && (sse & 0xffc0) == sse_standard;
    Umgebung u{Art::standard, {}, sse, statuswort, steuerwort, errno};
    if (!standard)
        umgebung_anders_einrichten(u);
    return u;
}

void umgebung_zurueck(Umgebung& u)
{
    // The mathematical functions set errno where a result overflows, underflows or is not
    // defined, as the solver's steps meet on their way; the caller's comes back.
    errno = u.fehlernummer;
    if (u.art == Art::ganz) {
        umgebung_ganz_zurueck(u);
        return;
    }
    // Most often the solver has changed no x87 flag and no condition code: then nothing is to be
    // put back there. Where it raised flags and the caller had none raised but the inexact one,
    // they are cleared and that one raised again by an inexact division; else the status word
    // is loaded as it was.
    constexpr unsigned short flaggen = 0x7f; // the exception flags and the stack fault
    constexpr unsigned short bedingungen = 0x4700;
    unsigned short statuswort = 0;
    __asm__ volatile("fnstsw %0" : "=a"(statuswort));
    if ((statuswort & (flaggen | bedingungen)) != (u.x87 & (flaggen | bedingungen))) {
        if ((statuswort & bedingungen) != (u.x87 & bedingungen) || (u.x87 & flaggen & ~0x20) != 0) {
            statuswort_zurueck(u.x87);
        } else {
            __asm__ volatile("fnclex");
            if ((u.x87 & 0x20) != 0) {
                volatile long double drittel = 1;
                drittel = drittel / 3;
            }
        }
    }
    // The control word after the flags: with every exception masked none of them is pending.
    if (u.art == Art::umgeschaltet)
        __asm__ volatile("fldcw %0" : : "m"(u.steuerwort));
    // The SSE state loaded again whether or not it changed: reading it to see costs more.
    __asm__ volatile("ldmxcsr %0" : : "m"(u.sse));
}
#else
struct Umgebung {
    std::fenv_t vorher;
    int fehlernummer;
};

Umgebung umgebung_einrichten()
{
    Umgebung u{};
    u.fehlernummer = errno;
    std::fegetenv(&u.vorher);
    std::fesetenv(FE_DFL_ENV);
    return u;
}

void umgebung_zurueck(Umgebung& u)
{
    std::fesetenv(&u.vorher);
    errno = u.fehlernummer;
}
#endif

// The n = 4 - erster disks of an accepted equation whose first nonzero coefficient is
// coeff[erster]; computed in the solver's environment, which the caller has set up.
void einschliessen_angenommen(const long double coeff[5], const long double error[5], int erster,
                              quartic_disk roots[4])
{
    int n = 4 - erster;
    Einschluss e[4];
    const long double* fehler = error != nullptr ? error + erster : nullptr;
    einschliessen_polynom(coeff + erster, fehler, n, e);
    endlich_umfassen(coeff + erster, fehler, n, e);
    // The same three numbers in the same order: copied as bytes, which keeps them out of the
    // x87 unit.
    static_assert(sizeof(Einschluss) == sizeof(quartic_disk) &&
                  offsetof(Einschluss, radius) == offsetof(quartic_disk, radius));
    if (n == 4) // the usual case, copied without a call
        std::memcpy(roots, e, 4 * sizeof(quartic_disk));
    else
        std::memcpy(roots, e, static_cast<std::size_t>(n) * sizeof(quartic_disk));
}

// What a call does for degree 4 and a nonzero constant term once the quick way has refused, the
// disks written to ziel (the caller's slots).
void ohne_schnellweg(const long double coeff[5], const long double error[5], void* ziel)
{
    Einschluss e[4];
    einschliessen_ohne_schnellweg(coeff, error, e);
    endlich_umfassen(coeff, error, 4, e);
    std::memcpy(ziel, e, sizeof e);
}

// The usual case of a single call, degree 4 and a nonzero constant term: the quick way writes its
// disks as bytes straight into the caller's slots, and only where it succeeds; else the same as
// einschliessen_angenommen once the quick way has refused.
void einschliessen_vier(const long double coeff[5], const long double error[5],
                        quartic_disk roots[4])
{
    if (!schnell_einschliessen(coeff, error, reinterpret_cast<Einschluss*>(roots)))
        ohne_schnellweg(coeff, error, roots);
}

} // namespace

} // namespace quartic::eingang

// The two entries of the public header are the only names the shared library shows; they stand
// outside the namespaces, as their declarations do.
extern "C" int quartic_roots(const long double coeff[5], const long double error[5],
                             quartic_disk roots[4])
{
    using namespace quartic::eingang;
    int erster = 0;
    if (coeff == nullptr || roots == nullptr || !annehmbar(coeff, error, &erster))
        return -1;
    int n = 4 - erster;
    if (n > 0) {
        Umgebung umgebung = umgebung_einrichten();
        if (n == 4 && !ist_null(&coeff[4]))
            einschliessen_vier(coeff, error, roots);
        else
            einschliessen_angenommen(coeff, error, erster, roots);
        umgebung_zurueck(umgebung);
    }
    return n;
}

namespace quartic::eingang {

// The rows that may take the quick way (degree 4, a nonzero constant term) gathered
// schnell_stapel at a time, whose closed forms run side by side in vector lanes and whose steps
// fill groups of four lanes across them; the others, and those the quick way refuses, solved one
// by one as a single call solves them.
namespace {

struct Gruppe {
    const long double* k[schnell_stapel];
    const long double* f[schnell_stapel];
    Einschluss* ziel[schnell_stapel]; // the caller's slots (the layouts are the same, see above)
    int anzahl;
};

void gruppe_loesen(Gruppe& g, int breite)
{
    bool gelungen[schnell_stapel];
    schnell_einschliessen_n(g.anzahl, g.k, g.f, g.ziel, gelungen, breite);
    for (int j = 0; j < g.anzahl; ++j)
        if (!gelungen[j])
            ohne_schnellweg(g.k[j], g.f[j], g.ziel[j]);
    g.anzahl = 0;
}

} // namespace

// The environment is switched once for the whole batch; every row gets the bits a single call
// gives it.
std::size_t quartic_roots_n_breit(std::size_t n, const long double* coeff, const long double* error,
                                  quartic_disk* roots, int* degree, int breite)
{
    if (n == 0)
        return 0;
    if (coeff == nullptr || roots == nullptr || degree == nullptr)
        return n; // every row refused, nothing written
    std::size_t abgelehnt = 0;
    Umgebung umgebung = umgebung_einrichten();
    Gruppe g{};
    for (std::size_t i = 0; i < n; ++i) {
        const long double* k = coeff + 5 * i;
        const long double* f = error != nullptr ? error + 5 * i : nullptr;
        int erster = 0;
        if (!annehmbar(k, f, &erster)) {
            degree[i] = -1;
            ++abgelehnt;
            continue;
        }
        degree[i] = 4 - erster;
        if (erster == 0 && breite > 1 && !ist_null(&k[4])) {
            g.k[g.anzahl] = k;
            g.f[g.anzahl] = f;
            // The quick way writes its disks as bytes (memcpy), straight into the caller's
            // slots, and only where it succeeds.
            g.ziel[g.anzahl] = reinterpret_cast<Einschluss*>(roots + 4 * i);
            if (++g.anzahl == schnell_stapel)
                gruppe_loesen(g, breite);
        } else if (erster < 4) {
            einschliessen_angenommen(k, f, erster, roots + 4 * i);
        }
    }
    if (g.anzahl > 0)
        gruppe_loesen(g, breite);
    umgebung_zurueck(umgebung);
    return abgelehnt;
}

} // namespace quartic::eingang

// The batch: the quick way's first stages in vector lanes where the processor has them (four,
// AVX2), the same bits as single calls whatever the processor.
extern "C" std::size_t quartic_roots_n(std::size_t n, const long double* coeff,
                                       const long double* error, quartic_disk* roots, int* degree)
{
    using namespace quartic::eingang;
    return quartic_roots_n_breit(n, coeff, error, roots, degree, schnell_breite_im_stapel());
}
