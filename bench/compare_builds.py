#!/usr/bin/env python3
"""Two builds of the programs timed as whole processes on the sessions of the speed goals,
in alternating runs (new, old, new, old, ...), each program in a scratch folder holding
the sample files. Both builds must print and write the same bytes first. For each session
it prints the medians, their ratio (new / old) and the median of the ratios of the pairs.

    python3 bench/compare_builds.py [--runs N] NEW_BIN_DIR OLD_BIN_DIR [SESSION...]

SESSION is one of the names below (all of them by default)."""
import argparse
import os
import shutil
import statistics
import sys
import tempfile

from whole_process import timed_run

EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "examples")
# outstar with seed 1 and the default constants.
OUTSTAR_START = b"1\n0\n0\n"
OUTSTAR_END = b"-1\n0\n"
# name: (program, arguments, standard input, console: "console" (a file of that name in
# the folder), "pty" or "null")
SESSIONS = {
    # train 6, decay 10, test 2, then test 2000: 1.69 MB of grid pictures
    "outstar-long-file": ("outstar", [], OUTSTAR_START + b"1\n6\n2\n10\n3\n2\n3\n2000\n" +
                          OUTSTAR_END, "console"),
    "outstar-long-pty": ("outstar", [], OUTSTAR_START + b"1\n6\n2\n10\n3\n2\n3\n2000\n" +
                         OUTSTAR_END, "pty"),
    # a test of 32767 steps from time 0, the final picture only
    "outstar-final-only": ("outstar", [], OUTSTAR_START + b"3\n-32767\n" + OUTSTAR_END, "console"),
    # seed 12 on the sample alphabet: 3930 presentations
    "backprop-pty": ("backprop", [], b"12\n", "pty"),
    "backprop-null": ("backprop", [], b"12\n", "null"),
    "backprop-version": ("backprop", ["--version"], b"", "null"),
}
WRITTEN = ["console", "backprop.out"]  # what a run leaves that both builds must agree on


def scratch_folder():
    folder = tempfile.mkdtemp(prefix="neurodes-compare-builds.")
    for name in os.listdir(EXAMPLES):
        shutil.copy(os.path.join(EXAMPLES, name), folder)
    return folder


def left_by(bin_dir, session, folder):
    """What one run leaves, console included, for the comparison of the two builds."""
    program, arguments, answers, console = SESSIONS[session]
    timed_run([os.path.join(bin_dir, program)] + arguments, folder, answers, "console")
    left = {}
    for name in WRITTEN:
        path = os.path.join(folder, name)
        if os.path.exists(path):
            with open(path, "rb") as file:
                left[name] = file.read()
            os.remove(path)
    return left


def compare(session, builds, runs):
    program, arguments, answers, console = SESSIONS[session]
    folder = scratch_folder()
    try:
        if left_by(builds[0], session, folder) != left_by(builds[1], session, folder):
            sys.exit(f"{session}: the two builds print or write different bytes")
        commands = [[os.path.join(bin_dir, program)] + arguments for bin_dir in builds]
        times = [[], []]
        for _ in range(runs):
            for command, measured in zip(commands, times):
                measured.append(timed_run(command, folder, answers, console))
    finally:
        shutil.rmtree(folder)
    new, old = (statistics.median(measured) for measured in times)
    pairs = statistics.median(a / b for a, b in zip(*times))
    print(f"{session:20} new {new * 1e3:8.2f} ms, old {old * 1e3:8.2f} ms (medians of {runs}); "
          f"new / old {new / old:.3f}, pair by pair {pairs:.3f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=21)
    parser.add_argument("new")
    parser.add_argument("old")
    parser.add_argument("sessions", nargs="*", metavar="SESSION")
    options = parser.parse_args()
    unknown = [name for name in options.sessions if name not in SESSIONS]
    if unknown:
        parser.error(f"unknown session {unknown[0]}; the sessions: {' '.join(SESSIONS)}")
    builds = [os.path.abspath(options.new), os.path.abspath(options.old)]
    for session in options.sessions or SESSIONS:
        compare(session, builds, options.runs)


if __name__ == "__main__":
    main()
