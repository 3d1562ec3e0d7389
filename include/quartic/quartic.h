/* Verified roots of a real polynomial of degree at most four, each in a disk that provably holds
 * it. */
#ifndef QUARTIC_QUARTIC_H
#define QUARTIC_QUARTIC_H

#include <stddef.h>

/* The version of the library this header belongs to. */
#define QUARTIC_VERSION_MAJOR 1
#define QUARTIC_VERSION_MINOR 1
#define QUARTIC_VERSION_PATCH 0

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__) && defined(QUARTIC_BUILDING)
#define QUARTIC_API __attribute__((visibility("default")))
#else
#define QUARTIC_API
#endif

/* A disk of the complex plane: centre re + im i and radius. */
typedef struct quartic_disk {
    long double re, im, radius;
} quartic_disk;

/* The roots of coeff[0] x^4 + coeff[1] x^3 + coeff[2] x^2 + coeff[3] x + coeff[4].
 *
 * error is NULL when the coefficients are exact; otherwise error[k] >= 0 bounds how far the true
 * coefficient k may lie from coeff[k], and every disk holds the roots of each polynomial within
 * these bounds.
 *
 * Returns n, the degree left when the leading zero coefficients are dropped, and writes the n
 * roots with multiplicity to roots[0..n-1], ordered by real part, then imaginary part. Every root
 * lies in its disk; the roots of one cluster share one centre and radius, and a cluster of m
 * disks holds exactly m roots. The disk of a single root with im == 0 holds a real root; a
 * cluster with im == 0 holds roots closed under conjugation (a real one among them when m is
 * odd). An exact zero root (a trailing zero coefficient with zero error) has centre 0 and
 * radius 0, unless the disk of another root reaches 0: the zero roots and that disk's cluster
 * then form one cluster around 0.
 *
 * The whole range: no centre or radius is ever NaN. A root with a part larger than LDBL_MAX in
 * size (long double cannot hold it) lies in a finite disk that reaches beyond LDBL_MAX, and
 * counts in its cluster as every root does, or else gets a disk of its own with radius
 * INFINITY: each part of its centre beyond LDBL_MAX is INFINITY with that part's sign, the other
 * part is the part's approximate value (0, with the part's sign, where it is negligible beside
 * the other one). Such a disk proves nothing and belongs to no cluster; it still counts in n and in
 * the order by real part. Every root that long double holds, LDBL_MAX and the subnormals included,
 * has a finite radius, whatever the other roots are; the finite disks hold exactly the roots that
 * have no disk of radius INFINITY, clusters as above. With bounds, the roots are those of every
 * polynomial within them: a disk around a finite centre may have radius INFINITY only where one of
 * these polynomials has a root larger than LDBL_MAX / 16 in size; otherwise, where no way proves
 * tighter disks, all disks are one cluster around 0 that bounds every such root. Below LDBL_MIN the
 * radius includes a few LDBL_TRUE_MIN for the rounding of the centre to the subnormals.
 *
 * With exact coefficients the disks are tight where the roots lie apart: a root x of size
 * |x| >= LDBL_MIN / LDBL_EPSILON whose other roots all lie more than 1e-3 |x| away from it gets
 * a centre within 1e-18 |x| of it and a radius of at most 1e-18 |x| when it is simple; an exact
 * double root gets them within 1e-15 |x|, an exact triple root within 1e-10 |x| and an exact
 * fourfold root within 1e-7 |x|. Closer roots may form one cluster.
 *
 * Returns -1 and writes nothing when coeff or roots is NULL, a coefficient or bound is not
 * finite, a bound is negative, all coefficients are zero, or the degree is not determined: a
 * dropped zero coefficient has a nonzero bound, or the first nonzero coefficient is not larger
 * than its bound.
 *
 * Reentrant and thread-safe; it allocates nothing, takes at most 16 KiB of the calling thread's
 * stack and works under any rounding mode. It computes in its own floating-point environment and
 * leaves the caller's as it was: the rounding modes, the x87 control and status words (every
 * exception flag, the denormal one included) and the MXCSR. No exception traps, whichever the
 * caller has unmasked. errno, which the mathematical functions it calls may set on the way, is
 * left as it was too. */
QUARTIC_API int quartic_roots(const long double coeff[5], const long double error[5],
                              quartic_disk roots[4]);

/* n equations at once: row i has the coefficients coeff[5i..5i+4] and, unless error is NULL, the
 * bounds error[5i..5i+4]. Its disks go to roots[4i..4i+3] and what quartic_roots returns for it
 * (the degree, or -1) to degree[i]; roots[4i+degree[i]..4i+3], and all four of a refused row,
 * are left as they were. Every row gets the same disks, bit for bit, as a call of quartic_roots
 * for it; a refused row does not stop the others.
 *
 * Returns the number of refused rows; n, and writes nothing, when coeff, roots or degree is NULL.
 * For n = 0 nothing is read or written. The caller's environment (and errno) is set aside and
 * restored once for the whole batch. Where the processor has AVX2, the rows' first stages
 * (checks, scaling, closed form) run four at a time in vector lanes, and so do the proven steps
 * of the roots of rows with complex roots, across rows; each lane with the operations of a
 * single call: the same bits whatever the processor. Reentrant and thread-safe; it allocates
 * nothing and takes at most 32 KiB of the calling thread's stack (built with optimisation, as
 * the packages are; up to about 40 KiB without). */
QUARTIC_API size_t quartic_roots_n(size_t n, const long double* coeff, const long double* error,
                                   quartic_disk* roots, int* degree);

/* A disk of the complex plane in double precision: centre re + im i and radius. */
typedef struct quartic_disk_d {
    double re, im, radius;
} quartic_disk_d;

/* quartic_roots for double coefficients and bounds, with disks in double precision. The
 * contract is quartic_roots' in double: every root (of every polynomial within the bounds) lies
 * in its disk, a cluster of m disks holds exactly m roots, the same order, no NaN, and radius
 * INFINITY only for a root beyond DBL_MAX (where a part of the whole long double disk lies
 * beyond DBL_MAX in size; that part of the centre is then INFINITY with its sign), every other
 * root in a finite disk, which may reach beyond DBL_MAX and then holds such a root too. Where the
 * four roots are simple and apart (most equations), the disks come from a quick way in double
 * precision alone: four pairwise disjoint disks, each holding exactly one root, a conjugate pair
 * as mirror images, a disk with a real centre holding a real root. Where it proves nothing, each
 * disk is the long double one rounded outward: its centre to the nearest double (a part beyond
 * DBL_MAX to DBL_MAX), its radius grown by that rounding and rounded up; clusters whose disks
 * grew into each other become one, around the real axis where their disks are mirror images of
 * each other. With exact coefficients a simple root x with |x| >= DBL_MIN / DBL_EPSILON whose
 * other roots lie more than 1e-3 |x| away gets a centre within and a radius of at most 1e-15 |x|
 * (about four units in the last place), and exact double, triple and fourfold roots theirs
 * within 1e-15 |x|, 1e-10 |x| and 1e-7 |x| plus that much.
 *
 * Returns what quartic_roots returns for the coefficients and bounds widened to long double, -1
 * also for coeff or roots NULL. Reentrant and thread-safe; it allocates nothing, takes at most
 * 17 KiB of stack, works under any rounding mode and leaves the caller's floating-point
 * environment and errno as they were. */
QUARTIC_API int quartic_roots_d(const double coeff[5], const double error[5],
                                quartic_disk_d roots[4]);

/* quartic_roots_n for double rows: row i's disks go to roots[4i..4i+3] and its degree or -1 to
 * degree[i]; every row gets the bits a call of quartic_roots_d gives it. Returns the number of
 * refused rows; n, and writes nothing, when coeff, roots or degree is NULL. It takes at most
 * 48 KiB of stack; otherwise as quartic_roots_n. */
QUARTIC_API size_t quartic_roots_d_n(size_t n, const double* coeff, const double* error,
                                     quartic_disk_d* roots, int* degree);

/* An interval [lo, hi] of the real axis and how many roots of a cluster it belongs to. */
typedef struct quartic_interval_d {
    double lo, hi;
    int roots;
} quartic_interval_d;

/* The real roots of the polynomial of quartic_roots_d, proven by its disks: for each disk (each
 * cluster once) that meets the real axis, the interval it covers there, ordered from left to
 * right. An interval with roots == 1 whose disk lies on the axis holds exactly one real root. An
 * interval of a cluster of m disks (roots == m) holds those m roots, closed under conjugation:
 * they may be m real roots, or pairs close to the axis, which no floating-point method tells
 * apart from real ones (a real one among them when m is odd); so may a root beyond DBL_MAX of
 * which only the sign of its real part is known, as [DBL_MAX, INFINITY] or [-INFINITY,
 * -DBL_MAX]. *real is the number of real roots where the disks decide it, and -1 where an
 * interval of the second kind leaves it open. Returns the number of intervals, or -1 (writing
 * nothing) where quartic_roots_d does, or intervals or real is NULL. As quartic_roots_d, it leaves
 * the caller's floating-point environment and errno as they were. */
QUARTIC_API int quartic_roots_real_d(const double coeff[5], const double error[5],
                                     quartic_interval_d intervals[4], int* real);

#ifdef __cplusplus
}
#endif

#endif
