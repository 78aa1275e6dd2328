#!/usr/bin/env python3
"""backprop-recall on a long record: backprop's run of seed 3 on the letters of
fixtures/recall/parity-letters (A with three pixels in each of their 8 settings, the
outputs their parity), which ends by itself after 63073 presentations in a record of
14 MB. The answer reads less than 256 KiB of it, and says what the reading of the whole
record says (the same record through a pipe, read through): on the record whole, a copy
with CR LF line ends, and records cut or changed near their end, each row with the status
it must have. A read error injected at each read of it is told with its reason.

    python3 tests/recall_long_record_test.py BIN_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile

bin_dir = os.path.abspath(sys.argv[1])
RECALL = os.path.join(bin_dir, "backprop-recall")
LETTERS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "recall",
                       "parity-letters")
# Far below the record's length: the first pass, the last 64 KiB and a buffer's worth.
MOST_BYTES_READ = 256 * 1024
# LeakSanitizer cannot run under strace; the sanitizer build still checks all else.
ENV = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")

failures = []


def fail(row, what):
    failures.append(f"{row}: {what}")


scratch = tempfile.mkdtemp()
try:
    shutil.copy(LETTERS, os.path.join(scratch, "alphabet"))
    subprocess.run([os.path.join(bin_dir, "backprop")], cwd=scratch, input=b"3\n",
                   stdout=subprocess.DEVNULL, check=True, env=ENV)
    RECORD = os.path.join(scratch, "backprop.out")
    with open(RECORD, "rb") as file:
        WHOLE = file.read()
    if len(WHOLE) < 32 * MOST_BYTES_READ or b"TRAINING COMPLETE after 63073" not in WHOLE:
        sys.exit(f"FAIL: the long record is not the run expected ({len(WHOLE)} bytes)")

    def recall(args, record, piped):
        """Status, standard output, standard error and tables of backprop-recall on record,
        named or piped, the pipe's name put back as the file's."""
        with open(RECORD, "wb") as file:
            file.write(record)
        for name in os.listdir(scratch):
            if name.endswith(".tsv"):
                os.remove(os.path.join(scratch, name))
        if piped:
            with open(RECORD, "rb") as file:
                run = subprocess.run(f"cat | {RECALL} {' '.join(args)} -", shell=True,
                                     cwd=scratch, stdin=file, capture_output=True, env=ENV)
        else:
            run = subprocess.run([RECALL, *args], cwd=scratch, capture_output=True, env=ENV)
        tables = {}
        for name in sorted(os.listdir(scratch)):
            if name.endswith(".tsv"):
                with open(os.path.join(scratch, name), "rb") as file:
                    tables[name] = file.read()
        untold = (lambda text: text.replace(b"standard input", b"backprop.out")) if piped else bytes
        return run.returncode, untold(run.stdout), untold(run.stderr), tables

    # Places near the end: the last pass's first trace, the end message, the weight
    # listings' second line, the final showing's first and second traces.
    last_pass = WHOLE.rfind(b"\n Iteration # ", 0, WHOLE.rfind(b"\n Total error this pass"))
    end_message = WHOLE.index(b"\n\n  TRAINING COMPLETE")
    weights = WHOLE.index(b"\n  Mid Neurode # 0", end_message)
    first_final = WHOLE.index(b"\n Iteration # 63073")
    final = WHOLE.index(b"\n Iteration # 63073", first_final + 1)
    rows = [
        ("whole", 0, WHOLE, []),
        ("whole, --data --noise", 0, WHOLE, ["--data", "--noise", "3"]),
        ("with CR LF line ends", 0, WHOLE.replace(b"\n", b"\r\n"), []),
        ("ended in an error in learning", 0,
         WHOLE.replace(b"\n\n  TRAINING COMPLETE after", b"\n\n Error # -1 in learning after"), []),
        ("cut in the final showing", 0, WHOLE[:final + 30], []),
        ("cut after the weights", 0, WHOLE[:first_final + 1], []),
        ("cut in the weights", 1, WHOLE[:weights + 100], []),
        ("cut after the end message", 1, WHOLE[:weights - 40], ["--data"]),
        ("cut in the last pass", 1, WHOLE[:last_pass + 200], []),
        ("a weight that is no number", 1,
         WHOLE[:weights + 30] + b"x" + WHOLE[weights + 31:], []),
        ("the end message's count off by one", 1,
         WHOLE.replace(b"after 63073 iterations", b"after 63074 iterations"), []),
        ("a trace of the last pass misnumbered", 1,
         WHOLE[:last_pass] + WHOLE[last_pass:end_message].replace(b"# 630", b"# 631", 1)
         + WHOLE[end_message:], []),
        ("a line after the final showing", 1, WHOLE + b"\n Iteration # 63073\n", []),
    ]
    for row, expected, record, args in rows:
        named = recall(args, record, piped=False)
        piped = recall(args, record, piped=True)
        if named[0] != expected or (expected == 0) != (named[2] == b""):
            fail(row, f"status {named[0]}, error stream {named[2][:200]!r}")
        if named != piped:
            fail(row, f"not as the whole reading: {named[0]} {named[2][:200]!r} {named[1][-200:]!r}, "
                      f"piped {piped[0]} {piped[2][:200]!r} {piped[1][-200:]!r}")

    if shutil.which("strace") is None:
        fail("bytes read", "strace is missing (Debian package strace)")
    else:
        with open(RECORD, "wb") as file:
            file.write(WHOLE)
        trace = os.path.join(scratch, "reads.txt")

        def traced(*options):
            run = subprocess.run(["strace", "-qq", "-o", trace, "-P", os.path.realpath(RECORD),
                                  "-e", "trace=read", *options, RECALL], cwd=scratch,
                                 capture_output=True, env=ENV)
            with open(trace) as file:
                reads = [line for line in file if line.startswith("read(")]
            return run.returncode, run.stderr, run.stdout, reads

        status, errors, answer, reads = traced()
        read = sum(int(line.rsplit("= ", 1)[1].split()[0]) for line in reads)
        if status != 0 or read > MOST_BYTES_READ:
            fail("bytes read", f"status {status}, {read} bytes of {len(WHOLE)} read in {len(reads)} reads")
            reads = []
        # A read that the C library makes in a seek, to look ahead, may fail unseen: it
        # seeks instead, and the answer must then be whole.
        for n in range(1, len(reads) + 1):
            status, errors, out, _ = traced("-e", f"inject=read:error=EIO:when={n}")
            if (status, errors) != (1, b"backprop-recall: cannot read backprop.out: Input/output error\n") \
                    and (status, errors, out) != (0, b"", answer):
                fail(f"EIO at read {n} of {len(reads)}", f"status {status}, error stream {errors!r}")
finally:
    shutil.rmtree(scratch)

for failure in failures:
    print(f"FAIL: {failure}")
sys.exit(1 if failures else 0)
