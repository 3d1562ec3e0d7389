#!/usr/bin/env python3
"""The program at a real terminal: each prompt is visible before the program waits for input,
and a refused word is asked for again."""
import os
import pty
import select
import subprocess
import sys
import time

PROGRAM = sys.argv[1]
EXPECTED_PIPE = open(sys.argv[2], "rb").read()  # the transcript for 1 -10 35 -50 24 via a pipe
VALUES = [b"1", b"-10", b"35", b"-50", b"24"]
PROMPTS = [b"Wert von %s ? " % name for name in (b"A", b"B", b"C", b"D", b"E")]
TIMEOUT = 10.0


class Reader:
    """Collects what arrives on a file descriptor and waits for a given text."""

    def __init__(self, fd):
        self.fd = fd
        self.data = b""
        self.seen = 0  # everything before this offset has been matched already

    def read_some(self, deadline):
        ready, _, _ = select.select([self.fd], [], [], max(0.0, deadline - time.monotonic()))
        if not ready:
            return False
        try:
            chunk = os.read(self.fd, 4096)
        except OSError:  # the terminal is gone once the program has ended
            chunk = b""
        if not chunk:
            return None
        self.data += chunk
        return True

    def wait_for(self, text):
        deadline = time.monotonic() + TIMEOUT
        while text not in self.data[self.seen:]:
            got = self.read_some(deadline)
            if not got:
                raise AssertionError("waited for %r, have %r" % (text, self.data[-200:]))
        self.seen = self.data.index(text, self.seen) + len(text)

    def wait_quiet(self, seconds):
        """Reads whatever comes within seconds; the program must now be waiting."""
        deadline = time.monotonic() + seconds
        while self.read_some(deadline):
            pass

    def read_to_end(self):
        deadline = time.monotonic() + TIMEOUT
        while True:
            got = self.read_some(deadline)
            if got is None:
                return self.data
            if got is False:
                raise AssertionError("program did not finish: %r" % self.data[-200:])


def expect(condition, message):
    if not condition:
        print("FAIL:", message)
        sys.exit(1)


def spawn(stdout_is_terminal):
    master, slave = pty.openpty()
    proc = subprocess.Popen(
        [PROGRAM],
        stdin=slave,
        stdout=slave if stdout_is_terminal else subprocess.PIPE,
        stderr=subprocess.PIPE,
        close_fds=True,
    )
    os.close(slave)
    return proc, master


def type_values_at_prompts(reader, master, values):
    for prompt, value in zip(PROMPTS, values):
        reader.wait_for(prompt)
        reader.wait_quiet(0.05)
        expect(reader.data.endswith(prompt), "output after the prompt before input: %r" % reader.data[-80:])
        os.write(master, value + b"\n")
        if reader.fd == master:
            reader.wait_for(value + b"\r\n")  # the terminal's echo


def whole_transcript_on_terminal():
    proc, master = spawn(stdout_is_terminal=True)
    reader = Reader(master)
    type_values_at_prompts(reader, master, VALUES)
    transcript = reader.read_to_end()
    proc.wait(TIMEOUT)
    typed = b"".join(p + v + b"\r\n" for p, v in zip(PROMPTS, VALUES))
    rest = EXPECTED_PIPE[len(b"".join(PROMPTS)):].replace(b"\n", b"\r\n")
    expect(transcript == typed + rest, "terminal transcript differs:\n%r" % transcript)
    expect(proc.returncode == 0, "status %d" % proc.returncode)
    os.close(master)


def prompts_visible_through_a_pipe():
    """As under `quartic | tee log`: standard output is a pipe, input is typed."""
    proc, master = spawn(stdout_is_terminal=False)
    reader = Reader(proc.stdout.fileno())
    type_values_at_prompts(reader, master, VALUES)
    output = reader.read_to_end()
    proc.wait(TIMEOUT)
    error = proc.stderr.read()
    expect(output == EXPECTED_PIPE, "piped transcript differs:\n%r" % output)
    expect(error == b"".join(PROMPTS), "the prompts on standard error: %r" % error)
    expect(proc.returncode == 0, "status %d" % proc.returncode)
    os.close(master)


def end_of_input_at_a_prompt():
    proc, master = spawn(stdout_is_terminal=True)
    reader = Reader(master)
    type_values_at_prompts(reader, master, VALUES[:2])
    reader.wait_for(PROMPTS[2])
    os.write(master, b"\x04")  # Ctrl-D at the start of a line: end of input
    output = reader.read_to_end()
    proc.wait(TIMEOUT)
    error = proc.stderr.read().decode()
    expect(proc.returncode == 1, "status %d after Ctrl-D" % proc.returncode)
    expect(output.endswith(PROMPTS[2]), "output after Ctrl-D: %r" % output[-80:])
    expect(error.count("\n") == 1 and "Koeffizienten C" in error, "message: %r" % error)
    os.close(master)


def second_chance_after_refusals():
    """A typo, A = 0 and a comma each get their message and the same prompt again; the rest of
    the refused line is dropped, and the transcript is that of the corrected values."""
    proc, master = spawn(stdout_is_terminal=False)
    reader = Reader(proc.stdout.fileno())
    for prompt, typed in ((PROMPTS[0], b"0 7 7"), (PROMPTS[0], b"1"), (PROMPTS[1], b"-1O 99"),
                          (PROMPTS[1], b"-10"), (PROMPTS[2], b"35"), (PROMPTS[3], b"-50,"),
                          (PROMPTS[3], b"-50"), (PROMPTS[4], b"24")):
        reader.wait_for(prompt)
        reader.wait_quiet(0.05)
        os.write(master, typed + b"\n")
    output = reader.read_to_end()
    proc.wait(TIMEOUT)
    error = proc.stderr.read().decode()
    prompts = b"".join(PROMPTS)
    again = PROMPTS[0] + PROMPTS[0] + PROMPTS[1] + PROMPTS[1] + PROMPTS[2] + PROMPTS[3]
    expect(output == again + EXPECTED_PIPE[len(prompts) - len(PROMPTS[3] + PROMPTS[4]):],
           "transcript after refusals differs:\n%r" % output[:300])
    expect(proc.returncode == 0, "status %d" % proc.returncode)
    # The prompts also went to standard error, for the typist; without them, each message is
    # one line and its indented continuations.
    messages = error
    for prompt in PROMPTS:
        messages = messages.replace(prompt.decode(), "")
    lines = messages.replace("\n  ", " ").splitlines()
    expect(len(lines) == 3, "three messages: %r" % error)
    expect("nicht 0" in lines[0] and '"-1O"' in lines[1] and "Leerzeichen" in lines[2],
           "messages: %r" % error)
    os.close(master)


for check in (whole_transcript_on_terminal, prompts_visible_through_a_pipe, end_of_input_at_a_prompt,
              second_chance_after_refusals):
    check()
    print("ok:", check.__name__)
