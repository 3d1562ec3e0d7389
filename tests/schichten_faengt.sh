#!/usr/bin/env bash
# The layer check catches what it is there for: on copies of the sources, each with one wrong
# include put in (upward in "..." and in <...>, the program reaching into the library, a header
# that does not exist), it fails and names the file and the include; the system's headers in
# <...> pass.
#   tests/schichten_faengt.sh [source-folder]
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
pruefung="$root/tests/schichten_test.sh"
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT

fehler=0
# fall DATEI ZEILE ERWARTET: ZEILE put into DATEI of a fresh copy; ERWARTET is the report's line,
# or empty where the check must pass.
fall() {
  rm -rf "$arbeit/kopie"
  mkdir -p "$arbeit/kopie"
  cp -r "$root/lib" "$root/src" "$root/include" "$arbeit/kopie/"
  printf '%s\n' "$2" >>"$arbeit/kopie/$1"
  ausgabe=$(bash "$pruefung" "$arbeit/kopie")
  status=$?
  if [ -z "$3" ]; then
    [ $status -eq 0 ] || { echo "$1 with '$2' should pass:"; echo "$ausgabe"; fehler=1; }
  elif [ $status -eq 0 ] || ! grep -qxF "$3" <<<"$ausgabe"; then
    echo "$1 with '$2': expected '$3', got (status $status):"
    echo "$ausgabe"
    fehler=1
  fi
}

fall lib/grund/punkt.h '#include <eingang/stapel.h>' \
  'lib/grund/punkt.h: includes <eingang/stapel.h> of the higher layer eingang'
fall lib/grund/punkt.h '#include "eingang/stapel.h"' \
  'lib/grund/punkt.h: includes "eingang/stapel.h" of the higher layer eingang'
fall lib/schritt/krawczyk.cpp '#  include <iteration/aberth.h>' \
  'lib/schritt/krawczyk.cpp: includes <iteration/aberth.h> of the higher layer iteration'
fall lib/grund/punkt.h '#include <grund/gibt_es_nicht.h>' \
  'lib/grund/punkt.h: includes <grund/gibt_es_nicht.h>, which is not a header of the library'
fall lib/geschlossen/ferrari.h '#include <quartic/quartic.h>' \
  "lib/geschlossen/ferrari.h: the public header is the entry's"
fall src/main.cpp '#include <schritt/krawczyk.h>' \
  "src/main.cpp: includes the library's <schritt/krawczyk.h>"
fall lib/grund/punkt.h '#include <cmath>' ''
fall lib/schritt/krawczyk.cpp '#include <grund/punkt.h>' ''
exit $fehler
