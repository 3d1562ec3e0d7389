#!/usr/bin/env bash
# Checks the library's layers: each file includes only headers of its own layer or of the ones
# below, never one of the program; it says first what it computes and stays short. The program
# reaches the library only through the public header and the bit tests of the ground layer.
#   tests/schichten_test.sh [source-folder]
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

# From the ground up.
schichten=(grund geschlossen schritt pellet iteration einschluss eingang)
rang() {
  local i
  for i in "${!schichten[@]}"; do
    [ "${schichten[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

fehler=0
melde() { echo "$1"; fehler=1; }

for ordner in lib/*/; do
  [ "$(rang "$(basename "$ordner")")" -ge 0 ] || melde "$ordner: not a known layer"
done

for datei in lib/*/*.h lib/*/*.cpp; do
  eigene=$(basename "$(dirname "$datei")")
  eigener_rang=$(rang "$eigene")
  head -n1 "$datei" | grep -q '^// ' || melde "$datei: does not begin with a comment"
  zeilen=$(wc -l <"$datei")
  [ "$zeilen" -le 400 ] || melde "$datei: $zeilen lines"
  while IFS= read -r ziel; do
    if [ "$ziel" = quartic/quartic.h ]; then
      [ "$eigene" = eingang ] || melde "$datei: the public header is the entry's"
      continue
    fi
    schicht=${ziel%%/*}
    if [ "$schicht" = "$ziel" ] || [ ! -f "lib/$ziel" ]; then
      melde "$datei: includes \"$ziel\", which is not a header of the library"
      continue
    fi
    [ "$(rang "$schicht")" -le "$eigener_rang" ] ||
      melde "$datei: includes \"$ziel\" of the higher layer $schicht"
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$datei")
done

for datei in src/*.h src/*.cpp; do
  while IFS= read -r ziel; do
    case "$ziel" in
    quartic/quartic.h | grund/bits.h) ;;
    */*) melde "$datei: includes the library's \"$ziel\"" ;;
    *) [ -f "src/$ziel" ] || melde "$datei: includes \"$ziel\", which is not in src/" ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$datei")
done

exit $fehler
