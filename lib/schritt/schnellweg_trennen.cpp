// The quick tests of separation and order for four rows of the batch at once, lane j holding row
// j: the same disk, or the same pair of disks, of the four rows in the four lanes of a vector,
// each lane with the operations of trennen in schnellweg.cpp on the same doubles. A row that a
// quick test leaves open is left to that code as a whole.
#include "schritt/schnellweg_trennen.h"

#include <cstddef>
#include <cstdint>

#if QUARTIC_VIER_SPUREN
#include <immintrin.h>

#include "grund/namensraeume.h"
#include "schritt/schnellweg_teile.h"

namespace quartic::schritt {

#define SPUR inline __attribute__((always_inline, target("avx2,fma")))

namespace {

// The double copies of a step lie side by side, after the part owed to the start.
constexpr std::size_t doppelte = offsetof(Schritt, anteil_des_starts);
static_assert(offsetof(Schritt, mitte) == doppelte + 8 &&
              offsetof(Schritt, radius) == doppelte + 24);
// The long double imaginary part of the disk: its upper eight bytes begin with sign and exponent.
constexpr std::size_t lang_im = offsetof(Schritt, kreis.mitte.im);
static_assert(sizeof(Einschluss) == 48 && sizeof(long double) == 16 &&
              offsetof(Schritt, kreis) == 0);

// Lanes without a row take this step, and fail.
const Schritt leer{};
const bool nicht_bestanden[4] = {false, false, false, false};

// Masks are all ones or all zeros in a lane, as doubles.
SPUR __m256d und(__m256d a, __m256d b)
{
    return _mm256_and_pd(a, b);
}

SPUR __m256d oder(__m256d a, __m256d b)
{
    return _mm256_or_pd(a, b);
}

SPUR __m256d nicht(__m256d a)
{
    return _mm256_xor_pd(a, _mm256_castsi256_pd(_mm256_set1_epi64x(-1)));
}

// The ordered comparisons of C (no lane is a NaN here), and x != y.
SPUR __m256d groesser(__m256d x, __m256d y)
{
    return _mm256_cmp_pd(x, y, _CMP_GT_OS);
}

SPUR __m256d ungleich(__m256d x, __m256d y)
{
    return _mm256_cmp_pd(x, y, _CMP_NEQ_UQ);
}

SPUR __m256d mal(double a, __m256d x)
{
    return _mm256_mul_pd(_mm256_set1_pd(a), x);
}

// std::fabs in every lane: the sign bit cleared.
SPUR __m256d betrag(__m256d x)
{
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
}

// A disk of a row in the lanes: its double copies as trennen's Scheibe has them (groesse the sum
// of the magnitudes).
struct Lage {
    __m256d re, im, radius, groesse;
};

SPUR Lage waehle(__m256d ob, const Lage& a, const Lage& b)
{
    return {_mm256_blendv_pd(b.re, a.re, ob), _mm256_blendv_pd(b.im, a.im, ob),
            _mm256_blendv_pd(b.radius, a.radius, ob), _mm256_blendv_pd(b.groesse, a.groesse, ob)};
}

SPUR Lage spiegelbild(const Lage& a)
{
    return {a.re, _mm256_xor_pd(a.im, _mm256_set1_pd(-0.0)), a.radius, a.groesse};
}

// The four disks of a row for each layout of its steps (bit i: step i off the real axis; the
// others are not four disks): the step each comes from, and the bits that flip the sign of the
// imaginary part of the disk's first 32 bytes where it is the mirror image.
struct Anordnung {
    std::uint64_t versatz[4]; // of the step, in bytes
    alignas(32) std::uint64_t zeichen[4][4];
};

constexpr std::uint64_t spiegel = 0x8000;     // in the upper eight bytes of the imaginary part
constexpr std::uint64_t sb = sizeof(Schritt); // a step, in bytes
constexpr Anordnung anordnungen[8] = {
    {{0, sb, 2 * sb, 3 * sb}, {}},
    {{0, 0, sb, 2 * sb}, {{}, {0, 0, 0, spiegel}, {}, {}}},
    {{0, sb, sb, 2 * sb}, {{}, {}, {0, 0, 0, spiegel}, {}}},
    {{0, 0, sb, sb}, {{}, {0, 0, 0, spiegel}, {}, {0, 0, 0, spiegel}}},
    {{0, sb, 2 * sb, 2 * sb}, {{}, {}, {}, {0, 0, 0, spiegel}}},
    {{}, {}},
    {{}, {}},
    {{}, {}},
};

// A step of the four lanes (p[j] in lane j): its double copies, the part owed to the start, and
// all ones where trennen puts it before its own mirror image (vor_nah: its centre below the axis).
SPUR Lage lage(const Schritt* const p[4], __m256d& anteil, __m256d& unten)
{
    const auto* a = reinterpret_cast<const unsigned char*>(p[0]);
    const auto* b = reinterpret_cast<const unsigned char*>(p[1]);
    const auto* c = reinterpret_cast<const unsigned char*>(p[2]);
    const auto* d = reinterpret_cast<const unsigned char*>(p[3]);
    // Four rows of (anteil_des_starts, mitte.re, mitte.im, radius) into four columns.
    __m256d z0 = _mm256_loadu_pd(reinterpret_cast<const double*>(a + doppelte));
    __m256d z1 = _mm256_loadu_pd(reinterpret_cast<const double*>(b + doppelte));
    __m256d z2 = _mm256_loadu_pd(reinterpret_cast<const double*>(c + doppelte));
    __m256d z3 = _mm256_loadu_pd(reinterpret_cast<const double*>(d + doppelte));
    __m256d u0 = _mm256_unpacklo_pd(z0, z1), u1 = _mm256_unpackhi_pd(z0, z1);
    __m256d u2 = _mm256_unpacklo_pd(z2, z3), u3 = _mm256_unpackhi_pd(z2, z3);
    anteil = _mm256_permute2f128_pd(u0, u2, 0x20);
    Lage l;
    l.re = _mm256_permute2f128_pd(u1, u3, 0x20);
    l.im = _mm256_permute2f128_pd(u0, u2, 0x31);
    l.radius = _mm256_permute2f128_pd(u1, u3, 0x31);
    l.groesse = _mm256_add_pd(betrag(l.re), betrag(l.im));
    // negativ(&kreis.mitte.im): the sign bit of the upper part (its lowest 16 bits) moved to the
    // top of the lane.
    __m256i w0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + lang_im));
    __m256i w1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + lang_im));
    __m256i w2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + lang_im));
    __m256i w3 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + lang_im));
    __m256i oben = _mm256_permute2x128_si256(_mm256_unpackhi_epi64(w0, w1),
                                             _mm256_unpackhi_epi64(w2, w3), 0x20);
    unten = _mm256_castsi256_pd(
        _mm256_cmpgt_epi64(_mm256_setzero_si256(), _mm256_slli_epi64(oben, 48)));
    return l;
}

} // namespace

__attribute__((target("avx2,fma"))) void
schnell_trennen_vier(int zeilen, const Schritt (*t)[4], const bool (*bestanden)[4],
                     const int anzahl[4], Einschluss* const aus[4], bool fertig[4])
{
    // Step i of lane j, the first one where the row has fewer (a lane without a row: leer);
    // whether all passed.
    const Schritt* p[4][4];
    long long zahl[4], alle_bestanden[4];
    for (int j = 0; j < 4; ++j) {
        int z = anzahl[j];
        const Schritt* basis = z > 0 ? t[j] : &leer;
        const bool* b = z > 0 ? bestanden[j] : nicht_bestanden;
        int wo1 = z > 1 ? 1 : 0, wo2 = z > 2 ? 2 : 0, wo3 = z > 3 ? 3 : 0;
        zahl[j] = z;
        alle_bestanden[j] = -static_cast<long long>(b[0] & b[wo1] & b[wo2] & b[wo3]);
        p[0][j] = basis;
        p[1][j] = basis + wo1;
        p[2][j] = basis + wo2;
        p[3][j] = basis + wo3;
    }
    __m256i vzahl = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(zahl));
    __m256d ok =
        _mm256_castsi256_pd(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(alle_bestanden)));
    // Each step, whether it is off the real axis, and the number of disks with the mirror images.
    Lage s[4];
    __m256d komplex[4], unten[4];
    __m256i gefunden = vzahl;
    for (int i = 0; i < 4; ++i) {
        __m256d anteil;
        s[i] = lage(p[i], anteil, unten[i]);
        __m256d da = _mm256_castsi256_pd(_mm256_cmpgt_epi64(vzahl, _mm256_set1_epi64x(i)));
        komplex[i] = und(ungleich(s[i].im, _mm256_setzero_pd()), da);
        gefunden = _mm256_sub_epi64(gefunden, _mm256_castpd_si256(komplex[i]));
        // Not locker (schnellweg_teile.h); radius / 4 and radius * 0.25 round the same number.
        __m256d locker = und(groesser(anteil, mal(0.25, s[i].radius)),
                             groesser(s[i].radius, mal(schnell_locker_ab, s[i].groesse)));
        ok = _mm256_andnot_pd(locker, ok);
        // vom_spiegelbild_getrennt, for a step off the real axis.
        __m256d fehler = mal(schnell_rundung_spiegel, s[i].groesse);
        __m256d getrennt = groesser(mal(1 - schnell_rundung, betrag(s[i].im)),
                                    mal(1 + schnell_rundung, _mm256_add_pd(s[i].radius, fehler)));
        ok = und(ok, oder(getrennt, nicht(komplex[i])));
    }
    ok = und(ok, _mm256_castsi256_pd(_mm256_cmpeq_epi64(gefunden, _mm256_set1_epi64x(4))));
    // Four disks: each step, followed by its mirror image where it is off the real axis (the
    // layouts of anordnungen).
    const __m256d c0 = komplex[0], c1 = komplex[1], c2 = komplex[2];
    Lage k[4];
    k[0] = s[0];
    k[1] = waehle(c0, spiegelbild(s[0]), s[1]);
    Lage nach1 = waehle(c1, spiegelbild(s[1]), s[2]);
    k[2] = waehle(c0, s[1], nach1);
    k[3] = waehle(c0, nach1, waehle(c1, s[2], waehle(c2, spiegelbild(s[2]), s[3])));
    // The pairs of a disk and its own mirror image, and for them the order of vor_nah (where the
    // pair is not one, the row fails unless the real parts decide).
    const __m256d keins = _mm256_setzero_pd();
    const __m256d gleich[6] = {c0,    keins,
                               keins, _mm256_andnot_pd(c0, c1),
                               keins, oder(und(c0, c1), _mm256_andnot_pd(oder(c0, c1), c2))};
    const __m256d vorher[6] = {unten[0], keins, keins,
                               unten[1], keins, _mm256_blendv_pd(unten[2], unten[1], c0)};
    // getrennt and vor on the double copies for the six pairs.
    constexpr int paar_i[6] = {0, 0, 0, 1, 1, 2};
    constexpr int paar_j[6] = {1, 2, 3, 2, 3, 3};
    __m256i platz[4] = {};
    for (int q = 0; q < 6; ++q) {
        const Lage& x = k[paar_i[q]];
        const Lage& y = k[paar_j[q]];
        __m256d dre = _mm256_sub_pd(x.re, y.re);
        __m256d dim = _mm256_sub_pd(x.im, y.im);
        __m256d fehler = mal(schnell_rundung, _mm256_add_pd(x.groesse, y.groesse));
        __m256d summe =
            mal(1 + schnell_rundung, _mm256_add_pd(_mm256_add_pd(x.radius, y.radius), fehler));
        // (dre * dre + dim * dim) * (1 - 2^-48) > summe * summe * (1 + 2^-48)
        __m256d abstand = _mm256_add_pd(_mm256_mul_pd(dre, dre), _mm256_mul_pd(dim, dim));
        __m256d fern =
            groesser(_mm256_mul_pd(abstand, _mm256_set1_pd(1 - schnell_rundung_quadrate)),
                     _mm256_mul_pd(_mm256_mul_pd(summe, summe),
                                   _mm256_set1_pd(1 + schnell_rundung_quadrate)));
        __m256d klar = groesser(betrag(dre), fehler);
        __m256d links = _mm256_cmp_pd(dre, _mm256_setzero_pd(), _CMP_LT_OS);
        ok = und(ok, und(fern, oder(klar, gleich[q])));
        __m256i davor = _mm256_castpd_si256(_mm256_blendv_pd(vorher[q], links, klar));
        platz[paar_j[q]] = _mm256_sub_epi64(platz[paar_j[q]], davor);
        platz[paar_i[q]] =
            _mm256_sub_epi64(platz[paar_i[q]], _mm256_xor_si256(davor, _mm256_set1_epi64x(-1)));
    }
    // Per lane: where the four disks go, in bytes (at most 3 * 48), in its bytes 0 to 3, the
    // layout in byte 4.
    __m256i wort = _mm256_or_si256(
        _mm256_or_si256(platz[0], _mm256_slli_epi64(platz[1], 8)),
        _mm256_or_si256(_mm256_slli_epi64(platz[2], 16), _mm256_slli_epi64(platz[3], 24)));
    static_assert(sizeof(Einschluss) == 32 + 16);
    wort = _mm256_add_epi64(_mm256_slli_epi64(wort, 5), _mm256_slli_epi64(wort, 4));
    __m256i art = _mm256_or_si256(
        _mm256_and_si256(_mm256_castpd_si256(c0), _mm256_set1_epi64x(1)),
        _mm256_or_si256(_mm256_and_si256(_mm256_castpd_si256(c1), _mm256_set1_epi64x(2)),
                        _mm256_and_si256(_mm256_castpd_si256(c2), _mm256_set1_epi64x(4))));
    wort = _mm256_or_si256(wort, _mm256_slli_epi64(art, 32));
    std::uint64_t woerter[4];
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(woerter), wort);
    int erfolg = _mm256_movemask_pd(ok);
    for (int j = 0; j < zeilen; ++j) {
        fertig[j] = ((erfolg >> j) & 1) != 0;
        if (!fertig[j])
            continue;
        const auto* quelle = reinterpret_cast<const unsigned char*>(t[j]);
        auto* ziel = reinterpret_cast<unsigned char*>(aus[j]);
        const Anordnung& a = anordnungen[woerter[j] >> 32];
        for (int i = 0; i < 4; ++i) {
            // The centre (the mirror image's sign flipped), then the radius.
            const unsigned char* von = quelle + a.versatz[i];
            unsigned char* nach = ziel + ((woerter[j] >> (8 * i)) & 0xff);
            __m256i mitte =
                _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(von)),
                                 _mm256_load_si256(reinterpret_cast<const __m256i*>(a.zeichen[i])));
            __m128i radius = _mm_loadu_si128(reinterpret_cast<const __m128i*>(von + 32));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(nach), mitte);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(nach + 32), radius);
        }
    }
}

} // namespace quartic::schritt

#undef SPUR

#endif
