#!/usr/bin/env python3
"""outstar's floating-point error report where a console written a line at a time puts
it: on a pseudo-terminal every line ended before the report is shown before it and only
the unfinished line after it; in a file the report comes first, then all output pending
since the last reading. Each case of tests/fixtures/overflow/ holds a session's input,
typed all at once, and the bytes it must give: terminal (the pseudo-terminal, with echo
off, so that only the program writes), and file (standard output and standard error into
one file). Each ends with status 3.

    overflow_test.py BIN_DIR EXAMPLES_DIR           check every case
    overflow_test.py BIN_DIR EXAMPLES_DIR --record  write every case's bytes from the
                                                    program; check them by hand before
                                                    committing them"""
import os
import select
import shutil
import subprocess
import sys
import termios
import time

from programs import sample_folder

bin_dir, examples = sys.argv[1], sys.argv[2]
record = sys.argv[3:] == ["--record"]
cases_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "overflow")
program = os.path.join(os.path.abspath(bin_dir), "outstar")
# The train run of the case long_train: its last lines on the terminal, with the last
# time line that the step that overflows begins after the report.
LONG_TRAIN_END = (b"\r\n Current time = 2135\r\n Current time = 2136\r\n"
                  b"Floating point error: Overflow. Current time = 2137")


def on_terminal(typed):
    """The bytes the program writes to a pseudo-terminal, and its status."""
    master, slave = os.openpty()
    attributes = termios.tcgetattr(slave)
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    # Typed before the program starts: the terminal keeps the lines until they are read.
    os.write(master, typed)
    scratch = sample_folder(examples)
    process = subprocess.Popen([program], cwd=scratch, stdin=slave, stdout=slave, stderr=slave,
                               close_fds=True)
    os.close(slave)
    shown = b""
    deadline = time.monotonic() + 20
    while (left := deadline - time.monotonic()) > 0:
        if not select.select([master], [], [], left)[0]:
            continue
        try:
            chunk = os.read(master, 65536)
        except OSError:  # the terminal closes when the program ends
            chunk = b""
        if not chunk:
            break
        shown += chunk
    os.close(master)
    try:
        status = process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        status = "still running"
    shutil.rmtree(scratch)
    return shown, status


def in_a_file(typed):
    """The bytes the program writes, both streams into one file, and its status."""
    scratch = sample_folder(examples)
    try:
        with open(os.path.join(scratch, ".console"), "w+b") as console:
            process = subprocess.run([program], cwd=scratch, input=typed, stdout=console,
                                     stderr=console, timeout=20)
            console.seek(0)
            return console.read(), process.returncode
    finally:
        shutil.rmtree(scratch)


failures = []
for case in sorted(os.listdir(cases_dir)):
    folder = os.path.join(cases_dir, case)
    with open(os.path.join(folder, "input"), "rb") as file:
        typed = file.read()
    for name, run in (("terminal", on_terminal), ("file", in_a_file)):
        written, status = run(typed)
        expected_path = os.path.join(folder, name)
        if record:
            with open(expected_path, "wb") as file:
                file.write(written)
        with open(expected_path, "rb") as file:
            expected = file.read()
        if status != 3:
            failures.append(f"{case}, {name}: status {status}, not 3")
        if written != expected:
            at = next((i for i, (a, b) in enumerate(zip(written, expected)) if a != b),
                      min(len(written), len(expected)))
            shown = slice(max(at - 40, 0), at + 60)
            failures.append(f"{case}, {name}: differs from byte {at} on: expected "
                            f"{expected[shown]!r}, got {written[shown]!r}")
        if case == "long_train" and name == "terminal" and not written.endswith(LONG_TRAIN_END):
            failures.append(f"{case}, terminal: ends {written[-120:]!r}")

for failure in failures:
    print("FAIL:", failure)
if record:
    print(f"recorded {cases_dir}; read git diff before committing it")
sys.exit(1 if failures else 0)
