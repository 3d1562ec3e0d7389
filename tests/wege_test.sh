#!/usr/bin/env bash
# The page of the ways (doc/wege.md) and the entry agree: its table lists the ways in this order,
# and the entry's code calls the function at which each way begins in the same order, reading
# lib/eingang/einschliessen_polynom.cpp and then lib/eingang/quartic_roots.cpp from the top.
#   tests/wege_test.sh [source-folder]
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

# Each way's line in the table, and the call at which it begins.
wege=(
  "Spread roots|gestreut_einschliessen"
  "The quick way|schnell_einschliessen"
  "Zero roots split off|nullen_abspalten"
  "The middle of the range|in_der_mitte_einschliessen"
  "Levels at the ends of the range|stufen_einschliessen"
  "Exact multiple roots|exakt_mehrfach"
  "Close-up of a cluster|nah_einschliessen"
  "The quick way for clusters|haufen_schnell"
  "The full way|startpunkte"
  "Levels again|stufen_einschliessen"
  "Fujiwara's bound|endlich_umfassen"
)

fehler=0
# Calls are indented; definitions and declarations stand at the start of their line.
aufrufe=$(cat lib/eingang/einschliessen_polynom.cpp lib/eingang/quartic_roots.cpp |
  grep -n '^[[:space:]]' | grep -v '^[0-9]*:[[:space:]]*//')
zeile=0
nummer=0
for weg in "${wege[@]}"; do
  name=${weg%%|*}
  aufruf=${weg#*|}
  nummer=$((nummer + 1))
  grep -q "^| $nummer | $name |" doc/wege.md ||
    { echo "doc/wege.md: way $nummer is not \"$name\""; fehler=1; }
  gefunden=$(awk -F: -v ab="$zeile" -v f="$aufruf(" '$1 > ab && index($0, f) { print $1; exit }' \
    <<<"$aufrufe")
  if [ -z "$gefunden" ]; then
    echo "the entry does not call $aufruf (way $nummer, $name) after line $zeile"
    fehler=1
  else
    zeile=$gefunden
  fi
done
exit $fehler
