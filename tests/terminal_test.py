#!/usr/bin/env python3
"""The program at a real terminal: each prompt is visible before the program waits for input,
shown once when standard input, output and error are one terminal, and a refused word is asked
for again, and quartic -r at a terminal that nobody reads ends after one signal. Every wait is
for an event (a text on the screen, the end of the program), never for a span of time; a program
that hangs is stopped by the test driver, or fails after a generous bound."""
import os
import pty
import signal
import subprocess
import sys
import tempfile

PROGRAM = sys.argv[1]
EXPECTED_PIPE = open(sys.argv[2], "rb").read()  # the transcript for 1 -10 35 -50 24 via a pipe
VALUES = [b"1", b"-10", b"35", b"-50", b"24"]
PROMPTS = [b"Wert von %s ? " % name for name in (b"A", b"B", b"C", b"D", b"E")]
# The transcript after the fifth prompt.
TRANSCRIPT = EXPECTED_PIPE[len(b"".join(PROMPTS)):]


def on_screen(text):
    """What a terminal shows for text written to it: each line feed as carriage return and line
    feed."""
    return text.replace(b"\n", b"\r\n")


class Reader:
    """Collects what arrives on a file descriptor and waits for a given text."""

    def __init__(self, fd):
        self.fd = fd
        self.data = b""
        self.seen = 0  # everything before this offset has been matched already

    def read_some(self):
        """Waits for more bytes; False at the end (the terminal is gone once the program has
        ended)."""
        try:
            chunk = os.read(self.fd, 4096)
        except OSError:
            chunk = b""
        self.data += chunk
        return bool(chunk)

    def wait_for(self, text):
        while text not in self.data[self.seen:]:
            if not self.read_some():
                raise AssertionError("waited for %r, the program ended with %r"
                                     % (text, self.data[-200:]))
        self.seen = self.data.index(text, self.seen) + len(text)

    def read_to_end(self):
        while self.read_some():
            pass
        return self.data


def expect(condition, message):
    if not condition:
        print("FAIL:", message)
        sys.exit(1)


def spawn(stdout_is_terminal, stderr_is_terminal=False):
    master, slave = pty.openpty()
    proc = subprocess.Popen(
        [PROGRAM],
        stdin=slave,
        stdout=slave if stdout_is_terminal else subprocess.PIPE,
        stderr=slave if stderr_is_terminal else subprocess.PIPE,
        close_fds=True,
    )
    os.close(slave)
    return proc, master


def type_at_prompts(reader, master, answers):
    """answers: (prompt, typed line); each line is typed once its prompt has appeared."""
    for prompt, typed in answers:
        reader.wait_for(prompt)
        os.write(master, typed + b"\n")
        if reader.fd == master:
            reader.wait_for(typed + b"\r\n")  # the terminal's echo


def whole_transcript_on_terminal():
    proc, master = spawn(stdout_is_terminal=True)
    reader = Reader(master)
    type_at_prompts(reader, master, zip(PROMPTS, VALUES))
    screen = reader.read_to_end()
    proc.wait()
    typed = b"".join(p + v + b"\r\n" for p, v in zip(PROMPTS, VALUES))
    expect(screen == typed + on_screen(TRANSCRIPT), "terminal transcript differs:\n%r" % screen)
    expect(proc.returncode == 0, "status %d" % proc.returncode)
    os.close(master)


# A typo, A = 0 and a comma, each with its message as the terminal shows it.
REFUSALS = [
    (PROMPTS[0], b"0 7 7",
     b"quartic: Koeffizient A: A darf in einer Gleichung vierten Grades nicht 0 sein\n"
     b"  (|A| muss groesser als 9.99999999999999979887e-13 sein, der Wert von 1e-12 in\n"
     b"  doppelter Genauigkeit).\n"),
    (PROMPTS[0], b"1", None),
    (PROMPTS[1], b"-1O 99", b"quartic: Koeffizient B: \"-1O\" ist keine Zahl.\n"),
    (PROMPTS[1], b"-10", None),
    (PROMPTS[2], b"35", None),
    (PROMPTS[3], b"-50,",
     b"quartic: Koeffizient D: \"-50,\" ist keine Zahl. Bitte die Zahlen durch\n"
     b"  Leerzeichen trennen, nicht durch Kommas (1 2 statt 1, 2).\n"),
    (PROMPTS[3], b"-50", None),
    (PROMPTS[4], b"24", None),
]


def one_terminal_for_everything():
    """Standard input, output and error on one terminal, as a user runs the program: each prompt
    once, the echo of the typing, the messages of the refused words, then the transcript."""
    proc, master = spawn(stdout_is_terminal=True, stderr_is_terminal=True)
    reader = Reader(master)
    type_at_prompts(reader, master, [(prompt, typed) for prompt, typed, _ in REFUSALS])
    screen = reader.read_to_end()
    proc.wait()
    expected = b"".join(prompt + typed + b"\r\n" + on_screen(message or b"")
                        for prompt, typed, message in REFUSALS) + on_screen(TRANSCRIPT)
    expect(screen == expected, "screen differs:\n%r\nexpected:\n%r" % (screen, expected))
    expect(proc.returncode == 0, "status %d" % proc.returncode)
    os.close(master)


def prompts_visible_through_a_pipe():
    """As under `quartic | tee log`: standard output is a pipe, input is typed."""
    proc, master = spawn(stdout_is_terminal=False)
    reader = Reader(proc.stdout.fileno())
    type_at_prompts(reader, master, zip(PROMPTS, VALUES))
    output = reader.read_to_end()
    proc.wait()
    error = proc.stderr.read()
    expect(output == EXPECTED_PIPE, "piped transcript differs:\n%r" % output)
    expect(error == b"".join(PROMPTS), "the prompts on standard error: %r" % error)
    expect(proc.returncode == 0, "status %d" % proc.returncode)
    os.close(master)


def end_of_input_at_a_prompt():
    proc, master = spawn(stdout_is_terminal=True)
    reader = Reader(master)
    type_at_prompts(reader, master, list(zip(PROMPTS, VALUES))[:2])
    reader.wait_for(PROMPTS[2])
    os.write(master, b"\x04")  # Ctrl-D at the start of a line: end of input
    output = reader.read_to_end()
    proc.wait()
    error = proc.stderr.read().decode()
    expect(proc.returncode == 1, "status %d after Ctrl-D" % proc.returncode)
    expect(output.endswith(PROMPTS[2]), "output after Ctrl-D: %r" % output[-80:])
    expect(error.count("\n") == 1 and "Koeffizienten C" in error, "message: %r" % error)
    os.close(master)


def second_chance_after_refusals():
    """The refused words of REFUSALS with standard output a pipe: the rest of a refused line is
    dropped, and the transcript is that of the corrected values."""
    proc, master = spawn(stdout_is_terminal=False)
    reader = Reader(proc.stdout.fileno())
    type_at_prompts(reader, master, [(prompt, typed) for prompt, typed, _ in REFUSALS])
    output = reader.read_to_end()
    proc.wait()
    error = proc.stderr.read()
    expect(output == b"".join(prompt for prompt, _, _ in REFUSALS) + TRANSCRIPT,
           "transcript after refusals differs:\n%r" % output[:300])
    expect(proc.returncode == 0, "status %d" % proc.returncode)
    # The prompts also went to standard error, for the typist, each before its message.
    expected = b"".join(prompt + (message or b"") for prompt, _, message in REFUSALS)
    expect(error == expected, "standard error: %r" % error)
    os.close(master)


def sleeps(pid):
    """True while the process sleeps (here: waits in a write that the terminal cannot take)."""
    with open("/proc/%d/stat" % pid) as stat:
        return stat.read().rsplit(")", 1)[1].split()[0] == "S"


def one_signal_at_a_terminal_nobody_reads():
    """quartic -r writes to a terminal whose output nobody reads (a paused screen): once the
    terminal takes no more, one SIGINT ends the program, by that signal."""
    with tempfile.TemporaryFile() as equations:
        equations.write(b"".join(b"1 0 0 0 -%d\n" % n for n in range(1, 20001)))
        equations.seek(0)
        master, slave = pty.openpty()
        proc = subprocess.Popen([PROGRAM, "-r"], stdin=equations, stdout=slave,
                                stderr=subprocess.DEVNULL, close_fds=True)
        os.close(slave)
        while proc.poll() is None and not sleeps(proc.pid):
            pass
        expect(proc.poll() is None, "ended before the terminal was full: %r" % proc.returncode)
        proc.send_signal(signal.SIGINT)
        try:
            proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
            expect(False, "one SIGINT did not end the run at a terminal nobody reads")
        expect(proc.returncode == -signal.SIGINT, "status %d after SIGINT" % proc.returncode)
        os.close(master)


for check in (whole_transcript_on_terminal, one_terminal_for_everything,
              prompts_visible_through_a_pipe, end_of_input_at_a_prompt,
              second_chance_after_refusals, one_signal_at_a_terminal_nobody_reads):
    check()
    print("ok:", check.__name__)
