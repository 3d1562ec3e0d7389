#!/usr/bin/env python3
"""The help and the messages in the user's language: English where the locale (or gettext's
LANGUAGE) asks for English, today's German texts byte for byte in a German locale, in the C
locale and with no locale at all; the transcript and the prompts German in every locale. Also
that the catalogs are complete: every message of the program has a translation, none fuzzy.

The locales are generated with localedef into a folder of the build (LOCPATH), so that no root
is needed; without localedef and the locales' sources (Debian: locales) the test is skipped."""
import os
import pty
import re
import shutil
import subprocess
import sys
import tempfile

PROGRAM, DYNAMIC, SOURCE, WORK = sys.argv[1:5]
SKIP = 77
FIXTURES = os.path.join(SOURCE, "tests", "meldungen")
TRANSCRIPTS = os.path.join(SOURCE, "tests", "transcripts")
LOCALES = ["en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8"]
failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def skip(reason):
    # In continuous integration the locales are installed; a skip there would hide the test.
    if os.environ.get("CI") == "true":
        print("FAIL: " + reason)
        sys.exit(1)
    print("SKIP: " + reason)
    sys.exit(SKIP)


def generated_locales():
    """The folder for LOCPATH that holds every locale of LOCALES, generated when missing."""
    folder = os.path.join(WORK, "locales")
    os.makedirs(folder, exist_ok=True)
    for name in LOCALES:
        target = os.path.join(folder, name)
        if os.path.exists(os.path.join(target, "LC_MESSAGES")):
            continue
        language, charset = name.split(".")
        # Generated beside and then renamed, so that a run stopped midway leaves no half locale.
        partial = target + ".partial"
        subprocess.run(["rm", "-rf", partial], check=True)
        try:
            subprocess.run(["localedef", "-i", language, "-f", charset, partial],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)
        except OSError as error:
            skip("localedef cannot be run (%s); the locales cannot be generated" % error)
        if not os.path.exists(os.path.join(partial, "LC_MESSAGES")):
            skip("localedef cannot generate %s (Debian: the package locales)" % name)
        os.rename(partial, target)
    return folder


LOCPATH = generated_locales()


def environment(settings):
    """An environment without any locale setting of the caller's, with settings added."""
    env = {k: v for k, v in os.environ.items()
           if not (k.startswith("LC_") or k in ("LANG", "LANGUAGE", "LOCPATH"))}
    env["LOCPATH"] = LOCPATH
    env.update(settings)
    return env


# The environments, each with the language its messages must be in.
GERMAN = [
    {},
    {"LC_ALL": "C"},
    {"LANG": "C"},
    {"LANG": "C.UTF-8"},
    {"LANG": "de_DE.UTF-8"},
    {"LANG": "en_US.UTF-8", "LC_ALL": "C"},  # LC_ALL decides, and the C locale ignores LANGUAGE
    {"LANG": "en_US.UTF-8", "LC_ALL": "C", "LANGUAGE": "en"},
    {"LANG": "en_US.UTF-8", "LC_MESSAGES": "de_DE.UTF-8"},
    {"LANG": "en_US.UTF-8", "LANGUAGE": "de"},  # no German catalog: the German texts themselves
    {"LANG": "xx_YY.UTF-8"},  # a locale that does not exist is the C locale
]
ENGLISH = [
    {"LANG": "en_US.UTF-8"},
    {"LANG": "en_GB.UTF-8"},
    {"LC_ALL": "en_US.UTF-8"},
    {"LANG": "de_DE.UTF-8", "LC_MESSAGES": "en_US.UTF-8"},
    {"LANG": "de_DE.UTF-8", "LANGUAGE": "en"},
    {"LANG": "C.UTF-8", "LANGUAGE": "en"},
]

# name, arguments, standard input (None: a folder, which cannot be read), whether standard
# output is /dev/full, the stream whose text is in tests/meldungen/<language>/<name>, the status.
LONG = "1" * 5000
CASES = [
    ("hilfe", ["--help"], b"", False, "out", 0),
    ("unbekannte_option", ["-x"], b"", False, "err", 1),
    ("stellen", ["-r", "-d", "21"], b"", False, "err", 1),
    ("k_ohne_r", ["-k"], b"", False, "err", 1),
    ("wortzahl", ["1", "2", "3"], b"", False, "err", 1),
    ("keine_zahl", [], b"1O 2 3 4 5\n", False, "err", 1),
    ("komma_als_trenner", [], b"1, 2, 3, 4, 5\n", False, "err", 1),
    ("dezimalkomma", [], b"1 -2,5 3 4 5\n", False, "err", 1),
    ("kommas", [], b"1 2 3,4,5 4 5\n", False, "err", 1),
    ("langes_wort", [], b"x" * 100 + b"\n", False, "err", 1),
    ("zu_lang", [], LONG.encode(), False, "err", 1),
    ("laenger_als_argument", ["-r", LONG, "1", "1", "1", "1"], b"", False, "err", 1),
    ("a_unendlich", [], b"inf 1 2 3 4\n", False, "err", 1),
    ("a_null", [], b"0 1 2 3 4\n", False, "err", 1),
    ("alle_null_r", ["-r", "0", "0", "0", "0", "0"], b"", False, "err", 1),
    ("ohne_grad_r", ["-r", "1e-5000", "0", "0", "0", "0"], b"", False, "err", 1),
    ("ende", [], b"1 2\n", False, "err", 1),
    ("zeilen_r", ["-r", "-k", "-d", "6"],
     b"1 -10 35 -50 24\n1 2 3\n1\n1 2 3 4 5 6\n1 x 3 4 5\ninf 1 1 1 1\n1 2 3 4 nan\n"
     b"0 1 2 3 4\n1 2,5 3 4 5\n1 2", False, "err", 1),
    ("zeile_r_ende", ["-r"], b"1 2 3 4", False, "err", 1),
    ("lesefehler", [], None, False, "err", 1),
    ("lesefehler_r", ["-r"], None, False, "err", 1),
    ("schreibfehler", ["--help"], b"", True, "err", 2),
    ("schreibfehler_transkript", ["1", "2", "3", "4", "5"], b"", True, "err", 2),
]


def run(program, arguments, stdin, full, settings):
    with tempfile.TemporaryFile() as temporary:
        if stdin is None:
            source = os.open(SOURCE, os.O_RDONLY)  # a folder: reading it fails (EISDIR)
        else:
            temporary.write(stdin)
            temporary.seek(0)
            source = temporary
        out = open("/dev/full", "wb") if full else subprocess.PIPE
        proc = subprocess.run([program] + arguments, stdin=source, stdout=out,
                              stderr=subprocess.PIPE, env=environment(settings), check=False)
        if stdin is None:
            os.close(source)
        if full:
            out.close()
    return proc.stdout or b"", proc.stderr, proc.returncode


def fixture(language, name):
    with open(os.path.join(FIXTURES, language, name), "rb") as f:
        return f.read()


def messages_in_each_language():
    for name, arguments, stdin, full, stream, status in CASES:
        # The other stream (the prompts, the lines of nan) is the same in every language.
        c_out, c_err, _ = run(PROGRAM, arguments, stdin, full, {"LC_ALL": "C"})
        other = c_err if stream == "out" else c_out
        for language, settings_list in (("de", GERMAN), ("en", ENGLISH)):
            expected = fixture(language, name)
            for settings in settings_list:
                out, err, code = run(PROGRAM, arguments, stdin, full, settings)
                text, rest = (out, err) if stream == "out" else (err, out)
                where = "%s under %s" % (name, settings)
                expect(text == expected, "%s: %r\nexpected %r" % (where, text, expected))
                expect(rest == other, "%s: the other stream differs: %r" % (where, rest[:300]))
                expect(code == status, "%s: status %d, expected %d" % (where, code, status))


def messages_fit_80_columns():
    for name, *_ in CASES:
        for language in ("de", "en"):
            for line in fixture(language, name).split(b"\n"):
                expect(len(line) <= 80, "%s/%s: a line of %d columns" % (language, name, len(line)))


def installed_layout_finds_its_catalog():
    """The program as it is installed finds the catalog beside it (../share/locale)."""
    for settings in ENGLISH[:1]:
        out, _, code = run(DYNAMIC, ["--help"], b"", False, settings)
        expect(out == fixture("en", "hilfe") and code == 0,
               "the dynamically linked program in English: %r" % out[:200])
    out, _, _ = run(DYNAMIC, ["--help"], b"", False, GERMAN[4])
    expect(out == fixture("de", "hilfe"), "the dynamically linked program in German: %r" % out[:200])


def no_catalog_with_more_rights():
    """A set-user-ID program reads no catalog: a copy owned by another user, run by root, speaks
    German, while the same copy without the bit speaks English. Needs root and a folder that
    honours set-user-ID. The C library ignores LOCPATH then: the language comes from LANGUAGE,
    over the system's C.UTF-8."""
    folder = os.path.join(WORK, "setuid")
    if os.geteuid() != 0 or os.statvfs(WORK).f_flag & os.ST_NOSUID:
        print("note: set-user-ID not tried (it needs root and a folder without nosuid)")
        return
    subprocess.run(["rm", "-rf", folder], check=True)
    catalog = os.path.join(os.path.dirname(DYNAMIC), "..", "share", "locale", "en", "LC_MESSAGES",
                           "quartic.mo")
    os.makedirs(os.path.join(folder, "bin"))
    os.makedirs(os.path.join(folder, "share", "locale", "en", "LC_MESSAGES"))
    program = os.path.join(folder, "bin", "quartic")
    subprocess.run(["cp", DYNAMIC, program], check=True)
    subprocess.run(["cp", catalog, os.path.join(folder, "share", "locale", "en", "LC_MESSAGES")],
                   check=True)
    os.chmod(folder, 0o755)
    out, _, _ = run(program, ["--help"], b"", False, ENGLISH[5])
    expect(out == fixture("en", "hilfe"), "the copy without set-user-ID in English: %r" % out[:100])
    os.chown(program, 65534, 65534)
    os.chmod(program, 0o4755)
    try:
        out, _, _ = run(program, ["--help"], b"", False, ENGLISH[5])
    finally:
        subprocess.run(["rm", "-rf", folder], check=True)  # no set-user-ID program stays behind
    # Only the text: in the sanitizer build LeakSanitizer, which cannot inspect a process of
    # another user, fails the status at the end.
    expect(out == fixture("de", "hilfe"), "the set-user-ID copy reads no catalog: %r" % out[:100])


def transcripts_stay_german():
    """Every golden case under English and German locales: the transcript with its prompts
    byte for byte, and the check block after it, as in the C locale; the same status."""
    cases = sorted(f[:-3] for f in os.listdir(TRANSCRIPTS) if f.endswith(".in"))
    expect(len(cases) > 0, "no transcript cases in %s" % TRANSCRIPTS)
    for settings in (ENGLISH[0], ENGLISH[4], GERMAN[4]):
        for case in cases:
            base = os.path.join(TRANSCRIPTS, case)
            with open(base + ".in", "rb") as f:
                stdin = f.read()
            with open(base + ".out", "rb") as f:
                expected = f.read()
            with open(base + ".status") as f:
                status = int(f.read())
            c_out, _, _ = run(PROGRAM, [], stdin, False, {"LC_ALL": "C"})
            out, _, code = run(PROGRAM, [], stdin, False, settings)
            expect(out.startswith(expected), "transcript %s differs under %s" % (case, settings))
            expect(out == c_out, "the check block of %s differs under %s" % (case, settings))
            expect(code == status, "transcript %s: status %d under %s" % (case, code, settings))


def prompts_stay_german_at_a_terminal():
    """Typed at a terminal with the output in a pipe: the prompts go to standard error as well,
    German, between the English messages."""
    master, slave = pty.openpty()
    proc = subprocess.Popen([PROGRAM], stdin=slave, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            env=environment(ENGLISH[0]), close_fds=True)
    os.close(slave)
    for typed in (b"1O", b"1", b"-10", b"35", b"-50", b"24"):
        os.write(master, typed + b"\n")
    out, err = proc.communicate()
    os.close(master)
    prompt = lambda name: b"Wert von %s ? " % name
    expected_err = (prompt(b"A") + b"quartic: coefficient A: \"1O\" is not a number.\n" + prompt(b"A")
                    + b"".join(prompt(n) for n in (b"B", b"C", b"D", b"E")))
    expect(err == expected_err, "at a terminal: %r\nexpected %r" % (err, expected_err))
    with open(os.path.join(TRANSCRIPTS, "roots-1234.out"), "rb") as f:
        transcript = f.read()
    expect(out == prompt(b"A") + transcript, "at a terminal, the transcript: %r" % out[:200])
    expect(proc.returncode == 0, "at a terminal: status %d" % proc.returncode)


def catalogs_complete():
    """Each catalog: all messages translated, none fuzzy, the formats matching (msgfmt --check),
    only ASCII (the program keeps the C locale's character set); and the same messages as the
    program has, no more, no fewer."""
    missing = [tool for tool in ("xgettext", "msgfmt", "msgcmp") if shutil.which(tool) is None]
    if missing:
        expect(False, "%s not found (Debian: gettext)" % ", ".join(missing))
        return
    po_folder = os.path.join(SOURCE, "po")
    sources = sorted(os.path.join(SOURCE, "src", f) for f in os.listdir(os.path.join(SOURCE, "src"))
                     if f.endswith(".cpp"))
    with tempfile.TemporaryDirectory() as folder:
        template = os.path.join(folder, "quartic.pot")
        subprocess.run(["xgettext", "--language=C++", "--keyword=", "--keyword=uebersetzt",
                        "--keyword=zeige_hilfe", "--from-code=ASCII", "-o", template] + sources,
                       check=True)
        for po in sorted(f for f in os.listdir(po_folder) if f.endswith(".po")):
            path = os.path.join(po_folder, po)
            stats = subprocess.run(["msgfmt", "--check", "--statistics", "-o", os.devnull, path],
                                   capture_output=True, text=True, check=False)
            expect(stats.returncode == 0 and not stats.stdout
                   and re.fullmatch(r"\d+ translated messages?\.\n", stats.stderr),
                   "%s: msgfmt says %r %r" % (po, stats.stdout, stats.stderr))
            with open(path, "rb") as f:
                expect(all(b < 0x80 for b in f.read()), "%s holds bytes outside ASCII" % po)
            for arguments in ([path, template], ["--use-untranslated", template, path]):
                cmp = subprocess.run(["msgcmp"] + arguments, capture_output=True, text=True,
                                     check=False)
                expect(cmp.returncode == 0, "msgcmp %s:\n%s" % (" ".join(arguments), cmp.stderr))


messages_in_each_language()
messages_fit_80_columns()
installed_layout_finds_its_catalog()
no_catalog_with_more_rights()
transcripts_stay_german()
prompts_stay_german_at_a_terminal()
catalogs_complete()
if failures:
    print("%d failures" % len(failures))
    sys.exit(1)
print("ok")
