#!/usr/bin/env python3
"""The README's examples against the program: each indented `$ command` line is run with
bash (build/quartic standing for the program under test), and the indented lines after it must be
its output, byte for byte."""
import subprocess
import sys

readme, program = sys.argv[1], sys.argv[2]
lines = open(readme, encoding="utf-8").read().split("\n")
failed = 0
examples = 0
for number, line in enumerate(lines):
    stripped = line.lstrip(" ")
    if not stripped.startswith("$ "):
        continue
    indent = line[: len(line) - len(stripped)]
    expected = []
    for following in lines[number + 1:]:
        if following.startswith(indent) and not following[len(indent):].startswith("$ "):
            expected.append(following[len(indent):])
        elif following == "":
            expected.append("")
        else:
            break
    while expected and expected[-1] == "":
        expected.pop()
    command = stripped[2:].replace("build/quartic", program)
    result = subprocess.run(["bash", "-c", command], capture_output=True)
    output = result.stdout.decode().rstrip("\n").split("\n")
    examples += 1
    if output != expected:
        failed = 1
        for i, (want, got) in enumerate(zip(expected + [""] * len(output), output + [""] * len(expected))):
            if want != got:
                print("FAIL: README line %d, output line %d:\n  README:  %r\n  program: %r"
                      % (number + 1, i + 1, want, got))
                break
    else:
        print("ok: README line %d: %s" % (number + 1, stripped))
if examples == 0:
    print("FAIL: no examples found")
    failed = 1
sys.exit(failed)
