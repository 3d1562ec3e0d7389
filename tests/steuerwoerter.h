// The control words of the SSE unit (MXCSR) and of the x87 unit, read and loaded directly (x86-64),
// and FPCR on 64-bit ARM.
#pragma once

#if defined(__x86_64__)

struct Steuerwoerter {
    unsigned int sse;
    unsigned short x87;
};

inline Steuerwoerter steuerwoerter()
{
    Steuerwoerter s{0, 0};
    __asm__ volatile("stmxcsr %0" : "=m"(s.sse));
    __asm__ volatile("fnstcw %0" : "=m"(s.x87));
    return s;
}

inline void lade(const Steuerwoerter& s)
{
    __asm__ volatile("ldmxcsr %0" : : "m"(s.sse));
    __asm__ volatile("fldcw %0" : : "m"(s.x87));
}

// The x87 control word, and the flags and condition codes of the status word (statusbits, within
// 0x477f), loaded by the environment itself, so that no flag is pending.
inline void lade_x87(unsigned short steuerwort, unsigned short statusbits)
{
    unsigned short umgebung[14] = {};
    __asm__ volatile("fnstenv %0" : "=m"(umgebung));
    umgebung[0] = steuerwort;
    umgebung[2] = static_cast<unsigned short>((umgebung[2] & ~0x477f) | statusbits);
    __asm__ volatile("fldenv %0" : : "m"(umgebung));
}

// Subnormals flushed to zero and taken as zero (as -ffast-math programs run).
inline unsigned int mit_ftz(unsigned int sse)
{
    return sse | 0x8040;
}

// The x87 significand rounded to 53 bits.
inline unsigned short mit_53_bits(unsigned short x87)
{
    return static_cast<unsigned short>((x87 & ~0x0300) | 0x0200);
}

#elif defined(__aarch64__)
// On 64-bit ARM the one control register FPCR stands in the place of both words: sse holds it,
// x87 is unused (there is no setting of the significand's width).
#include <cstdint>

struct Steuerwoerter {
    std::uint64_t sse;
    unsigned short x87;
};

inline Steuerwoerter steuerwoerter()
{
    Steuerwoerter s{0, 0};
    __asm__ volatile("mrs %0, fpcr" : "=r"(s.sse));
    return s;
}

inline void lade(const Steuerwoerter& s)
{
    __asm__ volatile("msr fpcr, %0" : : "r"(s.sse));
}

// Subnormals flushed to zero (FPCR.FZ), as -ffast-math programs run.
inline std::uint64_t mit_ftz(std::uint64_t fpcr)
{
    return fpcr | (1ULL << 24);
}

inline unsigned short mit_53_bits(unsigned short x87)
{
    return x87;
}
#endif
