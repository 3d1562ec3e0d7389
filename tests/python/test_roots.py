"""quartic.roots against single calls of quartic_roots: bits, shapes, dtypes, broadcasting,
bounds, refused rows and dropped degrees."""

import doctest
import importlib.metadata
import os
import subprocess

import numpy as np
import pytest

import quartic

# A long double takes 10 of its 16 bytes.
BYTES = 10


def bits(werte):
    """The 80 bits of every long double in an array of longdouble or clongdouble; the bytes of
    every double in one of float64 or complex128."""
    werte = np.ascontiguousarray(werte)
    if werte.dtype in (np.float64, np.complex128):
        return werte.view(np.uint8).reshape(-1, 8)
    roh = werte.view(np.uint8)
    return roh.reshape(-1, 16)[:, :BYTES]


def gleich(a, b):
    """Same bits, NaN wherever the other has NaN."""
    a, b = np.asarray(a), np.asarray(b)
    assert a.shape == b.shape and a.dtype == b.dtype
    np.testing.assert_array_equal(np.isnan(a), np.isnan(b))
    fuer_bits_a = np.where(np.isnan(a), 0, a)
    fuer_bits_b = np.where(np.isnan(b), 0, b)
    np.testing.assert_array_equal(bits(fuer_bits_a), bits(fuer_bits_b))


def gleiche_loesungen(r, s):
    np.testing.assert_array_equal(r.degree, s.degree)
    gleich(r.centre, s.centre)
    gleich(r.radius, s.radius)


class Referenz:
    """Equations of the test families and the disks single calls of quartic_roots give."""

    def __init__(self, pfad):
        with open(pfad, "rb") as f:
            daten = f.read()
        n_exakt, n_schranken = np.frombuffer(daten, np.uint64, 2)
        self.pos = 16
        self.daten = daten
        self.koeffizienten = self.zahlen(5 * int(n_exakt)).reshape(-1, 5)
        self.grade, self.mitten, self.radien = self.loesungen(int(n_exakt))
        self.koeffizienten_b = self.zahlen(5 * int(n_schranken)).reshape(-1, 5)
        self.schranken_b = self.zahlen(5 * int(n_schranken)).reshape(-1, 5)
        self.grade_b, self.mitten_b, self.radien_b = self.loesungen(int(n_schranken))

    def zahlen(self, n):
        werte = np.frombuffer(self.daten, np.longdouble, n, self.pos)
        self.pos += 16 * n
        return werte

    def loesungen(self, n):
        grade = np.frombuffer(self.daten, np.int32, n, self.pos)
        self.pos += 4 * n
        scheiben = self.zahlen(12 * n).reshape(n, 4, 3)
        mitten = np.empty((n, 4), np.clongdouble)
        mitten.real = scheiben[..., 0]
        mitten.imag = scheiben[..., 1]
        return grade, mitten, np.ascontiguousarray(scheiben[..., 2])


@pytest.fixture(scope="module")
def referenz(tmp_path_factory):
    programm = os.environ.get("QUARTIC_REFERENZLOESUNGEN")
    if not programm:
        pytest.skip("QUARTIC_REFERENZLOESUNGEN names no program")
    pfad = tmp_path_factory.mktemp("referenz") / "loesungen"
    subprocess.run([programm, str(pfad)], check=True)
    return Referenz(pfad)


def test_same_bits_as_single_calls(referenz):
    assert len(referenz.grade) == 10000
    r = quartic.roots(referenz.koeffizienten)
    np.testing.assert_array_equal(r.degree, referenz.grade)
    gleich(r.centre, referenz.mitten)
    gleich(r.radius, referenz.radien)
    # Every family is there: all degrees, refused rows, exact zero roots.
    assert set(np.unique(r.degree)) == {-1, 0, 1, 2, 3, 4}
    assert np.any((r.radius == 0) & (r.centre == 0))


def test_same_bits_within_bounds(referenz):
    r = quartic.roots(referenz.koeffizienten_b, referenz.schranken_b)
    np.testing.assert_array_equal(r.degree, referenz.grade_b)
    gleich(r.centre, referenz.mitten_b)
    gleich(r.radius, referenz.radien_b)


def test_float64_asked_in_long_double_gives_the_bits_of_long_double_input(referenz):
    # The ends of the exponent range become inf, and those rows are refused on both ways.
    with np.errstate(over="ignore"):
        doppelt = referenz.koeffizienten.astype(np.float64)
        schranken = referenz.schranken_b.astype(np.float64)
        k = referenz.koeffizienten_b.astype(np.float64)
    lang = np.longdouble
    gleiche_loesungen(quartic.roots(doppelt, dtype=lang), quartic.roots(doppelt.astype(lang)))
    gleiche_loesungen(quartic.roots(k, schranken, dtype=lang),
                      quartic.roots(k.astype(lang), schranken.astype(lang)))


def test_float64_gives_double_disks_that_meet_the_long_double_ones(referenz):
    with np.errstate(over="ignore"):
        doppelt = referenz.koeffizienten.astype(np.float64)
    r = quartic.roots(doppelt)
    assert r.centre.dtype == np.complex128 and r.radius.dtype == np.float64
    lang = quartic.roots(doppelt, dtype=np.longdouble)
    np.testing.assert_array_equal(r.degree, lang.degree)
    # The roots a long double disk holds lie in double disks of its row, which meet it (the
    # double quick way's disks are its own, the other ones hold the long double disks whole).
    zeilen, spalten = np.nonzero(np.isfinite(lang.radius))
    for i, j in zip(zeilen[::7], spalten[::7]):
        abstand = np.abs(r.centre[i].astype(np.clongdouble) - lang.centre[i, j])
        reichweite = lang.radius[i, j] + r.radius[i].astype(np.longdouble)
        assert np.any(abstand <= reichweite * (1 + 2.0**-60)), (i, j)


def ansicht(k, anordnung):
    """The rows of k in another layout: the same values, other steps."""
    if anordnung == "every_other_row":
        return np.repeat(k, 2, axis=0)[::2]
    if anordnung == "fortran":
        return np.asfortranarray(k)
    if anordnung == "columns_reversed_back":
        return np.ascontiguousarray(k[:, ::-1])[:, ::-1]
    if anordnung == "transposed":
        return np.ascontiguousarray(k.T).T
    # A block of many rows whose start is not at a row boundary of the buffer.
    return np.concatenate([np.zeros(3, k.dtype), k.ravel()])[3:].reshape(k.shape)


@pytest.mark.parametrize("typ", [np.longdouble, np.float64])
@pytest.mark.parametrize("anordnung", ["every_other_row", "fortran", "columns_reversed_back",
                                       "transposed", "offset"])
def test_strided_inputs_give_the_same_bits(referenz, anordnung, typ):
    with np.errstate(over="ignore"):
        k = np.ascontiguousarray(referenz.koeffizienten[:1000], dtype=typ)
    f = np.abs(k) * 2.0**-50
    gleiche_loesungen(quartic.roots(ansicht(k, anordnung)), quartic.roots(k))
    gleiche_loesungen(quartic.roots(ansicht(k, anordnung), ansicht(f, anordnung)),
                      quartic.roots(k, f))


def test_strided_outputs_through_the_ufunc():
    from quartic import _quartic

    k = np.random.default_rng(6).uniform(-1, 1, (200, 5))
    mitte = np.zeros((200, 8), np.clongdouble)[:, ::2]
    radius = np.zeros((4, 200), np.longdouble).T
    grad = np.zeros(400, np.intc)[::2]
    _quartic.roots_exact(k, out=(mitte, radius, grad))
    gleiche_loesungen(quartic.Roots(mitte, radius, grad), quartic.roots(k, dtype=np.longdouble))


@pytest.mark.parametrize("form", [(), (1,), (7,), (3, 4), (2, 3, 65), (0,), (4, 0)])
def test_shapes(form):
    rng = np.random.default_rng(1)
    k = rng.uniform(-10, 10, form + (5,))
    r = quartic.roots(k)
    assert r.centre.shape == form + (4,) and r.centre.dtype == np.complex128
    assert r.radius.shape == form + (4,) and r.radius.dtype == np.float64
    assert np.shape(r.degree) == form and np.asarray(r.degree).dtype == np.intc
    flach = quartic.roots(k.reshape(-1, 5))
    gleich(r.centre.reshape(-1, 4), flach.centre)
    gleich(r.radius.reshape(-1, 4), flach.radius)


@pytest.mark.parametrize("form", [(4,), (6,), (3, 4), ()])
def test_wrong_core_length_is_an_error(form):
    with pytest.raises(ValueError):
        quartic.roots(np.ones(form))
    # A scalar bound broadcasts; bounds of another length do not.
    if form:
        with pytest.raises(ValueError):
            quartic.roots(np.ones(5), np.zeros(form))


@pytest.mark.parametrize("typ", [np.int8, np.int16, np.int32, np.int64, np.uint8, np.uint16,
                                 np.uint32, np.uint64, np.bool_, np.float16, np.float32])
def test_other_real_dtypes_are_taken_exactly(typ):
    k = np.array([[1, 0, -5, 0, 4], [1, 1, 0, 0, 0], [0, 0, 1, 1, 0]]).astype(typ)
    # As uint64, -5 is 2^64 - 5, which float64 cannot hold: the long double way takes it.
    art = np.longdouble if typ == np.uint64 else np.float64
    gleiche_loesungen(quartic.roots(k), quartic.roots(k.astype(np.longdouble), dtype=art))
    gleiche_loesungen(quartic.roots(k, dtype=np.longdouble), quartic.roots(k.astype(np.longdouble)))


def test_integers_beyond_float64_are_taken_exactly():
    # x^2 - (2^62 + 1): as float64 the constant would be 2^62 and the roots +-2^31.
    gross = 2**62 + 1
    k = np.array([0, 0, 1, 0, -gross], np.int64)
    r = quartic.roots(k)
    genau = quartic.roots(np.array([0, 0, 1, 0, -gross], np.longdouble))
    gleiche_loesungen(r, genau)
    gerundet = quartic.roots(k.astype(np.float64), dtype=np.longdouble)
    assert r.centre[1] != gerundet.centre[1]
    ohne_vorzeichen = np.array([0, 0, 0, 1, 2**64 - 1], np.uint64)
    assert quartic.roots(ohne_vorzeichen).centre[0] == -np.longdouble(2**64 - 1)


@pytest.mark.parametrize("werte", [np.array([1, 2, 3, 4, 5], complex),
                                   np.array([1, 2, 3, 4, None], object),
                                   np.array(["1", "2", "3", "4", "5"])])
def test_values_that_are_no_real_numbers_are_refused(werte):
    with pytest.raises(TypeError):
        quartic.roots(werte)
    with pytest.raises(TypeError):
        quartic.roots(np.ones(5), werte)


def test_lists_of_python_numbers():
    r = quartic.roots([[1, -10, 35, -50, 24], [1.0, 0.0, 0.0, 0.0, -1.0]])
    np.testing.assert_array_equal(r.degree, [4, 4])
    np.testing.assert_array_equal(r.centre[0].real.astype(float), [1, 2, 3, 4])


def test_error_broadcasts_against_coeffs():
    rng = np.random.default_rng(2)
    k = rng.uniform(-10, 10, (3, 1, 5))
    f = np.abs(rng.uniform(0, 1e-9, (4, 5)))
    r = quartic.roots(k, f)
    assert r.centre.shape == (3, 4, 4)
    for i in range(3):
        for j in range(4):
            einzeln = quartic.roots(k[i, 0], f[j])
            gleich(r.centre[i, j], einzeln.centre)
            gleich(r.radius[i, j], einzeln.radius)
    # One bound for all rows, and a scalar-like row of bounds.
    geteilt = quartic.roots(k[:, 0], f[0])
    for i in range(3):
        gleich(geteilt.radius[i], quartic.roots(k[i, 0], f[0]).radius)


def test_zero_bounds_give_the_exact_disks():
    k = np.random.default_rng(3).uniform(-10, 10, (500, 5))
    gleiche_loesungen(quartic.roots(k, np.zeros(5)), quartic.roots(k))


def test_bounds_widen_the_disks_and_hold_the_perturbed_roots():
    # (x-1)(x-2)(x-3)(x-4) with the constant term anywhere in 24 +- 1e-6.
    k = np.array([1, -10, 35, -50, 24], np.longdouble)
    f = np.array([0, 0, 0, 0, 1e-6])
    r = quartic.roots(k, f)
    assert r.degree == 4
    exakt = quartic.roots(k)
    assert np.all(r.radius > exakt.radius)
    for e in (24 - 1e-6, 24 + 1e-6):
        for w in np.roots([1, -10, 35, -50, e]):
            assert np.min(np.abs(r.centre.astype(complex) - w) - r.radius.astype(float)) <= 1e-12


REFUSED = [
    ("nan", [np.nan, 1, 1, 1, 1], None),
    ("inf", [1, 1, np.inf, 1, 1], None),
    ("all_zero", [0, 0, 0, 0, 0], None),
    ("negative_bound", [1, 2, 3, 4, 5], [0, 0, -1e-30, 0, 0]),
    ("nan_bound", [1, 2, 3, 4, 5], [0, 0, 0, np.nan, 0]),
    ("degree_open", [0, 1, 2, 3, 4], [1e-30, 0, 0, 0, 0]),
    ("lead_within_bound", [1, 2, 3, 4, 5], [1, 0, 0, 0, 0]),
]


@pytest.mark.parametrize("name,k,f", REFUSED, ids=[r[0] for r in REFUSED])
def test_a_refused_row_is_nan_and_stops_no_other(name, k, f):
    gut = [1, -10, 35, -50, 24]
    zeilen = np.array([gut, k, gut], np.float64)
    schranken = None if f is None else np.array([[0] * 5, f, [0] * 5], np.float64)
    r = quartic.roots(zeilen, schranken)
    np.testing.assert_array_equal(r.degree, [4, -1, 4])
    assert np.all(np.isnan(r.centre[1].real)) and np.all(np.isnan(r.centre[1].imag))
    assert np.all(np.isnan(r.radius[1]))
    allein = quartic.roots(gut)
    for i in (0, 2):
        gleich(r.centre[i], allein.centre)
        gleich(r.radius[i], allein.radius)


@pytest.mark.parametrize("grad", [0, 1, 2, 3, 4])
def test_dropped_degrees_leave_nan_beyond_the_degree(grad):
    k = np.zeros(5)
    k[4 - grad:] = [2.0, -3.0, 5.0, -7.0, 11.0][:grad + 1]
    r = quartic.roots(k)
    assert r.degree == grad
    assert np.all(np.isfinite(r.radius[:grad])) and np.all(np.isnan(r.radius[grad:]))
    assert np.all(np.isnan(r.centre[grad:].real))
    assert not np.any(np.isnan(r.centre[:grad].real))


def test_exponent_range_ends():
    klein = np.ldexp(np.longdouble(1), -16445)
    gross = np.finfo(np.longdouble).max
    k = np.array([[klein, 0, 0, 0, -1], [1, -gross, 0, 0, 0], [1, 0, 0, 0, -klein]],
                 np.longdouble)
    r = quartic.roots(k)
    np.testing.assert_array_equal(r.degree, [4, 4, 4])
    # x^4 = 2^16445 has roots of size 2^4111.25: finite and within long double.
    assert np.all(np.isfinite(r.radius[0]))
    groesse = np.log2(np.abs(r.centre[0]).astype(np.longdouble))
    np.testing.assert_allclose(groesse.astype(float), 4111.25, rtol=1e-12)
    np.testing.assert_array_equal(r.radius[1][r.centre[1] == 0], 0)
    assert not np.any(np.isnan(r.radius))


def test_outputs_are_the_same_bytes_every_time():
    k = np.random.default_rng(4).uniform(-1, 1, (300, 5))
    a, b = quartic.roots(k), quartic.roots(k.copy())
    assert a.centre.tobytes() == b.centre.tobytes()
    assert a.radius.tobytes() == b.radius.tobytes()


def test_the_caller_floating_point_state_does_not_matter():
    k = np.random.default_rng(5).uniform(-1, 1, (300, 5))
    ruhig = quartic.roots(k)
    with np.errstate(all="raise"):
        gleiche_loesungen(quartic.roots(k), ruhig)


def test_docstrings_examples_run():
    ergebnis = doctest.testmod(quartic, optionflags=doctest.NORMALIZE_WHITESPACE)
    assert ergebnis.attempted > 5 and ergebnis.failed == 0


def test_help_explains_the_disks():
    text = quartic.__doc__
    for wort in ("disk", "cluster", "radius", "NaN", "refused", "degree"):
        assert wort in text
    assert "Examples" in quartic.roots.__doc__


def test_mixed_dtypes_of_coeffs_and_error_take_the_wider():
    k = np.random.default_rng(7).uniform(-10, 10, (300, 5))
    f = np.abs(k) * 2.0**-45
    lang = quartic.roots(k.astype(np.longdouble), f.astype(np.longdouble))
    gleiche_loesungen(quartic.roots(k, f.astype(np.longdouble)), lang)
    gleiche_loesungen(quartic.roots(k.astype(np.longdouble), f), lang)
    # Integers that float64 holds take the double way, as float64 does.
    ganz = np.rint(k * 1000).astype(np.int64)
    gleiche_loesungen(quartic.roots(ganz, f), quartic.roots(ganz.astype(np.float64), f))


def test_version_of_the_module_and_of_the_library():
    assert quartic.__version__ == importlib.metadata.version("quartic")
    # 2.0.0: float64 input gives double results; the library's version is its own.
    assert [int(teil) for teil in quartic.__version__.split(".")] >= [2, 0, 0]
    assert [int(teil) for teil in quartic.library_version.split(".")] >= [1, 1, 0]
