#!/usr/bin/env bash
# Builds everything and runs every check: the test suite in the plain build and under
# AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target for a bounded time,
# and the static checks. Fails when any of them fails.
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
jobs=$(nproc)
for preset in default asan; do
  echo "=== $preset build"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
bash scripts/fuzz.sh
bash scripts/static_checks.sh
