#!/usr/bin/env python3
"""The output files of backprop-plot and backprop-recall, made as a set: all of them put
in place, or none. Each output name a folder in turn, and each rename of the commit
failing in turn (strace): status 1, one line, every name as it was before, with or
without files of an earlier run there; backprop-recall's standard output on /dev/full:
its tables made whole all the same. Then stop signals at random moments while the
files are put in place, each rename slowed by strace: the program ends by the signal and
leaves the old set or the new one, whole, and no hidden file. The moments are drawn from
STOP_SEED, printed on every run."""
import concurrent.futures
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

bin_dir, examples = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
if shutil.which("strace") is None:
    sys.exit("FAIL: strace is missing (Debian package strace)")
STOP_SEED = int(os.environ.get("STOP_SEED") or random.SystemRandom().randrange(1 << 32))
print(f"STOP_SEED={STOP_SEED}", flush=True)
# Stops at random moments for each program: a few dozen in all, or as many as STOPS asks.
STOPS = int(os.environ.get("STOPS") or 16)
# LeakSanitizer cannot run under strace; the sanitizer build still checks all else.
ENV = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
scratch = tempfile.mkdtemp()
failures = []

PICTURES = ["backprop-error", "backprop-weights", "backprop-responses"]
# Each way of running: the program, its arguments, its output names in the order they
# are put in place.
RUNS = {
    "backprop-plot": ("backprop-plot", [], [p + ".png" for p in PICTURES]),
    "backprop-plot --data": ("backprop-plot", ["--data"],
                             [p + ".tsv" for p in PICTURES] + ["backprop-texts.tsv"]),
    "backprop-recall --data --noise 2": ("backprop-recall", ["--data", "--noise", "2"],
                                         ["backprop-recall.tsv", "backprop-recall-noise.tsv",
                                          "backprop-recall-texts.tsv"]),
}


def fail(row, problem):
    failures.append(f"{row}: {problem}")


def folder(name):
    path = os.path.join(scratch, name)
    os.mkdir(path)
    return path


def listing(where):
    """Every name in the folder, hidden ones too: a file's bytes, a folder's listing."""
    return {name: sorted(os.listdir(path)) if os.path.isdir(path) else open(path, "rb").read()
            for name in os.listdir(where) for path in [os.path.join(where, name)]}


# --- the sample run; what each way of running makes of it where nothing fails
sample = folder("sample")
shutil.copy(os.path.join(examples, "alphabet"), sample)
subprocess.run([os.path.join(bin_dir, "backprop")], cwd=sample, input=b"1\n",
               stdout=subprocess.DEVNULL, check=True)
INPUTS = {name: open(os.path.join(sample, name), "rb").read()
          for name in ("alphabet", "backprop.out")}


def prepared(row, old_names=(), folder_name=None, record=None):
    """A folder with the record and the letters, an earlier run's file under each of
    old_names and a folder (not empty) under folder_name."""
    where = folder(row.replace(" ", "_").replace("-", "_"))
    for name, data in INPUTS.items():
        with open(os.path.join(where, name), "wb") as out:
            out.write(record if record is not None and name == "backprop.out" else data)
    for name in old_names:
        with open(os.path.join(where, name), "wb") as out:
            out.write(f"{name} of an earlier run\n".encode())
    if folder_name is not None:
        os.makedirs(os.path.join(where, folder_name, "inside"))
    return where


def started(program, args, where, trace=()):
    command = [os.path.join(bin_dir, program), *args]
    if trace:
        command = ["strace", "-qq", *trace, *command]
    return subprocess.Popen(command, cwd=where, stdin=subprocess.DEVNULL, env=ENV,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def run(program, args, where, trace=()):
    process = started(program, args, where, trace)
    out, err = process.communicate(timeout=60)
    return process.returncode, out.decode(errors="replace"), err.decode(errors="replace")


NEW = {}  # each way of running: its files, by name
for row, (program, args, names) in RUNS.items():
    where = prepared("new " + row)
    status, out, err = run(program, args, where)
    assert (status, out, err) == (0, "".join(n + "\n" for n in names), ""), (row, status, out, err)
    NEW[row] = {name: data for name, data in listing(where).items() if name in names}


# The failing runs: case, program, arguments, folder, strace's options, error line.
failing = []


def check_unchanged(case, program, args, where, trace, expected_err):
    before = listing(where)
    status, _, err = run(program, args, where, trace)
    if (status, err) != (1, expected_err):
        fail(case, f"status {status}, error stream {err!r}")
    after = listing(where)
    if after != before:
        changed = sorted(name for name in set(before) | set(after)
                         if before.get(name) != after.get(name))
        fail(case, f"changed: {changed}")


# --- each output name a folder in turn, beside an earlier run's files or none
for row, (program, args, names) in RUNS.items():
    for name in names:
        for old in ([], [other for other in names if other != name]):
            case = f"{row}, {name} a folder{', an earlier set' if old else ''}"
            failing.append((case, program, args, prepared(case, old, name), (),
                            f"{program}: {name}: Is a directory\n"))

# A record cut short has no weights or responses: removing an earlier run's picture that
# is a folder fails, and the error curve drawn stays out too.
lines = INPUTS["backprop.out"].split(b"\n")
pass_ends = [n for n, line in enumerate(lines) if line.startswith(b" Total error this pass")]
CUT = b"\n".join(lines[:pass_ends[98] + 6])
for stale in ("backprop-weights.png", "backprop-responses.png"):
    case = f"backprop-plot, a record cut short, {stale} a folder"
    where = prepared(case, [n for n in RUNS["backprop-plot"][2] if n != stale], stale, CUT)
    failing.append((case, "backprop-plot", [], where, (), f"backprop-plot: {stale}: Is a directory\n"))

# --- each rename of the commit failing in turn: with an earlier set, each name's old
# file is moved aside and its new one put in place, two renames a name; without, one
for row, (program, args, names) in RUNS.items():
    for old in ([], names):
        per_name = 2 if old else 1
        for n in range(1, per_name * len(names) + 1):
            case = f"{row}, rename {n} failing{', an earlier set' if old else ''}"
            trace = ("-o", os.devnull, "-e", "trace=/^rename",
                     "-e", f"inject=/^rename:error=EIO:when={n}")
            failing.append((case, program, args, prepared(case, old), trace,
                            f"{program}: {names[(n - 1) // per_name]}: Input/output error\n"))
with concurrent.futures.ThreadPoolExecutor(4) as pool:
    list(pool.map(lambda row: check_unchanged(*row), failing))
print(f"{len(failing)} failing runs")


# --- standard output on /dev/full: the tables are made whole, only their names are lost
row = "backprop-recall --data --noise 2"
where = prepared(row + " full")
with open("/dev/full", "wb") as full:
    process = subprocess.run([os.path.join(bin_dir, "backprop-recall"), *RUNS[row][1]], cwd=where,
                             stdout=full, stderr=subprocess.PIPE, env=ENV)
if (process.returncode, process.stderr) != (
        1, b"backprop-recall: write error on standard output: No space left on device\n"):
    fail(f"{row}, standard output on /dev/full", f"status {process.returncode}, {process.stderr!r}")
if {name: data for name, data in listing(where).items() if name in RUNS[row][2]} != NEW[row]:
    fail(f"{row}, standard output on /dev/full", "the tables are not the whole new ones")


# --- stops while the files are put in place, beside an earlier set; each rename takes
# 20 ms longer, so that most stops fall among the renames
DELAY = ("-e", "inject=/^rename:delay_exit=20000")


def traced_child(process, program):
    """The process id of strace's child once it runs the program (before, a signal finds
    strace's own handler), or None where it has ended by then."""
    children = f"/proc/{process.pid}/task/{process.pid}/children"
    while True:
        try:
            text = open(children).read().split()
            if text and os.readlink(f"/proc/{text[0]}/exe") == os.path.realpath(program):
                return int(text[0])
        except (FileNotFoundError, ProcessLookupError):
            if process.poll() is not None:
                return None
        time.sleep(0.001)


def stopped_run(row, program, args, names, delay, log):
    """A run stopped by SIGTERM delay seconds after the program started: whether the stop
    fell among its renames, the set it left ("old" or "new"), and a problem or None."""
    where = prepared(f"{row} stop {log}", names)
    trace_log = os.path.join(scratch, f"{log}.trace")
    process = started(program, args, where, ("-ttt", "-o", trace_log, "-e", "trace=/^rename",
                                             *DELAY))
    child = traced_child(process, os.path.join(bin_dir, program))
    time.sleep(delay)
    sent = time.time()
    try:
        os.kill(child, signal.SIGTERM)
        ending = -signal.SIGTERM
    except (ProcessLookupError, TypeError):  # it had ended, or not begun
        ending = None
    process.communicate(timeout=60)
    traced = open(trace_log).read().splitlines()
    stamps = [float(line.split()[0]) for line in traced if "rename" in line]
    # Once its renames are done the program ends within a millisecond: a signal sent then
    # may find it ended.
    if ending is not None and process.returncode == 0 and stamps and sent > stamps[-1] + 0.02:
        ending = 0
    among = bool(stamps) and stamps[0] < sent < stamps[-1] + 0.02
    left = listing(where)
    hidden = sorted(name for name in left if name.startswith("."))
    outputs = {name: data for name, data in left.items() if name in names}
    old = {name: f"{name} of an earlier run\n".encode() for name in names}
    which = "old" if outputs == old else "new" if outputs == NEW[row] else None
    if ending is not None and process.returncode != ending:
        return among, which, f"ended with {process.returncode}, not by the signal"
    if hidden:
        return among, which, f"hidden files left: {hidden}"
    if which is None:
        mixed = sorted(name for name in names if outputs.get(name) != NEW[row][name])
        return among, which, f"neither set whole: not new {mixed}"
    return among, which, None


draw = random.Random(STOP_SEED)
stops = []
for row, (program, args, names) in RUNS.items():
    if program != "backprop-plot" or args:  # the pictures' runs take gnuplot's time
        # The time of a run stopped by nothing, the renames slowed, from its start.
        process = started(program, args, prepared(f"{row} timed", names),
                          ("-o", os.devnull, "-e", "trace=/^rename", *DELAY))
        traced_child(process, os.path.join(bin_dir, program))
        begun = time.monotonic()
        process.communicate(timeout=60)
        length = time.monotonic() - begun
        stops += [(row, program, args, names, draw.uniform(0, length), f"{row}-{n}")
                  for n in range(STOPS)]
with concurrent.futures.ThreadPoolExecutor(4) as pool:
    results = list(pool.map(lambda stop: (stop[0], *stopped_run(*stop)), stops))
for row, _, _, problem in results:
    if problem:
        fail(f"{row}, a stop", problem)
for row in RUNS:
    mine = [result for result in results if result[0] == row]
    if mine:
        print(f"{row}: {len(mine)} stops, {sum(1 for r in mine if r[1])} among the renames; "
              f"left the old set {sum(1 for r in mine if r[2] == 'old')}, "
              f"the new {sum(1 for r in mine if r[2] == 'new')}")

shutil.rmtree(scratch, ignore_errors=True)
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
