"""quartic.roots on Dask arrays: on a cluster of two worker processes, 10^6 equations give the
bits of the local call."""

import os
import re
import subprocess
import sys

import numpy as np
import pytest

import quartic

da = pytest.importorskip("dask.array")
dask = pytest.importorskip("dask")
distributed = pytest.importorskip("distributed")

# Tornado, under distributed, warns of its own use of asyncio.
pytestmark = pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")


def gleiche_bytes(a, b):
    assert a.shape == b.shape and a.dtype == b.dtype
    assert np.ascontiguousarray(a).tobytes() == np.ascontiguousarray(b).tobytes()


def gleichungen(n):
    rng = np.random.default_rng(10)
    k = rng.uniform(-10, 10, (n, 5))
    k[::97, 0] = 0          # dropped degrees
    k[::101] = np.nan       # refused rows
    return k


def test_dask_array_without_a_cluster_gives_the_local_bits():
    k = gleichungen(20000)
    f = np.abs(k[:1]) * 2.0**-40
    # The five coefficients of a row split over two chunks: merged before the ufunc runs.
    dk = da.from_array(k, chunks=(3000, (2, 3)))
    for schranken in (None, f, da.from_array(f, chunks=(1, 5))):
        r = quartic.roots(dk, schranken)
        assert isinstance(r.centre, da.Array) and r.centre.shape == (20000, 4)
        centre, radius, degree = dask.compute(*r, scheduler="threads")
        lokal = quartic.roots(k, None if schranken is None else f)
        gleiche_bytes(centre, lokal.centre)
        gleiche_bytes(radius, lokal.radius)
        gleiche_bytes(degree, lokal.degree)


def mischungen(k, f):
    """Bounds and coefficients as NumPy, lists, scalars and Dask arrays in other blocks."""
    dk = da.from_array(k, chunks=(700, 5))
    return [
        ("dask_and_numpy", dk, f),
        ("dask_and_list", dk, f.tolist()),
        ("dask_and_scalar", dk, 1e-9),
        ("dask_and_one_row", dk, f[0]),
        ("dask_chunked_otherwise", dk, da.from_array(f, chunks=(300, 2))),
        ("dask_in_one_block", dk, da.from_array(f, chunks=-1)),
        ("numpy_and_dask", k, da.from_array(f, chunks=(450, 5))),
        ("list_and_dask", k.tolist(), da.from_array(f, chunks=(450, 5))),
    ]


def test_any_mix_of_numpy_lists_and_dask_arrays_gives_the_answer():
    k = gleichungen(3000)
    f = np.full((3000, 5), 1e-9)
    for name, koeffizienten, schranken in mischungen(k, f):
        r = quartic.roots(koeffizienten, schranken)
        assert isinstance(r.centre, da.Array), name
        centre, radius, degree = dask.compute(*r, scheduler="threads")
        lokal = quartic.roots(k, f)
        gleiche_bytes(centre, lokal.centre)
        gleiche_bytes(radius, lokal.radius)
        gleiche_bytes(degree, lokal.degree)


def test_dask_arrays_of_python_integers_are_taken_exactly():
    # The double root 2**32 - 1 beside 0 and 0: NumPy alone would round c**2 and the disks miss it.
    c = 2**32 - 1
    zeilen = np.array([[1, -2 * c, c * c, 0, 0]] * 4, dtype=object)
    r = quartic.roots(da.from_array(zeilen, chunks=(2, 5)))
    centre, radius, degree = dask.compute(*r, scheduler="threads")
    lokal = quartic.roots(zeilen)
    gleiche_bytes(centre, lokal.centre)
    gleiche_bytes(radius, lokal.radius)
    assert np.all(np.abs(centre[:, 2:] - c) <= radius[:, 2:])


def test_a_cluster_of_two_worker_processes_gives_the_local_bits():
    k = gleichungen(1_000_000)
    lokal = quartic.roots(k)
    # A loaded machine may take long to start two interpreters: generous limits, no deadline
    # on the computation itself.
    with dask.config.set({"distributed.comm.timeouts.connect": "300s",
                          "distributed.comm.timeouts.tcp": "300s"}):
        with distributed.LocalCluster(n_workers=2, processes=True, threads_per_worker=1,
                                      dashboard_address=None, scheduler_port=0) as cluster:
            with distributed.Client(cluster, timeout=300) as client:
                client.wait_for_workers(2, timeout=600)
                dk = da.from_array(k, chunks=(125_000, 5))
                centre, radius, degree = client.compute(list(quartic.roots(dk)), sync=True)
                arbeiter = client.run(os.getpid)
                readme = readme_beispiel_ausgabe(cluster.scheduler_address)
                beispiel = beispielprogramm(cluster.scheduler_address)
    assert len(set(arbeiter.values())) == 2
    gleiche_bytes(centre, lokal.centre)
    gleiche_bytes(radius, lokal.radius)
    gleiche_bytes(degree, lokal.degree)
    assert np.count_nonzero(degree == -1) == len(range(0, 1_000_000, 101))
    if beispiel is not None:
        assert beispiel == "20000 of 20000 equations of degree 4, all radii below 1e-15: True\n"
    if readme is not None:
        erwartet, ausgabe = readme
        assert ausgabe == erwartet


def readme_beispiel_ausgabe(adresse):
    """The README's Dask example run as a script on this cluster: what it says it prints, and
    what it prints. None when no README is given."""
    pfad = os.environ.get("QUARTIC_README")
    if not pfad:
        return None
    with open(pfad, encoding="utf-8") as f:
        text = f.read()
    abschnitt = text[text.index("## Python and NumPy"):]
    beispiel = re.search(r"```python\n(import dask.*?)```\s*prints\s*```\n(.*?)```", abschnitt,
                         re.S)
    programm, erwartet = beispiel.group(1), beispiel.group(2)
    lokal = "Client(LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None))"
    assert lokal in programm
    programm = programm.replace(lokal, f"Client({adresse!r})")
    lauf = subprocess.run([sys.executable, "-"], input=programm, capture_output=True, text=True,
                          check=True)
    return erwartet, lauf.stdout


def beispielprogramm(adresse):
    """What examples/dask_roots.py prints for 20 000 equations on this cluster."""
    pfad = os.environ.get("QUARTIC_BEISPIELE")
    if not pfad:
        return None
    lauf = subprocess.run([sys.executable, os.path.join(pfad, "dask_roots.py"), adresse, "20000"],
                          capture_output=True, text=True, check=True)
    return lauf.stdout
