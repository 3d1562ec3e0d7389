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
# The calls the build's C++ compiler fortifies: the C library's fortified printf, fprintf and
# snprintf pass their arguments on with a builtin of GCC, which clang lacks, so that in C++ clang
# fortifies vsnprintf alone.
cxx=$(grep -m1 "^CMAKE_CXX_COMPILER:" "$build/CMakeCache.txt" | cut -d= -f2)
cat >"$stage/fortified.cpp" <<'QUELLE'
#include <cstdarg>
#include <cstdio>
char puffer[16];
void probe(const char* format, std::va_list argumente, int n)
{
    std::printf(format, n);
    std::fprintf(stderr, format, n);
    std::snprintf(puffer, sizeof puffer, format, n);
    std::vsnprintf(puffer, sizeof puffer, format, argumente);
}
QUELLE
fortifiable=$("$cxx" -O2 -D_FORTIFY_SOURCE=2 -c -o "$stage/fortified.o" "$stage/fortified.cpp" &&
  for f in $printing; do nm -u "$stage/fortified.o" | grep -qw "__${f}_chk" && echo "$f"; done | tr '\n' ' ')
check '[ -n "$fortifiable" ]' "the compiler fortifies calls of the C library: $fortifiable"
fortified_printing() {
  local f
  [ -n "$fortifiable" ] || return 1
  for f in $fortifiable; do
    undefined "$1" | grep -qx "__${f}_chk" && ! undefined "$1" | grep -qx "$f" || return 1
  done
}
hardened "$prefix/bin/quartic"
check 'readelf -h "$prefix/bin/quartic" | grep -q "Type: *DYN (Position-Independent Executable"' \
  "the program is position-independent (PIE)"
check 'fortified_printing "$prefix/bin/quartic"' "the program prints through the fortified calls alone, where the compiler has them ($fortifiable)"
check '[ -z "$(nm -uC "$build/libquartic_core.a" | grep -E "operator new|std::|__cxa|__gxx")" ]' \
  "the program's code uses nothing from the C++ runtime"
check 'gzip -t "$prefix/share/man/man1/quartic.1.gz"' "installs the manual page, compressed"
check 'gzip -t "$prefix/share/man/man3/quartic_roots.3.gz"' "installs the library's manual page, compressed"
for page in quartic_roots_n quartic_roots_d quartic_roots_d_n quartic_roots_real_d; do
  check '[ "$(readlink "$prefix/share/man/man3/$page.3.gz")" = quartic_roots.3.gz ]' \
    "installs $page(3) as a link to the library's manual page"
done
check 'cmp -s "$prefix/share/doc/quartic/copyright" "$source/LICENSE"' \
  "installs the licence as the copyright file"
check 'cmp -s "$prefix/share/doc/quartic/README.md" "$source/README.md"' "installs the README"
check 'echo 1 2 3 4 5 | "$prefix/bin/quartic" | grep -q "X1=    0.28782"' "the installed program runs"
# The help in the user's language: the English catalog beside the program, found wherever the
# tree lies. LANGUAGE chooses it over C.UTF-8, which every Debian system has.
usage_en="Usage: quartic [A B C D E]" usage_de="Aufruf: quartic [A B C D E]"
first_help_line() { env -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8 "$@" --help | head -1; }
has_c_utf8=$(locale -a 2>/dev/null | grep -qix 'c\.utf-\?8' && echo yes || true)
catalog=share/locale/en/LC_MESSAGES/quartic.mo
if [ -f "$build/$catalog" ]; then
  check '[ -f "$prefix/$catalog" ]' "installs the English catalog $catalog"
  if [ -n "$has_c_utf8" ]; then
    check '[ "$(first_help_line LANGUAGE=en "$prefix/bin/quartic")" = "$usage_en" ]' \
      "the installed program finds its English catalog"
    check '[ "$(first_help_line "$prefix/bin/quartic")" = "$usage_de" ]' "and speaks German by default"
  fi
fi
# The shared library's file is named by the header's version.
header_version=$(awk '/#define QUARTIC_VERSION_(MAJOR|MINOR|PATCH)/ {printf "%s%s", sep, $3; sep="."}' \
  "$source/include/quartic/quartic.h")
shared="$libdir/libquartic.so.$header_version"
check '[ -f "$prefix/include/quartic/quartic.h" ]' "installs the header"
check '[ -f "$libdir/libquartic.a" ]' "installs the static library"
check '[ -L "$libdir/libquartic.so" ] && [ -f "$shared" ]' \
  "installs the shared library with its version"
check 'readelf -d "$shared" | grep -q "SONAME.*\[libquartic.so.1\]"' \
  "the shared library has its SONAME"
# Every kind of defined dynamic symbol (weak and unique ones too), and every global name the
# static library defines: the C functions of the header, or C++ names inside the namespace quartic
# (mangled _ZN7quartic..., or _Z<special>N7quartic... for guard variables and the like), so that
# a program linking it statically meets no name of ours outside it.
exported=$(nm -D --defined-only "$shared" | awk 'NF == 3 {print $3}' | sort)
header_functions=$(printf '%s\n' quartic_roots quartic_roots_n quartic_roots_d quartic_roots_d_n \
  quartic_roots_real_d | sort)
check '[ "$(echo $exported)" = "$(echo $header_functions)" ]' \
  "the shared library exports only the header's five functions: $(echo $exported)"
outside=$(nm --defined-only "$libdir/libquartic.a" | awk 'NF == 3 && $2 ~ /^[A-TV-Zu]$/ {print $3}' |
  { grep -vxE 'quartic_roots|quartic_roots_n|quartic_roots_d|quartic_roots_d_n|quartic_roots_real_d|_Z[A-Z]*N7quartic.*' || true; } | sort -u)
check '[ -z "$outside" ]' \
  "the static library defines no global name outside quartic:: but the header's: $(echo $outside)"
hardened "$shared"
check 'undefined "$shared" | grep -qx __memcpy_chk' "the shared library's copies of known size are fortified"
check '[ -z "$(nm -u "$libdir/libquartic.a" | grep -E "_Zn|__cxa|__gxx|_ZSt|_ZNSt")" ]' \
  "the static library needs nothing from the C++ runtime"
allocation="malloc|calloc|realloc|reallocarray|free|aligned_alloc|posix_memalign|memalign|valloc|pvalloc|mmap|mmap64|sbrk|brk"
check '! undefined "$shared" | grep -qxE "$allocation" && ! nm -u "$libdir/libquartic.a" | grep -qwE "$allocation"' \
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
# The Python module's own version, which changes with its interface.
python_version=$(head -n1 "$source/python/VERSION")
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
  module_so=$(ls "$pydir"/quartic/_quartic.cpython-*.so)
  runpath=$(readelf -d "$module_so" | sed -n 's/.*(RUNPATH) *Library runpath: \[\(.*\)\]$/\1/p')
  check '[[ "$runpath" == "\$ORIGIN/"* ]] && [ "$(cd "$pydir/quartic/${runpath#\$ORIGIN/}" && pwd -P)" = "$(cd "$libdir" && pwd -P)" ]' \
    "the module installed under /usr/local has a run path to its own library, relative to its folder: $runpath"
  check '! readelf -d "$module_so" | grep -q "(RPATH)"' "the module has no search path that would come before LD_LIBRARY_PATH"
  hardened "$(ls "$pydir"/quartic/_quartic.cpython-*.so)"
  outside=$stage/outside
  mkdir -p "$outside"
  cp "$source/examples/roots.py" "$outside/"
  run_python() { (cd "$outside" && PYTHONPATH="$1" LD_LIBRARY_PATH="$2" PYTHONDONTWRITEBYTECODE=1 "$python" "${@:3}"); }
  check '[ "$(run_python "$pydir" "$libdir" -c "import quartic; print(quartic.__file__)")" = "$pydir/quartic/__init__.py" ]' \
    "the script imports the installed module"
  check '[ "$(run_python "$pydir" "$libdir" roots.py | sed -n 1,4p)" = "$manpage_output" ]' \
    "a Python script outside the tree prints what quartic_roots(3) shows"
  check '[ "$(run_python "$pydir" "$libdir" -c "import importlib.metadata as m, quartic; print(m.version(\"quartic\"), quartic.__version__, quartic.library_version)")" = "$python_version $python_version $version" ]' \
    "importlib.metadata finds the installed package, of the module's version, built with the library's"
  # Without LD_LIBRARY_PATH the module loads the library beside it, also when the whole tree is
  # moved.
  loaded='import quartic; print(next(l.split()[-1] for l in open("/proc/self/maps") if "libquartic" in l))'
  check '[ "$(run_python "$pydir" "" -c "$loaded")" = "$(readlink -f "$libdir/libquartic.so.1")" ]' \
    "without LD_LIBRARY_PATH the module loads the library installed with it"
  moved=$stage/moved
  cp -a "$root" "$moved"
  check '[ "$(run_python "$moved$python_site" "" -c "$loaded")" = "$(readlink -f "$moved/usr/local/$libsub/libquartic.so.1")" ]' \
    "moved elsewhere as a whole, the tree's module loads the tree's library"
  rm -rf "$moved"
  # Each prefix: the loader's default folders get no run path, every other prefix one to its own
  # library.
  for prefix_case in /:none /usr:none /usr/:none /usr/local:own /opt/quartic:own /usr/lib/quartic:own; do
    p=${prefix_case%%:*} expect=${prefix_case#*:}
    tree=$stage/prefix
    rm -rf "$tree"
    DESTDIR="$tree" cmake --install "$build" --prefix "$p" --component python >/dev/null
    DESTDIR="$tree" cmake --install "$build" --prefix "$p" --component bibliothek >/dev/null
    so=$(find "$tree" -name "_quartic.cpython-*.so")
    rp=$(readelf -d "$so" | sed -n 's/.*(RUNPATH) *Library runpath: \[\(.*\)\]$/\1/p')
    if [ "$expect" = none ]; then
      check '[ -z "$rp" ]' "installed with the prefix $p, the module has no run path"
    else
      check '[[ "$rp" == "\$ORIGIN/"* ]] && [ "$(cd "$(dirname "$so")/${rp#\$ORIGIN/}" && pwd -P)" = "$(cd "$tree${p%/}/$libsub" && pwd -P)" ] &&
        [ "$(run_python "$(dirname "$(dirname "$so")")" "" -c "$loaded")" = "$(readlink -f "$tree${p%/}/$libsub/libquartic.so.1")" ]' \
        "installed with the prefix $p, the module has a run path to its own library and loads it: $rp"
    fi
  done
  rm -rf "$tree"
  # QUARTIC_PYTHON_DIR, relative to the prefix and absolute, in a build of the module alone.
  own=$stage/own-folder
  if cmake -S "$source" -B "$own" -G Ninja -DBUILD_TESTING=OFF -DPython3_EXECUTABLE="$python" \
    -DCMAKE_INSTALL_PREFIX=/opt/quartic -DQUARTIC_PYTHON_DIR=lib/quartic-python >"$own.log" 2>&1 &&
    cmake --build "$own" --target quartic_python komprimiert >>"$own.log" 2>&1; then
    for folder_case in lib/quartic-python:/opt/quartic/lib/quartic-python /opt/python-quartic:/opt/python-quartic; do
      folder=${folder_case%%:*} expected=${folder_case#*:}
      tree=$stage/own-tree
      rm -rf "$tree"
      # The run path changes with the folder: the module is linked anew.
      cmake -DQUARTIC_PYTHON_DIR="$folder" "$own" >>"$own.log" 2>&1 &&
        cmake --build "$own" --target quartic_python >>"$own.log" 2>&1 &&
        DESTDIR="$tree" cmake --install "$own" --component python >>"$own.log" 2>&1 &&
        DESTDIR="$tree" cmake --install "$own" --component bibliothek >>"$own.log" 2>&1 ||
        cat "$own.log"
      check '[ -f "$tree$expected/quartic/__init__.py" ] && [ -d "$tree$expected/quartic-$python_version.dist-info" ] &&
        [ "$(run_python "$tree$expected" "" -c "$loaded")" = "$(readlink -f "$tree/opt/quartic/$libsub/libquartic.so.1")" ]' \
        "QUARTIC_PYTHON_DIR=$folder installs the module in $expected, where it loads its own library"
    done
    rm -rf "$tree"
  else
    cat "$own.log"
    check false "the module builds with a folder of its own"
  fi
  rm -rf "$own" "$own.log"
fi

if command -v dpkg-deb >/dev/null; then
  (cd "$build" && cpack -G DEB -B "$stage/package" >"$stage/cpack.log" 2>&1) || cat "$stage/cpack.log"
  check '! grep -i "warning" "$stage/cpack.log"' "cpack builds the packages without a warning"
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
  # The README's install line names each package built, and its count.
  readme_line=$(grep -m1 '^ *apt-get install \./build/' "$source/README.md" || true)
  for deb in "$stage"/package/*.deb; do
    named=""
    read -ra patterns <<<"${readme_line#*install}"
    for pattern in "${patterns[@]}"; do
      [[ "./build/$(basename "$deb")" == $pattern ]] && named=yes
    done
    check '[ -n "$named" ]' "the README's install line names $(basename "$deb")"
  done
  count_word=$(set -- "$stage"/package/*.deb; echo "zero one two three four five six" | cut -d' ' -f$(($# + 1)))
  check 'grep -q "builds $count_word Debian packages" "$source/README.md"' \
    "the README counts the packages: $count_word"
  deb=$(ls "$stage"/package/quartic_*.deb)
  files=$(dpkg-deb -c "$deb" | awk '{print $6}')
  check 'grep -qx "./usr/bin/quartic" <<<"$files"' "the package holds usr/bin/quartic"
  check 'grep -qx "./usr/share/man/man1/quartic.1.gz" <<<"$files"' "the package holds the manual page"
  check 'grep -qx "./usr/share/doc/quartic/README.md" <<<"$files"' "the package holds the README"
  shlibs=$(dpkg-deb --ctrl-tarfile "$(ls "$stage"/package/libquartic1_*.deb)" | tar -xOf - ./shlibs)
  check '[ "$shlibs" = "libquartic 1 libquartic1 (= $version-1)" ]' \
    "libquartic1 tells dpkg-shlibdeps its soname and package: $shlibs"
  dev=$(ls "$stage"/package/libquartic-dev_*.deb)
  devfiles=$(dpkg-deb -c "$dev" | awk '{print $6}')
  for f in ./usr/include/quartic/quartic.h ./usr/$libsub/libquartic.a ./usr/$libsub/libquartic.so \
    ./usr/$libsub/pkgconfig/quartic.pc ./usr/$libsub/cmake/quartic/quarticConfig.cmake \
    ./usr/share/man/man3/quartic_roots.3.gz ./usr/share/man/man3/quartic_roots_n.3.gz \
    ./usr/share/man/man3/quartic_roots_d.3.gz ./usr/share/man/man3/quartic_roots_d_n.3.gz \
    ./usr/share/man/man3/quartic_roots_real_d.3.gz; do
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
    dpkg-deb -x "$pydeb" "$stage/pyunpacked"
    check '! readelf -d "$stage"/pyunpacked/usr/lib/python3/dist-packages/quartic/_quartic.cpython-*.so | grep -q "RPATH\|RUNPATH"' \
      "the packaged module has no run path"
  fi
  unpacked="$stage/unpacked"
  dpkg-deb -x "$deb" "$unpacked"
  check '! readelf -S "$unpacked/usr/bin/quartic" | grep -q "\.symtab"' "the packaged binary is stripped"
  hardened "$unpacked/usr/bin/quartic"
  check 'fortified_printing "$unpacked/usr/bin/quartic"' "the packaged program prints through the fortified calls alone"
  check '"$unpacked/usr/bin/quartic" --version | grep -q "^quartic "' "the packaged binary runs"
  if [ -f "$build/$catalog" ]; then
    check 'grep -qx "./usr/$catalog" <<<"$files"' "the package holds the English catalog"
  fi
  check '[ "$(dpkg-deb -f "$deb" Depends | sed "s/ (.*//")" = libc6 ]' "the packaged program depends on the C library alone"

  # dpkg -i into a root of its own, with a database of its own.
  dpkgroot=$stage/dpkgroot
  mkdir -p "$dpkgroot/var/lib/dpkg/updates" "$dpkgroot/var/lib/dpkg/info"
  touch "$dpkgroot/var/lib/dpkg/status"
  check 'dpkg --root="$dpkgroot" --force-depends --force-not-root --force-script-chrootless -i "$stage"/package/*.deb >"$stage/dpkg.log" 2>&1 || { cat "$stage/dpkg.log"; false; }' \
    "the packages install with dpkg -i"
  check '[ "$(echo 1 -10 35 -50 24 | "$dpkgroot/usr/bin/quartic" | cmp - "$source/tests/transcripts/roots-1234.out" && echo same)" = same ]' \
    "the installed program writes the worked example"
  if [ -f "$build/$catalog" ] && [ -n "$has_c_utf8" ]; then
    check '[ "$(first_help_line LANGUAGE=en "$dpkgroot/usr/bin/quartic")" = "$usage_en" ]' \
      "the program installed from the package finds its English catalog"
    check '[ "$(echo 1 -10 35 -50 24 | env -u LC_ALL LANG=C.UTF-8 LANGUAGE=en "$dpkgroot/usr/bin/quartic" | cmp - "$source/tests/transcripts/roots-1234.out" && echo same)" = same ]' \
      "and writes the worked example in German under an English locale"
  fi
  if [ -n "$python_module" ]; then
    check '[ "$(run_python "$dpkgroot/usr/lib/python3/dist-packages" "$dpkgroot/usr/$libsub" roots.py | sed -n 1,4p)" = "$manpage_output" ]' \
      "the installed packages serve the Python script"
    check '[ "$(run_python "$dpkgroot/usr/lib/python3/dist-packages" "$dpkgroot/usr/$libsub" -c "import importlib.metadata as m; print(m.version(\"quartic\"))")" = "$python_version" ]' \
      "the package python3-quartic carries the module's metadata"
    # Byte code written by an import, then removal: the maintainer scripts run outside the root
    # and must clean it there, and nothing on this machine.
    pyroot=$dpkgroot/usr/lib/python3/dist-packages
    (cd "$outside" && env -u PYTHONDONTWRITEBYTECODE PYTHONPATH="$pyroot" LD_LIBRARY_PATH="$dpkgroot/usr/$libsub" "$python" -c "import quartic") || true
    check 'ls "$pyroot/quartic/__pycache__/"*.pyc >/dev/null 2>&1' "an import writes byte code into the private root"
    check 'dpkg --root="$dpkgroot" --force-depends --force-not-root --force-script-chrootless -r python3-quartic >"$stage/dpkg-r.log" 2>&1 || { cat "$stage/dpkg-r.log"; false; }' \
      "python3-quartic removes with dpkg -r from the private root"
    check '[ ! -e "$pyroot/quartic" ] && ! grep -i "not empty" "$stage/dpkg-r.log"' \
      "removing it from the private root leaves no folder of the module"
  fi
fi

# A real installation as root, in a throwaway copy of the machine's root: dpkg runs the maintainer
# scripts with py3compile and py3clean as on any Debian system.
if [ -n "$python_module" ] && [ "$(id -u)" = 0 ] && command -v unshare >/dev/null &&
  unshare --mount --propagation private true 2>/dev/null; then
  unshare --mount --propagation private bash "$source/tests/python_paket_wegwerfwurzel.sh" "$stage/package" \
    "$pydir" "$libdir" || [ $? = 77 ] || failed=1
elif [ -n "$python_module" ]; then
  echo "skipped: installing python3-quartic as root in a throwaway root (needs root and unshare)"
fi
exit $failed
