#!/usr/bin/env bash
# Builds the suite and runs one program (adaline, outstar or backprop) in a fresh scratch
# folder that holds the sample input files. Only the program writes to standard output.
set -eu
if [ $# -ne 1 ]; then
  echo "usage: $0 adaline|outstar|backprop" >&2
  exit 2
fi
program=$1
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh run
cmake --preset default >&2
cmake --build --preset default -j "$(nproc)" --target "$program" >&2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/neurodes-$program.XXXXXX")
cp -R examples/. "$scratch/"
echo "Running $program in $scratch" >&2
cd "$scratch"
status=0
"$root/build/bin/$program" || status=$?
echo >&2
echo "$program ended with status $status; its files are in $scratch" >&2
exit $status
