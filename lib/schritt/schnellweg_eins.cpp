// The quick tests of separation and order of one equation's four disks in vector lanes: lane d of
// a vector holds disk d, the six pairs lie in the lanes of two vectors, each lane with the
// operations of trennen in schnellweg.cpp on the same doubles. The outcomes come out as bits
// (movemask) and the places from a table, so that no branch depends on them. An equation that a
// quick test leaves open is left to the scalar tests as a whole.
#include "schritt/schnellweg_eins.h"

#include <cstddef>
#include <cstdint>

#if QUARTIC_VIER_SPUREN
#include <immintrin.h>

#define SPUR inline __attribute__((always_inline, target("avx2")))

namespace {

using schnell::Schritt;

// The byte of the long double imaginary part of the disk that holds its sign bit.
constexpr std::size_t vorzeichen_im = offsetof(Schritt, kreis.mitte.im) + 9;
static_assert(sizeof(Einschluss) == 48 && sizeof(long double) == 16 &&
              offsetof(Schritt, kreis) == 0);

// The pairs of disks: (0,1), (0,2), (0,3), (1,2) in the first vector, (1,3), (2,3) in the first
// two lanes of the second (its last two repeat them).
constexpr int paar_i[6] = {0, 0, 0, 1, 1, 2};
constexpr int paar_j[6] = {1, 2, 3, 2, 3, 3};

// The four disks for each layout of the steps (bit s: step s off the real axis; a layout that
// does not make four disks is never used): the step disk d comes from, whether it is the mirror
// image, and the pairs of a disk and its own mirror image (bit p for pair p).
struct Anordnung {
    int schritt[4];
    bool gespiegelt[4];
    unsigned spiegelpaare;
    unsigned komplex; // the disks of steps off the real axis
};

constexpr Anordnung anordnungen[8] = {
    {{0, 1, 2, 3}, {false, false, false, false}, 0, 0},
    {{0, 0, 1, 2}, {false, true, false, false}, 1u << 0, 0x3},
    {{0, 1, 1, 2}, {false, false, true, false}, 1u << 3, 0x6},
    {{0, 0, 1, 1}, {false, true, false, true}, (1u << 0) | (1u << 5), 0xf},
    {{0, 1, 2, 2}, {false, false, false, true}, 1u << 5, 0xc},
    {{0, 1, 2, 3}, {false, false, false, false}, 0, 0},
    {{0, 1, 2, 3}, {false, false, false, false}, 0, 0},
    {{0, 1, 2, 3}, {false, false, false, false}, 0, 0},
};

// The same for the lanes: the sign bits that mirror the imaginary parts of the double copies; for
// the copies of the disks, the bit that flips the sign of the long double imaginary part (in its
// upper eight bytes); the offset of each disk's step.
struct Lanes {
    alignas(32) std::uint64_t spiegel_im[4];
    alignas(16) std::uint64_t zeichen[4][2];
    std::uint64_t versatz[4];
};

struct Lanestabelle {
    Lanes l[8];
};

constexpr Lanestabelle lanes_bauen()
{
    Lanestabelle t{};
    for (int a = 0; a < 8; ++a)
        for (int d = 0; d < 4; ++d) {
            int s = anordnungen[a].schritt[d];
            bool g = anordnungen[a].gespiegelt[d];
            t.l[a].spiegel_im[d] = g ? 0x8000000000000000ULL : 0;
            t.l[a].zeichen[d][1] = g ? 0x8000 : 0;
            t.l[a].versatz[d] = static_cast<std::uint64_t>(s) * sizeof(Schritt);
        }
    return t;
}

constexpr Lanestabelle lanes = lanes_bauen();

// For the six bits of the orders (bit p: disk paar_i[p] before disk paar_j[p]), each disk's place
// as trennen counts it, times the size of a disk, in byte d.
struct Plaetze {
    std::uint32_t p[64];
};

constexpr Plaetze plaetze_bauen()
{
    Plaetze t{};
    for (unsigned davor = 0; davor < 64; ++davor) {
        unsigned platz[4] = {0, 0, 0, 0};
        for (int p = 0; p < 6; ++p) {
            bool d = ((davor >> p) & 1) != 0;
            platz[paar_j[p]] += d ? 1 : 0;
            platz[paar_i[p]] += d ? 0 : 1;
        }
        for (int d = 0; d < 4; ++d)
            t.p[davor] |= (platz[d] * static_cast<unsigned>(sizeof(Einschluss))) << (8 * d);
    }
    return t;
}

constexpr Plaetze plaetze = plaetze_bauen();

SPUR __m256d mal(double a, __m256d x)
{
    return _mm256_mul_pd(_mm256_set1_pd(a), x);
}

SPUR __m256d groesser(__m256d x, __m256d y)
{
    return _mm256_cmp_pd(x, y, _CMP_GT_OS);
}

// std::fabs in every lane: the sign bit cleared.
SPUR __m256d betrag(__m256d x)
{
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
}

// The doubles at offset wo of the four disks' steps, disk d's in lane d: eight bytes at a time,
// as the step wrote them (a wider load of what narrower stores have just written waits for them).
SPUR __m256d spalte(const unsigned char* const von[4], std::size_t wo)
{
    auto x = [&](int d) { return reinterpret_cast<const double*>(von[d] + wo); };
    __m128d unten = _mm_loadh_pd(_mm_load_sd(x(0)), x(1));
    __m128d oben = _mm_loadh_pd(_mm_load_sd(x(2)), x(3));
    return _mm256_insertf128_pd(_mm256_castpd128_pd256(unten), oben, 1);
}

// The quick tests of one vector of pairs, a from the lanes of the disks given by ia, b by ib:
// bits of the lanes apart by far (fern), whose real parts decide the order (klar), and whose
// first disk has the smaller real part (links).
template <int ia, int ib>
SPUR void paare(__m256d re, __m256d im, __m256d radius, __m256d groesse, int& fern, int& klar,
                int& links)
{
    __m256d dre = _mm256_sub_pd(_mm256_permute4x64_pd(re, ia), _mm256_permute4x64_pd(re, ib));
    __m256d dim = _mm256_sub_pd(_mm256_permute4x64_pd(im, ia), _mm256_permute4x64_pd(im, ib));
    __m256d fehler = mal(0x1p-50, _mm256_add_pd(_mm256_permute4x64_pd(groesse, ia),
                                                _mm256_permute4x64_pd(groesse, ib)));
    __m256d summe = mal(1 + 0x1p-50, _mm256_add_pd(_mm256_add_pd(_mm256_permute4x64_pd(radius, ia),
                                                                 _mm256_permute4x64_pd(radius, ib)),
                                                   fehler));
    // (dre * dre + dim * dim) * (1 - 2^-48) > summe * summe * (1 + 2^-48)
    __m256d abstand = _mm256_add_pd(_mm256_mul_pd(dre, dre), _mm256_mul_pd(dim, dim));
    fern = _mm256_movemask_pd(
        groesser(_mm256_mul_pd(abstand, _mm256_set1_pd(1 - 0x1p-48)),
                 _mm256_mul_pd(_mm256_mul_pd(summe, summe), _mm256_set1_pd(1 + 0x1p-48))));
    klar = _mm256_movemask_pd(groesser(betrag(dre), fehler));
    links = _mm256_movemask_pd(_mm256_cmp_pd(dre, _mm256_setzero_pd(), _CMP_LT_OS));
}

// The lanes of _mm256_permute4x64_pd: lane d from lane (imm >> 2d) & 3.
constexpr int lanes_aus(int a, int b, int c, int d)
{
    return a | (b << 2) | (c << 4) | (d << 6);
}

} // namespace

__attribute__((target("avx2"))) bool schnell_trennen_eins(const Schritt t[4], int anzahl,
                                                          Einschluss aus[4])
{
    if (anzahl < 2 || anzahl > 4)
        return false; // never four disks
    // The steps off the real axis, and four disks with their mirror images.
    const auto* basis = reinterpret_cast<const unsigned char*>(t);
    unsigned komplex = 0;
    for (int s = 0; s < 4; ++s)
        komplex |= (s < anzahl && t[s < anzahl ? s : 0].mitte.im != 0 ? 1u : 0u) << s;
    // The number of bits of komplex (below 16), from a table in one word.
    int mehr = static_cast<int>((0x4332322132212110ULL >> (4 * komplex)) & 0xf);
    if (anzahl + mehr != 4)
        return false;
    const Anordnung& a = anordnungen[komplex];
    const Lanes& l = lanes.l[komplex];
    // Each disk's double copies in its lane.
    const unsigned char* von[4];
    for (int d = 0; d < 4; ++d)
        von[d] = basis + l.versatz[d];
    __m256d re = spalte(von, offsetof(Schritt, mitte.re));
    __m256d im = _mm256_xor_pd(spalte(von, offsetof(Schritt, mitte.im)),
                               _mm256_load_pd(reinterpret_cast<const double*>(l.spiegel_im)));
    __m256d radius = spalte(von, offsetof(Schritt, radius));
    __m256d groesse = _mm256_add_pd(betrag(re), betrag(im));
    // Each disk off the real axis apart from its mirror image by far (vom_spiegelbild_getrennt,
    // the same for a disk and its mirror image).
    __m256d fehler = mal(0x1p-51, groesse);
    unsigned vom_spiegelbild = static_cast<unsigned>(_mm256_movemask_pd(
        groesser(mal(1 - 0x1p-50, betrag(im)), mal(1 + 0x1p-50, _mm256_add_pd(radius, fehler)))));
    int fern0 = 0, klar0 = 0, links0 = 0, fern1 = 0, klar1 = 0, links1 = 0;
    paare<lanes_aus(0, 0, 0, 1), lanes_aus(1, 2, 3, 2)>(re, im, radius, groesse, fern0, klar0,
                                                        links0);
    paare<lanes_aus(1, 2, 1, 2), lanes_aus(3, 3, 3, 3)>(re, im, radius, groesse, fern1, klar1,
                                                        links1);
    unsigned fern = static_cast<unsigned>(fern0 | (fern1 << 4)) & 0x3f;
    unsigned klar = static_cast<unsigned>(klar0 | (klar1 << 4)) & 0x3f;
    unsigned links = static_cast<unsigned>(links0 | (links1 << 4)) & 0x3f;
    if ((a.komplex & ~vom_spiegelbild) != 0 || fern != 0x3f || (klar | a.spiegelpaare) != 0x3f)
        return false;
    // A disk and its mirror image (pairs 0, 3 and 5 are the only ones that can be such): the one
    // below the axis first, by the sign of the disk's long double imaginary part (vor_nah).
    auto unten = [&](int d) {
        return static_cast<unsigned>(basis[a.schritt[d] * sizeof(Schritt) + vorzeichen_im] >> 7);
    };
    unsigned spiegelvor = (unten(0) | (unten(1) << 3) | (unten(2) << 5)) & a.spiegelpaare;
    unsigned davor = (klar & links) | (~klar & spiegelvor);
    std::uint32_t platz = plaetze.p[davor & 0x3f];
    auto* ziel = reinterpret_cast<unsigned char*>(aus);
    for (int d = 0; d < 4; ++d) {
        // In three 16-byte parts as the step wrote them, the mirror image's sign flipped in the
        // second.
        unsigned char* nach = ziel + ((platz >> (8 * d)) & 0xff);
        const auto* teile = reinterpret_cast<const __m128i*>(von[d]);
        auto* ziele = reinterpret_cast<__m128i*>(nach);
        __m128i mitte_im =
            _mm_xor_si128(_mm_loadu_si128(teile + 1),
                          _mm_load_si128(reinterpret_cast<const __m128i*>(l.zeichen[d])));
        _mm_storeu_si128(ziele, _mm_loadu_si128(teile));
        _mm_storeu_si128(ziele + 1, mitte_im);
        _mm_storeu_si128(ziele + 2, _mm_loadu_si128(teile + 2));
    }
    return true;
}

#undef SPUR

#endif
