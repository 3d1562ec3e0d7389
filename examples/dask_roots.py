"""Solves random equations with quartic.roots on a Dask cluster: the one whose scheduler is at
the address given, or else two worker processes started on this machine. Every worker needs the
module quartic (the package python3-quartic).

    python3 dask_roots.py [scheduler-address [number-of-equations]]
"""

import sys

import dask.array as da
from dask.distributed import Client, LocalCluster

import quartic


def main():
    if len(sys.argv) > 1 and sys.argv[1] != "local":
        client = Client(sys.argv[1])
    else:
        client = Client(LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None))
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 10**6
    coeffs = da.random.RandomState(1).uniform(-10, 10, size=(n, 5), chunks=(max(n // 8, 1), 5))
    centre, radius, degree = quartic.roots(coeffs)
    of_degree_4 = int((degree == 4).sum().compute())
    tight = bool((radius <= 1e-15 * da.maximum(abs(centre), 1)).all().compute())
    print(f"{of_degree_4} of {n} equations of degree 4, all radii below 1e-15: {tight}")
    client.close()


if __name__ == "__main__":
    main()
