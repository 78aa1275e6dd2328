#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them all at once, each on a core of its own
# for a bounded time (FUZZ_SECONDS, 30 by default) from its seed corpus in fuzz/corpus/;
# the targets are those the build names. Fails on any finding, which is kept in
# build-fuzz/findings/.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${FUZZ_SECONDS:-30}
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"
findings="$root/build-fuzz/findings"
mkdir -p "$findings"

# Fuzzes target for the time given; fails on a finding, which it tells.
fuzz() {
  local target=$1 corpus
  # The targets work in a scratch folder of their own, so every path given is absolute.
  corpus=$(mktemp -d)
  cp "fuzz/corpus/$target/." "$corpus/" -R
  if ! "$root/build-fuzz/bin/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$findings/${target}-" "$corpus" </dev/null 2>"$findings/$target.log"; then
    echo "FAIL: $target found a fault:"
    grep -E 'ERROR|does not hold|SUMMARY|Test unit written' "$findings/$target.log" | head -20
    rm -rf "$corpus"
    return 1
  fi
  grep -E '^stat::number_of_executed_units' "$findings/$target.log" | sed "s/^/$target: /"
  rm -rf "$corpus"
}

# The build names the targets (fuzz/CMakeLists.txt).
mapfile -t targets <"$root/build-fuzz/fuzz_targets.txt"
echo "=== fuzzing ${targets[*]} for $seconds s, all at once"
pids=()
for target in "${targets[@]}"; do
  fuzz "$target" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
exit $status
