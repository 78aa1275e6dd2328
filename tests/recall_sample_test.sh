#!/usr/bin/env bash
# backprop-recall on the sample run (seed 1 on examples/alphabet): the report, a noise
# run and the curve (the cases of tests/fixtures/recall/cases, "FILE ARGUMENT..." a line)
# and the tables of --curve --data against the checked files of tests/fixtures/recall/,
# which scripts/record_sample_run.sh re-makes.
#
#   bash tests/recall_sample_test.sh BIN_DIR EXAMPLES_DIR
set -u
bin=$(cd "$1" && pwd)
examples=$(cd "$2" && pwd)
checked=$(cd "$(dirname "$0")" && pwd)/fixtures/recall
failed=0
fail() { echo "FAIL: $*"; failed=1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cp "$examples/alphabet" "$scratch/"
cd "$scratch" || exit 1
printf '1\n' | "$bin/backprop" >/dev/null || fail "backprop did not complete"
while read -r name arguments; do
  # shellcheck disable=SC2086 # the arguments are words
  "$bin/backprop-recall" $arguments >out.txt 2>err.txt
  status=$?
  { [ $status -eq 0 ] && [ ! -s err.txt ]; } || fail "$arguments: status $status, $(cat err.txt)"
  cmp -s "$checked/$name" out.txt || { fail "$name differs:"; diff "$checked/$name" out.txt | head -20; }
done <"$checked/cases"
names=$("$bin/backprop-recall" --curve --data)
[ "$names" = "$(printf 'backprop-recall.tsv\nbackprop-recall-noise.tsv')" ] ||
  fail "--curve --data named: $names"
for table in recall recall-noise; do
  cmp -s "$checked/sample-$table.tsv" "backprop-$table.tsv" ||
    fail "backprop-$table.tsv differs from tests/fixtures/recall/sample-$table.tsv"
done
exit $failed
