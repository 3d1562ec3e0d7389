// The solver's floating-point environment, set up in place of the caller's and the caller's put
// back afterwards, errno included.
#pragma once

#include <cerrno>
#include <cfenv>

#include "grund/namensraeume.h"

namespace quartic::eingang {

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

// The rarer cases, out of line (umgebung.cpp).
void umgebung_anders_einrichten(Umgebung& u);
void umgebung_ganz_zurueck(const Umgebung& u);
void statuswort_zurueck(unsigned short statuswort);

// The solver's environment in place of the caller's, which it returns to put back; inline, as
// it runs at every call.
inline Umgebung umgebung_einrichten()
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

inline void umgebung_zurueck(Umgebung& u)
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

// The double quick way's environment: it computes in the SSE unit alone, so only the MXCSR is
// the solver's while it runs, and the caller's comes back whole afterwards (its flags and
// masks); the x87 unit is neither read nor changed, and errno is kept.
struct SseUmgebung {
    unsigned int sse;
    int fehlernummer;
};

inline SseUmgebung sse_einrichten()
{
    SseUmgebung u{0, errno};
    __asm__ volatile("stmxcsr %0" : "=m"(u.sse));
    if ((u.sse & 0xffc0) != sse_standard) {
        const unsigned int sse = sse_standard;
        __asm__ volatile("ldmxcsr %0" : : "m"(sse) : "memory");
    }
    return u;
}

inline void sse_zurueck(const SseUmgebung& u)
{
    errno = u.fehlernummer;
    __asm__ volatile("ldmxcsr %0" : : "m"(u.sse) : "memory");
}

#else
// Elsewhere (64-bit ARM: the control register FPCR and the status register FPSR) the caller's
// whole environment is saved by fegetenv, the default one set, and the caller's loaded again by
// fesetenv, its flags exactly as they were: none that the solver raised stays, and none of the
// caller's is lost.
struct Umgebung {
    std::fenv_t vorher;
    int fehlernummer;
};

inline Umgebung umgebung_einrichten()
{
    Umgebung u{};
    u.fehlernummer = errno;
    std::fegetenv(&u.vorher);
    std::fesetenv(FE_DFL_ENV);
    return u;
}

inline void umgebung_zurueck(Umgebung& u)
{
    std::fesetenv(&u.vorher);
    errno = u.fehlernummer;
}

// Elsewhere the double quick way sets up the whole environment too.
using SseUmgebung = Umgebung;

inline SseUmgebung sse_einrichten()
{
    return umgebung_einrichten();
}

inline void sse_zurueck(SseUmgebung& u)
{
    umgebung_zurueck(u);
}
#endif

} // namespace quartic::eingang
