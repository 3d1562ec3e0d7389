#!/usr/bin/env python3
"""The double quick way in the object code: every function that quartic_roots_d and
quartic_roots_d_n reach before the long double ways (ueber_lang_eingerichtet, ueber_lang_block)
runs without the x87 unit, so without long
double: no x87 instruction (their mnemonics begin with f, their registers are st(i)), no 80-bit
operand (tbyte). The functions of the mathematical library it calls (the closed form's cube and
square roots) are walked in that library's object code too; no other call leaves the library but
to errno's address, to the stack protector's end and to the copies of bytes.

    ohne_x87_test.py OBJDUMP LIBRARY
"""
import re
import subprocess
import sys

EINGAENGE = ["quartic_roots_d", "quartic_roots_d_n"]
AUSGAENGE = {"ueber_lang_eingerichtet", "ueber_lang_block"}  # the long double ways
# The quick way's parts, which the walk must reach (else it proves nothing).
# errno's address, the stack protector's end, and the copies of bytes (the C library's copy
# moves them in integer and vector registers).
ERLAUBT = {"__errno_location@plt", "__stack_chk_fail@plt", "memcpy@plt", "memset@plt"}
ERWARTET = ["schnell_einschliessen_doppelt", "skaliere_doppelt", "ferrari", "newton",
            "nachbessern", "schnell_einschliessen_doppelt_n"]


def funktionen(objdump, bibliothek):
    text = subprocess.run([objdump, "-d", "-C", "--no-show-raw-insn", bibliothek],
                          check=True, capture_output=True, text=True).stdout
    kopf = re.compile(r"^([0-9a-f]+) <(.*)>:$")
    zeile = re.compile(r"^\s*([0-9a-f]+):\s+(\S+)\s*(.*)$")
    funk = {}
    name = None
    for z in text.splitlines():
        m = kopf.match(z)
        if m:
            name = m.group(2)
            funk[name] = []
            continue
        m = zeile.match(z)
        if m and name is not None:
            funk[name].append((m.group(2), m.group(3)))
    return funk


def kurz(name):
    # The function's own name without namespaces, template arguments and parameters.
    ohne = name.replace("(anonymous namespace)", "anonym").split("(")[0]
    while "<" in ohne:
        ohne = re.sub(r"<[^<>]*>", "", ohne)
    return ohne.split("::")[-1]


def main():
    objdump, bibliothek = sys.argv[1], sys.argv[2]
    funk = funktionen(objdump, bibliothek)
    # The mathematical library the shared library is linked with, as the loader finds it.
    ldd = subprocess.run(["ldd", bibliothek], check=True, capture_output=True, text=True).stdout
    libm = re.search(r"libm\.so\.6 => (\S+)", ldd)
    if not libm:
        print(f"libm not found among the libraries of {bibliothek}")
        return 1
    # Its exported functions by their bounds in the dynamic symbol table (the library is
    # stripped: between two symbols lies code of functions without names).
    mathe = {}
    tafel = subprocess.run([objdump, "-T", libm.group(1)], check=True, capture_output=True,
                           text=True).stdout
    for z in tafel.splitlines():
        m = re.match(r"^([0-9a-f]+)\s.*\sDF\s+\.text\s+([0-9a-f]+)\s+\S+\s+(\S+)$", z)
        if m and int(m.group(2), 16) > 0:
            mathe.setdefault(m.group(3), (int(m.group(1), 16), int(m.group(2), 16)))
    nach_adresse = {anfang: name for name, (anfang, _) in mathe.items()}

    def mathe_befehle(name):
        if name.startswith("0x"):
            # A function without a name: from its address to the first return (linear; its code
            # after an early return goes unseen).
            anfang, laenge = int(name, 16), 0x400
        else:
            anfang, laenge = mathe[name]
        text = subprocess.run([objdump, "-d", "--no-show-raw-insn",
                               f"--start-address={anfang:#x}",
                               f"--stop-address={anfang + laenge:#x}", libm.group(1)],
                              check=True, capture_output=True, text=True).stdout
        befehle = []
        for z in text.splitlines():
            m = re.match(r"^\s*([0-9a-f]+):\s+(\S+)\s*(.*)$", z)
            if not m:
                continue
            rest = m.group(3)
            if m.group(2).startswith("call") and "@plt>" not in rest:
                # A call to another exported function: by its address.
                ziel_adresse = re.match(r"([0-9a-f]+)", rest)
                if ziel_adresse and int(ziel_adresse.group(1), 16) in nach_adresse:
                    rest = f"<{nach_adresse[int(ziel_adresse.group(1), 16)]}@plt>"
                elif ziel_adresse and not (anfang <= int(ziel_adresse.group(1), 16) < anfang + laenge):
                    rest = f"<{int(ziel_adresse.group(1), 16):#x}@plt>"
            befehle.append((m.group(2), rest))
            if name.startswith("0x") and m.group(2).startswith("ret"):
                break
        return befehle

    for eingang in EINGAENGE:
        if eingang not in funk:
            print(f"{eingang} not found in {bibliothek}")
            return 1
    ziel = re.compile(r"<([^>+]+)(\+0x[0-9a-f]+)?>")
    besucht = set()
    offen = list(EINGAENGE)
    fehler = []
    while offen:
        name = offen.pop()
        if name in besucht:
            continue
        besucht.add(name)
        for befehl, rest in funk.get(name, []):
            if befehl.startswith("f") or "st(" in rest or "tbyte" in rest or "xword" in rest:
                fehler.append(f"{name}: {befehl} {rest}")
            if befehl.startswith(("call", "jmp", "j")):
                m = ziel.search(rest)
                if not m:
                    if befehl.startswith("call") and "*" in rest:
                        fehler.append(f"{name}: indirect {befehl} {rest}")
                    continue
                nach = m.group(1)
                if nach.endswith("@plt"):
                    nach = nach[:-4].split("@")[0]
                    if nach + "@plt" in ERLAUBT:
                        continue
                    if nach in mathe or (name.endswith("@libm") and nach.startswith("0x")):
                        if nach + "@libm" not in funk:
                            funk[nach + "@libm"] = mathe_befehle(nach)
                        offen.append(nach + "@libm")
                    else:
                        fehler.append(f"{name}: calls {nach}")
                    continue
                if name.endswith("@libm"):
                    continue  # a jump within the function
                elif kurz(nach) not in AUSGAENGE and nach != name:
                    offen.append(nach)
    gefunden = {kurz(n) for n in besucht}
    for teil in ERWARTET:
        if teil not in gefunden:
            fehler.append(f"the walk did not reach {teil}")
    for ausgang in AUSGAENGE:
        if not any(ausgang == kurz(n) for n in funk):
            fehler.append(f"{ausgang} not found")
    for f in fehler:
        print(f)
    print(f"{len(besucht)} functions on the quick way checked")
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
