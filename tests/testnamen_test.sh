#!/usr/bin/env bash
# The tests as ctest lists them: every name at most 100 columns and free of a parameter's bytes
# (which hold addresses that change from build to build), and every test labelled with what it
# tests (library, internal, program or benchmark), so that a preset choosing by label misses none.
# A test program that a preset does not build stands as one placeholder, which is passed over.
#   tests/testnamen_test.sh CTEST BUILD-FOLDER
set -uo pipefail
[ $# -eq 2 ] || { echo "tests/testnamen_test.sh CTEST BUILD-FOLDER" >&2; exit 2; }
liste=$("$1" --test-dir "$2" --show-only=json-v1) || exit 2
python3 -c '
import json, re, sys
fehler = 0
for t in json.loads(sys.stdin.read())["tests"]:
    name = t["name"]
    if name.endswith("_NOT_BUILT"):  # what gtest_discover_tests lists for a target not built
        continue
    labels = {l for p in t.get("properties", []) if p["name"] == "LABELS" for l in p["value"]}
    if len(name) > 100:
        print(f"{len(name)} columns: {name}"); fehler = 1
    if re.search(r"GetParam\(\)|object <|[0-9A-F]{2}-[0-9A-F]{2}", name):
        print(f"a parameter in the name: {name}"); fehler = 1
    if not labels & {"library", "internal", "program", "benchmark"}:
        print(f"no label: {name}"); fehler = 1
sys.exit(fehler)
' <<<"$liste"
