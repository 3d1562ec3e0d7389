#!/usr/bin/env python3
"""Per-equation cost of quartic.roots on float64 equations against the C batch loop
(quartic_roots_n on the same equations in long double, called once through ctypes, its results
in new memory as the module's are; also over buffers already used), GSL's
gsl_poly_complex_solve in a C loop (bench/gsl_schleife.c, where GSL was found), NumPy's
np.linalg.eigvals on stacked companion matrices, and numpy.roots in a loop (on a subset). The ways run in turn,
round after round, and the quickest rounds of one run are compared. Each way is timed by the
CPU time of the process (user and system: the kernel's clearing of new pages counts), which the
other work on a shared machine disturbs far less than the wall clock; every way runs on one
thread.

    bench/numpy_batch.py [--count N] [--rounds N] [--subset N] [build-folder]
        (defaults: 1000000, 7, 10000, build)
"""

import argparse
import ctypes
import glob
import os
import statistics
import sys
import time

import numpy as np

wurzel = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
argumente = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
argumente.add_argument("--count", type=int, default=10**6)
argumente.add_argument("--rounds", type=int, default=7)
argumente.add_argument("--subset", type=int, default=10**4)
argumente.add_argument("build", nargs="?", default=os.path.join(wurzel, "build"))
a = argumente.parse_args()

sys.path.insert(0, os.path.join(a.build, "python"))
import quartic  # noqa: E402  (from the build folder)

bibliotheken = glob.glob(os.path.join(a.build, "**", "libquartic.so.1"), recursive=True)
if not bibliotheken:
    sys.exit(f"numpy_batch: no libquartic.so.1 under {a.build}")
bibliothek = ctypes.CDLL(bibliotheken[0])


class Scheibe(ctypes.Structure):
    _fields_ = [("re", ctypes.c_longdouble), ("im", ctypes.c_longdouble),
                ("radius", ctypes.c_longdouble)]


bibliothek.quartic_roots_d_n.restype = ctypes.c_size_t
bibliothek.quartic_roots_d_n.argtypes = [ctypes.c_size_t, ctypes.c_void_p, ctypes.c_void_p,
                                         ctypes.c_void_p, ctypes.c_void_p]


gsl_bibliotheken = glob.glob(os.path.join(a.build, "bench", "libgsl_schleife.so"))
gsl = ctypes.CDLL(gsl_bibliotheken[0]) if gsl_bibliotheken else None
if gsl is not None:
    gsl.gsl_schleife.restype = ctypes.c_size_t
    gsl.gsl_schleife.argtypes = [ctypes.c_size_t, ctypes.c_void_p, ctypes.c_void_p]

bibliothek.quartic_roots_n.restype = ctypes.c_size_t
bibliothek.quartic_roots_n.argtypes = [ctypes.c_size_t, ctypes.c_void_p, ctypes.c_void_p,
                                       ctypes.c_void_p, ctypes.c_void_p]

# Leading coefficients of either sign away from 0, the others uniform in [-10, 10], as
# bench/batch has them.
rng = np.random.default_rng(1)
n = a.count
k = rng.uniform(-10, 10, (n, 5))
k[:, 0] = rng.choice([-1.0, 1.0], n) * (0.1 + 10 * rng.uniform(0, 1, n))
lang = np.ascontiguousarray(k, dtype=np.longdouble)
scheiben = np.empty((n, 4, 3), np.longdouble)
grade = np.empty(n, np.intc)

# Companion matrices of the monic polynomials, eigenvalues = roots.
begleiter = np.zeros((n, 4, 4))
begleiter[:, 0, :] = -k[:, 1:] / k[:, :1]
begleiter[:, 1, 0] = begleiter[:, 2, 1] = begleiter[:, 3, 2] = 1
teil = k[: a.subset]


def c_stapel_in(scheiben, grade):
    abgelehnt = bibliothek.quartic_roots_n(n, lang.ctypes.data, None, scheiben.ctypes.data,
                                           grade.ctypes.data)
    assert abgelehnt == 0


def c_stapel():
    """The results in new memory, as quartic.roots returns them (on a shared virtual machine
    the kernel's clearing of new pages costs a fifth of the time)."""
    c_stapel_in(np.empty((n, 4, 3), np.longdouble), np.empty(n, np.intc))


def c_stapel_warm():
    """The results over the same buffers again: the solver alone."""
    c_stapel_in(scheiben, grade)


def c_doppelt():
    """quartic_roots_d_n on the float64 rows, its results in new memory."""
    d = np.empty((n, 4, 3))
    g = np.empty(n, np.intc)
    assert bibliothek.quartic_roots_d_n(n, k.ctypes.data, None, d.ctypes.data, g.ctypes.data) == 0
    return d


gsl_wurzeln = np.empty((n, 8))


def gsl_loop():
    """GSL over the same float64 rows, its roots over the same buffer each round."""
    gsl.gsl_schleife(n, k.ctypes.data, gsl_wurzeln.ctypes.data)


def numpy_roots():
    for zeile in teil:
        np.roots(zeile)


wege = [
    ("quartic.roots", lambda: quartic.roots(k), n),
    ("C double batch (quartic_roots_d_n)", c_doppelt, n),
    ("quartic.roots, dtype=np.longdouble", lambda: quartic.roots(k, dtype=np.longdouble), n),
    ("C batch loop (quartic_roots_n)", c_stapel, n),
    ("C batch loop, the same buffers again", c_stapel_warm, n),
    ("np.linalg.eigvals, companion", lambda: np.linalg.eigvals(begleiter), n),
    *([("GSL gsl_poly_complex_solve, C loop", gsl_loop, n)] if gsl is not None else []),
    (f"numpy.roots in a loop ({a.subset})", numpy_roots, a.subset),
]

# The same answers: the module's disks are those of the C loops, float64 in and complex128 out.
r = quartic.roots(k)
d = c_doppelt()
assert r.centre.dtype == np.complex128
assert np.array_equal(r.radius, d[:, :, 2]) and np.array_equal(r.centre.real, d[:, :, 0])
r = quartic.roots(k, dtype=np.longdouble)
c_stapel_warm()
assert np.array_equal(r.radius, scheiben[:, :, 2]) and np.array_equal(r.centre.real, scheiben[:, :, 0])

zeiten = {name: [] for name, _, _ in wege}
for runde in range(a.rounds):
    for name, weg, anzahl in wege:
        # The first large allocation after np.linalg.eigvals costs up to a third of a
        # microsecond per equation more, whichever way makes it: an untimed one of 200 MB takes
        # that, so that no way pays for the memory its predecessor left.
        np.ones(n * 25)
        anfang = time.process_time()
        weg()
        zeiten[name].append((time.process_time() - anfang) / anzahl * 1e6)

# Other work on a shared machine only ever adds time: the quickest round of each way is the one
# least disturbed, and the ratios are taken of those; the medians show how quiet the run was.
schnellste = {name: min(t) for name, t in zeiten.items()}
median = {name: statistics.median(t) for name, t in zeiten.items()}
print(f"{n} float64 equations, {a.rounds} rounds, CPU microseconds per equation")
print(f"  {'':40s} {'quickest':>9s} {'median':>9s}")
for name, _, _ in wege:
    print(f"  {name:40s} {schnellste[name]:9.3f} {median[name]:9.3f}")
quartic_zeit = schnellste["quartic.roots"]
c_d = schnellste["C double batch (quartic_roots_d_n)"]
lang_zeit = schnellste["quartic.roots, dtype=np.longdouble"]
c = schnellste["C batch loop (quartic_roots_n)"]
warm = schnellste["C batch loop, the same buffers again"]
eig = schnellste["np.linalg.eigvals, companion"]
roots = schnellste[wege[-1][0]]
print(f"quartic.roots / C double batch      {quartic_zeit / c_d:6.3f}   (goal at most 1.2)")
print(f"long double: module / C batch loop  {lang_zeit / c:6.3f}   (goal at most 1.3)")
print(f"quartic.roots / the same, warm      {quartic_zeit / warm:6.3f}")
print(f"quartic.roots / np.linalg.eigvals   {quartic_zeit / eig:6.3f}   (goal at most 0.05)")
if gsl is not None:
    gsl_zeit = schnellste["GSL gsl_poly_complex_solve, C loop"]
    print(f"quartic.roots / GSL, C loop         {quartic_zeit / gsl_zeit:6.3f}   (goal at most 0.2)")
print(f"quartic.roots / numpy.roots         {quartic_zeit / roots:6.4f}")
