"""Whole-process timing for the comparison scripts of bench/: one run of a program in a
folder, its standard input from a file or bytes, its standard output to a file, to
/dev/null or to a pseudo-terminal that is read to the end. No shell stands between."""
import os
import subprocess
import sys
import time


def timed_run(command, folder, answers, console="null"):
    """Seconds from the start of COMMAND (a list) in FOLDER to its end. ANSWERS (bytes) is
    its standard input; CONSOLE is "null", "pty" or the name of a file in FOLDER."""
    if console == "pty":
        reader, writer = os.openpty()
        start = time.perf_counter()
        child = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=writer, cwd=folder)
        os.close(writer)
        child.stdin.write(answers)
        child.stdin.close()
        try:
            while os.read(reader, 65536):
                pass
        except OSError:  # EIO: the program has ended and closed the terminal
            pass
        child.wait()
        elapsed = time.perf_counter() - start
        os.close(reader)
    else:
        path = os.devnull if console == "null" else os.path.join(folder, console)
        with open(path, "wb") as output:
            start = time.perf_counter()
            child = subprocess.run(command, input=answers, stdout=output, cwd=folder)
            elapsed = time.perf_counter() - start
    if child.returncode != 0:
        sys.exit(f"{' '.join(command)} ended with status {child.returncode}")
    return elapsed
