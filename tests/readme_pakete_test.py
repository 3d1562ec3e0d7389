#!/usr/bin/env python3
"""The Debian packages that continuous integration installs against those the README names.

  readme_pakete_test.py CI-SCRIPT README

Every package the CI script may install (its `need+=(...)` lines and the `module:package` pairs
of its loop over Python modules) must stand in the README, on its `apt-get install` line of the
tools or as a word in backquotes."""
import re
import sys


def pakete_der_ci(text):
    """The package names that the script may install."""
    text = text.replace("\\\n", " ")
    pakete = set()
    for liste in re.findall(r"need\+=\(([^)]*)\)", text):
        pakete.update(wort for wort in liste.split() if not wort.startswith('"'))
    for schleife in re.findall(r"for \w+ in ([^;]*); do", text):
        pakete.update(paar.split(":", 1)[1] for paar in schleife.split() if ":" in paar)
    return pakete


def pakete_des_readme(text):
    """The words of the README's apt-get lines (not those of built files) and in backquotes."""
    woerter = set()
    for zeile in text.split("\n"):
        if "apt-get install" in zeile and "./build/" not in zeile:
            woerter.update(zeile.split("apt-get install", 1)[1].strip("` .").split())
    woerter.update(re.findall(r"`([^`\s]+)`", text))
    return woerter


def main(ci, readme):
    gebraucht = pakete_der_ci(open(ci, encoding="utf-8").read())
    genannt = pakete_des_readme(open(readme, encoding="utf-8").read())
    if len(gebraucht) < 10:
        print("FAIL: found only %s in %s" % (sorted(gebraucht), ci))
        return 1
    fehlend = sorted(gebraucht - genannt)
    for paket in fehlend:
        print("FAIL: %s installs %s, which the README does not name" % (ci, paket))
    if not fehlend:
        print("ok: the README names all %d packages of %s" % (len(gebraucht), ci))
    return 1 if fehlend else 0


sys.exit(main(*sys.argv[1:]))
