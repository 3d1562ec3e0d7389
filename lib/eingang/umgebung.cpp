// The solver's floating-point environment in place of the caller's, and the caller's put back.
#include "eingang/umgebung.h"

namespace quartic::eingang {

#if defined(__x86_64__)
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

#endif

} // namespace quartic::eingang
