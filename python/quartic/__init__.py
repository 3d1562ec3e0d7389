"""Verified roots of real polynomials of degree at most four, for NumPy arrays.

Each row ``c`` of five coefficients stands for the polynomial

    c[0] x**4 + c[1] x**3 + c[2] x**2 + c[3] x + c[4].

Its roots come back as disks of the complex plane, each given by a centre and
a radius, that provably hold them: the proof counts every rounding of the
computation, which runs in long double (x87 extended) precision.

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
  long double has radius inf; every other radius is finite.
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

from ._quartic import __version__
from ._quartic import roots_exact as _exakt, roots_within as _in_schranken

__all__ = ["Roots", "roots"]

Roots = collections.namedtuple("Roots", ["centre", "radius", "degree"])
Roots.__doc__ = """The result of ``roots``: arrays ``centre``, ``radius`` and ``degree``."""
Roots.centre.__doc__ = "Centres of the disks, complex long double, shape (..., 4)."
Roots.radius.__doc__ = "Radii of the disks, long double, shape (..., 4)."
Roots.degree.__doc__ = "Degree of each row (-1: refused), int32 (C int), shape (...)."

_AUSGABETYPEN = (np.clongdouble, np.longdouble, np.intc)


def _reell(werte, name):
    """The values as a real floating-point array the loops take without rounding."""
    art = werte.dtype.kind
    if art in "biu":
        # Every integer of up to 64 bits is a long double exactly; as float64 it may not be.
        return werte.astype(np.longdouble)
    if art != "f":
        raise TypeError(f"quartic.roots: {name} must be real numbers, not {werte.dtype}")
    return werte


def _ist_dask(werte):
    dask_array = sys.modules.get("dask.array")
    return dask_array is not None and isinstance(werte, dask_array.Array)


def _bloecke(koeffizienten, schranken=None):
    """The ufunc on NumPy blocks, as Dask's workers call it."""
    if schranken is None:
        return _exakt(koeffizienten)
    return _in_schranken(koeffizienten, schranken)


def _mit_dask(koeffizienten, schranken):
    import dask.array as da

    # The five coefficients of a row must lie in one block.
    koeffizienten = koeffizienten.rechunk({koeffizienten.ndim - 1: -1})
    argumente = [koeffizienten]
    signatur = "(k)->(r),(r),()"
    if schranken is not None:
        schranken = da.asarray(schranken)
        schranken = schranken.rechunk({schranken.ndim - 1: -1})
        argumente.append(schranken)
        signatur = "(k),(k)->(r),(r),()"
    centre, radius, degree = da.apply_gufunc(
        _bloecke,
        signatur,
        *argumente,
        output_dtypes=_AUSGABETYPEN,
        output_sizes={"r": 4},
    )
    return Roots(centre, radius, degree)


def roots(coeffs, error=None):
    """Verified roots of polynomials of degree at most four.

    Parameters
    ----------
    coeffs : array_like, shape (..., 5)
        Real coefficients, the one of x**4 first: float64, long double or
        integers (other floats are widened to float64). Integers are taken
        exactly.
    error : array_like, shape (..., 5), optional
        Bounds ``>= 0`` of how far each true coefficient may lie from
        ``coeffs``; broadcast against ``coeffs``. None (the default) means the
        coefficients are exact.

    Returns
    -------
    Roots
        A named tuple ``(centre, radius, degree)``:

        centre : ndarray of clongdouble, shape (..., 4)
            Centres of the disks, ordered by real part, then imaginary part.
        radius : ndarray of longdouble, shape (..., 4)
            Radii: every root lies within ``radius`` of its ``centre``.
        degree : ndarray of intc (int32), shape (...)
            Number of roots of each row, -1 for a refused row (for a single
            row a NumPy scalar). Slots from ``degree`` on, and all slots of a
            refused row, hold NaN.

        With a Dask array among the arguments the three are Dask arrays.

    Raises
    ------
    ValueError
        When the last axis of ``coeffs`` or ``error`` is not of length 5, or
        the leading axes do not broadcast.
    TypeError
        When the values are not real numbers.

    See Also
    --------
    numpy.roots : unverified roots of one polynomial from its eigenvalues.

    Notes
    -----
    Each row gets the same disks, bit for bit, as the C function
    ``quartic_roots`` gives it. Rows are solved in blocks by
    ``quartic_roots_n`` without the global interpreter lock; the results do
    not depend on the caller's floating-point settings.

    Examples
    --------
    The roots of (x - 1)(x - 2)(x - 3)(x - 4), each within 1e-18:

    >>> import numpy as np
    >>> import quartic
    >>> r = quartic.roots([1, -10, 35, -50, 24])
    >>> int(r.degree)
    4
    >>> r.centre.real.astype(float)
    array([1., 2., 3., 4.])
    >>> bool(np.all(r.radius < 1e-18))
    True

    Many equations at once; a leading zero drops the degree, and a row that
    cannot be solved is refused without stopping the others:

    >>> c = np.array([[1, 0, 0, 0, -16], [0, 0, 1, 0, 1], [0, 0, 0, 0, 0]])
    >>> r = quartic.roots(c)
    >>> r.degree
    array([ 4,  2, -1], dtype=int32)
    >>> r.centre[1].astype(complex)
    array([ 0. -1.j,  0. +1.j, nan+nanj, nan+nanj])

    Coefficients known within bounds give wider disks:

    >>> r = quartic.roots([1, -10, 35, -50, 24], error=[0, 0, 0, 0, 1e-6])
    >>> bool(np.all((1e-8 < r.radius) & (r.radius < 1e-5)))
    True
    """
    if _ist_dask(coeffs) or _ist_dask(error):
        import dask.array as da

        koeffizienten = _reell(da.asarray(coeffs), "coeffs")
        schranken = None if error is None else _reell(da.asarray(error), "error")
        return _mit_dask(koeffizienten, schranken)
    koeffizienten = _reell(np.asarray(coeffs), "coeffs")
    if error is None:
        return Roots(*_exakt(koeffizienten))
    return Roots(*_in_schranken(koeffizienten, _reell(np.asarray(error), "error")))
