#!/usr/bin/env python3
"""Pattern names that spell every printable character, drawn by backprop-plot: the
sample alphabet's letter grids trained to want the codes 32 to 126, ten a training set.
With the execve calls traced, nothing but gnuplot may be run, and every legend entry
and row label of the SVG pictures must show its own character, escaped as XML needs."""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

bin_dir, examples = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
if shutil.which("strace") is None or shutil.which("gnuplot") is None:
    print("FAIL: strace and gnuplot are needed (Debian packages strace, gnuplot-nox)")
    sys.exit(1)
# The execve calls of a program and its children into a file. --seccomp-bpf: they stop
# for strace at those calls alone, not at every system call gnuplot makes.
TRACE_EXECVE = ["strace", "-f", "--seccomp-bpf", "-qq", "-e", "trace=execve", "-o"]
if subprocess.run(TRACE_EXECVE + [os.devnull, "true"], capture_output=True).returncode != 0:
    print("FAIL: strace does not know --seccomp-bpf (strace 5.3 or later is needed)")
    sys.exit(1)

numbers = open(os.path.join(examples, "alphabet")).read().split()[4:]
GRIDS = [numbers[43 * p:43 * p + 35] for p in range(10)]  # each pattern: 35 inputs, 8 outputs
CODES = list(range(32, 127))
# LeakSanitizer cannot run under strace; the sanitizer build still checks all else.
TRACED_ENV = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
scratch = tempfile.mkdtemp()
failures = []


def alphabet(codes):
    text = f"5  7  1\n{len(codes)}\n"
    for grid, code in zip(GRIDS, codes):
        for line in range(7):
            text += "  ".join(grid[5 * line:5 * line + 5]) + "\n"
        text += "  ".join(str(code >> (7 - bit) & 1) for bit in range(8)) + "\n"
    return text


def svg_texts(path):
    """Every text element's text, as XML reads it (which fails on a bad escape)."""
    texts = set()
    for element in ElementTree.parse(path).iter("{http://www.w3.org/2000/svg}text"):
        texts.add("".join(element.itertext()))
    return texts


for first in range(0, len(CODES), 10):
    codes = CODES[first:first + 10]
    row = f"codes {codes[0]} to {codes[-1]}"
    where = os.path.join(scratch, str(first))
    os.mkdir(where)
    with open(os.path.join(where, "alphabet"), "w") as out:
        out.write(alphabet(codes))
    training = subprocess.run([os.path.join(bin_dir, "backprop")], cwd=where, input=b"1\n",
                              stdout=subprocess.DEVNULL, timeout=60)
    if training.returncode != 0:
        failures.append(f"{row}: backprop ended with {training.returncode}")
        continue
    trace = os.path.join(where, "execve.txt")
    drawing = subprocess.run(TRACE_EXECVE + [trace, os.path.join(bin_dir, "backprop-plot"), "--svg"],
                             cwd=where, capture_output=True, env=TRACED_ENV, timeout=120)
    if drawing.returncode != 0 or drawing.stderr:
        failures.append(f"{row}: status {drawing.returncode}, {drawing.stderr!r}")
        continue
    # Every program started, found or not: backprop-plot itself, then gnuplot only.
    programs = [line.split('execve("', 1)[1].split('"', 1)[0]
                for line in open(trace) if 'execve("' in line]
    others = [path for path in programs[1:] if os.path.basename(path) != "gnuplot"]
    started = [line for line in open(trace) if 'execve("' in line and line.rstrip().endswith("= 0")]
    if others or len(started) != 4:
        failures.append(f"{row}: ran {others or [line.strip() for line in started]}")
    names = {f"pattern {p} ({chr(code)})" for p, code in enumerate(codes)}
    for picture, what in (("backprop-error.svg", "legend"), ("backprop-responses.svg", "row label")):
        try:
            missing = names - svg_texts(os.path.join(where, picture))
        except ElementTree.ParseError as error:
            failures.append(f"{row}: {picture} is not well-formed XML: {error}")
            continue
        for name in sorted(missing):
            failures.append(f"{row}: no {what} {name!r} in {picture}")

shutil.rmtree(scratch, ignore_errors=True)
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
