"""Every kind of value quartic.roots takes: held exactly, its rounding counted in the bounds, or
refused with a reason; checked against the exact roots in rational arithmetic."""

import fractions
import os
import signal
import threading
import time

import numpy as np
import pytest

import quartic

Q = fractions.Fraction


def rational(wert):
    return Q(*np.longdouble(wert).as_integer_ratio())


def haelt(r, zeile, wurzel):
    """Whether a disk of row `zeile` holds the exact real root `wurzel` (rational check)."""
    centre, radius = np.atleast_2d(r.centre)[zeile], np.atleast_2d(r.radius)[zeile]
    grad = int(np.atleast_1d(r.degree)[zeile])
    for j in range(grad):
        abstand_re = rational(centre[j].real) - wurzel
        abstand_im = rational(centre[j].imag)
        if abstand_re**2 + abstand_im**2 <= rational(radius[j])**2:
            return True
    return False


def aus_wurzeln(*wurzeln):
    """The integer coefficients, x**4 first, of the monic polynomial with these integer roots."""
    k = [1]
    for w in wurzeln:
        k = [a - w * b for a, b in zip(k + [0], [0] + k)]
    return [0] * (5 - len(k)) + k


C32 = 2**32 - 1
# Equations from integer roots whose coefficients NumPy alone would round, and the roots.
GANZE = [
    ("beyond_2_63_beside_a_negative", [0, 0, C32, C32]),
    ("just_below_2_64", [-(2**64 - 3)]),
    ("2_64_plus_1_rounded", [-(2**64 + 1)]),
    ("80_bits_rounded", [3**50, -1]),
    ("over_2_1000_rounded", [3**700 + 1, 2]),
    ("2_53_plus_1", [2**53 + 1, -(2**53 + 1)]),
]


@pytest.mark.parametrize("wurzeln", [g[1] for g in GANZE], ids=[g[0] for g in GANZE])
@pytest.mark.parametrize("form", ["list", "object_array", "rows_of_lists"])
def test_python_integers_hold_the_exact_roots(wurzeln, form):
    k = aus_wurzeln(*wurzeln)
    if form == "list":
        r, zeile = quartic.roots(k), 0
    elif form == "object_array":
        r, zeile = quartic.roots(np.array(k, dtype=object)), 0
    else:
        r, zeile = quartic.roots([[1, -10, 35, -50, 24], k]), 1
    assert np.atleast_1d(r.degree)[zeile] == len(wurzeln)
    for w in wurzeln:
        assert haelt(r, zeile, w), w
    # A cluster of m entries holds exactly m roots: the double root c here is one cluster of 2.
    if form == "rows_of_lists":
        einzeln = quartic.roots([[1, -10, 35, -50, 24]], dtype=r.radius.dtype)
        assert np.array_equal(r.radius[0], einzeln.radius[0])


def test_integers_held_exactly_keep_the_exact_disks():
    # 2**64 - 3 is a long double: the disk is the exact root's, as from long double input.
    k = aus_wurzeln(-(2**64 - 3))
    r = quartic.roots([k])
    assert rational(r.centre[0, 0].real) == -(2**64 - 3)
    lang = quartic.roots(np.array([k], np.longdouble))
    assert r.radius.tobytes() == lang.radius.tobytes()


def test_a_rounded_integer_widens_only_its_own_row():
    rng = np.random.default_rng(3)
    zeilen = rng.integers(-100, 100, (50, 5)).tolist()
    genau = quartic.roots(np.array(zeilen, np.longdouble))
    zeilen[7] = aus_wurzeln(3**50, 5, 7)
    r = quartic.roots(zeilen)
    andere = [i for i in range(50) if i != 7]
    assert r.centre[andere].tobytes() == genau.centre[andere].tobytes()
    assert r.radius[andere].tobytes() == genau.radius[andere].tobytes()
    for w in (3**50, 5, 7):
        assert haelt(r, 7, w)


BOUNDS = [
    # A bound just above 2**63 that float64 would round down to 2**63.
    ("2_63_plus_1023", 2**63 + 1023),
    ("80_bits", 3**50),
    ("just_below_2_64", 2**64 - 1),
]


@pytest.mark.parametrize("schranke", [b[1] for b in BOUNDS], ids=[b[0] for b in BOUNDS])
@pytest.mark.parametrize("form", ["list", "object_array"])
def test_integer_bounds_are_rounded_up(schranke, form):
    # x + e with |e| <= schranke: the roots fill [-schranke, schranke].
    f = [[0, 0, 0, 0, schranke]]
    r = quartic.roots([[0, 0, 0, 1, 0]], np.array(f, dtype=object) if form != "list" else f)
    assert r.degree[0] == 1
    for w in (schranke, -schranke):
        assert haelt(r, 0, w)


def test_rounded_coefficients_and_bounds_add_up():
    # (x - 3**50)(x + 1) with the constant term known within 2**63 + 1023.
    k = aus_wurzeln(3**50, -1)
    r = quartic.roots(k, [0, 0, 0, 0, 2**63 + 1023])
    # The roots of the extreme polynomials (constant term -3**50 -+ (2**63 + 1023)) lie about
    # 1.3e-5 from those of the exact one: each disk holds one root of each, where the quadratic
    # changes its sign.
    b = 1 - 3**50
    for c in (-(3**50), -(3**50) - (2**63 + 1023), -(3**50) + 2**63 + 1023):
        for centre, radius in zip(r.centre[:2], r.radius[:2]):
            links = rational(centre.real) - rational(radius)
            rechts = rational(centre.real) + rational(radius)
            assert (links * links + b * links + c) * (rechts * rechts + b * rechts + c) <= 0
    assert np.all(np.isfinite(r.radius[:2]))


DTYPES = [np.int8, np.int16, np.int32, np.int64, np.uint8, np.uint16, np.uint32, np.uint64,
          np.bool_, np.float16, np.float32, np.float64, np.longdouble]


@pytest.mark.parametrize("typ", DTYPES)
def test_every_real_dtype_is_held_exactly(typ):
    k = np.array([[1, 0, -5, 0, 4], [0, 1, 1, 0, 0], [0, 0, 1, 1, 0]]).astype(typ)
    # Long double values give long double disks, every other kind of these the double ones.
    # As uint64, -5 is 2^64 - 5, which float64 cannot hold.
    art = np.longdouble if np.dtype(typ) in (np.longdouble, np.uint64) else np.float64
    genau = quartic.roots(k.astype(np.longdouble), dtype=art)
    for werte in (k, k.astype(object), k.tolist()):
        r = quartic.roots(werte)
        assert r.radius.dtype == art
        assert r.radius.tobytes() == genau.radius.tobytes()
        assert np.array_equal(r.degree, genau.degree)


def test_numpy_scalars_of_every_kind_in_one_list():
    zeile = [np.float32(1), np.int64(-10), np.uint8(35), -50.0, True]
    r = quartic.roots(zeile)
    doppelt = quartic.roots(np.array([1, -10, 35, -50, 1], np.float64))
    assert r.radius.tobytes() == doppelt.radius.tobytes()


REFUSED = [
    ("complex", np.array([1, 2, 3, 4, 5], complex), TypeError, "real"),
    ("complex_in_list", [1, 2, 3, 4, 5j], TypeError, "real"),
    ("strings", np.array(["1", "2", "3", "4", "5"]), TypeError, "real"),
    ("string_in_object_array", np.array([1, 2, 3, 4, "5"], object), TypeError, "str"),
    ("fraction", [1, 2, 3, 4, fractions.Fraction(1, 3)], TypeError, "Fraction"),
    ("datetime", np.array(["2026-01-01"] * 5, "datetime64[D]"), TypeError, "real"),
    ("integer_beyond_the_range", [1, 2, 3, 4, 2**16384], ValueError, "beyond the range"),
    ("negative_integer_beyond_the_range", [1, 2, 3, 4, -(2**20000)], ValueError, "range"),
    ("cubic_row", [1, 2, 3, 4], ValueError, "5 values"),
    ("scalar", 5, ValueError, "5 values"),
    ("masked_value", np.ma.masked_array([1.0, 2, 3, 4, 5], [0, 0, 1, 0, 0]), ValueError,
     "masked"),
]


@pytest.mark.parametrize("werte,art,grund", [r[1:] for r in REFUSED], ids=[r[0] for r in REFUSED])
def test_values_that_cannot_be_held_are_refused_with_a_reason(werte, art, grund):
    with pytest.raises(art, match=grund) as fehler:
        quartic.roots(werte)
    assert "quartic.roots" in str(fehler.value)
    if np.shape(werte) == (5,):
        with pytest.raises(art, match=grund):
            quartic.roots(np.ones(5), werte)


def test_the_largest_integer_of_the_range_is_taken():
    groesste = int(np.finfo(np.longdouble).max.as_integer_ratio()[0])
    r = quartic.roots([0, 0, 0, 1, -groesste])
    assert r.degree == 1 and rational(r.centre[0].real) == groesste
    # One more than the largest rounds to it (nearest), beyond the range only past half a unit.
    r = quartic.roots([0, 0, 0, 1, -(groesste + 1)])
    assert r.degree == 1 and haelt(r, 0, groesste + 1)


def test_an_unmasked_masked_array_is_taken_as_its_data():
    k = np.array([[1.0, -10, 35, -50, 24], [1, 0, 0, 0, -1]])
    r = quartic.roots(np.ma.masked_array(k))
    assert r.radius.tobytes() == quartic.roots(k).radius.tobytes()
    assert type(r.radius) is np.ndarray


@pytest.mark.parametrize("schranken", [1e-3, [1e-3], np.float32(1e-3), [[1e-3]], [1e-3] * 5])
def test_error_broadcasts_as_a_scalar_or_one_value(schranken):
    k = np.random.default_rng(4).uniform(-10, 10, (20, 5))
    voll = quartic.roots(k, np.full((20, 5), np.float32(1e-3) if isinstance(schranken, np.float32)
                                    else 1e-3))
    r = quartic.roots(k, schranken)
    assert r.radius.shape == (20, 4)
    assert r.radius.tobytes() == voll.radius.tobytes()


@pytest.mark.parametrize("schranken", [[1e-3] * 4, np.zeros((3, 5)), np.zeros((20, 2))])
def test_error_that_does_not_broadcast_says_so(schranken):
    with pytest.raises(ValueError, match="does not broadcast"):
        quartic.roots(np.ones((20, 5)), schranken)


def test_ctrl_c_ends_a_long_call_between_blocks():
    k = np.random.default_rng(5).uniform(-10, 10, (1_000_000, 5))
    anfang = time.monotonic()
    quartic.roots(k)
    ganz = time.monotonic() - anfang

    class Abbruch(Exception):
        pass

    def bei_signal(nummer, rahmen):
        raise Abbruch

    alt = signal.signal(signal.SIGINT, bei_signal)
    try:
        gross = np.tile(k, (10, 1))
        zeitgeber = threading.Timer(ganz / 2, os.kill, (os.getpid(), signal.SIGINT))
        anfang = time.monotonic()
        zeitgeber.start()
        with pytest.raises(Abbruch):
            quartic.roots(gross)
        unterbrochen = time.monotonic() - anfang
    finally:
        zeitgeber.cancel()
        signal.signal(signal.SIGINT, alt)
    # The whole call would take ten times `ganz`; it ends soon after the signal.
    assert unterbrochen < 3 * ganz


def test_calls_from_other_threads_give_the_same_bits():
    k = np.random.default_rng(6).uniform(-10, 10, (300_000, 5))
    hier = quartic.roots(k)
    ergebnisse = []
    faden = threading.Thread(target=lambda: ergebnisse.append(quartic.roots(k)))
    faden.start()
    faden.join()
    assert ergebnisse[0].centre.tobytes() == hier.centre.tobytes()


GENAUIGKEITEN = [
    ("float64", np.array([1.0, -10, 35, -50, 24]), None, np.complex128),
    ("float32", np.array([1.0, -10, 35, -50, 24], np.float32), None, np.complex128),
    ("small_integers", [1, -10, 35, -50, 24], None, np.complex128),
    ("int64_beyond_2_53", np.array([0, 0, 0, 1, -(2**53 + 1)], np.int64), None, np.clongdouble),
    ("long_double", np.array([1, -10, 35, -50, 24], np.longdouble), None, np.clongdouble),
    ("float64_asked_long", np.array([1.0, -10, 35, -50, 24]), np.longdouble, np.clongdouble),
    ("long_double_asked_double", np.array([1, -10, 35, -50, 24], np.longdouble), np.float64,
     np.complex128),
    ("complex_names", np.array([1.0, -10, 35, -50, 24]), np.clongdouble, np.clongdouble),
]


@pytest.mark.parametrize("werte,dtype,centre", [g[1:] for g in GENAUIGKEITEN],
                         ids=[g[0] for g in GENAUIGKEITEN])
def test_results_in_the_callers_precision(werte, dtype, centre):
    r = quartic.roots(werte, dtype=dtype)
    assert r.centre.dtype == centre
    assert r.radius.dtype == np.empty(0, centre).real.dtype
    assert not np.any(np.isnan(r.centre[:r.degree]))


def test_an_int64_beyond_float64_keeps_its_exact_root():
    r = quartic.roots(np.array([0, 0, 0, 1, -(2**53 + 1)], np.int64))
    assert haelt(r, 0, 2**53 + 1)


@pytest.mark.parametrize("schranken", [None, [0, 0, 0, 0, 0], [0, 0, 0, 0, 2**-70]])
def test_long_double_asked_in_double_counts_its_rounding(schranken):
    # x - (1 + 2^-60): no double holds the root, the disk reaches it.
    k = np.array([0, 0, 0, 1, -(1 + np.ldexp(np.longdouble(1), -60))], np.longdouble)
    f = None if schranken is None else np.array(schranken, np.longdouble)
    r = quartic.roots(k, f, dtype=np.float64)
    assert r.centre.dtype == np.complex128
    assert haelt(r, 0, Q(1) + Q(1, 2**60))


def test_long_double_beyond_float64_asked_in_double_is_refused():
    k = np.array([0, 0, 0, 1, -np.ldexp(np.longdouble(1), 2000)])
    with pytest.raises(ValueError, match="beyond the range of float64"):
        quartic.roots(k, dtype=np.float64)
    assert quartic.roots(k).centre.dtype == np.clongdouble


@pytest.mark.parametrize("dtype", [np.float32, np.int64, "complex64", object])
def test_other_dtypes_are_no_precision(dtype):
    with pytest.raises(TypeError, match="dtype must be float64 or longdouble"):
        quartic.roots([1, 2, 3, 4, 5], dtype=dtype)
