#!/usr/bin/env bash
# Installs into a staging folder, builds the example programs against the staged library (through
# its CMake package and through pkg-config), builds the Debian packages, checks them with lintian
# and installs them into a private dpkg root. Nothing is installed on the machine itself.
set -euo pipefail
build=$1 source=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failed=0
check() { if eval "$1"; then echo "ok: $2"; else echo "FAIL: $2"; failed=1; fi; }

root=$stage/root
prefix=$root/usr/local
libsub=$(grep -m1 "^CMAKE_INSTALL_LIBDIR:" "$build/CMakeCache.txt" | cut -d= -f2)
libdir=$prefix/$libsub
DESTDIR="$root" cmake --install "$build" --prefix /usr/local >/dev/null
check '[ -x "$prefix/bin/quartic" ]' "installs bin/quartic"
check 'readelf -d "$prefix/bin/quartic" | grep -q "NEEDED.*libc.so"' "the installed program is linked dynamically"
needed=$(readelf -d "$prefix/bin/quartic" | awk '/NEEDED/ {print $5}' | tr -d '[]' | sort | tr '\n' ' ')
check '[ "$needed" = "libc.so.6 libm.so.6 " ]' "the program needs the C and maths libraries alone: $needed"
# Debian's hardening: relocations read-only and bound at start-up, a stack protector, fortified
# calls of the C library, a position-independent program.
hardened() {
  local elf=$1 name
  name=$(basename "$elf")
  check 'readelf -d "$elf" | grep -q "(FLAGS) *BIND_NOW" && readelf -d "$elf" | grep -q "(FLAGS_1).* NOW"' \
    "$name binds at start-up (BIND_NOW)"
  check 'readelf -lW "$elf" | grep -q "^ *GNU_RELRO"' "$name has read-only relocations (RELRO)"
  check 'undefined "$elf" | grep -qx __stack_chk_fail' "$name has the stack protector"
}
undefined() { readelf --dyn-syms -W "$1" | awk '$7 == "UND" {sub(/@.*/, "", $8); print $8}'; }
printing="printf fprintf snprintf vsnprintf"
fortified_printing() {
  local f
  for f in $printing; do
    undefined "$1" | grep -qx "__${f}_chk" && ! undefined "$1" | grep -qx "$f" || return 1
  done
}
hardened "$prefix/bin/quartic"
check 'readelf -h "$prefix/bin/quartic" | grep -q "Type: *DYN (Position-Independent Executable"' \
  "the program is position-independent (PIE)"
check 'fortified_printing "$prefix/bin/quartic"' "the program prints through the fortified calls alone ($printing)"
check '[ -z "$(nm -uC "$build/libquartic_core.a" | grep -E "operator new|std::|__cxa|__gxx")" ]' \
  "the program's code uses nothing from the C++ runtime"
check 'gzip -t "$prefix/share/man/man1/quartic.1.gz"' "installs the manual page, compressed"
check 'gzip -t "$prefix/share/man/man3/quartic_roots.3.gz"' "installs the library's manual page, compressed"
check '[ "$(readlink "$prefix/share/man/man3/quartic_roots_n.3.gz")" = quartic_roots.3.gz ]' \
  "installs quartic_roots_n(3) as a link to the library's manual page"
check 'cmp -s "$prefix/share/doc/quartic/copyright" "$source/LICENSE"' \
  "installs the licence as the copyright file"
check 'cmp -s "$prefix/share/doc/quartic/README.md" "$source/README.md"' "installs the README"
check 'echo 1 2 3 4 5 | "$prefix/bin/quartic" | grep -q "X1=    0.28782"' "the installed program runs"
check '[ -f "$prefix/include/quartic/quartic.h" ]' "installs the header"
check '[ -f "$libdir/libquartic.a" ]' "installs the static library"
check '[ -L "$libdir/libquartic.so" ] && [ -f "$libdir/libquartic.so.1.0.0" ]' \
  "installs the shared library with its version"
check 'readelf -d "$libdir/libquartic.so.1.0.0" | grep -q "SONAME.*\[libquartic.so.1\]"' \
  "the shared library has its SONAME"
# Every kind of defined dynamic symbol (weak and unique ones too), and every global name the
# static library defines: the C functions of the header, or C++ names inside the namespace quartic
# (mangled _ZN7quartic..., or _Z<special>N7quartic... for guard variables and the like), so that
# a program linking it statically meets no name of ours outside it.
exported=$(nm -D --defined-only "$libdir/libquartic.so.1.0.0" | awk 'NF == 3 {print $3}' | sort)
check '[ "$(echo $exported)" = "quartic_roots quartic_roots_n" ]' \
  "the shared library exports only quartic_roots and quartic_roots_n: $(echo $exported)"
outside=$(nm --defined-only "$libdir/libquartic.a" | awk 'NF == 3 && $2 ~ /^[A-TV-Zu]$/ {print $3}' |
  { grep -vxE 'quartic_roots|quartic_roots_n|_Z[A-Z]*N7quartic.*' || true; } | sort -u)
check '[ -z "$outside" ]' \
  "the static library defines no global name outside quartic:: but the header's: $(echo $outside)"
hardened "$libdir/libquartic.so.1.0.0"
check 'undefined "$libdir/libquartic.so.1.0.0" | grep -qx __memcpy_chk' "the shared library's copies of known size are fortified"
check '[ -z "$(nm -u "$libdir/libquartic.a" | grep -E "_Zn|__cxa|__gxx|_ZSt|_ZNSt")" ]' \
  "the static library needs nothing from the C++ runtime"
allocation="malloc|calloc|realloc|reallocarray|free|aligned_alloc|posix_memalign|memalign|valloc|pvalloc|mmap|mmap64|sbrk|brk"
check '! undefined "$libdir/libquartic.so.1.0.0" | grep -qxE "$allocation" && ! nm -u "$libdir/libquartic.a" | grep -qwE "$allocation"' \
  "the libraries call no allocation function (they allocate nothing)"
check '[ -f "$libdir/cmake/quartic/quarticConfig.cmake" ] && [ -f "$libdir/cmake/quartic/quarticConfigVersion.cmake" ]' \
  "installs the CMake package with its version file"
check '[ -f "$libdir/pkgconfig/quartic.pc" ]' "installs quartic.pc"

# One version everywhere: the installed header's macros, the program, the shared library's file
# name, the CMake and pkg-config files, and (below) the packages.
cat >"$stage/version.c" <<'QUELLE'
#include <quartic/quartic.h>
#include <stdio.h>
int main(void)
{
    printf("%d.%d.%d\n", QUARTIC_VERSION_MAJOR, QUARTIC_VERSION_MINOR, QUARTIC_VERSION_PATCH);
    return 0;
}
QUELLE
version=$(cc -I"$prefix/include" -o "$stage/version" "$stage/version.c" && "$stage/version" || true)
check '[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]' "the header names its version: $version"
check '[ "$("$prefix/bin/quartic" --version)" = "quartic $version" ]' "quartic --version names it"
check '[ -f "$libdir/libquartic.so.$version" ]' "the shared library's file name carries it"
check 'grep -qF "set(PACKAGE_VERSION \"$version\")" "$libdir/cmake/quartic/quarticConfigVersion.cmake"' \
  "the CMake package carries it"
if command -v pkg-config >/dev/null; then
  check '[ "$(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --modversion quartic)" = "$version" ]' \
    "pkg-config reports it"
fi

if command -v man >/dev/null; then
  for page in "$source/doc/quartic.1" "$source/doc/quartic_roots.3"; do
    warnings=$(man --warnings -l "$page" 2>&1 >/dev/null)
    check '[ -z "$warnings" ]' "$(basename "$page") renders without a warning $warnings"
  done
fi

# The example programs, built against the staged tree only.
# The centres are exact to six decimals; the radii are checked to be tight.
expect_c=$(printf '%s\n' "1.000000 +0.000000 i" "2.000000 +0.000000 i" "3.000000 +0.000000 i" \
  "4.000000 +0.000000 i")
centres() { cut -d' ' -f1-3; }
tight() { awk '$5 + 0 > 1e-18 || $4 != "radius" { bad = 1 } END { exit bad }'; }
build_examples() {
  local name=$1
  shift
  cmake -S "$source/examples" -B "$stage/$name" -DCMAKE_BUILD_TYPE=Release "$@" >"$stage/$name.log" 2>&1 &&
    cmake --build "$stage/$name" >>"$stage/$name.log" 2>&1 || { cat "$stage/$name.log"; return 1; }
}
# The output the manual page quartic_roots(3) shows for its example, which is examples/roots.c.
manpage_output=$(awk '/^it prints/ {found = 1} found && /^\.EX/ {inside = 1; next}
  inside && /^\.EE/ {exit} inside {gsub(/\\-/, "-"); print}' "$source/doc/quartic_roots.3")
run_examples() {
  local dir=$1
  check '[ "$(LD_LIBRARY_PATH="$libdir" "$dir/roots_c" | centres)" = "$expect_c" ]' "$dir: the C example prints the roots of the worked example"
  check 'LD_LIBRARY_PATH="$libdir" "$dir/roots_c" | tight' "$dir: with radii below 1e-18"
  check '[ "$(LD_LIBRARY_PATH="$libdir" "$dir/roots_c")" = "$manpage_output" ]' \
    "$dir: the output is the one quartic_roots(3) shows"
  check 'LD_LIBRARY_PATH="$libdir" "$dir/roots_cxx" | grep -q "^0.000000 +1.000000 i  radius"' "$dir: the C++ example prints i"
  check 'readelf -d "$dir/roots_c" | grep -q "NEEDED.*libquartic.so.1"' "$dir: linked against the shared library"
  check '[ "$(LD_LIBRARY_PATH="$libdir" "$dir/batch_c")" = "$expect_batch" ]' \
    "$dir: the batch example solves its rows and counts the refused one"
}
expect_batch=$(echo "row 0: degree 4"; sed 's/^/  /' <<<"$manpage_output"; printf '%s\n' "row 1: degree 2" \
  "  0.000000 -1.000000 i  radius 1.4e-36" "  0.000000 +1.000000 i  radius 1.4e-36" "row 2: degree -1" \
  "1 refused")
if build_examples cmake-package -DCMAKE_PREFIX_PATH="$prefix"; then
  run_examples "$stage/cmake-package"
else
  check false "the examples build through find_package(quartic)"
fi
if command -v pkg-config >/dev/null; then
  if PKG_CONFIG_PATH="$libdir/pkgconfig" \
    build_examples pkg-config -DQUARTIC_PKGCONFIG=ON; then
    run_examples "$stage/pkg-config"
  else
    check false "the examples build through pkg-config quartic"
  fi
  check 'cc -o "$stage/static_c" "$source/examples/roots.c" $(PKG_CONFIG_PATH="$libdir/pkgconfig" pkg-config --static --cflags quartic) "$libdir/libquartic.a" -lm && [ "$("$stage/static_c" | centres)" = "$expect_c" ]' \
    "a C program links the static library with the C library and libm alone"
fi

# The Python module, when it is built: installed where the prefix's interpreter finds it, and
# used by a script outside the tree.
python=$(grep -m1 "^Python3_EXECUTABLE:" "$build/CMakeCache.txt" | cut -d= -f2 || true)
python_module=""
if ls "$build"/python/quartic/_quartic.*.so >/dev/null 2>&1; then
  python_module=yes
  # The folder under /usr/local on the interpreter's own path (Debian's python3 has one).
  python_site=$("$python" -c 'import sys; print(next((p for p in sys.path if p.startswith("/usr/local/lib/python")), ""))')
  [ -n "$python_site" ] || python_site=$("$python" -c 'import sys; print("/usr/local/lib/python%d.%d/site-packages" % sys.version_info[:2])')
  pydir=$root$python_site
  check '[ -f "$pydir/quartic/__init__.py" ] && ls "$pydir"/quartic/_quartic.cpython-*.so >/dev/null' \
    "installs the Python package where the interpreter looks for /usr/local: $python_site"
  check '! readelf -d "$pydir"/quartic/_quartic.cpython-*.so | grep -q "RPATH\|RUNPATH"' \
    "the installed module carries no search path of the build"
  hardened "$(ls "$pydir"/quartic/_quartic.cpython-*.so)"
  outside=$stage/outside
  mkdir -p "$outside"
  cp "$source/examples/roots.py" "$outside/"
  run_python() { (cd "$outside" && PYTHONPATH="$1" LD_LIBRARY_PATH="$2" PYTHONDONTWRITEBYTECODE=1 "$python" "${@:3}"); }
  check '[ "$(run_python "$pydir" "$libdir" -c "import quartic; print(quartic.__file__)")" = "$pydir/quartic/__init__.py" ]' \
    "the script imports the installed module"
  check '[ "$(run_python "$pydir" "$libdir" roots.py | sed -n 1,4p)" = "$manpage_output" ]' \
    "a Python script outside the tree prints what quartic_roots(3) shows"
  check '[ "$(run_python "$pydir" "$libdir" -c "import importlib.metadata as m, quartic; print(m.version(\"quartic\"), quartic.__version__)")" = "$version $version" ]' \
    "importlib.metadata finds the installed package, of the library's version"
fi

if command -v dpkg-deb >/dev/null; then
  (cd "$build" && cpack -G DEB -B "$stage/package" >"$stage/cpack.log" 2>&1) || cat "$stage/cpack.log"
  packages="quartic libquartic1 libquartic-dev"
  [ -z "$python_module" ] || packages="$packages python3-quartic"
  for name in $packages; do
    deb=$(ls "$stage"/package/${name}_*.deb 2>/dev/null || true)
    check '[ -n "$deb" ]' "builds the package $name"
    [ -n "$deb" ] || continue
    files=$(dpkg-deb -c "$deb" | awk '{print $6}')
    check 'grep -qx "./usr/share/doc/$name/copyright" <<<"$files"' "$name holds its copyright"
    check 'grep -qx "./usr/share/doc/$name/changelog.Debian.gz" <<<"$files"' "$name holds its changelog"
    check '[ -n "$(dpkg-deb -f "$deb" Description)" ]' "$name has a description"
    check '[[ "$(dpkg-deb -f "$deb" Version)" == "$version"-[0-9]* ]]' "$name has the header's version"
    check '! dpkg-deb -f "$deb" Description | grep -q ".\{81\}"' "the description of $name fits 80 columns"
    if command -v lintian >/dev/null; then
      # Fails on any error or warning (and on a crash of lintian itself); as root it also says
      # that it runs as root, which is not about the package. The hardening tags count even at
      # the level of information.
      check 'report=$(lintian --display-info --fail-on error,warning "$deb" 2>&1) || { echo "$report"; false; }' \
        "lintian finds no error or warning in $name"
      check '! grep "hardening-" <<<"$report"' "lintian finds no hardening-* tag in $name, not even as information"
    fi
  done
  deb=$(ls "$stage"/package/quartic_*.deb)
  files=$(dpkg-deb -c "$deb" | awk '{print $6}')
  check 'grep -qx "./usr/bin/quartic" <<<"$files"' "the package holds usr/bin/quartic"
  check 'grep -qx "./usr/share/man/man1/quartic.1.gz" <<<"$files"' "the package holds the manual page"
  check 'grep -qx "./usr/share/doc/quartic/README.md" <<<"$files"' "the package holds the README"
  dev=$(ls "$stage"/package/libquartic-dev_*.deb)
  devfiles=$(dpkg-deb -c "$dev" | awk '{print $6}')
  for f in ./usr/include/quartic/quartic.h ./usr/$libsub/libquartic.a ./usr/$libsub/libquartic.so \
    ./usr/$libsub/pkgconfig/quartic.pc ./usr/$libsub/cmake/quartic/quarticConfig.cmake \
    ./usr/share/man/man3/quartic_roots.3.gz ./usr/share/man/man3/quartic_roots_n.3.gz; do
    check 'grep -qx "$f" <<<"$devfiles"' "the development package holds $f"
  done
  if [ -n "$python_module" ]; then
    pydeb=$(ls "$stage"/package/python3-quartic_*.deb)
    pyfiles=$(dpkg-deb -c "$pydeb" | awk '{print $6}')
    check 'grep -qx "./usr/lib/python3/dist-packages/quartic/__init__.py" <<<"$pyfiles" && grep -qx "./usr/lib/python3/dist-packages/quartic/_quartic.cpython-.*\.so" <<<"$pyfiles"' \
      "python3-quartic holds the module in /usr/lib/python3/dist-packages"
    depends=$(dpkg-deb -f "$pydeb" Depends)
    check 'grep -q "libquartic1 (= " <<<"$depends" && grep -q "python3-numpy-abi" <<<"$depends" && grep -q "python3 (<< " <<<"$depends"' \
      "python3-quartic depends on the library, NumPy's binary interface and its Python: $depends"
  fi
  unpacked="$stage/unpacked"
  dpkg-deb -x "$deb" "$unpacked"
  check '! readelf -S "$unpacked/usr/bin/quartic" | grep -q "\.symtab"' "the packaged binary is stripped"
  hardened "$unpacked/usr/bin/quartic"
  check 'fortified_printing "$unpacked/usr/bin/quartic"' "the packaged program prints through the fortified calls alone"
  check '"$unpacked/usr/bin/quartic" --version | grep -q "^quartic "' "the packaged binary runs"
  check '[ "$(dpkg-deb -f "$deb" Depends | sed "s/ (.*//")" = libc6 ]' "the packaged program depends on the C library alone"

  # dpkg -i into a root of its own, with a database of its own.
  dpkgroot=$stage/dpkgroot
  mkdir -p "$dpkgroot/var/lib/dpkg/updates" "$dpkgroot/var/lib/dpkg/info"
  touch "$dpkgroot/var/lib/dpkg/status"
  check 'dpkg --root="$dpkgroot" --force-depends --force-not-root --force-script-chrootless -i "$stage"/package/*.deb >"$stage/dpkg.log" 2>&1 || { cat "$stage/dpkg.log"; false; }' \
    "the packages install with dpkg -i"
  check '[ "$(echo 1 -10 35 -50 24 | "$dpkgroot/usr/bin/quartic" | cmp - "$source/tests/transcripts/roots-1234.out" && echo same)" = same ]' \
    "the installed program writes the worked example"
  if [ -n "$python_module" ]; then
    check '[ "$(run_python "$dpkgroot/usr/lib/python3/dist-packages" "$dpkgroot/usr/$libsub" roots.py | sed -n 1,4p)" = "$manpage_output" ]' \
      "the installed packages serve the Python script"
    check '[ "$(run_python "$dpkgroot/usr/lib/python3/dist-packages" "$dpkgroot/usr/$libsub" -c "import importlib.metadata as m; print(m.version(\"quartic\"))")" = "$version" ]' \
      "the package python3-quartic carries the module's metadata"
  fi
fi
exit $failed
