#!/usr/bin/env bash
# Installs libquartic1 and python3-quartic with dpkg into a throwaway copy of this machine's root
# (an overlay whose changes live in memory, in a mount namespace of its own), imports the module
# there as root, removes the packages and checks that nothing of the module is left; meanwhile
# the module installed under /usr/local (arguments two and three: its folder and its library's)
# must load its own library and not the package's. Run as root through install_test.sh; the
# machine itself is never changed.
set -euo pipefail
packages=$1 staged_python=$2 staged_lib=$3
failed=0
check() { if eval "$1"; then echo "ok: $2"; else echo "FAIL: $2"; failed=1; fi; }

# Everything below lives on a memory file system in this namespace and goes with it.
scratch=$(mktemp -d)
trap 'umount -R "$scratch" 2>/dev/null || true; rmdir "$scratch"' EXIT
if ! mount -t tmpfs quartic-wegwerf "$scratch" || ! mkdir "$scratch/upper" "$scratch/work" "$scratch/root" ||
  ! mount -t overlay quartic-wegwerf -o "lowerdir=/,upperdir=$scratch/upper,workdir=$scratch/work" \
    "$scratch/root"; then
  echo "skipped: installing python3-quartic in a throwaway root (no overlay of / can be mounted here)"
  exit 77
fi
mount --bind /dev "$scratch/root/dev"
mount -t proc proc "$scratch/root/proc"
mkdir "$scratch/root/tmp/quartic-pakete"
cp "$packages"/libquartic1_*.deb "$packages"/python3-quartic_*.deb "$scratch/root/tmp/quartic-pakete/"
# Debian's own environment, not the caller's (a python3 of pyenv first on the path, say).
inside() { chroot "$scratch/root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 "$@"; }

module=/usr/lib/python3/dist-packages/quartic
check 'inside sh -c "dpkg -i /tmp/quartic-pakete/*.deb" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log"; false; }' \
  "libquartic1 and python3-quartic install with dpkg -i"
check 'ls "$scratch/root$module/__pycache__/"__init__.cpython-*.pyc >/dev/null 2>&1' \
  "installing byte-compiles the module"
check '[ "$(inside python3 -c "import quartic; print(quartic.roots([1, -10, 35, -50, 24]).degree)")" = 4 ]' \
  "root imports the installed module and solves the worked example"
# With the package's library in the loader's folders, a module installed under another prefix
# still loads the library installed with it.
loaded='import quartic; print(next(l.split()[-1] for l in open("/proc/self/maps") if "libquartic" in l))'
check '[ "$(inside env PYTHONPATH="$staged_python" python3 -c "$loaded")" = "$(readlink -f "$staged_lib/libquartic.so.1")" ]' \
  "a module installed under /usr/local loads its own library, not the one in /usr/lib"
# Byte code of another interpreter, as root's python3 of another version writes it beside.
cp "$scratch/root$module/__pycache__/"__init__.cpython-*.pyc "$scratch/root$module/__pycache__/__init__.cpython-399.pyc"
check 'inside dpkg -r python3-quartic libquartic1 >"$scratch/remove.log" 2>&1 || { cat "$scratch/remove.log"; false; }' \
  "the packages remove with dpkg -r"
check '! grep -i "not empty" "$scratch/remove.log"' "dpkg finds every folder of the module empty"
check '[ ! -e "$scratch/root$module" ]' "no folder of the module is left"
check '[[ "$(inside python3 -c "import quartic" 2>&1)" == *"ModuleNotFoundError: No module named '"'quartic'"'"* ]]' \
  "after removal, import quartic fails"
check '[ -z "$(inside dpkg -S /usr/lib/python3/dist-packages/quartic 2>/dev/null)" ]' \
  "dpkg knows no file of the module any more"
exit $failed
