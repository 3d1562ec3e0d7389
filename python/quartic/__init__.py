"""Verified roots of real polynomials of degree at most four, for NumPy arrays.

Each row ``c`` of five coefficients stands for the polynomial

    c[0] x**4 + c[1] x**3 + c[2] x**2 + c[3] x + c[4].

Its roots come back as disks of the complex plane, each given by a centre and
a radius, that provably hold them: the proof counts every rounding of the
computation, which runs in long double (x87 extended) precision. The results
come in the caller's precision, as NumPy's own functions give them: float64
(and narrower) input gives complex128 centres and float64 radii, each long
double disk rounded outward; long double input gives complex long double
centres and long double radii; ``dtype`` asks for either.

* Leading zero coefficients are dropped; the degree is what is left (0 to 4).
  The roots are listed with multiplicity, ordered by real part, then
  imaginary part.
* Roots that lie close together form a cluster: its disks share one centre
  and radius, and a cluster of m disks holds exactly m roots.
* A single disk with a real centre holds a real root; a cluster with a real
  centre holds roots closed under conjugation (a real one among them when m is
  odd).
* An exact zero root has centre 0 and radius 0, unless the disk of another
  root reaches 0: they then form one cluster around 0. A root too large for
  long double has radius inf, unless a finite disk that reaches beyond the
  largest long double holds it; every other radius is finite.
* With ``error``, the coefficients are known only within bounds: every disk
  then holds the roots of each polynomial whose coefficients lie within them.
  A radius is inf only where one of these polynomials has a root within a
  factor 16 of the largest long double or beyond it.
* A row is refused (degree -1) when a value is not finite, a bound is
  negative, all coefficients are 0, or the bounds leave the degree open. Its
  slots, and those beyond the degree of any row, hold NaN: a refused row never
  passes for an answer, and never stops the other rows.

The work is done by the C library libquartic (``quartic_roots_n``), in blocks
of rows and without holding the global interpreter lock. ``roots`` also takes
Dask arrays and then returns Dask arrays, so the same code runs on a Dask
cluster.

Functions
---------
roots
    Centres, radii and degrees for an array of coefficient rows.
"""

import collections
import sys

import numpy as np

from ._quartic import __version__, library_version
from ._quartic import roots_exact as _exakt, roots_within as _in_schranken
from ._quartic import roots_exact_d as _exakt_d, roots_within_d as _in_schranken_d
from ._quartic import real_roots_exact_d as _reell_exakt, real_roots_within_d as _reell_in_schranken

__all__ = ["Roots", "roots", "RealRoots", "real_roots", "library_version"]

Roots = collections.namedtuple("Roots", ["centre", "radius", "degree"])
Roots.__doc__ = """The result of ``roots``: arrays ``centre``, ``radius`` and ``degree``."""
Roots.centre.__doc__ = "Centres of the disks, complex128 or complex long double, shape (..., 4)."
Roots.radius.__doc__ = "Radii of the disks, float64 or long double, shape (..., 4)."
Roots.degree.__doc__ = "Degree of each row (-1: refused), int32 (C int), shape (...)."

RealRoots = collections.namedtuple("RealRoots", ["lower", "upper", "count", "real"])
RealRoots.__doc__ = """The result of ``real_roots``: intervals, their counts, and the real roots' number."""
RealRoots.lower.__doc__ = "Lower ends of the intervals, float64, shape (..., 4); NaN beyond them."
RealRoots.upper.__doc__ = "Upper ends of the intervals, float64, shape (..., 4); NaN beyond them."
RealRoots.count.__doc__ = "Roots of each interval's cluster, intc, shape (..., 4); 0 beyond them."
RealRoots.real.__doc__ = ("Number of real roots, intc, shape (...): -1 where the disks leave it "
                          "open, -2 for a refused row.")

# The two precisions: the ufuncs for exact coefficients and for bounds, and the result types.
_LANG = (_exakt, _in_schranken, (np.clongdouble, np.longdouble, np.intc))
_DOPPELT = (_exakt_d, _in_schranken_d, (np.complex128, np.float64, np.intc))

# Every integer of up to 64 bits is a long double exactly; a larger one is rounded to 64 bits.
_STELLEN = np.finfo(np.longdouble).nmant + 1
# Finite long doubles lie below 2**_HOECHSTE_ZWEIERPOTENZ.
_HOECHSTE_ZWEIERPOTENZ = int(np.finfo(np.longdouble).maxexp)
# Integers below 2**53 in size are float64 values exactly; a larger one may have been rounded.
_GENAU_IN_DOUBLE = 2.0**53


def _lang_aus_ganz(m):
    """A non-negative integer that long double holds exactly, as a long double."""
    schub = max(0, m.bit_length() - _STELLEN)
    return np.ldexp(np.longdouble(np.uint64(m >> schub)), schub)


def _ganz_als_lang(n, aufrunden, name):
    """The integer n as a long double, rounded to the nearest (aufrunden: away from zero), and a
    long double at least as large as the rounding error (0 when n is held exactly)."""
    m = abs(n)
    ueberhang = m.bit_length() - _STELLEN
    wert = m
    if ueberhang > 0:
        oben, rest = m >> ueberhang, m & ((1 << ueberhang) - 1)
        halb = 1 << (ueberhang - 1)
        if rest and (aufrunden or rest > halb or (rest == halb and oben & 1)):
            oben += 1
        wert = oben << ueberhang
    if wert.bit_length() > _HOECHSTE_ZWEIERPOTENZ:
        raise ValueError(f"quartic.roots: {name} holds an integer of {m.bit_length()} bits, beyond "
                         f"the range of long double (below 2**{_HOECHSTE_ZWEIERPOTENZ})")
    fehler = abs(m - wert)
    # The error is smaller than 2**ueberhang: rounded up, it stays within the range.
    schranke = _ganz_als_lang(fehler, True, name)[0] if fehler else np.longdouble(0)
    betrag = _lang_aus_ganz(wert)
    return (-betrag if n < 0 else betrag), schranke


def _ein_wert(wert, aufrunden, name):
    """One element of an object array: the long double and a bound of its rounding."""
    if isinstance(wert, (bool, np.bool_, int, np.integer)):
        return _ganz_als_lang(int(wert), aufrunden, name)
    if isinstance(wert, (float, np.floating)):
        # Every binary float up to long double is a long double exactly.
        return np.longdouble(wert), np.longdouble(0)
    raise TypeError(f"quartic.roots: {name} must be real numbers (integers or binary floats), "
                    f"not {type(wert).__name__}")


def _feld(werte, name):
    """The values as an array whose elements are the caller's values, none rounded yet."""
    if np.ma.isMaskedArray(werte):
        if np.ma.getmaskarray(werte).any():
            raise ValueError(f"quartic.roots: {name} has masked values, which are no numbers; "
                             "fill them (numpy.ma.filled) or leave out their rows")
        werte = np.ma.getdata(werte)
    if isinstance(werte, np.ndarray):
        return werte
    feld = np.asarray(werte)
    if feld.dtype.kind == "f" and np.any(np.abs(feld) >= _GENAU_IN_DOUBLE):
        # NumPy makes float64 of Python integers that no integer type holds together (2**63
        # beside a negative one): take the caller's values one by one instead, unless they are
        # all floats, which float64 or long double hold as they are.
        einzeln = np.array(werte, dtype=object)
        if any(isinstance(wert, (int, np.integer)) for wert in einzeln.flat):
            return einzeln
    return feld


def _pruefe_art(feld, name):
    if feld.dtype.kind not in "biufO":
        raise TypeError(f"quartic.roots: {name} must be real numbers, not {feld.dtype}")


def _reell(feld, name, aufrunden):
    """The values as a real floating-point array the loops take without rounding, and a bound
    of each value's rounding where an integer had to be rounded (None when none was).
    aufrunden rounds away from zero, for bounds."""
    _pruefe_art(feld, name)
    art = feld.dtype.kind
    if art in "biu":
        # Every integer of up to 64 bits is a long double exactly; as float64 it may not be.
        return feld.astype(np.longdouble), None
    if art == "f":
        return feld, None
    werte = np.empty(feld.shape, np.longdouble)
    rundung = np.zeros(feld.shape, np.longdouble)
    for i, wert in enumerate(feld.flat):
        werte.flat[i], rundung.flat[i] = _ein_wert(wert, aufrunden, name)
    return werte, (rundung if np.any(rundung) and not aufrunden else None)


def _pruefe_zeilen(form, name):
    if len(form) == 0 or form[-1] != 5:
        laenge = "a scalar" if len(form) == 0 else f"{form[-1]} values"
        raise ValueError(f"quartic.roots: each row of {name} must hold 5 values, x**4 first (a "
                         f"lower degree has leading zeros), not {laenge}")


def _form_der_schranken(koeffizienten_form, schranken_form):
    """The shape of coeffs and error broadcast together; error's last axis may be 1 or absent."""
    try:
        form = np.broadcast_shapes(koeffizienten_form, schranken_form)
    except ValueError:
        raise ValueError(f"quartic.roots: error of shape {schranken_form} does not broadcast "
                         f"against coeffs of shape {koeffizienten_form}") from None
    if form[-1] != 5:
        raise ValueError(f"quartic.roots: error of shape {schranken_form} does not broadcast "
                         f"against coeffs of shape {koeffizienten_form}")
    return form


def _aufwaerts_summe(schranken, rundung):
    """Bounds grown by the coefficients' rounding, the sum rounded upwards."""
    summe = schranken + rundung
    return np.where(rundung > 0, np.nextafter(summe, np.longdouble(np.inf)), summe)


def _ist_dask(werte):
    dask_array = sys.modules.get("dask.array")
    return dask_array is not None and isinstance(werte, dask_array.Array)


def _genauigkeit(dtype):
    """The precision dtype asks for: _LANG, _DOPPELT, or None to follow the input."""
    if dtype is None:
        return None
    art = np.dtype(dtype)
    if art in (np.dtype(np.longdouble), np.dtype(np.clongdouble)):
        return _LANG
    if art in (np.dtype(np.float64), np.dtype(np.complex128)):
        return _DOPPELT
    raise TypeError(f"quartic.roots: dtype must be float64 or longdouble, not {art}")


def _ist_lang(feld):
    """Whether the array holds long doubles, as its dtype or as objects."""
    if feld.dtype.kind == "O":
        return any(isinstance(wert, np.floating) and wert.dtype.itemsize > 8
                   for wert in feld.flat)
    return feld.dtype.kind == "f" and feld.dtype.itemsize > 8


def _lang_gegeben(*felder):
    return any(f is not None and _ist_lang(f) for f in felder)


def _in_double(feld):
    """Whether every value of the array is a float64 exactly (or not finite)."""
    with np.errstate(over="ignore", invalid="ignore"):
        doppelt = feld.astype(np.float64)
    return bool(np.all((doppelt == feld) | ~np.isfinite(feld)))


def _als_doppelt(werte, rundung, aufrunden, name):
    """Long double values as float64: bounds rounded upwards, coefficients to the nearest with
    their rounding, and rundung, as bounds rounded upwards (None when none was rounded)."""
    lang = np.asarray(werte, np.longdouble)
    with np.errstate(over="ignore", invalid="ignore"):
        doppelt = lang.astype(np.float64)
    if np.any(np.isinf(doppelt) & np.isfinite(lang)):
        raise ValueError(f"quartic.roots: {name} holds values beyond the range of float64; "
                         "dtype=np.longdouble takes them")
    unendlich = np.float64(np.inf)
    if aufrunden:
        return np.where(doppelt.astype(np.longdouble) < lang, np.nextafter(doppelt, unendlich),
                        doppelt), None
    fehler = np.abs(lang - doppelt.astype(np.longdouble))
    if rundung is not None:
        fehler = _aufwaerts_summe(fehler, rundung)
    fehler_d = fehler.astype(np.float64)
    fehler_d = np.where(fehler_d.astype(np.longdouble) < fehler,
                        np.nextafter(fehler_d, unendlich), fehler_d)
    return doppelt, (fehler_d if np.any(fehler_d > 0) else None)


def _loese(art, koeffizienten, rundung, schranken):
    """The roots in one precision; rows whose coefficients were rounded within their rounding."""
    exakt, in_schranken, _ = art
    if schranken is None:
        if rundung is not None and koeffizienten.ndim == 1:
            return tuple(in_schranken(koeffizienten, rundung))
        ergebnis = tuple(exakt(koeffizienten))
        if rundung is not None:
            # The rows whose values were rounded hold the roots of every polynomial within
            # that rounding, which the exact coefficients are one of.
            zeilen = np.any(rundung > 0, axis=-1)
            gerundet = in_schranken(koeffizienten[zeilen], rundung[zeilen])
            for feld, teil in zip(ergebnis, gerundet):
                feld[zeilen] = teil
        return ergebnis
    form = _form_der_schranken(koeffizienten.shape, schranken.shape)
    if schranken.ndim == 0 or schranken.shape[-1] != 5:
        schranken = np.broadcast_to(schranken, schranken.shape[:-1] + (5,))
    if rundung is not None:
        schranken = _aufwaerts_summe(np.broadcast_to(schranken, form),
                                     np.broadcast_to(rundung, form))
    return tuple(in_schranken(koeffizienten, schranken))


def _mit_numpy(coeffs, error, art=None):
    k_feld = _feld(coeffs, "coeffs")
    f_feld = None if error is None else _feld(error, "error")
    koeffizienten, rundung = _reell(k_feld, "coeffs", False)
    _pruefe_zeilen(koeffizienten.shape, "coeffs")
    schranken = None if f_feld is None else _reell(f_feld, "error", True)[0]
    if art is None:
        # float64 and narrower floats in double precision, long double in long double; values
        # that float64 cannot hold take the long double way, which holds them.
        lang = _lang_gegeben(k_feld, f_feld) or rundung is not None
        if not lang and k_feld.dtype.kind in "iuO":
            lang = not _in_double(koeffizienten)
        art = _LANG if lang else _DOPPELT
    if art is _DOPPELT:
        if koeffizienten.dtype.itemsize > 8:
            koeffizienten, rundung = _als_doppelt(koeffizienten, rundung, False, "coeffs")
        if schranken is not None and schranken.dtype.itemsize > 8:
            schranken = _als_doppelt(schranken, None, True, "error")[0]
    return Roots(*_loese(art, koeffizienten, rundung, schranken))


def real_roots(coeffs, error=None):
    """The real roots of polynomials of degree at most four, proven, in float64.

    The disks of ``roots`` (in double precision) that meet the real axis, as
    intervals of it: an interval of count 1 holds exactly one real root, and
    no other interval holds it. An interval of a cluster of ``m`` roots holds
    them, closed under conjugation: real ones, or pairs so close to the axis
    that no floating-point method tells them from real ones (an exact double
    root looks like a pair a hair off the axis); a real one is among them when
    ``m`` is odd. ``real`` counts the real roots where the intervals decide it.

    Parameters
    ----------
    coeffs, error : array_like, shape (..., 5)
        As for ``roots``; the values are taken in float64, a value that float64
        cannot hold rounded to the nearest with its rounding counted as a
        bound.

    Returns
    -------
    RealRoots
        A named tuple ``(lower, upper, count, real)``: the intervals' ends
        (float64, shape (..., 4), ordered, NaN beyond the last interval), the
        roots of each interval's cluster (intc, 0 beyond), and the number of
        real roots of each row (intc, shape (...)): -1 where the intervals leave
        it open, -2 for a refused row.

    Examples
    --------
    >>> import quartic
    >>> r = quartic.real_roots([1, -3, 1, 3, -2])    # (x - 1)^2 (x + 1)(x - 2)
    >>> int(r.real), r.count.tolist()
    (-1, [1, 2, 1, 0])
    >>> r = quartic.real_roots([1, 0, -5, 0, 4])     # roots -2, -1, 1, 2
    >>> int(r.real), bool((r.lower[0] < -2 < r.upper[0]))
    (4, True)
    """
    k_feld = _feld(coeffs, "coeffs")
    koeffizienten, rundung = _reell(k_feld, "coeffs", False)
    _pruefe_zeilen(koeffizienten.shape, "coeffs")
    schranken = None
    if error is not None:
        schranken = _reell(_feld(error, "error"), "error", True)[0]
    if koeffizienten.dtype.itemsize > 8:
        koeffizienten, rundung = _als_doppelt(koeffizienten, rundung, False, "coeffs")
    if schranken is not None and schranken.dtype.itemsize > 8:
        schranken = _als_doppelt(schranken, None, True, "error")[0]
    art = (_reell_exakt, _reell_in_schranken, None)
    return RealRoots(*_loese(art, koeffizienten, rundung, schranken))


def _bloecke(koeffizienten, schranken=None, art=None):
    """The roots of NumPy blocks, as Dask's workers take them."""
    return tuple(_mit_numpy(koeffizienten, schranken, art))


def _als_dask(werte, name):
    import dask.array as da

    if not _ist_dask(werte):
        werte = da.from_array(_feld(werte, name), chunks=-1)
    _pruefe_art(werte, name)
    return werte


def _mit_dask(coeffs, error, art):
    import dask.array as da

    koeffizienten = _als_dask(coeffs, "coeffs")
    _pruefe_zeilen(koeffizienten.shape, "coeffs")
    argumente = [koeffizienten]
    signatur = "(k)->(r),(r),()"
    if error is not None:
        schranken = _als_dask(error, "error")
        form = _form_der_schranken(koeffizienten.shape, schranken.shape)
        # Both in the one shape and the same blocks, the five values of a row in one block.
        koeffizienten = da.broadcast_to(koeffizienten, form)
        schranken = da.broadcast_to(schranken, form)
        # The rows in the blocks of the Dask array the caller gave, coeffs' first.
        vorbild = koeffizienten if _ist_dask(coeffs) else schranken
        bloecke = vorbild.rechunk({len(form) - 1: -1}).chunks
        argumente = [koeffizienten.rechunk(bloecke), schranken.rechunk(bloecke)]
        signatur = "(k),(k)->(r),(r),()"
    else:
        argumente = [koeffizienten.rechunk({koeffizienten.ndim - 1: -1})]
    if art is None:
        # The blocks' values are not known here: integers wider than 32 bits, and objects, take
        # the long double way, which holds every one of them.
        breit = any(a.dtype.kind == "O" or (a.dtype.kind in "iu" and a.dtype.itemsize > 4)
                    for a in argumente[:1])
        lang = any(a.dtype.kind == "f" and a.dtype.itemsize > 8 for a in argumente)
        art = _LANG if lang or breit else _DOPPELT
    centre, radius, degree = da.apply_gufunc(
        lambda *bloecke: _bloecke(*bloecke, art=art),
        signatur,
        *argumente,
        output_dtypes=art[2],
        output_sizes={"r": 4},
    )
    return Roots(centre, radius, degree)


def roots(coeffs, error=None, *, dtype=None):
    """Verified roots of polynomials of degree at most four.

    Parameters
    ----------
    coeffs : array_like, shape (..., 5)
        Real coefficients, the one of x**4 first: arrays of any real dtype
        (floats up to long double, integers, bools), Python numbers, or object
        arrays of them. Every value is held exactly, but for an integer of
        more than 64 significant bits: it is rounded to long double and its
        rounding is counted as a bound of that coefficient, so the row's disks
        hold the roots of the exact polynomial.
    error : array_like, shape (..., 5), optional
        Bounds ``>= 0`` of how far each true coefficient may lie from
        ``coeffs``; broadcast against ``coeffs`` (a scalar is a bound for all
        five). An integer bound that long double cannot hold is rounded
        upwards. None (the default) means the coefficients are exact.
    dtype : {None, numpy.float64, numpy.longdouble}, optional
        The precision of the results (their complex types name the same):
        None follows the input. Long double values asked in float64 are
        rounded to the nearest double and their rounding is counted as a
        bound of their coefficient.

    Returns
    -------
    Roots
        A named tuple ``(centre, radius, degree)``:

        centre : ndarray of complex128 or clongdouble, shape (..., 4)
            Centres of the disks, ordered by real part, then imaginary part.
        radius : ndarray of float64 or longdouble, shape (..., 4)
            Radii: every root lies within ``radius`` of its ``centre``.

        float64, narrower floats and integers that float64 holds give
        complex128 and float64; long double values, and integers that only
        long double holds, give clongdouble and longdouble.
        degree : ndarray of intc (int32), shape (...)
            Number of roots of each row, -1 for a refused row (for a single
            row a NumPy scalar). Slots from ``degree`` on, and all slots of a
            refused row, hold NaN.

        With a Dask array among the arguments the three are Dask arrays.

    Raises
    ------
    ValueError
        When the last axis of ``coeffs`` is not of length 5 (a cubic is given
        as ``[0, a, b, c, d]``), ``error`` does not broadcast against it, a
        value is masked, or an integer lies beyond the range of long double.
    TypeError
        When the values are not real numbers (complex numbers, strings,
        fractions or other objects).

    See Also
    --------
    numpy.roots : unverified roots of one polynomial from its eigenvalues.

    Notes
    -----
    Each row gets the same disks, bit for bit, as the C function
    ``quartic_roots`` gives it. Rows are solved in blocks by
    ``quartic_roots_n`` without the global interpreter lock; the results do
    not depend on the caller's floating-point settings. On the main thread a
    long call looks for signals between blocks, so that Ctrl-C ends it.

    Examples
    --------
    The roots of (x - 1)(x - 2)(x - 3)(x - 4), each within 1e-18:

    >>> import numpy as np
    >>> import quartic
    >>> r = quartic.roots([1, -10, 35, -50, 24])
    >>> int(r.degree)
    4
    >>> r.centre.real
    array([1., 2., 3., 4.])
    >>> r.centre.dtype, r.radius.dtype
    (dtype('complex128'), dtype('float64'))
    >>> bool(np.all(r.radius < 1e-18))
    True

    Long double results, from float64 input:

    >>> quartic.roots([1, -10, 35, -50, 24], dtype=np.longdouble).centre.dtype
    dtype('complex256')

    Many equations at once; a leading zero drops the degree, and a row that
    cannot be solved is refused without stopping the others:

    >>> c = np.array([[1, 0, 0, 0, -16], [0, 0, 1, 0, 1], [0, 0, 0, 0, 0]])
    >>> r = quartic.roots(c)
    >>> r.degree
    array([ 4,  2, -1], dtype=int32)
    >>> r.centre[1]
    array([ 0. -1.j,  0. +1.j, nan+nanj, nan+nanj])

    Coefficients known within bounds give wider disks:

    >>> r = quartic.roots([1, -10, 35, -50, 24], error=[0, 0, 0, 0, 1e-6])
    >>> bool(np.all((1e-8 < r.radius) & (r.radius < 1e-5)))
    True
    """
    art = _genauigkeit(dtype)
    if _ist_dask(coeffs) or _ist_dask(error):
        return _mit_dask(coeffs, error, art)
    return _mit_numpy(coeffs, error, art)
