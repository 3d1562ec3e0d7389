#!/usr/bin/env bash
# Where long double is binary128 (64-bit ARM), the double functions' quick way computes in the
# processor's double arithmetic: the object files of its parts (the scaling in double, the closed
# form, Newton's method, the steps and tests in double precision) call none of the compiler's
# software routines for binary128 (__addtf3, __multf3, __extenddftf2, ...).
#   tests/ohne_binary128_test.sh OBJDUMP OBJECT...
set -uo pipefail
objdump=$1
shift
teile=(skaliert_doppelt ferrari newton schnellweg_doppelt)
fehler=0
for teil in "${teile[@]}"; do
  gefunden=""
  for datei in "$@"; do
    case "$(basename "$datei")" in "$teil".cpp.o | "$teil".o) gefunden=$datei ;; esac
  done
  if [ -z "$gefunden" ]; then
    echo "no object file of $teil"
    fehler=1
    continue
  fi
  aufrufe=$("$objdump" -d "$gefunden" | grep -E '\<(bl|b)\s+[0-9a-f]+ <__[a-z]+tf[0-9]*>' || true)
  if [ -n "$aufrufe" ]; then
    echo "$teil calls binary128 routines:"
    echo "$aufrufe"
    fehler=1
  fi
done
[ $fehler -eq 0 ] && echo "the double quick way's ${#teile[@]} parts call no binary128 routine"
exit $fehler
