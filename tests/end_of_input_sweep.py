#!/usr/bin/env python3
"""The end of input at every prompt: one full scripted session per program, run cut short
after each of its lines and once in the middle of a number. Every cut ends within a few
seconds, either with "End of input; program stopped." and exit status 1 after exactly
the output of the full session so far, or, where the cut came after the last answer the
program needs, as the full session does. Report files are left whole. Each program's
session (visiting every kind of prompt, a rejected line included) is its row's in
programs.py."""
import os
import shutil
import subprocess
import sys

from programs import EMPTY, PROGRAMS, RECORDS, WRITTEN, sample_folder

bin_dir, examples = sys.argv[1], sys.argv[2]
NOTICE = b"\n\n End of input; program stopped.\n"


def run(program, stdin):
    scratch = sample_folder(examples)
    try:
        result = subprocess.run([os.path.join(bin_dir, program)], cwd=scratch, input=stdin,
                                capture_output=True, timeout=10)
        files = {}
        for name in os.listdir(scratch):
            with open(os.path.join(scratch, name), "rb") as file:
                files[name] = file.read()
        return result.returncode, result.stdout, files
    finally:
        shutil.rmtree(scratch)


def files_whole(program, files, full_files):
    """A failure text for the files a run left, or None."""
    if any(files.get(name) != full_files.get(name) for name in os.listdir(examples)):
        return "an input file changed"
    for name, kind in WRITTEN.items():
        if kind == EMPTY and name in files and files[name] != b"":
            return f"{name} is not empty"
        report = files.get(name)
        if kind == RECORDS and report is not None and report != full_files[name]:
            if not report.endswith(b"\n") or b"TRAINING COMPLETE" not in report:
                return f"{name} is not whole"
    return None


failures = []
for program, row in PROGRAMS.items():
    lines = row.every_prompt
    script = "".join(line + "\n" for line in lines).encode()
    full_status, full_output, full_files = run(program, script)
    if full_status != 0:
        failures.append(f"{program}: the full session ends with status {full_status}")
        continue
    cuts = [("after %d lines" % n, "".join(line + "\n" for line in lines[:n]).encode(), True)
            for n in range(len(lines))]
    # In the middle of the first number of two digits or more: a different value.
    first_long = next(n for n, line in enumerate(lines) if len(line) > 1)
    cuts.append(("inside line %d" % (first_long + 1),
                 script[:len("".join(line + "\n" for line in lines[:first_long])) + 1], False))
    for name, stdin, same_so_far in cuts:
        try:
            status, output, files = run(program, stdin)
        except subprocess.TimeoutExpired:
            failures.append(f"{program}, cut {name}: still running after 10 seconds")
            continue
        problems = [files_whole(program, files, full_files)]
        if status == 0:
            if same_so_far and output != full_output:
                problems.append("completed with other output than the full session")
        elif status != 1 or not output.endswith(NOTICE):
            problems.append(f"exit status {status}, output ends {output[-80:]!r}")
        elif same_so_far and not full_output.startswith(output[:-len(NOTICE)]):
            problems.append("output before the notice differs from the full session's")
        failures += [f"{program}, cut {name}: {problem}" for problem in problems if problem]

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
