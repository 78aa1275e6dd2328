#!/usr/bin/env python3
"""A native program on a pseudo-terminal, typed to as the browser tests type to the page:
each of the keys (a JSON list of strings, one a wait) is written when the program waits
for input, a read of its standard input; once they are used up, Ctrl-D at each further
wait. Prints a JSON object: every byte the terminal got ("bytes", base64), the exit
status (128 + the signal where one ended it) and the seconds from writing each key to
the end of the output ("after_key").

    native_session.py PROGRAM FOLDER KEYS_JSON
"""
import base64
import json
import os
import select
import subprocess
import sys
import time


# The number of the read system call by the ELF machine of the program (e_machine): the
# kernel tells a process's system call by the numbers of its own architecture, so a
# 32-bit x86 program on an x86-64 kernel reads with 3, not 0.
READ_SYSCALL = {0x3E: 0, 0x03: 3, 0x28: 3, 0xB7: 63, 0xF3: 63}


def read_syscall(program):
    """The number of read for the program's architecture, from its ELF header."""
    with open(program, "rb") as f:
        header = f.read(20)
    machine = int.from_bytes(header[18:20], "big" if header[5] == 2 else "little")
    if header[:4] != b"\x7fELF" or machine not in READ_SYSCALL:
        sys.exit(f"native_session.py: {program}: not a program of a known architecture")
    return READ_SYSCALL[machine]


def waits_for_input(pid, read):
    """Whether the process is blocked in a read of its standard input."""
    try:
        with open(f"/proc/{pid}/syscall") as f:
            fields = f.read().split()
    except OSError:
        return False
    return len(fields) > 1 and fields[0] == str(read) and fields[1] == "0x0"


def main():
    program, folder, keys = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
    read = read_syscall(program)
    master, slave = os.openpty()
    process = subprocess.Popen([program], cwd=folder, stdin=slave, stdout=slave, stderr=slave,
                               close_fds=True, start_new_session=True,
                               preexec_fn=lambda: __import__("fcntl").ioctl(
                                   0, __import__("termios").TIOCSCTTY, 0))
    os.close(slave)
    output = bytearray()
    sent = []
    quiet_since = time.monotonic()
    deadline = time.monotonic() + 120
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.005)
        if ready:
            try:
                chunk = os.read(master, 65536)
            except OSError:  # the terminal closes when the program has ended
                chunk = b""
            if not chunk:
                break
            output += chunk
            quiet_since = time.monotonic()
            continue
        # Typed only when the program waits and all it printed before has been taken.
        if time.monotonic() - quiet_since > 0.02 and waits_for_input(process.pid, read):
            key = keys.pop(0) if keys else "\x04"
            os.write(master, key.encode())
            sent.append(time.monotonic())
            quiet_since = time.monotonic()
    end = time.monotonic()
    status = process.wait()
    os.close(master)
    print(json.dumps({
        "bytes": base64.b64encode(bytes(output)).decode(),
        "status": 128 - status if status < 0 else status,
        "after_key": [end - t for t in sent],
    }))


main()
