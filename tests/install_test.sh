#!/usr/bin/env bash
# Installs into a staging folder and builds the Debian package; checks what each holds. Nothing is
# installed on the machine itself.
set -euo pipefail
build=$1 source=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
failed=0
check() { if eval "$1"; then echo "ok: $2"; else echo "FAIL: $2"; failed=1; fi; }

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr/local >/dev/null
check '[ -x "$stage/root/usr/local/bin/quartic" ]' "installs bin/quartic"
check 'gzip -t "$stage/root/usr/local/share/man/man1/quartic.1.gz"' "installs the manual page, compressed"
check 'cmp -s "$stage/root/usr/local/share/doc/quartic/copyright" "$source/LICENSE"' \
  "installs the licence as the copyright file"
check 'echo 1 2 3 4 5 | "$stage/root/usr/local/bin/quartic" | grep -q "X1=    0.28782"' \
  "the installed program runs"

if command -v man >/dev/null; then
  warnings=$(man --warnings -l "$source/doc/quartic.1" 2>&1 >/dev/null)
  check '[ -z "$warnings" ]' "the manual page renders without a warning $warnings"
fi

if command -v dpkg-deb >/dev/null; then
  (cd "$build" && cpack -G DEB -B "$stage/package" >/dev/null)
  deb=$(ls "$stage"/package/*.deb)
  files=$(dpkg-deb -c "$deb" | awk '{print $6}')
  check 'grep -qx "./usr/bin/quartic" <<<"$files"' "the package holds usr/bin/quartic"
  check 'grep -qx "./usr/share/man/man1/quartic.1.gz" <<<"$files"' "the package holds the manual page"
  check 'grep -qx "./usr/share/doc/quartic/copyright" <<<"$files"' "the package holds the copyright"
  unpacked="$stage/unpacked"
  dpkg-deb -x "$deb" "$unpacked"
  check '! readelf -S "$unpacked/usr/bin/quartic" | grep -q "\.symtab"' "the packaged binary is stripped"
  check '"$unpacked/usr/bin/quartic" --version | grep -q "^quartic "' "the packaged binary runs"
  check '[ -n "$(dpkg-deb -f "$deb" Description)" ]' "the package has a description"
  if ! readelf -d "$build/quartic" | grep -q NEEDED; then
    check '[ -z "$(dpkg-deb -f "$deb" Depends)" ]' "a static binary needs no other package"
  fi
fi
exit $failed
