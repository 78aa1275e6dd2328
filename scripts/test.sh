#!/usr/bin/env bash
# Builds everything and runs every test: once in the plain build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Fails when any test fails.
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
for preset in default asan; do
  echo "=== $preset build"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
