#!/usr/bin/env python3
"""Per-equation cost of quartic.roots on a block inside a Dask worker process against the same
call in a plain process. The worker runs under the environment distributed gives its workers
(MALLOC_TRIM_THRESHOLD_ among it); each way is timed by the CPU time of its thread (user and
system: the kernel's clearing of new pages counts), the quickest of the rounds of one run.

    bench/dask_worker.py [--rows N] [--rounds N] [build-folder]    (defaults: 125000, 7, build)
"""

import argparse
import os
import sys
import time

import numpy as np


def pro_gleichung(zeilen, runden):
    """The quickest CPU time per equation of quartic.roots on a block of uniform rows, in ns."""
    import quartic

    k = np.random.default_rng(1).uniform(-10, 10, (zeilen, 5))
    quartic.roots(k)
    zeiten = []
    for _ in range(runden):
        anfang = time.thread_time()
        quartic.roots(k)
        zeiten.append(time.thread_time() - anfang)
    return min(zeiten) / zeilen * 1e9


def main():
    wurzel = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    argumente = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    argumente.add_argument("--rows", type=int, default=125_000)
    argumente.add_argument("--rounds", type=int, default=7)
    argumente.add_argument("build", nargs="?", default=os.path.join(wurzel, "build"))
    a = argumente.parse_args()
    paket = os.path.join(a.build, "python")
    sys.path.insert(0, paket)
    os.environ["PYTHONPATH"] = os.pathsep.join(filter(None, [paket, os.environ.get("PYTHONPATH")]))

    import distributed

    ergebnisse = {"plain call": [], "Dask worker": []}
    with distributed.LocalCluster(n_workers=1, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster:
        with distributed.Client(cluster) as client:
            for _ in range(3):
                ergebnisse["plain call"].append(pro_gleichung(a.rows, a.rounds))
                ergebnisse["Dask worker"].append(
                    client.submit(pro_gleichung, a.rows, a.rounds, pure=False).result())
    schlicht = min(ergebnisse["plain call"])
    for name, werte in ergebnisse.items():
        print(f"{name:12s} {min(werte):8.1f} ns per equation  {min(werte) / schlicht:5.2f}")


if __name__ == "__main__":
    main()
