#!/usr/bin/env bash
# The static checks: every C++ file formatted as .clang-format says, and clang-tidy clean
# with the checks of .clang-tidy. Expects the default and fuzz builds to be configured.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
echo "=== clang-format"
git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run -Werror
echo "=== clang-tidy"
run-clang-tidy -quiet -p build -j "$(nproc)" "$root/(common|adaline|outstar|backprop|tests|bench)/" \
  >build/clang-tidy.log 2>&1 || { grep -E 'error:|warning:' build/clang-tidy.log; exit 1; }
run-clang-tidy -quiet -p build-fuzz -j "$(nproc)" "$root/fuzz/" \
  >build-fuzz/clang-tidy.log 2>&1 || { grep -E 'error:|warning:' build-fuzz/clang-tidy.log; exit 1; }
echo "clean"
