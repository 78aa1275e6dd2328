#!/usr/bin/env python3
"""Each program in a hostile environment, one fault a row: closed standard streams, a
full or size-limited output, a pipe whose reader goes away, stop signals during
backprop's training, input files missing, unreadable, folders, FIFOs or 4 GB sparse
files, a backprop.out that cannot be made and a kelscript that is not a regular file,
the learning-error end; backprop-recall with its output failing, letters it cannot
open, inputs without end, records backprop cannot have written and tables it cannot
write.
Each row checks the exit status (or the signal), the error line, and that backprop.out
holds only whole records. The programs and their sessions are the rows of programs.py.
The moments of the stop signals are drawn from FAULT_SEED, printed on every run."""
import os
import random
import re
import resource
import shutil
import signal
import stat
import subprocess
import sys
import time

import malformed_records
from programs import EMPTY, PROGRAMS, RECORDS, WRITTEN, sample_folder

bin_dir, examples = sys.argv[1], sys.argv[2]
# The seed of the stop signals' delays: FAULT_SEED, or a fresh one, printed on every run
# so that a failing run's delays can be drawn again.
FAULT_SEED = int(os.environ.get("FAULT_SEED") or random.SystemRandom().randrange(1 << 32))
print(f"FAULT_SEED={FAULT_SEED}", flush=True)
NOTICE = b"\n\n End of input; program stopped.\n"
FILE_ERROR_END = b"\n error in writing output file!\n\n Program terminating with file error"
OPEN_ERROR = b"\n Opening and retrieving data from file.\n error in opening file!"
OPEN_OUTPUT_ERROR = b"\n error in opening output file!\n\n Program terminating with file error"
# A desired output of 2 can never be met and keeps the error below 16: it trains until
# it is stopped.
ENDLESS = "5 1 1\n1\n1 1 1 1 1\n2 0 0 0 0 0 0 0\n"
# A desired output of -1 drives an output neurode's sum down without end: after some
# 500 presentations every presentation reports the exponential's overflow.
OVERFLOWING = "5 1 1\n1\n1 1 1 1 1\n-1 0 0 0 0 0 0 0\n"
# Desired outputs of -2 make every pattern's error 16 or more: an error in learning.
UNLEARNABLE = "5 7 1\n1\n" + "1 0 1 0 1\n" * 7 + "-2 -2 -2 -2 -2 -2 -2 -2\n"


def write_error(program, reason):
    return f"{program}: write error on standard output: {reason}\n".encode()


# One line of backprop.out's training records: a trace block's three lines, or a pass
# report line; every record starts with a line end.
NUMBER = r" *-?\d+\.\d{3}"
RECORD_LINES = [
    re.compile(r"^ Iteration # \d+$"),
    re.compile(r"^ Desired Output:  (%s  ){8}$" % NUMBER),
    re.compile(r"^ Actual Output:   (%s  ){8}$" % NUMBER),
    re.compile(r"^ Total error pattern \d: +\d+\.\d{3}$"),
    re.compile(r"^ Total error this pass thru input file: +\d+\.\d{3}$"),
]


PASS_TOTAL = b"\n Total error this pass thru input file:"


def records_problem(report):
    """Why backprop.out, written during training, is not whole records only, or None.
    A run ended during training can break only the file's end: from the pass total
    before the last whole pass on, the lines are read one by one. The whole file is
    counted by kind of line instead, which tells a line lost, doubled or of another kind
    (an overflow line) anywhere without reading every line."""
    if not report.startswith(b"\n Iteration # 1\n"):
        return "does not start with a record"
    last_pass = report.rfind(PASS_TOTAL)
    tail_start = max(report.rfind(PASS_TOTAL, 0, last_pass), 0)
    tail = report[tail_start:].decode(errors="replace")
    traces = [int(n) for n in re.findall(r"\n Iteration # (\d+)\n", tail)]
    if traces and traces != list(range(traces[0], traces[0] + len(traces))):
        return f"the last presentations are not numbered one by one: {traces[:3]}..."
    lines = tail[1:].split("\n")
    expected_next = None  # the line a trace block still owes
    for number, line in enumerate(lines):
        if line == "" and expected_next is None:
            continue
        kind = next((k for k, pattern in enumerate(RECORD_LINES) if pattern.match(line)), None)
        if kind is None or (expected_next is not None and kind != expected_next):
            number += report.count(b"\n", 0, tail_start) + 2
            return f"line {number} is not part of a whole record: {line[:80]!r}"
        expected_next = kind + 1 if kind in (0, 1) else None
    last = lines[-1]
    if expected_next is not None or (last != "" and not RECORD_LINES[4].match(last)):
        return f"ends inside a record: {tail[-120:]!r}"

    presentations = report.count(b"\n Iteration # ")
    patterns = report.count(b"\n Total error pattern ")
    passes, line_ends = report.count(PASS_TOTAL), report.count(b"\n")
    # A pass: a trace block for each pattern (four line ends), then a total for each and
    # the pass total; the training can end after any presentation.
    per_pass = patterns // passes if passes else presentations
    if (patterns != per_pass * passes
            or not 0 <= presentations - per_pass * passes <= per_pass
            or line_ends != 4 * presentations + patterns + passes
            or (traces and traces[-1] != presentations)):
        return (f"{line_ends} line ends, {presentations} presentations, {patterns} pattern totals "
                f"and {passes} passes are not those of whole records")
    return None


class Run:
    """One program run in a fresh scratch folder holding the sample files."""

    def __init__(self, program, files=None):
        self.program = program
        self.scratch = sample_folder(examples)
        for name, text in (files or {}).items():
            with open(os.path.join(self.scratch, name), "w") as file:
                file.write(text)

    def path(self, name):
        return os.path.join(self.scratch, name)

    def start(self, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
              close=(), limit=None, ignore=(), user=(), args=()):
        def prepare():
            for fd in close:
                os.close(fd)
            if limit is not None:
                resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
            for number in ignore:
                signal.signal(number, signal.SIG_IGN)
        if user:
            os.chmod(self.scratch, os.stat(self.scratch).st_mode | 0o055)
        process = subprocess.Popen([*user, os.path.join(bin_dir, self.program), *args], cwd=self.scratch,
                                   stdin=stdin, stdout=stdout, stderr=stderr, preexec_fn=prepare)
        started.append(process)
        return process

    def start_training(self, **options):
        """backprop started with the seed 1 typed and its input then closed."""
        process = self.start(**options)
        process.stdin.write(b"1\n")
        process.stdin.close()
        return process

    def run(self, stdin_bytes, timeout=20, **options):
        process = self.start(**options)
        out, err = process.communicate(stdin_bytes, timeout=timeout)
        return process.returncode, out or b"", err or b""

    def read(self, name):
        try:
            with open(self.path(name), "rb") as file:
                return file.read()
        except FileNotFoundError:
            return None

    def read_size(self, name):
        return os.path.getsize(self.path(name)) if os.path.exists(self.path(name)) else 0

    def remove(self):
        shutil.rmtree(self.scratch)


failures = []
# Every process started; any still running when the table ends, even by an exception
# of its own, is killed: an endless training set would otherwise fill the disk.
started = []


def check(row, condition, what):
    if not condition:
        failures.append(f"{row}: {what}")


def ended(process, timeout=10):
    """The process's status once it ends, or "still running" (then killed)."""
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        return "still running"


def stop_by_signal(row, run, process, number):
    """Sends the signal: the run must end by that very signal, its records whole."""
    process.send_signal(number)
    status = ended(process)
    check(row, status == -number, f"ended with {status}, not by the signal")
    check_report(row, run)


def check_report(row, run):
    for name in (name for name, kind in WRITTEN.items() if kind == RECORDS):
        report = run.read(name)
        if report is not None:
            problem = records_problem(report)
            check(row, problem is None, f"{name} {problem}")


def normal_run(program):
    run = Run(program)
    status, out, err = run.run(PROGRAMS[program].session)
    files = {name: run.read(name) for name in os.listdir(run.scratch)}
    run.remove()
    return status, out, files


def closed_streams_and_full_output(program):
    normal_status, normal_out, normal_files = normal_run(program)
    check(program, normal_status == 0, f"the plain session ends with {normal_status}")

    run = Run(program)
    status, out, err = run.run(None, stdin=None, close=(0,))
    check(f"{program}, stdin closed", (status, err) == (1, b"") and out.endswith(NOTICE),
          f"status {status}, output ends {out[-60:]!r}, error {err!r}")
    run.remove()

    run = Run(program)
    status, _, err = run.run(PROGRAMS[program].session, stdout=None, close=(1,))
    row = f"{program}, stdout closed"
    check(row, (status, err) == (1, write_error(program, "Bad file descriptor")),
          f"status {status}, error {err!r}")
    for name in (name for name, kind in WRITTEN.items() if kind == EMPTY):
        check(row, run.read(name) in (None, b""), f"{name} is not empty")
    check_report(row, run)
    run.remove()

    run = Run(program)
    status, out, _ = run.run(PROGRAMS[program].session, stderr=None, close=(2,))
    row = f"{program}, stderr closed"
    check(row, (status, out) == (0, normal_out), f"status {status}, other output")
    for name, content in normal_files.items():
        check(row, run.read(name) == content, f"{name} differs from the plain session's")
    run.remove()

    run = Run(program)
    with open("/dev/full", "wb") as full:
        status, _, err = run.run(PROGRAMS[program].session, stdout=full)
    check(f"{program}, stdout /dev/full",
          (status, err) == (1, write_error(program, "No space left on device")),
          f"status {status}, error {err!r}")
    check_report(f"{program}, stdout /dev/full", run)
    run.remove()

    # Standard output to a file that may not grow beyond 2 KiB. (The limit would hold a
    # record written too: backprop.out's own row is in report_file_faults.)
    if RECORDS in PROGRAMS[program].writes.values():
        return
    run = Run(program)
    with open(run.path("console.txt"), "wb") as console:
        status, _, err = run.run(PROGRAMS[program].session, stdout=console, limit=2048)
    check(f"{program}, stdout file size limit",
          (status, err) == (1, write_error(program, "File too large")),
          f"status {status}, error {err!r}")
    run.remove()


def pipe_reader_leaves(program):
    """Standard output into a pipe whose reader exits after 100 bytes; the rest of the
    input is typed only then, so the program writes again after the reader has gone."""
    run = Run(program, {"alphabet": ENDLESS} if program == "backprop" else None)
    process = run.start()
    lines = PROGRAMS[program].session.split(b"\n")
    process.stdin.write(lines[0] + b"\n")
    process.stdin.flush()
    got = b""
    while len(got) < 100:
        chunk = process.stdout.read1(100 - len(got))
        if not chunk:
            break
        got += chunk
    process.stdout.close()
    try:
        process.stdin.write(b"\n".join(lines[1:]))
        process.stdin.close()
    except BrokenPipeError:
        pass
    status = ended(process, timeout=20)
    err = process.stderr.read()
    row = f"{program}, pipe reader gone"
    check(row, (status, err) == (1, write_error(program, "Broken pipe")),
          f"status {status}, error {err!r}")
    check_report(row, run)
    run.remove()


def open_error_line(program, name, reason):
    return f"{program}: {name}: {reason}\n".encode()


# As root every file is readable and every folder writable: the rows of a permission run
# the program as nobody, by setpriv, or are skipped, and say so.
if os.geteuid() != 0:
    OTHER_USER = []
elif shutil.which("setpriv"):
    OTHER_USER = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
else:
    OTHER_USER = None
    print("SKIP: the rows of a file without permission (run as root, and no setpriv to "
          "run them as another user)")


def input_files_that_cannot_be_opened(program, name, expected):
    """The input file missing, unreadable, a folder or a FIFO: not read, the reason on the
    error stream, and the session ends with EXPECTED."""
    for kind, reason in (("missing", "No such file or directory"),
                         ("unreadable", "Permission denied"),
                         ("a folder", "Is a directory"), ("a FIFO", "not a regular file")):
        if kind == "unreadable" and OTHER_USER is None:
            continue
        run = Run(program)
        if kind == "unreadable":
            os.chmod(run.path(name), 0)
        else:
            os.remove(run.path(name))
        if kind == "a folder":
            os.mkdir(run.path(name))
        elif kind == "a FIFO":
            os.mkfifo(run.path(name))
        row = f"{program}, {name} {kind}"
        try:
            status, out, err = run.run(PROGRAMS[program].session, timeout=10,
                                       user=OTHER_USER if kind == "unreadable" else [])
        except subprocess.TimeoutExpired:
            failures.append(f"{row}: still running after 10 seconds")
            continue
        finally:
            run.remove()
        check(row, OPEN_ERROR in out, f"no open error: {out[:160]!r}")
        check(row, (status, err) == (expected, open_error_line(program, name, reason)),
              f"status {status}, error {err!r}")


def input_file_that_cannot_be_read(program, name, expected):
    """The input file a name for /proc/self/mem, a regular file whose every read fails:
    the reason on the error stream, and the console as for an empty file."""
    consoles = {}
    for kind in ("empty", "unreadable"):
        run = Run(program, {name: ""})
        if kind == "unreadable":
            os.remove(run.path(name))
            os.symlink("/proc/self/mem", run.path(name))
        consoles[kind] = run.run(PROGRAMS[program].session, timeout=10)
        run.remove()
    row = f"{program}, {name} a read error"
    status, out, err = consoles["unreadable"]
    check(row, (status, err) == (expected, open_error_line(program, name, "Input/output error")),
          f"status {status}, error {err!r}")
    check(row, out == consoles["empty"][1], f"the console differs from an empty {name}'s")


def input_file_without_end(program, name, expected):
    """The input file a sparse file of 4 GB: the session ends with EXPECTED within 5
    seconds, as for a file that holds no number."""
    run = Run(program)
    os.remove(run.path(name))
    with open(run.path(name), "wb") as file:
        file.truncate(4 << 30)
    row = f"{program}, {name} a sparse file of 4 GB"
    started_at = time.monotonic()
    try:
        status, out, err = run.run(PROGRAMS[program].session, timeout=5)
        check(row, status == expected and err == b"", f"status {status}, error {err!r}")
        check(row, OPEN_ERROR not in out, f"the file was not opened: {out[:160]!r}")
    except subprocess.TimeoutExpired:
        failures.append(f"{row}: still running after {time.monotonic() - started_at:.1f} seconds")
    finally:
        run.remove()


def stop_signals():
    rng = random.Random(FAULT_SEED)
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        for attempt in range(10):
            run = Run("backprop", {"alphabet": ENDLESS})
            process = run.start_training(stdout=open(run.path("console.txt"), "wb"))
            # Training has begun once backprop.out is made (before that, as outside
            # training, a signal has its default effect): a slow start, under the
            # sanitizers on a busy machine, must not take the signal before it.
            deadline = time.monotonic() + 10
            while not os.path.exists(run.path("backprop.out")) and time.monotonic() < deadline:
                time.sleep(0.005)
            # Some 3 to 25 MB of record by then: many times the 64 KiB buffer of
            # backprop.out, so the signal meets the training anywhere between two writes.
            time.sleep(rng.uniform(0.01, 0.1))
            row = f"backprop, {signal.Signals(number).name} #{attempt + 1}"
            stop_by_signal(row, run, process, number)
            check(row, process.stderr.read() == b"", "wrote to the error stream")
            # Written out whole: after a presentation's mark or a pass total.
            console_end = run.read("console.txt")[-40:]
            check(row, re.search(rb"( \.|\d\.\d{3})$", console_end) is not None,
                  f"console ends {console_end!r}")
            run.remove()

    # SIGHUP ignored at start, as nohup does: the run goes on; SIGTERM still ends it.
    run = Run("backprop", {"alphabet": ENDLESS})
    process = run.start_training(stdout=subprocess.DEVNULL, ignore=(signal.SIGHUP,))
    time.sleep(0.2)
    process.send_signal(signal.SIGHUP)
    time.sleep(0.3)
    check("backprop, SIGHUP ignored", process.poll() is None,
          f"ended with {process.returncode} after SIGHUP")
    stop_by_signal("backprop, SIGHUP ignored, then SIGTERM", run, process, signal.SIGTERM)
    run.remove()


def overflow_with_stderr_closed():
    """The overflow lines go nowhere, never into backprop.out, which would otherwise be
    opened on the free descriptor 2."""
    run = Run("backprop", {"alphabet": OVERFLOWING})
    process = run.start_training(stdout=subprocess.DEVNULL, stderr=None, close=(2,))
    time.sleep(0.5)
    stop_by_signal("backprop, stderr closed during overflows", run, process, signal.SIGINT)
    run.remove()


def long_interrupted_run():
    """Past 32767 presentations, numbered one after the other, then Ctrl-C."""
    run = Run("backprop", {"alphabet": ENDLESS})
    process = run.start_training(stdout=subprocess.DEVNULL)
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and (run.read_size("backprop.out") < 12000000):
        time.sleep(0.1)
    row = "backprop, long run and SIGINT"
    stop_by_signal(row, run, process, signal.SIGINT)
    numbers = [int(line.split()[2]) for line in run.read("backprop.out").split(b"\n")
               if line.startswith(b" Iteration # ")]
    check(row, numbers == list(range(1, len(numbers) + 1)) and len(numbers) > 32767,
          f"{len(numbers)} presentations, not numbered 1, 2, ...")
    run.remove()


def report_file_faults():
    # A full disk met during training, and only at the close (no patterns write little).
    for alphabet, when in ((None, "during training"), ("5 7 1\n0\n", "at the close")):
        run = Run("backprop", {"alphabet": alphabet} if alphabet else None)
        os.symlink("/dev/full", run.path("backprop.out"))
        status, out, err = run.run(b"1\n")
        row = f"backprop, full disk {when}"
        reason = open_error_line("backprop", "backprop.out", "No space left on device")
        check(row, (status, err) == (1, reason) and out.endswith(FILE_ERROR_END),
              f"status {status}, output ends {out[-80:]!r}")
        check(row, b"TRAINING COMPLETE" not in out or alphabet, f"training went on, error {err!r}")
        run.remove()

    # backprop.out may not grow beyond 100 KiB: a file error, not SIGXFSZ.
    run = Run("backprop")
    status, out, err = run.run(b"1\n", limit=100 * 1024)
    check("backprop, file size limit",
          (status, err) == (1, open_error_line("backprop", "backprop.out", "File too large")) and
          out.endswith(FILE_ERROR_END), f"status {status}, output ends {out[-80:]!r}, error {err!r}")
    run.remove()

    # backprop.out a folder, or in a folder it cannot be made in: the reason on the error
    # stream, after the console's file error.
    for kind, reason in (("a folder", "Is a directory"), ("in a read-only folder", "Permission denied")):
        read_only = kind == "in a read-only folder"
        if read_only and OTHER_USER is None:
            continue
        run = Run("backprop")
        if read_only:
            os.chmod(run.scratch, 0o555)
        else:
            os.mkdir(run.path("backprop.out"))
        status, out, err = run.run(b"1\n", user=OTHER_USER if read_only else [])
        row = f"backprop, backprop.out {kind}"
        check(row, (status, err) == (1, open_error_line("backprop", "backprop.out", reason)) and
              out.endswith(OPEN_OUTPUT_ERROR), f"status {status}, output ends {out[-80:]!r}, error {err!r}")
        os.chmod(run.scratch, 0o700)
        run.remove()

    run = Run("backprop", {"alphabet": UNLEARNABLE})
    status, out, err = run.run(b"1\n")
    check("backprop, error in learning", status == 4 and b"Error # -1 in learning" in out,
          f"status {status}, output ends {out[-80:]!r}")
    run.remove()


SEED_PROMPT = b"Please enter integer random number seed:  "


def script_file_faults():
    """kelscript a folder, a FIFO with no reader or with one, or a device: refused within
    a second, before the patterns are shown, with one line and status 1, and left as it
    was. A link to a regular file empties that file; where kelscript cannot be made at
    all, the run goes on unchanged (nothing is ever written to it)."""
    def make_fifo_with_reader(run):
        os.mkfifo(run.path("kelscript"))
        return os.open(run.path("kelscript"), os.O_RDONLY | os.O_NONBLOCK)

    for kind, prepare, still in (
            ("a folder", lambda run: os.mkdir(run.path("kelscript")), os.path.isdir),
            ("a FIFO", lambda run: os.mkfifo(run.path("kelscript")), is_fifo),
            ("a FIFO with a reader", make_fifo_with_reader, is_fifo),
            ("a device", lambda run: os.symlink("/dev/null", run.path("kelscript")), os.path.islink)):
        run = Run("adaline")
        reader = prepare(run)
        row = f"adaline, kelscript {kind}"
        started_at = time.monotonic()
        try:
            status, out, err = run.run(PROGRAMS["adaline"].session, timeout=10)
            seconds = time.monotonic() - started_at
            reason = "Is a directory" if kind == "a folder" else "not a regular file"
            check(row, (status, out, err) ==
                  (1, SEED_PROMPT, open_error_line("adaline", "kelscript", reason)),
                  f"status {status}, output {out[-80:]!r}, error {err!r}")
            check(row, seconds < 1, f"took {seconds:.1f} s")
            check(row, still(run.path("kelscript")), "kelscript changed its kind")
            if reader is not None:
                check(row, os.read(reader, 16) == b"", "something was written to the FIFO")
        except subprocess.TimeoutExpired:
            failures.append(f"{row}: still running after 10 seconds")
        finally:
            if reader is not None:
                os.close(reader)
            run.remove()

    _, normal_out, _ = normal_run("adaline")
    run = Run("adaline", {"notes": "kept?\n"})
    os.symlink("notes", run.path("kelscript"))
    status, out, err = run.run(PROGRAMS["adaline"].session)
    check("adaline, kelscript a link to a file",
          (status, out, err, run.read("notes")) == (0, normal_out, b"", b"") and
          os.path.islink(run.path("kelscript")),
          f"status {status}, error {err!r}, the file holds {run.read('notes')!r}")
    run.remove()
    if OTHER_USER is not None:
        run = Run("adaline")
        os.chmod(run.scratch, 0o555)
        status, out, err = run.run(PROGRAMS["adaline"].session, user=OTHER_USER)
        check("adaline in a read-only folder", (status, out, err) == (0, normal_out, b""),
              f"status {status}, output ends {out[-60:]!r}, error {err!r}")
        os.chmod(run.scratch, 0o700)
        run.remove()


def is_fifo(path):
    return stat.S_ISFIFO(os.lstat(path).st_mode)


def recall_faults():
    """backprop-recall beside the record of the plain backprop session: standard output
    full or closed, letters that are a FIFO, that fail to read or are unreadable, inputs
    without end (each refused within 5 seconds), records backprop cannot have written,
    tables under a file size limit or in a read-only folder. Each fault one line on the
    error stream, status 1, never a wait, and no table left behind."""
    def trained(row):
        run = Run("backprop")
        status, _, _ = run.run(PROGRAMS["backprop"].session)
        check(row, status == 0, f"backprop ended with {status}")
        run.program = "backprop-recall"
        return run

    def recall_row(row, expected_error, prepare=None, within=10, stdin=subprocess.DEVNULL,
                   **options):
        run = trained(row)
        if prepare:
            prepare(run)
        started_at = time.monotonic()
        process = run.start(stdin=stdin, **options)
        try:
            _, err = process.communicate(None, timeout=within)
        except subprocess.TimeoutExpired:
            process.kill()
            failures.append(f"{row}: still running after {within} seconds")
            run.remove()
            return
        check(row, (process.returncode, err) == (1, expected_error),
              f"status {process.returncode} after {time.monotonic() - started_at:.1f} s, error {err!r}")
        tables = [name for name in os.listdir(run.scratch) if "backprop-recall" in name]
        check(row, tables == [], f"left {tables}")
        os.chmod(run.scratch, 0o700)
        run.remove()

    program = "backprop-recall"
    with open("/dev/full", "wb") as full:
        recall_row(f"{program}, stdout /dev/full", write_error(program, "No space left on device"),
                   stdout=full)
    recall_row(f"{program}, stdout closed", write_error(program, "Bad file descriptor"),
               stdout=None, close=(1,))
    recall_row(f"{program}, alphabet a FIFO",
               open_error_line(program, "alphabet", "not a regular file"),
               prepare=lambda run: (os.remove(run.path("alphabet")), os.mkfifo(run.path("alphabet"))))
    recall_row(f"{program}, alphabet a read error",
               open_error_line(program, "alphabet", "Input/output error"),
               prepare=lambda run: (os.remove(run.path("alphabet")),
                                    os.symlink("/proc/self/mem", run.path("alphabet"))))
    recall_row(f"{program} --curve --data, file size limit",
               open_error_line(program, "backprop-recall.tsv", "File too large"),
               args=("--curve", "--data"), limit=100)
    # Inputs without end: each refused within 5 seconds.
    sparse = lambda run, name: (os.remove(run.path(name)),
                                open(run.path(name), "wb").truncate(4 << 30))
    too_long = "not a backprop record (expected a line of at most 1572 bytes)"
    with open("/dev/zero", "rb") as zeros:
        recall_row(f"{program} - </dev/zero", f"{program}: standard input: line 1: {too_long}\n".encode(),
                   args=("-",), stdin=zeros, within=5)
    recall_row(f"{program}, backprop.out a sparse file of 4 GB",
               f"{program}: backprop.out: line 1: {too_long}\n".encode(),
               prepare=lambda run: sparse(run, "backprop.out"), within=5)
    recall_row(f"{program}, alphabet a sparse file of 4 GB",
               f"{program}: alphabet: not a training set (a file of more than 1 MiB)\n".encode(),
               prepare=lambda run: sparse(run, "alphabet"), within=5)
    recall_row(f"{program} --letters /dev/zero",
               open_error_line(program, "/dev/zero", "not a regular file"),
               args=("--letters", "/dev/zero"), within=5)
    # Records backprop cannot have written.
    sample = trained("the sample record")
    record = sample.read("backprop.out")
    sample.remove()
    for what, text, line, reason in malformed_records.rows(record):
        recall_row(f"{program}, {what}",
                   f"{program}: backprop.out: line {line}: not a backprop record (expected {reason})\n".encode(),
                   prepare=lambda run, text=text: open(run.path("backprop.out"), "wb").write(text))
    if OTHER_USER is not None:
        recall_row(f"{program}, alphabet unreadable",
                   open_error_line(program, "alphabet", "Permission denied"),
                   prepare=lambda run: os.chmod(run.path("alphabet"), 0), user=OTHER_USER)
        recall_row(f"{program} --data, read-only folder",
                   open_error_line(program, "backprop-recall.tsv", "Permission denied"),
                   prepare=lambda run: os.chmod(run.scratch, 0o555), args=("--data",),
                   user=OTHER_USER)


try:
    for program in PROGRAMS:
        closed_streams_and_full_output(program)
        pipe_reader_leaves(program)
    for program, row in PROGRAMS.items():
        for name, status in row.reads.items():
            input_files_that_cannot_be_opened(program, name, status)
            input_file_that_cannot_be_read(program, name, status)
            input_file_without_end(program, name, status)
    stop_signals()
    overflow_with_stderr_closed()
    long_interrupted_run()
    report_file_faults()
    script_file_faults()
    recall_faults()
finally:
    for process in started:
        if process.poll() is None:
            process.kill()

for failure in failures:
    print("FAIL:", failure)
if failures:
    print(f"Drawn from FAULT_SEED={FAULT_SEED}; set it to draw the same delays again")
sys.exit(1 if failures else 0)
