"""The verified roots of (x - 1)(x - 2)(x - 3)(x - 4), as the C example roots.c prints them, and
a batch of random equations with the NumPy module quartic."""

import numpy as np

import quartic


def zeile(mitte, radius):
    return "%.6f %+.6f i  radius %s" % (
        mitte.real, mitte.imag, np.format_float_scientific(radius, precision=1, exp_digits=2))


r = quartic.roots([1, -10, 35, -50, 24])
for mitte, radius in zip(r.centre, r.radius):
    print(zeile(mitte, radius))

# A million equations are solved the same way; here a thousand.
k = np.random.default_rng(1).uniform(-10, 10, (1000, 5))
r = quartic.roots(k)
assert np.all(r.degree == 4) and np.all(np.isfinite(r.radius))
print("1000 equations, largest radius relative to its centre %.1e"
      % np.max(r.radius / np.maximum(np.abs(r.centre), 1)))
