#!/bin/bash
# Builds the library of another commit for ab --same-bits: a worktree at DIR on COMMIT, its shared
# and static libraries (Release), and libquartic_spuren.so beside them from this tree's
# bench/ab_spuren.cpp against that tree's headers. Prints the path of its libquartic.so.1.
#   bench/ab_referenz.sh COMMIT DIR
set -euo pipefail
[ $# -eq 2 ] || { echo "bench/ab_referenz.sh COMMIT DIR" >&2; exit 2; }
hier=$(cd "$(dirname "$0")/.." && pwd)
commit=$1
ziel=$2
if [ ! -d "$ziel" ]; then
  git -C "$hier" worktree add --detach "$ziel" "$commit" >&2
fi
cmake -S "$ziel" -B "$ziel/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$ziel/build" --target quartic_shared quartic_static >&2
"${CXX:-c++}" -std=c++17 -O2 -fPIC -shared -ffp-contract=off -I"$ziel/lib" -I"$ziel/include" \
  "$hier/bench/ab_spuren.cpp" "$ziel/build/libquartic.a" -lm -o "$ziel/build/libquartic_spuren.so"
echo "$ziel/build/libquartic.so.1"
