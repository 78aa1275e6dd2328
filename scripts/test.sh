#!/usr/bin/env bash
# Builds everything and runs every check: the test suite in the plain build, the Debian
# package and its manual pages (lintian), each fuzz
# target for a bounded time, the static checks, and the test suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer. Fails when any of them fails.
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
jobs=$(nproc)

suite() {
  echo "=== $1 build"
  cmake --preset "$1"
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}

suite default
bash tests/package_test.sh
bash scripts/fuzz.sh
bash scripts/static_checks.sh  # on the compile commands of the plain and fuzz builds
suite asan
