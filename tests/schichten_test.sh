#!/usr/bin/env bash
# Checks the library's layers: each file includes only headers of its own layer or of the ones
# below, never one of the program; it says first what it computes and stays short. The program
# reaches the library only through the public header and the bit tests of the ground layer. Both
# kinds of include count: "..." must name a header of the project, <...> names one when such a
# file exists (else it is the system's).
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

# The includes of a file, one a line: the kind (" or <) and the name.
includes() {
  sed -n -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/" \1/p' \
    -e 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/< \1/p' "$1"
}

# The include as written.
zeige() { if [ "$1" = "<" ]; then echo "<$2>"; else echo "\"$2\""; fi; }

# A name in angle brackets that no file of the project answers is a header of the system.
des_systems() {
  [ "$1" = "<" ] && [ "$(rang "${2%%/*}")" -lt 0 ] && [ ! -f "lib/$2" ] && [ ! -f "src/$2" ] &&
    [ ! -f "include/$2" ]
}

for ordner in lib/*/; do
  [ "$(rang "$(basename "$ordner")")" -ge 0 ] || melde "$ordner: not a known layer"
done

for datei in lib/*/*.h lib/*/*.cpp; do
  eigene=$(basename "$(dirname "$datei")")
  eigener_rang=$(rang "$eigene")
  head -n1 "$datei" | grep -q '^// ' || melde "$datei: does not begin with a comment"
  zeilen=$(wc -l <"$datei")
  [ "$zeilen" -le 400 ] || melde "$datei: $zeilen lines"
  while read -r art ziel; do
    des_systems "$art" "$ziel" && continue
    if [ "$ziel" = quartic/quartic.h ]; then
      [ "$eigene" = eingang ] || melde "$datei: the public header is the entry's"
      continue
    fi
    schicht=${ziel%%/*}
    if [ "$schicht" = "$ziel" ] || [ ! -f "lib/$ziel" ]; then
      melde "$datei: includes $(zeige "$art" "$ziel"), which is not a header of the library"
      continue
    fi
    [ "$(rang "$schicht")" -le "$eigener_rang" ] ||
      melde "$datei: includes $(zeige "$art" "$ziel") of the higher layer $schicht"
  done < <(includes "$datei")
done

for datei in src/*.h src/*.cpp; do
  while read -r art ziel; do
    des_systems "$art" "$ziel" && continue
    case "$ziel" in
    quartic/quartic.h | grund/bits.h) ;;
    */*) melde "$datei: includes the library's $(zeige "$art" "$ziel")" ;;
    *) [ -f "src/$ziel" ] || melde "$datei: includes $(zeige "$art" "$ziel"), which is not in src/" ;;
    esac
  done < <(includes "$datei")
done

exit $fehler
