#!/usr/bin/env python3
"""The examples of the project's pages against the programs: each indented `$ command` line is
run with bash, and the indented lines after it must be its output, byte for byte.

  readme_test.py [--program NAME=PATH ...] PAGE...

Each NAME in a command (e.g. build/quartic) stands for the program under test at PATH. A page
whose commands name a program that was not given is skipped; the pages together must hold at
least one example."""
import subprocess
import sys


def examples_of(page):
    """(line number, command, expected output lines) for each example of the page."""
    lines = open(page, encoding="utf-8").read().split("\n")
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
        yield number + 1, stripped[2:], expected


def main(arguments):
    programs = {}
    pages = []
    while arguments:
        argument = arguments.pop(0)
        if argument == "--program":
            name, path = arguments.pop(0).split("=", 1)
            programs[name] = path
        else:
            pages.append(argument)
    failed = 0
    examples = 0
    for page in pages:
        for number, command, expected in examples_of(page):
            named = [name for name in programs if name in command]
            if not named:
                print("skipped: %s line %d: %s (no program given for it)" % (page, number, command))
                continue
            for name in sorted(named, key=len, reverse=True):
                command = command.replace(name, programs[name])
            result = subprocess.run(["bash", "-c", command], capture_output=True)
            output = result.stdout.decode().rstrip("\n").split("\n")
            examples += 1
            if output != expected:
                failed = 1
                for i, (want, got) in enumerate(zip(expected + [""] * len(output),
                                                    output + [""] * len(expected))):
                    if want != got:
                        print("FAIL: %s line %d, output line %d:\n  page:    %r\n  program: %r"
                              % (page, number, i + 1, want, got))
                        break
            else:
                print("ok: %s line %d: %s" % (page, number, command))
    if examples == 0:
        print("FAIL: no examples found")
        failed = 1
    return failed


sys.exit(main(sys.argv[1:]))
