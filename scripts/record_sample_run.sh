#!/usr/bin/env bash
# Re-makes what the repository keeps of the sample run (seed 1 on examples/alphabet):
# the pictures docs/backprop-{error,weights,responses}.png that the README shows, the
# checked files of tests/fixtures/plot/ (the four tables and the terminal pictures at 80
# by 24) that plot_test.sh compares with, and those of tests/fixtures/recall/
# (backprop-recall's reports and tables) that recall_sample_test.sh compares with. Review
# the change with git diff, and open the pictures, before committing it.
#
#   bash scripts/record_sample_run.sh   (the programs of build/bin/, or of $NEURODES_BIN)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${NEURODES_BIN:-$root/build/bin}
for program in backprop backprop-plot backprop-recall; do
  [ -x "$bin/$program" ] || { echo "$bin/$program is not built" >&2; exit 1; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$root/examples/alphabet" "$scratch/"
cd "$scratch"
printf '1\n' | "$bin/backprop" >/dev/null

"$bin/backprop-plot" --data >/dev/null
for table in error weights responses texts; do
  cp "backprop-$table.tsv" "$root/tests/fixtures/plot/sample-backprop-$table.tsv"
done
# Standard output is not a terminal, so COLUMNS and LINES give the size.
COLUMNS=80 LINES=24 "$bin/backprop-plot" --terminal >"$root/tests/fixtures/plot/sample-terminal.txt"
"$bin/backprop-plot" >/dev/null
cp backprop-error.png backprop-weights.png backprop-responses.png "$root/docs/"
# backprop-recall's cases, as recall_sample_test.sh runs them.
while read -r name arguments; do
  # shellcheck disable=SC2086 # the arguments are words
  "$bin/backprop-recall" $arguments >"$root/tests/fixtures/recall/$name"
done <"$root/tests/fixtures/recall/cases"
"$bin/backprop-recall" --curve --data >/dev/null
cp backprop-recall.tsv "$root/tests/fixtures/recall/sample-recall.tsv"
cp backprop-recall-noise.tsv "$root/tests/fixtures/recall/sample-recall-noise.tsv"
cp backprop-recall-texts.tsv "$root/tests/fixtures/recall/sample-recall-texts.tsv"
echo "recorded tests/fixtures/plot/sample-*, tests/fixtures/recall/sample-* and docs/*.png from the sample run"
