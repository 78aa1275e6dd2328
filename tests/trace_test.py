#!/usr/bin/env python3
"""The traces of outstar, adaline and backprop (--trace FILE), each held against the
console of its own run: for every transcript case, whose console must also be the same
byte for byte with the trace as without it, and for random sessions drawn from
TRACE_SEED (printed on every run). Then the trace as a reader following it meets it:
each step's rows there by the next prompt; and its faults: a trace to /dev/full, to a
folder, and one cut by a stop signal, which holds whole rows only.

    python3 trace_test.py BIN_DIR EXAMPLES_DIR"""
import math
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from programs import PROGRAMS, sample_folder

bin_dir, examples = sys.argv[1], sys.argv[2]
transcripts = os.path.join(os.path.dirname(os.path.abspath(__file__)), "transcripts")
repository = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TRACE_SEED = int(os.environ.get("TRACE_SEED") or random.SystemRandom().randrange(1 << 32))
print(f"TRACE_SEED={TRACE_SEED}", flush=True)
failed = False


class Mismatch(Exception):
    pass


def check(condition, text):
    if not condition:
        raise Mismatch(text)


def fail(what, text):
    global failed
    failed = True
    print(f"FAIL: {what}: {text}")


HEADERS = {
    "outstar": ["time", "run", "source", "row", "column", "activity", "weight", "desired"],
    "adaline": ["step", "pattern", "row", "column", "input", "weight", "response", "desired"],
    "backprop": ["pass", "iteration", "pattern", "error"],
}
REALS = {"activity", "weight", "input", "response", "error"}
# std::to_chars's layouts of a double: fixed, or scientific with two or three exponent
# digits.
EXACT = re.compile(r"-?(?:\d+(?:\.\d+)?|\d(?:\.\d+)?e[+-]\d{2,3})")


def significant(text):
    """The significant digits of a decimal text."""
    mantissa = re.split("e", text.lstrip("-"))[0].replace(".", "")
    return mantissa.strip("0") or "0"


def exact_real(text):
    """The double a trace field names; it must be the shortest text that reads back as
    it (Python's repr is), a whole number beyond 2^53 written with all its digits."""
    check(EXACT.fullmatch(text) is not None, f"{text!r} is not a number as std::to_chars writes")
    value = float(text)
    check(math.isfinite(value), f"{text} is not finite")
    if "." in text or "e" in text or abs(value) < 2.0**53:
        check(significant(text) == significant(repr(value)),
              f"{text} is not the shortest decimal of its double ({value!r})")
    return value


def read_trace(program, data):
    """The trace's rows as dictionaries: every line whole, the header the program's."""
    check(data.endswith(b"\n"), "the trace does not end with a whole row")
    lines = data.decode().split("\n")[:-1]
    check(lines and lines[0].split("\t") == HEADERS[program], f"header {lines[:1]!r}")
    rows = []
    for line in lines[1:]:
        fields = line.split("\t")
        check(len(fields) == len(HEADERS[program]), f"row {line!r}")
        row = {}
        for name, text in zip(HEADERS[program], fields):
            if name in REALS:
                row[name] = exact_real(text)
            elif name in ("run",) or (name == "pattern" and text == "total"):
                row[name] = text
            else:
                check(re.fullmatch(r"-?\d+", text) is not None, f"{name} {text!r}")
                row[name] = int(text)
        rows.append(row)
    return rows


def whole_rows(program, data):
    """Checks only that the trace is its header and whole rows, each of all its fields."""
    check(data.endswith(b"\n"), "the trace does not end with a whole row")
    lines = data.split(b"\n")[:-1]
    check(lines[0].decode().split("\t") == HEADERS[program], "header")
    columns = len(HEADERS[program]) - 1
    check(all(line.count(b"\t") == columns for line in lines), "a row cut short")
    return lines[-1].split(b"\t")


def blocks(rows, size, keys):
    """The rows in blocks of size rows, each a moment whose keys are the same throughout."""
    check(len(rows) % size == 0, f"{len(rows)} rows are not whole blocks of {size}")
    grouped = [rows[n:n + size] for n in range(0, len(rows), size)]
    for block in grouped:
        for row in block:
            check(all(row[key] == block[0][key] for key in keys), f"block {block[0]}")
    return grouped


# outstar: the console's events in order, and the grid of a block.
OUTSTAR_EVENT = re.compile(
    r"The current weights for the grid neurodes are:\n(?P<weights>(?:\n(?: +-?\d+\.\d{3} ){7}){10})"
    r"|Current pattern and activity at time (?P<picture>-?\d+):\n[^\n]*\n\n[^\n]*"
    r"(?P<rows>(?:\n     .{21} {19}.{21}){10})"
    r"|Current time = (?P<time>-?\d+)"
    r"|network to (?P<run>train|decay|test)\?")
BANDS = [0.17, 0.35, 0.5, 0.67, 0.83]


def check_outstar(console, rows, status):
    grids = blocks(rows, 70, ["time", "run", "source"])
    for grid in grids:
        check([(r["row"], r["column"]) for r in grid] ==
              [(row, column) for row in range(10) for column in range(7)],
              "a block's cells are not in the pictures' order")
    moments = iter(grids)
    latest, kind, steps = None, None, 0
    text = console.decode()
    for event in OUTSTAR_EVENT.finditer(text):
        if event["weights"]:
            latest = next(moments, None)
            check(latest is not None and latest[0]["run"] == "start" and latest[0]["time"] == 0,
                  "no start block after the weight listing")
            printed = event["weights"].split()
            check(printed == ["%.3f" % r["weight"] for r in latest],
                  "the weight listing is not the traced weights")
        elif event["run"]:
            kind, steps = event["run"], 0
        elif event["time"]:
            latest = next(moments, None)
            if latest is None and status == 3:
                # The step that overflowed is not traced; every step before it is.
                check("Current time" not in text[event.end():], "steps before the overflow")
                return
            check(latest is not None, f"no block for the step at time {event['time']}")
            check(latest[0]["run"] == kind and latest[0]["time"] == int(event["time"]),
                  f"the step at time {event['time']} of a {kind} run is traced as "
                  f"{latest[0]['run']} at {latest[0]['time']}")
            check(latest[0]["source"] in (0, 1) and (kind != "decay" or latest[0]["source"] == 0),
                  f"source {latest[0]['source']} in a {kind} run")
            steps += 1
        else:
            if latest[0]["run"] == "start" or steps > 0:
                check(int(event["picture"]) == latest[0]["time"], "the picture's time")
            lines = event["rows"].split("\n")[1:]
            for r in latest:
                cells = lines[r["row"]][5:]
                shown = cells[3 * r["column"] + 1]
                band = " ._oO%"[sum(r["activity"] >= bound for bound in BANDS)]
                check(shown == band, f"activity {r['activity']!r} at time {r['time']} shown "
                      f"as {shown!r}, not {band!r}")
                desired = cells[40 + 3 * r["column"] + 1]
                check(desired == ("%" if r["desired"] == 1 else " "), "the desired pattern")
    check(next(moments, None) is None, "more blocks than steps")


ADALINE_GRID = r"((?:\n(?: {4} *-?\d+\.\d{3}){5}){5})"
ADALINE_EVENT = re.compile(
    r"Input pattern (?P<sample>[12]):" + ADALINE_GRID.replace("(", "(?P<cells>", 1)
    + r"|Initial weights:" + ADALINE_GRID.replace("(", "(?P<initial>", 1)
    + r"|The response is +(?P<first>\S+) and should be"
    r"|(?:Re-a|A)djusting weights for pattern +(?P<pattern>\d)\n  New weights:  "
    + ADALINE_GRID.replace("(", "(?P<new>", 1)
    + r"|The response is now +(?P<now>\S+) and should be +(?P<desired>\S+)\."
    r"|The final weights are:  " + ADALINE_GRID.replace("(", "(?P<final>", 1))


def check_adaline(console, rows, status):
    steps = blocks(rows, 25, ["step", "pattern", "response", "desired"])
    for step in steps:
        check([(r["row"], r["column"]) for r in step] ==
              [(row, column) for row in range(5) for column in range(5)],
              "a block's inputs are not row by row")
    patterns, latest, count, first_response = {}, None, 0, True

    def weights_of(step):
        return ["%.3f" % r["weight"] for r in step]

    for event in ADALINE_EVENT.finditer(console.decode()):
        if event["cells"]:
            patterns[int(event["sample"]) - 1] = event["cells"].split()
        elif event["initial"]:
            latest = steps[0]
            check(latest[0]["step"] == 0 and latest[0]["pattern"] == 0, "step 0")
            check(weights_of(latest) == event["initial"].split(), "the initial weights")
        elif event["first"]:
            if first_response:
                check("%.3f" % latest[0]["response"] == event["first"],
                      "step 0's response to pattern 0")
            first_response = False
        elif event["new"]:
            count += 1
            check(count < len(steps), f"no block for adjustment {count}")
            latest = steps[count]
            check(latest[0]["step"] == count and latest[0]["pattern"] == int(event["pattern"]),
                  f"adjustment {count} of pattern {event['pattern']} traced as {latest[0]}")
            check(weights_of(latest) == event["new"].split(), f"the weights of step {count}")
        elif event["now"]:
            check("%.3f" % latest[0]["response"] == event["now"] and
                  "%.3f" % latest[0]["desired"] == event["desired"],
                  f"the response of step {count}")
        elif event["final"]:
            check(weights_of(latest) == event["final"].split(), "the final weights")
    check(count == len(steps) - 1 or not steps, "more blocks than adjustments")
    for step in steps:
        check(["%.3f" % r["input"] for r in step] == patterns.get(step[0]["pattern"]),
              f"the inputs of step {step[0]['step']}")


BACKPROP_PASS = re.compile(
    r"\n Iteration # (?P<iteration>\d+)(?P<patterns>(?:\n Total error pattern \d+: +\S+)*)"
    r"\n Total error this pass thru input file: +(?P<total>\S+)")
RECORD_ERRORS = re.compile(r"\n Total error (?:pattern \d+|this pass thru input file): +(\S+)")


def check_backprop(console, rows, status, record=None):
    passes = []
    for row in rows:
        if not passes or passes[-1][0]["pass"] != row["pass"]:
            passes.append([])
        passes[-1].append(row)
    check([p[0]["pass"] for p in passes] == list(range(1, len(passes) + 1)), "pass numbers")
    reported = list(BACKPROP_PASS.finditer(console.decode()))
    check(len(reported) == len(passes), f"{len(passes)} passes traced, {len(reported)} reported")
    errors = []
    for report, traced in zip(reported, passes):
        *patterns, total = traced
        check(total["pattern"] == "total" and
              [r["pattern"] for r in patterns] == list(range(len(patterns))), "pattern column")
        check(all(r["iteration"] == int(report["iteration"]) for r in traced), "iteration")
        check(report["patterns"].split()[4::5] == ["%.3f" % r["error"] for r in patterns],
              f"the errors of pass {total['pass']}")
        check(report["total"] == "%.3f" % total["error"], f"the total of pass {total['pass']}")
        summed = 0.0
        for r in patterns:
            summed = summed + r["error"]
        check(summed == total["error"], f"pass {total['pass']}'s total is not its errors' sum")
        errors += ["%.3f" % r["error"] for r in traced]
    if record is not None:
        check(RECORD_ERRORS.findall(record.decode()) == errors, "backprop.out's error lines")


CHECKS = {"outstar": check_outstar, "adaline": check_adaline, "backprop": check_backprop}


def run(program, folder, arguments, given):
    done = subprocess.run([os.path.join(bin_dir, program), *arguments], cwd=folder, input=given,
                          capture_output=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


def folder_files(folder):
    found = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        found[name] = open(path, "rb").read() if os.path.isfile(path) else None
    return found


def prepared_case(case_dir, scratch):
    if os.path.isfile(os.path.join(case_dir, "from")):
        for line in open(os.path.join(case_dir, "from")):
            if line.split():
                name, path = line.split()
                shutil.copy(os.path.join(repository, path), os.path.join(scratch, name))
    if os.path.isdir(os.path.join(case_dir, "files")):
        shutil.copytree(os.path.join(case_dir, "files"), scratch, dirs_exist_ok=True)


def traced_and_plain(program, what, prepare, arguments, given):
    """Runs the program without and with --trace in fresh folders: the console, the status
    and the files left must be the same; the trace is checked against the console."""
    outside = tempfile.mkdtemp()
    try:
        results = []
        for traced in (False, True):
            scratch = os.path.join(outside, "traced" if traced else "plain")
            os.mkdir(scratch)
            prepare(scratch)
            trace = os.path.join(outside, "trace.tsv")
            options = [f"--trace={trace}"] if traced else []
            results.append((*run(program, scratch, options + arguments, given),
                            folder_files(scratch)))
        if results[0] != results[1]:
            fail(what, "the console, status or files differ with --trace")
            return
        status, console, _, files = results[1]
        if not os.path.exists(trace):
            return  # the command line was answered before the run
        try:
            rows = read_trace(program, open(trace, "rb").read())
            if program == "backprop":
                check_backprop(console, rows, status, files.get("backprop.out"))
            else:
                CHECKS[program](console, rows, status)
        except Mismatch as mismatch:
            fail(what, mismatch)
    finally:
        shutil.rmtree(outside)


def transcript_cases():
    for program in HEADERS:
        program_dir = os.path.join(transcripts, program)
        for case in sorted(os.listdir(program_dir)):
            case_dir = os.path.join(program_dir, case)
            arguments = []
            if os.path.isfile(os.path.join(case_dir, "args")):
                arguments = open(os.path.join(case_dir, "args")).read().splitlines()
            given = open(os.path.join(case_dir, "input"), "rb").read()
            traced_and_plain(program, f"{program} {case}",
                             lambda scratch, d=case_dir: prepared_case(d, scratch), arguments,
                             given)


def random_outstar_session(draw):
    lines = [str(draw.randint(1, 32767))]
    for _ in range(draw.randint(1, 2)):  # the set-up, then perhaps a reset
        if draw.random() < 0.5:
            lines += ["1", "%.3f" % draw.uniform(0.05, 1.2), "%.3f" % draw.uniform(-0.1, 0.2),
                      str(draw.randint(-1, 4)), "0"]
        else:
            lines += ["0"]
        if draw.random() < 0.5:
            lines += ["1", "%.3f" % draw.uniform(0.0, 0.05), "%.3f" % draw.uniform(0.05, 0.4),
                      "0"]
        else:
            lines += ["0"]
        for _ in range(draw.randint(1, 8)):
            choice = draw.choice(["1", "1", "2", "3", "3", "7"])
            lines.append(choice)
            if choice != "7":
                lines.append(str(draw.randint(-15, 15)))
        lines += ["-1", "1"]
        if draw.random() < 0.5:
            lines.append(str(draw.randint(1, 32767)))
    return ("\n".join(lines) + "\n-1\n0\n").encode()


def random_sessions():
    draw = random.Random(TRACE_SEED)
    for n in range(12):
        given = random_outstar_session(draw)
        traced_and_plain("outstar", f"outstar random session {n} {given!r}",
                         lambda scratch: shutil.copy(os.path.join(examples, "pattern"), scratch),
                         [], given)
    for n in range(12):
        replies = "".join(draw.choice(["1\n"] * 5 + ["0\n"]) for _ in range(60))
        given = f"{draw.randint(-32768, 32767)}\n{replies}".encode()
        traced_and_plain("adaline", f"adaline random session {n} {given!r}", lambda scratch: None,
                         [], given)
    for n in range(4):
        given = f"{draw.randint(1, 32767)}\n".encode()
        traced_and_plain("backprop", f"backprop random session {given!r}",
                         lambda scratch: shutil.copy(os.path.join(examples, "alphabet"), scratch),
                         [], given)


def read_until(process, text, seen):
    """Reads the program's console until it ends with text (a prompt)."""
    deadline = time.monotonic() + 20
    while not seen.endswith(text):
        check(time.monotonic() < deadline, f"no prompt {text!r}")
        piece = os.read(process.stdout.fileno(), 65536)
        check(piece, f"the console ended before {text!r}")
        seen += piece
    return seen


def following():
    """A reader following the trace has each step's rows by the next prompt."""
    menu = b"Please enter your choice:  "
    folder = sample_folder(examples)
    trace = os.path.join(folder, "trace.tsv")
    try:
        # outstar: the start block before the constants dialogue, then the steps of each
        # run before the menu's next prompt.
        process = subprocess.Popen([os.path.join(bin_dir, "outstar"), "--trace", trace],
                                   cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            expected = 70
            for answer, prompt, rows in [(b"1\n", b"(0 = no) ", 0), (b"0\n", b"(0 = no) ", 0),
                                         (b"0\n", menu, 0), (b"1\n", b"display)  ", 0),
                                         (b"3\n", menu, 210), (b"3\n", b"display)  ", 0),
                                         (b"-4\n", menu, 280)]:
                process.stdin.write(answer)
                process.stdin.flush()
                read_until(process, prompt, b"")
                expected += rows
                traced = read_trace("outstar", open(trace, "rb").read())
                check(len(traced) == expected,
                      f"{len(traced)} rows at the prompt {prompt!r}, not {expected}")
            process.stdin.close()
            process.wait(timeout=20)
        finally:
            process.kill()
            process.wait()
        # adaline: each adjustment's rows before its question.
        process = subprocess.Popen([os.path.join(bin_dir, "adaline"), "--trace", trace],
                                   cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        try:
            process.stdin.write(b"1\n")
            process.stdin.flush()
            for questions in range(1, 4):
                read_until(process, b"Adjust again? ('1' to continue)", b"")
                traced = read_trace("adaline", open(trace, "rb").read())
                check(len(traced) == 25 * (questions + 1),
                      f"{len(traced)} rows at question {questions}")
                process.stdin.write(b"1\n")
                process.stdin.flush()
        finally:
            process.kill()
            process.wait()
    except Mismatch as mismatch:
        fail("a reader following the trace", mismatch)
    finally:
        shutil.rmtree(folder)


# A training set that never ends: a desired output of 2 can never be met.
ENDLESS = "5 1 1\n1\n1 1 1 1 1\n2 0 0 0 0 0 0 0\n"


def faults():
    draw = random.Random(TRACE_SEED + 1)
    for program, row in PROGRAMS.items():
        folder = sample_folder(examples)
        try:
            plain = run(program, folder, [], row.session)
            status, console, errors = run(program, folder, ["--trace=/dev/full"], row.session)
            if (status, console, errors) != (1, plain[1],
                                             f"{program}: /dev/full: No space left on device\n"
                                             .encode()):
                fail(f"{program} --trace=/dev/full", f"status {status}, error {errors!r}")
            os.mkdir(os.path.join(folder, "folder"))
            outcome = run(program, folder, ["--trace", "folder"], row.session)
            if outcome != (1, b"", f"{program}: folder: Is a directory\n".encode()):
                fail(f"{program} --trace to a folder", repr(outcome))
        finally:
            shutil.rmtree(folder)
    # Stopped in the middle of a long run: outstar by the signal's default action, backprop
    # by its own catching, which ends training between presentations.
    for program, given, files in [
            ("outstar", b"1\n0\n0\n3\n-30000\n", {}),
            ("backprop", b"1\n", {"alphabet": ENDLESS})]:
        for stop in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            folder = sample_folder(examples)
            for name, text in files.items():
                open(os.path.join(folder, name), "w").write(text)
            trace = os.path.join(folder, "trace.tsv")
            try:
                process = subprocess.Popen([os.path.join(bin_dir, program), f"--trace={trace}"],
                                           cwd=folder, stdin=subprocess.PIPE,
                                           stdout=subprocess.DEVNULL)
                process.stdin.write(given)
                process.stdin.flush()
                time.sleep(draw.uniform(0.15, 0.4))
                grown = os.path.getsize(trace)
                process.send_signal(stop)
                status = process.wait(timeout=20)
                data = open(trace, "rb").read()
                check(status == -stop, f"status {status} after {stop.name}")
                check(grown > 4096, f"only {grown} bytes written while the run went on")
                last = whole_rows(program, data)
                if program == "backprop":
                    check(last[2] == b"total", "the last pass is not whole")
            except Mismatch as mismatch:
                fail(f"{program} stopped by {stop.name}", mismatch)
            finally:
                shutil.rmtree(folder)


transcript_cases()
random_sessions()
following()
faults()
sys.exit(1 if failed else 0)
