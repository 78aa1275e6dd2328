#!/usr/bin/env python3
"""Each program on a pseudo-terminal and through a pipe: every prompt is out before the
program waits for its answer. Nothing is typed before the prompt that asks for it, so a
prompt held back in a buffer shows as a time-out."""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

bin_dir, examples = sys.argv[1], sys.argv[2]

# Each program's dialogue: the text it must show, then what is typed once it is shown.
DIALOGUES = {
    "adaline": [
        ("Please enter integer random number seed:  ", "1\n"),
        ("Adjust again? ('1' to continue)", "0\n"),
        ("Adaline program complete...", None),
    ],
    "outstar": [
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
    "backprop": [
        ("Please enter a random number seed (1..32767):  ", "1\n"),
        ("Posting final weights to file...", None),
    ],
}


def converse(program, read_fd, write, dialogue):
    """Follows the dialogue; returns a failure text, or None."""
    seen = b""
    for expected, answer in dialogue:
        wanted = expected.encode()
        deadline = time.monotonic() + 20
        while wanted not in seen:
            left = deadline - time.monotonic()
            if left <= 0:
                return f"{program}: {expected!r} not shown; last output {seen[-160:]!r}"
            ready, _, _ = select.select([read_fd], [], [], left)
            if ready:
                try:
                    chunk = os.read(read_fd, 65536)
                except OSError:  # the terminal closes when the program ends
                    chunk = b""
                if not chunk:
                    return f"{program}: output ended before {expected!r}"
                seen += chunk
        seen = seen[seen.index(wanted) + len(wanted):]
        if answer is not None:
            write(answer.encode())
    return None


def run(program, mode):
    scratch = tempfile.mkdtemp()
    try:
        for name in os.listdir(examples):
            shutil.copy(os.path.join(examples, name), scratch)
        path = os.path.join(bin_dir, program)
        if mode == "terminal":
            master, slave = os.openpty()
            process = subprocess.Popen([path], cwd=scratch, stdin=slave, stdout=slave,
                                       stderr=slave, close_fds=True)
            os.close(slave)
            failure = converse(program, master, lambda data: os.write(master, data),
                               DIALOGUES[program])
        else:
            process = subprocess.Popen([path], cwd=scratch, stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE)
            master = process.stdout.fileno()

            def write(data):
                process.stdin.write(data)
                process.stdin.flush()

            failure = converse(program, master, write, DIALOGUES[program])
        try:
            status = process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
            status = "still running"
        if failure is None and status != 0:
            failure = f"{program}: exit status {status}"
        if mode == "terminal":
            os.close(master)
        return failure and f"[{mode}] {failure}"
    finally:
        shutil.rmtree(scratch)


failures = [f for program in DIALOGUES for mode in ("terminal", "pipe")
            if (f := run(program, mode))]
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
