"""quartic.real_roots against an exact count of the real roots (Sturm's sequence in rational
arithmetic) on four roots close together, where double solvers miscount."""

import fractions

import numpy as np
import pytest

import quartic

Q = fractions.Fraction


def rest(p, q):
    """The remainder of p divided by q, coefficients highest power first."""
    p = list(p)
    while len(p) >= len(q) and any(p):
        faktor = p[0] / q[0]
        for i in range(len(q)):
            p[i] -= faktor * q[i]
        p.pop(0)
    while p and p[0] == 0:
        p.pop(0)
    return p


def sturm(k):
    """Sturm's sequence of the polynomial with the (rational) coefficients k."""
    while k and k[0] == 0:
        k = k[1:]
    n = len(k) - 1
    folge = [k, [c * (n - i) for i, c in enumerate(k[:-1])]]
    while len(folge[-1]) > 1:
        r = rest(folge[-2], folge[-1])
        if not r:
            break
        folge.append([-c for c in r])
    return folge


def wechsel(folge, x):
    werte = []
    for p in folge:
        w = Q(0)
        for c in p:
            w = w * x + c
        if w != 0:
            werte.append(w)
    return sum(1 for a, b in zip(werte, werte[1:]) if (a < 0) != (b < 0))


def reelle_in(folge, a, b):
    """The distinct real roots in (a, b]."""
    return wechsel(folge, a) - wechsel(folge, b)


def nahe_vier(rng, n):
    """Rows from four roots a(1 +- 1e-6..1e-4), some pairs complex, rounded to float64."""
    zeilen = []
    for _ in range(n):
        a = rng.choice([-1, 1]) * rng.uniform(0.5, 2)
        d = rng.uniform(1e-6, 1e-4, 4)
        if rng.uniform() < 0.5:
            w = [a * (1 + d[0]), a * (1 - d[1]), a * (1 + d[2]), a * (1 - d[3])]
        else:
            w = [a * (1 + d[0]), a * (1 - d[1]), a * complex(1, d[2]), a * complex(1, -d[2])]
        zeilen.append(np.real(np.poly(w)))
    return np.array(zeilen)


def test_the_real_count_is_never_wrong_and_every_interval_holds_its_roots():
    k = nahe_vier(np.random.default_rng(11), 400)
    r = quartic.real_roots(k)
    entschieden = 0
    for i, zeile in enumerate(k):
        folge = sturm([Q(c) for c in zeile])
        schranke = 1 + max(abs(Q(c)) for c in zeile[1:]) / abs(Q(zeile[0]))
        alle = reelle_in(folge, -schranke, schranke)
        gehalten = 0
        for lo, hi, m in zip(r.lower[i], r.upper[i], r.count[i]):
            if m == 0:
                continue
            drin = reelle_in(folge, Q(lo), Q(hi))
            gehalten += drin
            assert drin <= m
            if m == 1:
                assert drin == 1, (i, lo, hi)
        assert gehalten == alle, i
        if r.real[i] >= 0:
            entschieden += 1
            assert r.real[i] == alle, (i, r.real[i], alle)
    # The disks decide most of them.
    assert entschieden >= 300


@pytest.mark.parametrize("zeile,reelle,anzahl", [
    ([1, -10, 35, -50, 24], 4, [1, 1, 1, 1]),
    ([1, 0, 0, 0, 1], 0, [0, 0, 0, 0]),
    ([1, -3, 1, 3, -2], -1, [1, 2, 1, 0]),
    ([0, 0, 1, 0, -2], 2, [1, 1, 0, 0]),
    ([0, 0, 0, 0, 0], -2, [0, 0, 0, 0]),
])
def test_known_rows(zeile, reelle, anzahl):
    r = quartic.real_roots(zeile)
    assert int(r.real) == reelle
    assert r.count.tolist() == anzahl
    assert np.all(np.isnan(r.lower[np.array(anzahl) == 0]))


def test_bounds_and_shapes():
    k = np.array([[1.0, -10, 35, -50, 24]] * 6).reshape(2, 3, 5)
    r = quartic.real_roots(k, error=1e-9)
    assert r.lower.shape == (2, 3, 4) and r.real.shape == (2, 3)
    assert np.all(r.real == 4)
    eng = quartic.real_roots(k)
    assert np.all(r.lower <= eng.lower) and np.all(r.upper >= eng.upper)
