#!/usr/bin/env python3
"""backprop gives the same bytes on every machine: for a table of seeds on two training
sets, the console output, backprop.out and the trace (--trace) of two runs compared byte
for byte.

  glibc-paths  the same binary with glibc's AVX2 and FMA code paths switched off
               (GLIBC_TUNABLES), which also takes the plain copy of the arithmetic
               built twice, and with them
  x86-64-baseline  the same binary under qemu-user as an x86-64 of 2008 (Nehalem: no
               AVX2, no FMA), which takes the plain copy of the arithmetic built twice
               and glibc's plain code paths, and natively
  aarch64      backprop cross-built for aarch64 (cmake/aarch64-linux-gnu.cmake) and run
               under qemu-user, and the native binary
  armhf        the same for 32-bit Arm with hard float (cmake/arm-linux-gnueabihf.cmake),
               Raspberry Pi OS's 32-bit machines
  i386         built for 32-bit x86 with SSE2 arithmetic (cmake/i386-linux-gnu.cmake) and
               run natively; first, the same build with x87 arithmetic must stop at
               compile time
  wasm         backprop compiled to WebAssembly by Emscripten for node, from the same
               sources, and run by node

Before the runs of aarch64, armhf and i386, the exponential of that build, run there on
a stream of arguments over its exact path's range (tests/tools/exponential_dump.cpp), must
give GNU MPFR's e^x on this machine (tests/tools/exponential_mpfr_check.cpp).

  python3 tests/same_bytes.py CHECK BIN_DIR SOURCE_DIR BUILD_DIR [JOBS]

The builds for other machines go into BUILD_DIR/same-bytes/CHECK (a build folder, which
git ignores). JOBS runs are made at once: the processors the test has, or by hand up to
8. NEURODES_SEEDS=FIRST-LAST runs every seed from FIRST to LAST instead of the table. A
check that cannot be made here (no cross compiler or qemu, no second code path) says so
on one line and ends with the status SKIPPED."""
import glob
import itertools
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

SKIPPED = 77  # the test's SKIP_RETURN_CODE

check = sys.argv[1]
bin_dir = os.path.abspath(sys.argv[2])
backprop = os.path.join(bin_dir, "backprop")
source_dir = os.path.abspath(sys.argv[3])
build_root = os.path.join(os.path.abspath(sys.argv[4]), "same-bytes")
jobs = int(sys.argv[5]) if len(sys.argv) > 5 else min(8, os.cpu_count() or 1)
ALPHABETS = ["examples/alphabet", "tests/transcripts/backprop/full_run_seed_1/files/alphabet"]
# 1 is the sample run; 29 and 119 are long runs, and 78 on examples/alphabet the longest
# of the first 300 seeds (920871 iterations, a 208 MB record, 15 s under qemu). The
# second row are the seeds of examples/alphabet whose runs glibc's own exp took apart on
# its two code paths (every seed of 1 to 300 that it did); the third row is a spread.
SEEDS = [1, 2, 3, 12, 29, 119, 287,
         50, 61, 78, 123, 134, 138, 151, 182, 215, 243, 253, 265, 282, 283,
         7, 21, 40, 64, 99, 100, 160, 175, 200, 222, 250, 300]
# Started first: under qemu it takes about as long as all the other runs together, which
# the other jobs make meanwhile.
LONGEST = ("examples/alphabet", 78)
TUNABLES = "glibc.cpu.hwcaps=-AVX2,-FMA"
failed = False
printing = threading.Lock()  # the runs are compared side by side: one whole line a time


def fail(what):
    global failed
    with printing:
        failed = True
        print("FAIL: " + what, flush=True)


def skip(why):
    print(f"SKIPPED: {check}: {why}")
    sys.exit(SKIPPED)


def seeds():
    wide = os.environ.get("NEURODES_SEEDS")
    if not wide:
        return SEEDS
    first, last = (int(end) for end in wide.split("-"))
    return list(range(first, last + 1))


def run(command, folder, alphabet, seed, env=None):
    """Runs backprop in FOLDER, made fresh with the training set, the seed typed; its
    console goes to FOLDER/console and its trace to FOLDER/trace.tsv. (status, standard
    error)."""
    os.mkdir(folder)
    shutil.copy(os.path.join(source_dir, alphabet), os.path.join(folder, "alphabet"))
    with open(os.path.join(folder, "console"), "wb") as console:
        done = subprocess.run([*command, "--trace=trace.tsv"], cwd=folder,
                              input=b"%d\n" % seed, stdout=console,
                              stderr=subprocess.PIPE, env=env, timeout=600)
    return done.returncode, done.stderr


def same_file(expected, actual):
    with open(expected, "rb") as ours, open(actual, "rb") as theirs:
        while True:
            block = ours.read(1 << 20)
            if block != theirs.read(1 << 20):
                return False
            if not block:
                return True


def first_difference(name, expected, actual):
    """Where two files part: the first line that differs, both ways. The records run to
    hundreds of megabytes, so they are read a line at a time."""
    if not os.path.exists(actual):
        return f"{name} is missing"
    with open(expected, "rb") as ours, open(actual, "rb") as theirs:
        for number, (line, other) in enumerate(itertools.zip_longest(ours, theirs), 1):
            if line != other:
                return f"{name} differs from line {number}: {line!r:.120}, then {other!r:.120}"
    return f"{name} differs"


def compare(reference_command, other_command, case, reference_env=None, other_env=None):
    """Both runs must end as a training ends (complete, or the learning error with
    status 4) with nothing on the error stream, and leave the same bytes. True if so."""
    alphabet, seed = case
    differences = []
    with tempfile.TemporaryDirectory(prefix="neurodes-same-bytes.") as scratch:
        runs = [(label, os.path.join(scratch, label)) for label in ("reference", "other")]
        statuses = []
        for (label, folder), command, env in zip(runs, (reference_command, other_command),
                                                 (reference_env, other_env)):
            status, errors = run(command, folder, alphabet, seed, env)
            statuses.append(status)
            if status not in (0, 4) or errors:
                differences.append(f"{label} run: status {status}, error stream "
                                   f"{errors.decode(errors='replace')!r:.120}")
        if statuses[0] != statuses[1]:
            differences.append(f"status {statuses[0]}, then {statuses[1]}")
        for name in ("console", "backprop.out", "trace.tsv"):
            expected, actual = (os.path.join(folder, name) for _, folder in runs)
            if not os.path.exists(expected):
                differences.append(f"the reference run left no {name}")
            elif not (os.path.exists(actual) and same_file(expected, actual)):
                differences.append(first_difference(name, expected, actual))
    for difference in differences:
        fail(f"{alphabet} seed {seed}: {difference}")
    return not differences


def compare_all(what, reference_command, other_command, **envs):
    cases = [(alphabet, seed) for alphabet in ALPHABETS for seed in seeds()]
    cases.sort(key=lambda case: case != LONGEST)
    # Side by side: the runs under qemu take most of the time.
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        same = list(pool.map(lambda case: compare(reference_command, other_command, case, **envs),
                             cases))
    for alphabet in ALPHABETS:
        differing = sorted(seed for (name, seed), ok in zip(cases, same)
                           if name == alphabet and not ok)
        if differing:
            print(f"{check}: {alphabet}: seeds that differ: {' '.join(map(str, differing))}")
    print(f"{check}: {same.count(True)} of {len(cases)} runs ({len(seeds())} seeds on "
          f"{len(ALPHABETS)} training sets) give the same bytes {what}")


def glibc_paths():
    loader = "/lib64/ld-linux-x86-64.so.2"
    if not os.path.exists(loader):
        skip("not an x86-64 glibc system: no second code path to compare")

    # The CPU features the loader takes as active, with and without the tunable. The
    # same both ways (a CPU without FMA, a glibc that does not know the names), both
    # runs would take one path and prove nothing.
    def active_features(env):
        listing = subprocess.run([loader, "--list-diagnostics"], env=env, capture_output=True,
                                 text=True, check=True).stdout
        return [line for line in listing.splitlines()
                if line.startswith("x86.cpu_features") and ".active[" in line]

    if active_features({}) == active_features({"GLIBC_TUNABLES": TUNABLES}):
        skip(f"GLIBC_TUNABLES={TUNABLES} switches off no CPU feature here")
    plain = {name: value for name, value in os.environ.items() if name != "GLIBC_TUNABLES"}
    compare_all(f"with GLIBC_TUNABLES={TUNABLES} and without", [backprop], [backprop],
                reference_env=plain, other_env=dict(plain, GLIBC_TUNABLES=TUNABLES))


def build_log_tail(log_name):
    with open(log_name, errors="replace") as text:
        return "".join(text.readlines()[-30:])


def cross_built_backprop(name, toolchain, machine):
    """backprop and exponential_dump built with cmake/TOOLCHAIN into
    BUILD_DIR/same-bytes/NAME: the path of backprop, or None. MACHINE: its ELF
    e_machine."""
    build = os.path.join(build_root, name)
    os.makedirs(build, exist_ok=True)
    log_name = os.path.join(build, "build.log")
    configure = ["cmake", "-S", source_dir, "-B", build, "-DBUILD_TESTING=OFF",
                 "-DCMAKE_BUILD_TYPE=Release", "-DNEURODES_EXPONENTIAL_DUMP=ON"]
    if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
        # Read on the first configuration only; CMake warns about it on later ones.
        configure.append("-DCMAKE_TOOLCHAIN_FILE=" + os.path.join(source_dir, "cmake", toolchain))
    build_command = ["cmake", "--build", build, "--target", "backprop", "exponential_dump",
                     "-j", str(jobs)]
    with open(log_name, "wb") as log:
        for command in (configure, build_command):
            if subprocess.run(command, stdout=log, stderr=subprocess.STDOUT).returncode != 0:
                fail(f"the {name} build failed, {log_name} ends:\n" + build_log_tail(log_name))
                return None
    program = os.path.join(build, "bin", "backprop")
    # ELF's e_machine, bytes 18 and 19, little-endian. A build folder configured without
    # the toolchain file would build a native program that passes.
    with open(program, "rb") as binary:
        found = int.from_bytes(binary.read(20)[18:20], "little")
    if found != machine:
        fail(f"{program} is not built for {name} (ELF machine {found}, not {machine}): "
             f"remove {build} and run again")
        return None
    return program


def exponential_against_mpfr(name, runner, program, count):
    """The exponential of the build beside PROGRAM, run by RUNNER on COUNT arguments over
    the exact path's range: both its exact path and its whole function must give MPFR's
    e^x (exponential_mpfr_check, built for this machine in BIN_DIR)."""
    dump = os.path.join(os.path.dirname(program), "exponential_dump")
    with subprocess.Popen(runner + [dump, str(count)], stdout=subprocess.PIPE) as dumping:
        checked = subprocess.run([os.path.join(bin_dir, "exponential_mpfr_check")],
                                 stdin=dumping.stdout, capture_output=True, text=True)
    if dumping.returncode != 0 or checked.returncode != 0:
        fail(f"{name}: the exponential against MPFR: status {dumping.returncode} and "
             f"{checked.returncode}: {checked.stdout[-1000:]}")
    else:
        print(f"{check}: the exponential against MPFR: {checked.stdout.strip()}")


def missing_tools(commands, folders=()):
    return ([name for name in commands if shutil.which(name) is None] +
            [folder for folder in folders if not os.path.isdir(folder)])


def x86_64_baseline():
    if shutil.which("qemu-x86_64") is None:
        skip("qemu-x86_64 missing (Debian's qemu-user; bash scripts/setup.sh test installs it)")
    compare_all("natively and on an x86-64 without AVX2 or FMA under qemu", [backprop],
                ["qemu-x86_64", "-cpu", "Nehalem", backprop])


def under_qemu(name, compiler, qemu, libraries, toolchain, machine, package):
    """backprop cross-built for NAME and run under qemu-user with Debian's LIBRARIES."""
    missing = missing_tools([compiler, qemu], [libraries])
    if missing:
        skip(f"{', '.join(missing)} missing (Debian's {package} and qemu-user; "
             "bash scripts/setup.sh test installs them)")
    program = cross_built_backprop(name, toolchain, machine)
    if program is not None:
        # Under qemu: a tenth of what runs natively.
        exponential_against_mpfr(name, [qemu, "-L", libraries], program, 100000)
        compare_all(f"natively and on {name} under qemu", [backprop],
                    [qemu, "-L", libraries, program])


def aarch64():
    under_qemu("aarch64", "aarch64-linux-gnu-g++", "qemu-aarch64", "/usr/aarch64-linux-gnu",
               "aarch64-linux-gnu.cmake", 183, "g++-aarch64-linux-gnu")


def armhf():
    under_qemu("armhf", "arm-linux-gnueabihf-g++", "qemu-arm", "/usr/arm-linux-gnueabihf",
               "arm-linux-gnueabihf.cmake", 40, "g++-arm-linux-gnueabihf")


# The 32-bit run-time files of g++-12-multilib, and the loader that runs i386 programs.
I386_FILES = ["/usr/lib/gcc/x86_64-linux-gnu/12/32/libstdc++.so", "/usr/lib32/crt1.o",
              "/lib/ld-linux.so.2"]


def i386():
    missing = [name for name in I386_FILES if not os.path.exists(name)]
    if missing:
        skip(f"{', '.join(missing)} missing (Debian's g++-12-multilib; "
             "bash scripts/setup.sh test installs it)")
    # With x87 arithmetic the build must stop, saying why, rather than give other runs.
    x87 = subprocess.run(["g++", "-std=c++20", "-m32", "-mfpmath=387", "-idirafter",
                          "/usr/include/x86_64-linux-gnu", "-I", source_dir, "-fsyntax-only",
                          os.path.join(source_dir, "exponential", "exponential.cpp")],
                         capture_output=True, text=True)
    if x87.returncode == 0 or "excess precision" not in x87.stderr:
        fail("an i386 build with x87 arithmetic does not stop at compile time: "
             f"status {x87.returncode}, {x87.stderr[-300:]!r}")
    program = cross_built_backprop("i386", "i386-linux-gnu.cmake", 3)
    if program is not None:
        exponential_against_mpfr("i386", [], program, 1000000)
        compare_all("natively and built for i386", [backprop], [program])


def project_version():
    with open(os.path.join(source_dir, "CMakeLists.txt")) as listing:
        return re.search(r"project\(neurodes VERSION (\S+)", listing.read()).group(1)


def wasm_built_backprop():
    """backprop compiled by Emscripten for node into BUILD_DIR/same-bytes/wasm, from the
    sources of common/, exponential/, trace_table/ and backprop/ with the flags of the
    native build that decide its arithmetic: its JavaScript, or None."""
    build = os.path.join(build_root, "wasm")
    os.makedirs(build, exist_ok=True)
    sources = sorted(glob.glob(os.path.join(source_dir, "common", "*.cpp")) +
                     glob.glob(os.path.join(source_dir, "exponential", "*.cpp")) +
                     glob.glob(os.path.join(source_dir, "trace_table", "*.cpp")) +
                     glob.glob(os.path.join(source_dir, "backprop", "*.cpp")))
    flags = ["-std=c++20", "-O2", "-ffp-contract=off", "-fno-exceptions", "-I", source_dir,
             f"-DNEURODES_VERSION=\"{project_version()}\""]
    # Emscripten's JavaScript tools find their modules in Debian's folder.
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")

    def compile_one(source):
        folder, name = os.path.split(source)
        target = os.path.join(build, os.path.basename(folder) + "_" + name + ".o")
        done = subprocess.run(["em++", *flags, "-c", source, "-o", target], env=env,
                              capture_output=True, text=True)
        return target, done

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        compiled = list(pool.map(compile_one, sources))
    program = os.path.join(build, "backprop.js")
    # One file, the wasm within: node then loads it without a fetch.
    linked = subprocess.run(["em++", *[target for target, _ in compiled], "-sENVIRONMENT=node",
                             "-sNODERAWFS=1", "-sEXIT_RUNTIME=1", "-sSINGLE_FILE=1", "-o",
                             program], env=env, capture_output=True, text=True)
    for done in [done for _, done in compiled] + [linked]:
        if done.returncode != 0:
            fail(f"the WebAssembly build failed: {' '.join(done.args)}\n{done.stderr[-2000:]}")
            return None
    return program


def wasm():
    missing = missing_tools(["em++", "node"])
    if missing:
        skip(f"{', '.join(missing)} missing (Debian's emscripten and nodejs; "
             "bash scripts/setup.sh web installs them)")
    program = wasm_built_backprop()
    if program is not None:
        compare_all("natively and as WebAssembly under node", [backprop], ["node", program])


{"glibc-paths": glibc_paths, "x86-64-baseline": x86_64_baseline, "aarch64": aarch64,
 "armhf": armhf, "i386": i386, "wasm": wasm}[check]()
sys.exit(1 if failed else 0)
