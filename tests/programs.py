#!/usr/bin/env python3
"""The dialogue programs as the whole-program tests know them, one row each: the files it
reads and writes in its folder, and its scripted sessions on the sample files. Adding a
program adds its row here (the build lists it in NEURODES_DIALOGUE_PROGRAMS; the test
programs_table holds the two lists equal). Run as a script, it answers the shell tests:

    programs.py names                 the programs, one a line
    programs.py session PROGRAM       its plain session, as typed
    programs.py completes PROGRAM     a line that session prints only at its end
    programs.py writes PROGRAM [KIND] the files it writes (of that kind), one a line
    programs.py reads PROGRAM         the files it reads, one a line (the web edition's
                                      build takes them)
    programs.py check PROGRAM...      status 1 unless these are the programs of the table
"""
import os
import shutil
import sys
import tempfile
from dataclasses import dataclass

# What a written file must hold, at any end of the program.
EMPTY = "empty"  # created, never written
RECORDS = "records"  # whole records only: each written out whole or not at all


@dataclass(frozen=True)
class Program:
    # Each input file, with the exit status of the plain session when it cannot be read.
    reads: dict
    # Each file written, with what it must hold: EMPTY or RECORDS.
    writes: dict
    # A session to a normal end (status 0), as typed: the fault table's, the injection
    # sweep's and the package test's.
    session: bytes
    # A line that session prints only when it ran to its end on the sample files.
    completes: bytes
    # A session that visits every kind of prompt, a rejected line included: one answer a
    # line, without the line end. It ends normally too. The end-of-input sweep cuts it.
    every_prompt: list
    # The text the program must show, then what is typed once it is shown (None: nothing),
    # on a pseudo-terminal and through a pipe (the terminal test).
    dialogue: list


PROGRAMS = {
    "adaline": Program(
        reads={},
        writes={"kelscript": EMPTY},
        session=b"1\n" * 10,
        completes=b"Adaline program complete...",
        every_prompt=["14", "1", "x", "1", "1", "1", "1"],
        dialogue=[
            ("Please enter integer random number seed:  ", "1\n"),
            ("Adjust again? ('1' to continue)", "0\n"),
            ("Adaline program complete...", None),
        ],
    ),
    "outstar": Program(
        reads={"pattern": 0},  # outstar goes on without its pattern
        writes={},
        session=b"1\n0\n0\n1\n40\n2\n5\n3\n-30\n3\n4\n-1\n0\n",
        completes=b"Program complete.",
        every_prompt=["1", "1", "0.5", "0.1", "2", "0", "1", "0.02", "0.3", "0", "1", "3",
                      "2", "-2", "3", "12", "7", "x", "-1", "1", "2", "0", "0", "-1", "0"],
        dialogue=[
            ("Please enter a random number seed (1..32767):  ", "1\n"),
            ("Do you wish to change any of these constants? (0 = no) ", "0\n"),
            ("Grossberg learning constants are:", None),
            ("Do you wish to change any of these constants? (0 = no) ", "0\n"),
            ("Please enter your choice:  ", "1\n"),
            ("negative suppresses all but final display)  ", "2\n"),
            ("Please enter your choice:  ", "-1\n"),
            ("Would you like to reset the network and begin again (no = 0)?  ", "0\n"),
            ("Program complete.", None),
        ],
    ),
    "backprop": Program(
        reads={"alphabet": 1},
        writes={"backprop.out": RECORDS},
        session=b"1\n",
        completes=b"TRAINING COMPLETE after 2011 iterations",
        every_prompt=["12"],
        dialogue=[
            ("Please enter a random number seed (1..32767):  ", "1\n"),
            ("Posting final weights to file...", None),
        ],
    ),
}

# Every file any program writes, by name, with its kind: a file found in a run's folder
# is held to its kind whichever program ran there.
WRITTEN = {name: kind for row in PROGRAMS.values() for name, kind in row.writes.items()}


def sample_folder(examples):
    """A fresh scratch folder holding the sample files of examples/; the caller removes it."""
    scratch = tempfile.mkdtemp()
    for name in os.listdir(examples):
        shutil.copy(os.path.join(examples, name), scratch)
    return scratch


def main(arguments):
    command, names = arguments[0], arguments[1:]
    if command == "names":
        for name in PROGRAMS:
            print(name)
    elif command == "session":
        sys.stdout.buffer.write(PROGRAMS[names[0]].session)
    elif command == "completes":
        sys.stdout.buffer.write(PROGRAMS[names[0]].completes + b"\n")
    elif command == "writes":
        kinds = names[1:]
        for name, kind in PROGRAMS[names[0]].writes.items():
            if not kinds or kind in kinds:
                print(name)
    elif command == "reads":
        for name in PROGRAMS[names[0]].reads:
            print(name)
    elif command == "check":
        if sorted(names) != sorted(PROGRAMS):
            print(f"FAIL: the build's programs {' '.join(names)} are not the table's "
                  f"{' '.join(PROGRAMS)} (tests/programs.py)")
            return 1
    else:
        print(f"programs.py: unknown command {command}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
