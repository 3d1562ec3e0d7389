#!/usr/bin/env bash
# CI's clang-tidy prints its findings and nothing else: nothing on a clean source of the program,
# the finding alone on a source of the tree that has one.
#   tidy_test.sh TIDY-SCRIPT BUILD-FOLDER SOURCE-FOLDER
set -euo pipefail
tidy=$1 build=$2 source=$3
failed=0
check() { if eval "$1"; then echo "ok: $2"; else echo "FAIL: $2"; failed=1; fi; }

clean=$("$tidy" "$build" "$source/src/meldung.cpp" 2>&1) && status=0 || status=$?
check '[ "$status" = 0 ] && [ -z "$clean" ]' "a clean source: no output, status 0 ${clean:+(got: $clean)}"

# The probe stands in the build folder, under the tree's .clang-tidy, with a compile command of
# its own.
probe=$(cd "$build" && pwd)/tidy_probe
mkdir -p "$probe"
trap 'rm -rf "$probe"' EXIT
cat >"$probe/probe.cpp" <<'QUELLE'
#include <cstdio>
int probe(const int* p)
{
    if (p) {
        return std::printf("%d\n", *p);
    } else {
        return 0;
    }
}
QUELLE
printf '[{"directory": "%s", "command": "c++ -std=c++17 -c probe.cpp", "file": "probe.cpp"}]\n' \
  "$probe" >"$probe/compile_commands.json"
found=$("$tidy" "$probe" "$probe/probe.cpp" 2>&1) && status=0 || status=$?
check '[ "$status" != 0 ]' "a finding fails the run"
check 'grep -q "probe.cpp:6:7: error: .*\[readability-else-after-return" <<<"$found"' "the finding is printed"
check '[ "$(grep -vc "^ " <<<"$found")" = 1 ]' "nothing but the finding with its caret lines: $found"
exit $failed
