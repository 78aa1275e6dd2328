#!/usr/bin/env bash
# backprop-recall on the sample run (seed 1 on examples/alphabet): the report, a noise
# run and the curve (the cases of tests/fixtures/recall/cases, "FILE ARGUMENT..." a line)
# and the tables of --curve --data against the checked files of tests/fixtures/recall/,
# which scripts/record_sample_run.sh re-makes.
#
#   bash tests/recall_sample_test.sh BIN_DIR EXAMPLES_DIR
# shellcheck source=sample_run_prelude.sh
source "$(dirname "$0")/sample_run_prelude.sh"
checked=$fixtures/recall

cd "$sample" || exit 1
while read -r name arguments; do
  # shellcheck disable=SC2086 # the arguments are words
  "$bin/backprop-recall" $arguments >out.txt 2>err.txt
  status=$?
  { [ $status -eq 0 ] && [ ! -s err.txt ]; } || fail "$arguments: status $status, $(cat err.txt)"
  cmp -s "$checked/$name" out.txt || { fail "$name differs:"; diff "$checked/$name" out.txt | head -20; }
done <"$checked/cases"
names=$("$bin/backprop-recall" --curve --data)
[ "$names" = "$(printf 'backprop-recall.tsv\nbackprop-recall-noise.tsv\nbackprop-recall-texts.tsv')" ] ||
  fail "--curve --data named: $names"
for table in recall recall-noise recall-texts; do
  cmp -s "$checked/sample-$table.tsv" "backprop-$table.tsv" ||
    fail "backprop-$table.tsv differs from tests/fixtures/recall/sample-$table.tsv"
done
exit $failed
