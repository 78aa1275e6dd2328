#!/usr/bin/env python3
"""backprop against backprop_printf (the same program with a printf call for every number
of its reports), timed as whole processes, side by side: alternating runs of each on the
same training set and seed, backprop.out written to a file on disk, the console sent to
/dev/null, or with --pty to a pseudo-terminal that is read to the end. Prints the median
times, their ratio and the cost per presentation.

    python3 bench/compare_backprop.py [--pty] BIN_DIR ALPHABET [SEED [RUNS]]
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile

from whole_process import timed_run


def main():
    arguments = sys.argv[1:]
    on_pty = arguments[:1] == ["--pty"]
    if on_pty:
        arguments = arguments[1:]
    # The programs run in a scratch folder: a relative BIN_DIR would be taken from there.
    bin_dir, alphabet = os.path.abspath(arguments[0]), os.path.abspath(arguments[1])
    seed = (arguments[2] if len(arguments) > 2 else "12").encode() + b"\n"
    runs = int(arguments[3]) if len(arguments) > 3 else 20
    programs = {name: os.path.join(bin_dir, name) for name in ("backprop", "backprop_printf")}
    folder = tempfile.mkdtemp(prefix="neurodes-compare-", dir=os.getcwd())
    with open(alphabet, "rb") as source, open(os.path.join(folder, "alphabet"), "wb") as copy:
        copy.write(source.read())

    # One run of each first: the two consoles and records must be the same bytes.
    records, consoles = {}, {}
    for name, program in programs.items():
        consoles[name] = subprocess.run([program], input=seed, stdout=subprocess.PIPE,
                                        cwd=folder, check=True).stdout
        with open(os.path.join(folder, "backprop.out"), "rb") as record:
            records[name] = record.read()
    if records["backprop"] != records["backprop_printf"]:
        sys.exit("the two programs wrote different records")
    if consoles["backprop"] != consoles["backprop_printf"]:
        sys.exit("the two programs printed different consoles")
    presentations = int(re.findall(rb"Iteration # (\d+)", records["backprop"])[-1]) - 1

    times = {name: [] for name in programs}
    for _ in range(runs):
        for name, program in programs.items():
            times[name].append(timed_run([program], folder, seed, "pty" if on_pty else "null"))
    medians = {name: statistics.median(values) for name, values in times.items()}
    for name, median in medians.items():
        print(f"{name:16} median {median * 1e3:7.2f} ms of {runs} runs, "
              f"{median / presentations * 1e6:5.2f} us a presentation")
    console = "a pseudo-terminal" if on_pty else "/dev/null"
    print(f"{presentations} presentations, a record of {len(records['backprop'])} bytes, "
          f"the console on {console}; "
          f"backprop / backprop_printf = {medians['backprop'] / medians['backprop_printf']:.3f}")
    for name in ("alphabet", "backprop.out"):
        os.remove(os.path.join(folder, name))
    os.rmdir(folder)


if __name__ == "__main__":
    main()
