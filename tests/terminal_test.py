#!/usr/bin/env python3
"""Each program on a pseudo-terminal and through a pipe: every prompt is out before the
program waits for its answer. Nothing is typed before the prompt that asks for it, so a
prompt held back in a buffer shows as a time-out. Each program's dialogue is its row's in
programs.py."""
import os
import select
import shutil
import subprocess
import sys
import time

from programs import PROGRAMS, sample_folder

bin_dir, examples = sys.argv[1], sys.argv[2]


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
    scratch = sample_folder(examples)
    try:
        path = os.path.join(bin_dir, program)
        if mode == "terminal":
            master, slave = os.openpty()
            process = subprocess.Popen([path], cwd=scratch, stdin=slave, stdout=slave,
                                       stderr=slave, close_fds=True)
            os.close(slave)
            failure = converse(program, master, lambda data: os.write(master, data),
                               PROGRAMS[program].dialogue)
        else:
            process = subprocess.Popen([path], cwd=scratch, stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE)
            master = process.stdout.fileno()

            def write(data):
                process.stdin.write(data)
                process.stdin.flush()

            failure = converse(program, master, write, PROGRAMS[program].dialogue)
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


failures = [f for program in PROGRAMS for mode in ("terminal", "pipe")
            if (f := run(program, mode))]
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
