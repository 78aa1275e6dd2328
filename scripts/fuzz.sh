#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time (FUZZ_SECONDS, 30 by
# default) from its seed corpus in fuzz/corpus/; the targets are those the build names. Fails on any finding, which is kept in
# build-fuzz/findings/.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${FUZZ_SECONDS:-30}
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"
findings="$root/build-fuzz/findings"
mkdir -p "$findings"
status=0
# The build names the targets (fuzz/CMakeLists.txt).
while read -r target; do
  # The targets work in a scratch folder of their own, so every path given is absolute.
  corpus=$(mktemp -d)
  cp "fuzz/corpus/$target/." "$corpus/" -R
  echo "=== fuzzing $target for $seconds s"
  if ! "$root/build-fuzz/bin/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$findings/${target}-" "$corpus" </dev/null 2>"$findings/$target.log"; then
    echo "FAIL: $target found a fault:"
    grep -E 'ERROR|does not hold|SUMMARY|Test unit written' "$findings/$target.log" | head -20
    status=1
  fi
  grep -E '^stat::number_of_executed_units' "$findings/$target.log" | sed "s/^/$target: /"
  rm -rf "$corpus"
done <"$root/build-fuzz/fuzz_targets.txt"
exit $status
