#!/usr/bin/env bash
# Runs the README's GNU parallel line on a file of equations, with blank, comment and refused
# lines among them, and compares its output with that of one quartic -r -k.
#   readme_parallel_test.sh QUARTIC README
set -euo pipefail
quartic=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") readme=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() { if eval "$1"; then echo "ok: $2"; else echo "FAIL: $2"; failed=1; fi; }

parallel --version 2>/dev/null | grep -q "^GNU parallel" || { echo "skipped: GNU parallel is not installed"; exit 77; }
line=$(grep -m1 '^parallel .*quartic -r' "$readme" || true)
check '[ -n "$line" ]' "the README has a parallel line: $line"
[ -n "$line" ] || exit 1
# More lines than the machine has cores; every 997th is refused, every 1009th a comment.
awk 'BEGIN { srand(2); for (i = 1; i <= 30000; i++) {
  if (i % 997 == 0) print "1 2 3"; else if (i % 1009 == 0) print "# a comment"; else if (i % 1013 == 0) print "";
  else printf "%.17g %.17g %.17g %.17g %.17g\n", 1 + rand(), 20 * rand() - 10, 20 * rand() - 10,
    20 * rand() - 10, 20 * rand() - 10 } }' > "$work/equations.txt"
"$quartic" -r -k < "$work/equations.txt" > "$work/one.txt" 2>/dev/null || true
# The line as written, run in the folder of the file, with the program under test for quartic.
(cd "$work" && bash -c "${line//quartic -r/\"$quartic\" -r}" 2> parallel.err) || true
check 'cmp -s "$work/one.txt" "$work/roots.txt"' "the line writes the bytes of one process, in order ($(wc -l < "$work/one.txt") lines)"
check '! grep "^parallel" "$work/parallel.err"' "parallel itself warns of nothing"
check '[ "$(grep -c "^quartic: " "$work/parallel.err")" = "$(grep -c "^1 2 3$" "$work/equations.txt")" ]' \
  "each refused line gets one message"
exit $failed
