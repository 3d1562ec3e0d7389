#!/usr/bin/env bash
# Builds the Python module as its users do, without a package index: python3 -m build (the source
# distribution, and the wheel from it) and pip install . in a copy of the tree, each installed
# into a fresh virtual environment that sees the system's NumPy; then the examples, the module's
# tests and the metadata run from outside the tree, and pip uninstall leaves nothing behind.
#     pip_test.sh PYTHON SOURCE REFERENZLOESUNGEN
set -euo pipefail
python=$1 source=$2 referenz=$3
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failed=0
check() { if eval "$1"; then echo "ok: $2"; else echo "FAIL: $2"; failed=1; fi; }
missing=""
for module in venv ensurepip setuptools wheel build numpy; do
  "$python" -c "import $module" 2>/dev/null || missing="$missing $module"
done
if [ -n "$missing" ]; then
  echo "skipped: $python lacks$missing (Debian: python3-venv python3-setuptools python3-wheel python3-build)"
  exit 77
fi

version=$(sed -n 's/^#define QUARTIC_VERSION_\(MAJOR\|MINOR\|PATCH\) \([0-9]*\)$/\2/p' \
  "$source/include/quartic/quartic.h" | paste -sd.)
# The module's own version, which changes with its interface.
python_version=$(head -n1 "$source/python/VERSION")
# The tree as a clone has it (and what is not yet committed but not ignored), without builds.
tree=$stage/tree
mkdir "$tree"
if git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 cp --parents -t "$tree")
else
  tar -C "$source" --exclude='./build' --exclude='./build-*' -cf - . | tar -C "$tree" -xf -
fi
# Without the variables that would send pip elsewhere, and with byte code written as usual.
unset PIP_INDEX_URL PIP_EXTRA_INDEX_URL PIP_FIND_LINKS PYTHONPATH PYTHONDONTWRITEBYTECODE
export PIP_DISABLE_PIP_VERSION_CHECK=1 PIP_NO_INPUT=1

log() { "$@" >"$stage/last.log" 2>&1 || { cat "$stage/last.log"; return 1; }; }
check 'log "$python" -m build --no-isolation --outdir "$stage/dist" "$tree"' \
  "python3 -m build makes the source distribution and from it the wheel"
sdist=$stage/dist/quartic-$python_version.tar.gz
wheel=$(ls "$stage"/dist/quartic-"$python_version"-*.whl 2>/dev/null || true)
check '[ -f "$sdist" ] && [ -n "$wheel" ]' "the distributions carry the module's version $python_version"
tag=$("$python" -c 'import sys; print("cp%d%d" % sys.version_info[:2])')
check '[[ "$(basename "$wheel")" == "quartic-$python_version-$tag-$tag-linux_x86_64.whl" ]]' \
  "the wheel is for the interpreter that built it ($tag): $(basename "$wheel")"

# The output that the C example and quartic_roots(3) show for the worked example.
manpage_output=$(awk '/^it prints/ {found = 1} found && /^\.EX/ {inside = 1; next}
  inside && /^\.EE/ {exit} inside {gsub(/\\-/, "-"); print}' "$source/doc/quartic_roots.3")
outside=$stage/outside
mkdir "$outside"
cp "$source"/examples/*.py "$source/tests/python/test_roots.py" "$source/tests/python/test_werte.py" \
  "$source/tests/python/test_reell.py" "$outside/"

numpy_fits='import importlib.metadata as m, numpy
from packaging.requirements import Requirement
r = next(Requirement(x) for x in m.requires("quartic") if x.startswith("numpy"))
v = numpy.__version__
print(r.specifier.contains(v), r.specifier.contains("2.0.0") == (int(v.split(".")[0]) >= 2), r.specifier.contains("1.0.0"))'
# Everything a user of an environment can see of the module installed into it.
installed_module() {
  local venv=$1 how=$2 py=$1/bin/python site so
  site=$("$py" -c 'import sysconfig; print(sysconfig.get_paths()["purelib"])')
  run() { (cd "$outside" && "$py" "$@"); }
  check '[ "$(run -c "import quartic; print(quartic.__file__)")" = "$site/quartic/__init__.py" ]' \
    "$how: the environment imports its own installed module"
  check '[ "$(run -c "import importlib.metadata as m, quartic; print(m.version(\"quartic\"), quartic.__version__, quartic.library_version)")" = "$python_version $python_version $version" ]' \
    "$how: importlib.metadata finds the distribution, of the module's version, built with the library's"
  # The NumPy it needs: the system's one fits, an old one does not, nor NumPy 2 for a module built
  # against 1.x (another binary interface).
  check '[ "$(run -c "$numpy_fits")" = "True True False" ]' \
    "$how: the distribution needs the NumPy it was built against: $(run -c "import importlib.metadata as m; print(m.requires(\"quartic\")[0])")"
  check '[ "$(run roots.py | sed -n 1,4p)" = "$manpage_output" ]' \
    "$how: examples/roots.py prints what quartic_roots(3) shows"
  check 'run roots.py | grep -q "^1000 equations, largest radius"' "$how: examples/roots.py solves its batch"
  so=$(ls "$site"/quartic/_quartic.*.so)
  check '! readelf -d "$so" | grep -q "NEEDED.*libquartic"' \
    "$how: the library is linked into the module, which needs no libquartic.so"
  check '! readelf -d "$so" | grep -q "RPATH\|RUNPATH"' "$how: the module has no run path"
  check '[ "$(nm -D --defined-only "$so" | awk "{print \$3}")" = "PyInit__quartic" ]' \
    "$how: the module exports its initialisation alone, none of the library's symbols"
  if "$py" -c "import dask.array, distributed" 2>/dev/null; then
    # The workers are processes of the environment's interpreter: they import the same module.
    check '[ "$(run dask_roots.py local 20000)" = "20000 of 20000 equations of degree 4, all radii below 1e-15: True" ]' \
      "$how: examples/dask_roots.py runs on a local cluster of two worker processes"
  else
    echo "skipped: $how: examples/dask_roots.py (no Dask)"
  fi
}

venv_wheel=$stage/venv-wheel
check 'log "$python" -m venv --system-site-packages "$venv_wheel" && log "$venv_wheel/bin/pip" install --no-index "$wheel"' \
  "pip installs the wheel into a fresh virtual environment"
installed_module "$venv_wheel" "from the wheel"
# The module's own tests, against the installed wheel: the same bits as single calls of
# quartic_roots, and the rest.
check '(cd "$outside" && QUARTIC_REFERENZLOESUNGEN="$referenz" log "$venv_wheel/bin/python" -m pytest -q -p no:cacheprovider test_roots.py test_werte.py test_reell.py)' \
  "the module's tests pass against the installed wheel"

venv_tree=$stage/venv-tree
check 'log "$python" -m venv --system-site-packages "$venv_tree" && (cd "$tree" && log "$venv_tree/bin/pip" install --no-index --no-build-isolation .)' \
  "pip install . builds and installs the module from the tree"
installed_module "$venv_tree" "pip install ."
site=$("$venv_tree/bin/python" -c 'import sysconfig; print(sysconfig.get_paths()["purelib"])')
check 'log "$venv_tree/bin/pip" uninstall -y quartic' "pip uninstall removes the distribution"
check '[ -z "$(ls -d "$site"/quartic* 2>/dev/null)" ]' "pip uninstall leaves no file of the module"
check '! (cd "$outside" && "$venv_tree/bin/python" -c "import quartic" 2>/dev/null)' \
  "after pip uninstall, import quartic fails"
exit $failed
