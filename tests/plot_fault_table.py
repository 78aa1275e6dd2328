#!/usr/bin/env python3
"""backprop-plot where its outputs cannot be made, one fault a row, for each kind of
output: a full file system, a file size limit, a read-only folder, a gnuplot that prints
half a picture and ends with status 0, one that prints without end (in bounded memory),
standard output on /dev/full. Each row checks the
status, the one line on the error stream, and that every file left under an output name
is whole and of this record. Then records backprop cannot have written and records
without end, pictures of an earlier record beside a record cut short, stop signals while
gnuplot draws, a read error at every read of the record (with strace), and records from
standard input, a pipe, a FIFO and a copy with CRLF line ends."""
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

import malformed_records

bin_dir, examples = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
PLOT = os.path.join(bin_dir, "backprop-plot")
GNUPLOT = shutil.which("gnuplot")
KINDS = {"png": [], "svg": ["--svg"], "tsv": ["--data"], "terminal": ["--terminal"]}
PICTURES = ["backprop-error", "backprop-weights", "backprop-responses"]
scratch = tempfile.mkdtemp()
failures = []


def fail(row, problem):
    failures.append(f"{row}: {problem}")


def folder(name):
    path = os.path.join(scratch, name)
    os.mkdir(path)
    return path


# A sanitizer's build maps terabytes of address space: no address space limit fits it.
SANITIZED = b"__asan_init" in open(PLOT, "rb").read()


def plot(where, args, stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL, path=None,
         file_limit=None, memory_limit=None):
    env = dict(os.environ)
    if path is not None:
        env["PATH"] = path
    def limit():
        if file_limit is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_limit, file_limit))
        if memory_limit is not None and not SANITIZED:
            resource.setrlimit(resource.RLIMIT_AS, (memory_limit, memory_limit))
    run = subprocess.run([PLOT, *args], cwd=where, stdin=stdin, stdout=stdout,
                         stderr=subprocess.PIPE, env=env, preexec_fn=limit, timeout=60)
    return run.returncode, run.stderr.decode(errors="replace")


def files_of(where):
    return {name: open(os.path.join(where, name), "rb").read()
            for name in os.listdir(where) if os.path.isfile(os.path.join(where, name))}


def stand_in(name, body):
    """A folder holding a gnuplot of its own, to be put first on PATH."""
    where = folder(name)
    script = os.path.join(where, "gnuplot")
    with open(script, "w") as out:
        out.write("#!/bin/sh\n" + body)
    os.chmod(script, 0o755)
    return where + ":" + os.environ["PATH"]


# --- the sample run, and what it draws in a folder where nothing fails
sample = folder("sample")
shutil.copy(os.path.join(examples, "alphabet"), sample)
subprocess.run([os.path.join(bin_dir, "backprop")], cwd=sample, input=b"1\n",
               stdout=subprocess.DEVNULL, check=True)
RECORD = os.path.join(sample, "backprop.out")
WHOLE = {}  # every output file of the sample run, by name
for kind, args in KINDS.items():
    if kind != "terminal":
        where = folder("whole-" + kind)
        status, errors = plot(where, args + [RECORD])
        assert status == 0 and errors == "", f"{kind}: status {status}, {errors}"
        WHOLE.update(files_of(where))
assert len(WHOLE) == 10, sorted(WHOLE)  # three pictures of each kind, and the texts table


def left_problem(where, expected):
    """Why the files left under output names are not exactly those of expected (names
    of this record's outputs, which must be whole), or None."""
    left = files_of(where)
    hidden = [name for name in left if name.startswith(".backprop-")]
    if hidden:
        return f"temporary files left: {hidden}"
    outputs = sorted(name for name in left if name.startswith("backprop-"))
    if outputs != sorted(expected):
        return f"output files left: {outputs}, expected {sorted(expected)}"
    for name in outputs:
        if left[name] != WHOLE[name]:
            return f"{name} is not the whole picture of this record"
    return None


# --- the failure table
def full_file_system(where):
    """A 64 KiB file system with 8 KiB free, or None where mounting is not allowed."""
    if os.geteuid() != 0 or subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs",
                                            where], stderr=subprocess.DEVNULL).returncode != 0:
        return None
    with open(os.path.join(where, "filler"), "wb") as out:
        out.write(b"\0" * 56 * 1024)
    return where


def read_only_folder(where):
    if os.geteuid() == 0:  # root writes in any folder, but not on a read-only mount
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m,ro", "tmpfs", where], check=True)
        return "Read-only file system"
    os.chmod(where, 0o555)
    return "Permission denied"


HALF_PICTURE = stand_in("half", f'{GNUPLOT} >"$0.whole" || exit\n'
                        'head -c $(($(wc -c <"$0.whole") / 2)) "$0.whole"\n')
ENDLESS_PICTURE = stand_in("endless", "exec cat /dev/zero\n")
# The most memory a run may take where gnuplot prints without end: the 64 MiB it keeps
# at most, and room for the rest (a run takes some 70 MiB, under the sanitizers more).
# The plain build runs within that address space; the peak of every build is checked.
MOST_KIB = 400 * 1024
mounts = []
for kind in ["png", "svg", "tsv", "terminal"]:
    first = "backprop-error." + kind  # the first file made, and the first to fail
    rows = []
    if kind != "terminal":
        where = folder("full-" + kind)
        if full_file_system(where):
            mounts.append(where)
            rows.append(("full file system", where, {}, f"{first}: No space left on device"))
        else:
            print(f"full file system ({kind}): mounting is not allowed here; size limit only")
        rows.append(("file size limit of 8 KiB", folder("limit-" + kind), {"file_limit": 8192},
                     f"{first}: File too large"))
        where = folder("read-only-" + kind)
        reason = read_only_folder(where)
        if reason.startswith("Read-only"):
            mounts.append(where)
        rows.append(("read-only folder", where, {}, f"{first}: {reason}"))
    if kind in ("png", "svg"):
        rows.append(("gnuplot printing half a picture", folder("half-" + kind),
                     {"path": HALF_PICTURE},
                     f"{first}: gnuplot gave {'a PNG' if kind == 'png' else 'an SVG'} picture "
                     f"without its end ({'IEND' if kind == 'png' else '</svg>'})"))
    if kind != "tsv":
        drawing = "the error curve" if kind == "terminal" else first
        rows.append(("gnuplot printing without end", folder("endless-" + kind),
                     {"path": ENDLESS_PICTURE, "memory_limit": MOST_KIB * 1024},
                     f"{drawing}: gnuplot printed more than 64 MiB; ended it"))
    for row, where, options, reason in rows:
        status, errors = plot(where, KINDS[kind] + [RECORD], **options)
        if status != 1 or errors != f"backprop-plot: {reason}\n":
            fail(f"{row} ({kind})", f"status {status}, error stream {errors!r}")
        if problem := left_problem(where, []):
            fail(f"{row} ({kind})", problem)
    # The largest peak of all the processes run so far, this row's included.
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    if peak > MOST_KIB:
        fail(f"the rows of {kind}", f"a run took {peak} KiB")
    # Standard output on /dev/full: the names of the files, or the pictures themselves,
    # cannot be printed; the files are made whole.
    where = folder("stdout-full-" + kind)
    with open("/dev/full", "w") as full:
        status, errors = plot(where, KINDS[kind] + [RECORD], stdout=full)
    if status != 1 or errors != "backprop-plot: write error on standard output: No space left on device\n":
        fail(f"standard output on /dev/full ({kind})", f"status {status}, error stream {errors!r}")
    made = [] if kind == "terminal" else [picture + "." + kind for picture in PICTURES]
    if kind == "tsv":
        made.append("backprop-texts.tsv")
    if problem := left_problem(where, made):
        fail(f"standard output on /dev/full ({kind})", problem)
for where in mounts:
    subprocess.run(["umount", where], check=True)

# --- records backprop cannot have written, through every kind of output: one line,
# status 1, no file made; then records without end, each refused within 5 seconds
for what, text, line, reason in malformed_records.rows(open(RECORD, "rb").read()):
    for kind, args in KINDS.items():
        where = folder(f"malformed-{kind}-{len(os.listdir(scratch))}")
        with open(os.path.join(where, "bad.out"), "wb") as out:
            out.write(text)
        status, errors = plot(where, args + ["bad.out"])
        expected = f"backprop-plot: bad.out: line {line}: not a backprop record (expected {reason})\n"
        if status != 1 or errors != expected:
            fail(f"{what} ({kind})", f"status {status}, error stream {errors!r}")
        if os.listdir(where) != ["bad.out"]:
            fail(f"{what} ({kind})", f"left {sorted(os.listdir(where))}")
SPARSE = os.path.join(scratch, "sparse.out")
with open(SPARSE, "wb") as out:
    out.truncate(4 << 30)
for row, args, stdin, shown in (("standard input from /dev/zero", ["-"], "/dev/zero", "standard input"),
                                ("a sparse file of 4 GB", [SPARSE], os.devnull, SPARSE)):
    where = folder(row.replace(" ", "-").replace("/", ""))
    started_at = time.monotonic()
    with open(stdin, "rb") as source:
        status, errors = plot(where, ["--data", *args], stdin=source)
    took = time.monotonic() - started_at
    expected = f"backprop-plot: {shown}: line 1: not a backprop record (expected a line of at most 1572 bytes)\n"
    if status != 1 or errors != expected or took > 5:
        fail(row, f"status {status} after {took:.1f} s, error stream {errors!r}")
os.remove(SPARSE)

# --- pictures of an earlier record beside a record cut short inside pass 100: the
# weights and responses of that kind are removed, and the line says so; other kinds stay
lines = open(RECORD, "rb").read().split(b"\n")
pass_ends = [n for n, line in enumerate(lines) if line.startswith(b" Total error this pass")]
CUT = b"\n".join(lines[:pass_ends[98] + 6])
cut_record = os.path.join(scratch, "cut.out")
with open(cut_record, "wb") as out:
    out.write(CUT)
where = folder("stale")
for name, data in WHOLE.items():
    if not name.endswith(".tsv"):
        with open(os.path.join(where, name), "wb") as out:
            out.write(data)
shutil.copy(cut_record, where)
names = subprocess.run([PLOT, "cut.out"], cwd=where, capture_output=True)
expected_line = (f"backprop-plot: cut.out ends inside pass 100 at line {pass_ends[98] + 6}; drew "
                 "passes 1 to 99; removed backprop-weights.png and backprop-responses.png of an "
                 "earlier record\n").encode()
left = files_of(where)
if names.returncode != 0 or names.stdout != b"backprop-error.png\n" or names.stderr != expected_line:
    fail("earlier pictures", f"status {names.returncode}, {names.stdout!r}, {names.stderr!r}")
if "backprop-weights.png" in left or "backprop-responses.png" in left:
    fail("earlier pictures", "the earlier record's weights or responses are still there")
if left.get("backprop-error.png", WHOLE["backprop-error.png"]) == WHOLE["backprop-error.png"]:
    fail("earlier pictures", "backprop-error.png is not this record's")
if any(left.get(name) != WHOLE[name] for name in WHOLE if name.endswith(".svg")):
    fail("earlier pictures", "the SVG pictures, another kind, were changed")

# --- a stop signal while gnuplot draws the second picture: the first, whole under its
# temporary name, is removed, gnuplot is ended with the child it started, and the
# program ends by the signal
SLOW = stand_in("slow", 'if [ -e "$0.drew" ]; then\n'
                '  sleep 60 & echo $! >"$0.child"; echo $$ >"$0.pid"; exec sleep 60\nfi\n'
                f'touch "$0.drew"\nexec {GNUPLOT}\n')
slow_folder = SLOW.split(":")[0]
for stop in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
    row = f"{stop.name} while drawing"
    for mark in ("gnuplot.drew", "gnuplot.pid", "gnuplot.child"):
        if os.path.exists(os.path.join(slow_folder, mark)):
            os.remove(os.path.join(slow_folder, mark))
    where = folder("signal-" + stop.name)
    env = dict(os.environ, PATH=SLOW)
    drawing = subprocess.Popen([PLOT, RECORD], cwd=where, env=env, stdout=subprocess.DEVNULL)
    pid_file = os.path.join(slow_folder, "gnuplot.pid")
    deadline = time.monotonic() + 20
    while not os.path.exists(pid_file) and time.monotonic() < deadline:
        time.sleep(0.02)
    time.sleep(0.1)
    hidden = [name for name in os.listdir(where) if name.startswith(".backprop-error.png.")]
    drawing.send_signal(stop)
    try:
        status = drawing.wait(timeout=10)
    except subprocess.TimeoutExpired:
        drawing.kill()
        status = "still running"
    if status != -stop:
        fail(row, f"ended with {status}, not by the signal")
    if not hidden:
        fail(row, "the first picture was not waiting under a temporary name")
    if os.listdir(where):
        fail(row, f"left {os.listdir(where)}")
    # A killed process ends a moment after the kill: each is given up to 5 seconds.
    for mark, what in (("gnuplot.pid", "gnuplot"), ("gnuplot.child", "gnuplot's child")):
        try:
            pid = open(os.path.join(slow_folder, mark)).read().strip()
            deadline = time.monotonic() + 5
            while open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()[0] != "Z":
                if time.monotonic() > deadline:
                    fail(row, f"{what} is still running")
                    break
                time.sleep(0.01)
        except (FileNotFoundError, ProcessLookupError, ValueError):
            pass

# --- a read error at every read of the record, and other errors of read at the first, a
# middle and the last: one line with the reason, status 1, the folder left as it was
def read_errors():
    if shutil.which("strace") is None:
        fail("read errors", "strace is missing (Debian package strace)")
        return
    where = folder("read-errors")
    for name in ("backprop-error.png", "backprop-weights.png", "backprop-responses.png"):
        with open(os.path.join(where, name), "wb") as out:
            out.write(WHOLE[name])
    shutil.copy(RECORD, where)
    record = os.path.realpath(os.path.join(where, "backprop.out"))
    before = files_of(where)

    # LeakSanitizer cannot run under strace; the sanitizer build still checks all else.
    env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")

    def traced(*options):
        run = subprocess.run(["strace", "-qq", "-o", os.path.join(scratch, "reads.txt"),
                              "-P", record, "-e", "trace=read", *options, PLOT], cwd=where,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env,
                             timeout=60)
        return run.returncode, run.stderr.decode(errors="replace")

    status, errors = traced()
    reads = sum(1 for line in open(os.path.join(scratch, "reads.txt")) if line.startswith("read("))
    if status != 0 or reads < 3:
        fail("read errors", f"the plain run: status {status}, {reads} reads, {errors!r}")
        return
    cases = [(n, "EIO", "Input/output error") for n in range(1, reads + 1)]
    cases += [(n, errno_name, reason) for n in (1, reads // 2, reads)
              for errno_name, reason in (("EINTR", "Interrupted system call"),
                                         ("EAGAIN", "Resource temporarily unavailable"),
                                         ("ENOMEM", "Cannot allocate memory"))]
    for n, errno_name, reason in cases:
        status, errors = traced("-e", f"inject=read:error={errno_name}:when={n}")
        row = f"{errno_name} at read {n} of {reads}"
        if (status, errors) != (1, f"backprop-plot: cannot read backprop.out: {reason}\n"):
            fail(row, f"status {status}, error stream {errors!r}")
        if files_of(where) != before:
            fail(row, f"the folder changed: {sorted(files_of(where))}")
    print(f"read errors: {len(cases)} injected, {reads} reads of the sample record")


read_errors()

# --- records from standard input, a pipe, a FIFO and a CRLF copy draw as the file does
TABLES = {name: data for name, data in WHOLE.items() if name.endswith(".tsv")}
WHOLE_RECORD = open(RECORD, "rb").read()


def feed(path, data, pause=0.2):
    def write():
        time.sleep(pause)
        with open(path, "wb") as out:
            out.write(data)
    writer = threading.Thread(target=write)
    writer.start()
    return writer


def from_anywhere(row, args, make_input):
    where = folder(row.replace(" ", "-").replace("/", ""))
    stdin, writer = make_input(where)
    run = subprocess.run([PLOT, "--data", *args], cwd=where, stdin=stdin, capture_output=True,
                         timeout=30)
    if writer is not None:
        writer.join()
    if run.returncode != 0 or run.stderr:
        fail(row, f"status {run.returncode}, {run.stderr!r}")
    left = {name: data for name, data in files_of(where).items() if name.startswith("backprop-")}
    if left != TABLES:
        fail(row, f"the tables differ from those of the file: {sorted(left)}")


def crlf_copy(where):
    with open(os.path.join(where, "crlf.out"), "wb") as out:
        out.write(WHOLE_RECORD.replace(b"\n", b"\r\n"))
    return subprocess.DEVNULL, None


def fifo(where):
    os.mkfifo(os.path.join(where, "fifo"))
    return subprocess.DEVNULL, feed(os.path.join(where, "fifo"), WHOLE_RECORD)


from_anywhere("standard input", ["-"], lambda where: (open(RECORD, "rb"), None))
from_anywhere("a pipe as /dev/stdin", ["/dev/stdin"],
              lambda where: (subprocess.Popen(["cat", RECORD], stdout=subprocess.PIPE).stdout, None))
from_anywhere("a FIFO", ["fifo"], fifo)
from_anywhere("a CRLF copy", ["crlf.out"], crlf_copy)
cut_through_pipe = subprocess.run([PLOT, "--data", "-"], cwd=folder("cut-from-stdin"), input=CUT,
                                  capture_output=True)
if cut_through_pipe.stderr != expected_line.replace(b"cut.out", b"standard input").replace(
        b"drew", b"wrote").split(b"; removed")[0] + b"\n":
    fail("a cut record on standard input", repr(cut_through_pipe.stderr))

shutil.rmtree(scratch, ignore_errors=True)
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
