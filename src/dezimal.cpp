// Exponent notation from exact integer arithmetic: |x| = m 2^e with a 64-bit m, and the digits
// are floor(m 2^e 10^s) for the s that leaves stellen + 1 of them, rounded by the remainder.
// Where x is 0, not finite, or outside 2^-84 to 2^84 (where 128-bit integers would not do),
// snprintf writes it.
#include "dezimal.h"

#include <array>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "fuenf_hoch.h"
#include "grund/bits.h"

using namespace quartic::grund;

namespace {

using u128 = unsigned __int128;

constexpr std::array<u128, 23> zehn_hoch = [] {
    std::array<u128, 23> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = t[i - 1] * 10;
    return t;
}();

std::size_t mit_printf(long double x, int stellen, Rundung rundung, char* text)
{
    int vorher = std::fegetround();
    std::fesetround(rundung == Rundung::aufwaerts ? FE_UPWARD : FE_TONEAREST);
    int n = std::snprintf(text, dezimal_laenge, "%.*Le", stellen, x);
    std::fesetround(vorher);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

// floor(m 2^t 5^s) and how the rest compares with one half.
struct Teilung {
    u128 q;
    int gegen_halb; // -1, 0, +1: rest below, at, above one half
    bool exakt;     // no rest
    int zu_gross;   // +1: the quotient would not fit (the exponent guess too small), else 0
};

Teilung vergleiche(u128 rest, u128 nenner)
{
    // 2 rest against nenner, without overflow: rest < nenner.
    u128 andere = nenner - rest;
    return {0, rest > andere ? 1 : (rest == andere ? 0 : -1), rest == 0, 0};
}

// The 192-bit product m 5^s (s >= 0) as three 64-bit limbs, lowest first.
void produkt(std::uint64_t m, u128 f, std::uint64_t p[3])
{
    u128 a = static_cast<u128>(m) * static_cast<std::uint64_t>(f);
    u128 b = static_cast<u128>(m) * static_cast<std::uint64_t>(f >> 64);
    u128 c = (a >> 64) + static_cast<std::uint64_t>(b);
    p[0] = static_cast<std::uint64_t>(a);
    p[1] = static_cast<std::uint64_t>(c);
    p[2] = static_cast<std::uint64_t>((b >> 64) + (c >> 64));
}

Teilung teile(std::uint64_t m, int t, int s)
{
    if (s >= 0) {
        std::uint64_t p[3];
        produkt(m, fuenf_hoch[static_cast<std::size_t>(s)], p);
        if (t >= 0) {
            // p 2^t, which must stay below 2^100 (far above any quotient in range).
            u128 wert = static_cast<u128>(p[1]) << 64 | p[0];
            if (p[2] != 0 || t > 36 || (wert >> (100 - t)) != 0)
                return {0, 0, true, 1};
            return {wert << t, -1, true, 0};
        }
        int r = -t;
        if (r >= 192)
            return {0, -1, p[0] == 0 && p[1] == 0 && p[2] == 0, 0};
        // q = p >> r; the rest is the low r bits, one half is bit r - 1.
        std::uint64_t q[3] = {0, 0, 0};
        int limbs = r / 64, bits = r % 64;
        for (int i = 0; i + limbs < 3; ++i) {
            q[i] = p[i + limbs] >> bits;
            if (bits != 0 && i + limbs + 1 < 3)
                q[i] |= p[i + limbs + 1] << (64 - bits);
        }
        if (q[2] != 0 || (q[1] >> 36) != 0)
            return {0, 0, true, 1};
        std::uint64_t rest[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) {
            int von = i * 64;
            if (von + 64 <= r)
                rest[i] = p[i];
            else if (von < r)
                rest[i] = p[i] & ((std::uint64_t{1} << (r - von)) - 1);
        }
        int halb_limb = (r - 1) / 64;
        std::uint64_t halb_bit = std::uint64_t{1} << ((r - 1) % 64);
        int gegen_halb = 0;
        for (int i = 2; i >= 0 && gegen_halb == 0; --i) {
            std::uint64_t h = i == halb_limb ? halb_bit : 0;
            if (rest[i] != h)
                gegen_halb = rest[i] > h ? 1 : -1;
        }
        bool exakt = rest[0] == 0 && rest[1] == 0 && rest[2] == 0;
        return {static_cast<u128>(q[1]) << 64 | q[0], gegen_halb, exakt, 0};
    }
    std::uint64_t fuenf = static_cast<std::uint64_t>(fuenf_hoch[static_cast<std::size_t>(-s)]);
    if (t >= 0) {
        if (t > 63)
            return {0, 0, true, 1};
        u128 zaehler = static_cast<u128>(m) << t;
        Teilung d = vergleiche(zaehler % fuenf, fuenf);
        d.q = zaehler / fuenf;
        return d;
    }
    if (-t > 64)
        return {0, -1, false, 0}; // the quotient is 0: the guess was too large
    u128 nenner = static_cast<u128>(fuenf) << -t;
    Teilung d = vergleiche(m % nenner, nenner);
    d.q = m / nenner;
    return d;
}

// Writes the laenge digits of q (below 10^21) so that they end at ende.
char* ziffern(u128 q, int laenge, char* ende)
{
    char* p = ende;
    if (laenge > 19) {
        std::uint64_t unten = static_cast<std::uint64_t>(q % 10000000000ULL);
        q /= 10000000000ULL;
        for (int i = 0; i < 10; ++i) {
            *--p = static_cast<char>('0' + unten % 10);
            unten /= 10;
        }
        laenge -= 10;
    }
    std::uint64_t rest = static_cast<std::uint64_t>(q);
    for (int i = 0; i < laenge; ++i) {
        *--p = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    return p;
}

} // namespace

std::size_t dezimal(long double x, int stellen, Rundung rundung, char* text)
{
    int feld = exponentfeld(&x);
    if (feld == 0 || feld == 0x7fff || stellen < 0 || stellen > 20)
        return mit_printf(x, stellen, rundung, text);
    std::uint64_t m = 0;
    std::memcpy(&m, &x, sizeof m);
    int e = feld - 16383 - 63; // |x| = m 2^e
    if (e + 63 < -84 || e + 63 >= 84 || (m >> 63) == 0)
        return mit_printf(x, stellen, rundung, text);
    bool negativ = ::negativ(&x);
    // A guess of floor(log10 |x|), off by at most one, then corrected.
    double log2_x = (e + 63) + (static_cast<double>(m >> 11) * 0x1p-52 - 1);
    int k = static_cast<int>(std::floor(log2_x * 0.30102999566398120));
    Teilung d{};
    for (int versuch = 0; versuch < 4; ++versuch) {
        int s = stellen - k;
        d = teile(m, e + s, s);
        if (d.zu_gross != 0 || d.q >= zehn_hoch[static_cast<std::size_t>(stellen) + 1])
            ++k;
        else if (d.q < zehn_hoch[static_cast<std::size_t>(stellen)])
            --k;
        else
            break;
    }
    bool auf = rundung == Rundung::naechste ? d.gegen_halb > 0 || (d.gegen_halb == 0 && (d.q & 1))
                                            : !negativ && !d.exakt;
    u128 q = d.q + (auf ? 1 : 0);
    if (q == zehn_hoch[static_cast<std::size_t>(stellen) + 1]) {
        q = zehn_hoch[static_cast<std::size_t>(stellen)];
        ++k;
    }
    char puffer[dezimal_laenge];
    char* ende = puffer + sizeof puffer;
    char* anfang = ziffern(q, stellen + 1, ende);
    char* z = text;
    if (negativ)
        *z++ = '-';
    *z++ = *anfang++;
    if (stellen > 0) {
        *z++ = '.';
        std::memcpy(z, anfang, static_cast<std::size_t>(stellen));
        z += stellen;
    }
    *z++ = 'e';
    *z++ = k < 0 ? '-' : '+';
    int betrag = k < 0 ? -k : k;
    *z++ = static_cast<char>('0' + betrag / 10);
    *z++ = static_cast<char>('0' + betrag % 10);
    *z = '\0';
    return static_cast<std::size_t>(z - text);
}
