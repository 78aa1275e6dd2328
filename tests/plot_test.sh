#!/usr/bin/env bash
# backprop-plot on the sample run (seed 1 on examples/alphabet), end to end with gnuplot:
# the tables against checked files, the PNG and SVG pictures checked as images, the
# character pictures on a fixed width, a record cut short, gnuplot missing or failing
# (no file left behind), and a run of 100 MB drawn in flat memory, from a file and from
# a pipe. The checked files are re-made by scripts/record_sample_run.sh.
#
#   bash tests/plot_test.sh BIN_DIR EXAMPLES_DIR
# shellcheck source=sample_run_prelude.sh
source "$(dirname "$0")/sample_run_prelude.sh"
checked=$fixtures/plot

# The files of a folder, hidden ones too, one a line.
files_of() { find "$1" -mindepth 1 -maxdepth 1 -printf '%P\n' | sort; }

# --- the sample run
cd "$sample" || exit 1
three() { printf 'backprop-error.%s\nbackprop-weights.%s\nbackprop-responses.%s' "$1" "$1" "$1"; }
[ "$("$bin/backprop-plot" --data)" = "$(three tsv; printf '\nbackprop-texts.tsv')" ] ||
  fail "--data did not name its four files"
for table in backprop-error.tsv backprop-weights.tsv backprop-responses.tsv backprop-texts.tsv; do
  cmp -s "$checked/sample-$table" "$table" || fail "$table differs from tests/fixtures/plot/sample-$table"
done
rm backprop-*.tsv

for format in png svg; do
  option=; [ $format = svg ] && option=--svg
  names=$("$bin/backprop-plot" $option 2>"$scratch/stderr")
  status=$?
  { [ $status -eq 0 ] && [ ! -s "$scratch/stderr" ]; } || fail "$format: status $status, $(cat "$scratch/stderr")"
  [ "$names" = "$(three $format)" ] || fail "$format: files named: $names"
done
python3 "$tests/sample_pictures.py" || fail "the pictures are not what they should be"
rm -f backprop-*.png backprop-*.svg

# On a fixed window size; standard output is not a terminal, so COLUMNS and LINES count.
COLUMNS=80 LINES=24 "$bin/backprop-plot" --terminal >terminal.txt 2>"$scratch/stderr" ||
  fail "--terminal: $(cat "$scratch/stderr")"
cmp -s "$checked/sample-terminal.txt" terminal.txt || {
  fail "--terminal output differs from tests/fixtures/plot/sample-terminal.txt:"
  diff "$checked/sample-terminal.txt" terminal.txt | head -20
}
rm terminal.txt

# --- a record cut short inside pass 100: the curve of 99 passes, no weights or responses
cut=$scratch/cut
mkdir "$cut"
line=$(grep -n 'Total error this pass' "$sample/backprop.out" | sed -n 99p | cut -d: -f1)
head -n $((line + 5)) "$sample/backprop.out" >"$cut/backprop.out"
cd "$cut" || exit 1
names=$("$bin/backprop-plot" 2>"$scratch/stderr")
status=$?
{ [ $status -eq 0 ] && [ "$names" = backprop-error.png ]; } || fail "cut short: status $status, files $names"
[ "$(cat "$scratch/stderr")" = \
  "backprop-plot: backprop.out ends inside pass 100 at line $((line + 5)); drew passes 1 to 99" ] ||
  fail "cut short: $(cat "$scratch/stderr")"

# --- gnuplot missing, or failing: one line, status 1, nothing left behind
nowhere=$scratch/nowhere  # a PATH without gnuplot
mkdir "$nowhere" "$scratch/missing" "$scratch/failing" "$scratch/gnuplot"
printf '#!/bin/sh\n/bin/cat >/dev/null\necho "gnuplot: no such terminal" >&2\nexit 1\n' >"$scratch/gnuplot/gnuplot"
chmod +x "$scratch/gnuplot/gnuplot"
for case in missing failing; do
  folder=$scratch/$case
  cp "$sample/backprop.out" "$folder/"
  cd "$folder" || exit 1
  path=$nowhere
  [ $case = failing ] && path=$scratch/gnuplot
  for option in "" --svg --terminal; do
    PATH=$path "$bin/backprop-plot" $option >"$scratch/stdout" 2>"$scratch/stderr"
    status=$?
    case $case in
      missing) expected="backprop-plot: gnuplot is not installed; install the Debian package gnuplot-nox" ;;
      failing) expected="gnuplot: no such terminal" ;;
    esac
    { [ $status -eq 1 ] && [ "$(head -n 1 "$scratch/stderr")" = "$expected" ]; } ||
      fail "gnuplot $case $option: status $status, $(cat "$scratch/stderr")"
    [ "$(files_of "$folder")" = backprop.out ] || fail "gnuplot $case $option left $(files_of "$folder")"
    [ ! -s "$scratch/stdout" ] || fail "gnuplot $case $option printed $(cat "$scratch/stdout")"
  done
done
cd "$scratch/missing" || exit 1
PATH=$nowhere "$bin/backprop-plot" --data >/dev/null || fail "--data needs gnuplot"
cmp -s "$checked/sample-backprop-error.tsv" backprop-error.tsv || fail "--data without gnuplot differs"

# --- a run of a training set that never completes, stopped at 100 MB: memory stays flat
long=$scratch/long
mkdir "$long"
cd "$long" || exit 1
{
  printf '5  7  1\n2\n'
  for desired in '0 0 0 0 0 0 0 0' '1 1 1 1 1 1 1 1'; do
    printf '1 1 1 1 1\n%.0s' 1 2 3 4 5 6 7
    echo "$desired"
  done
} >alphabet
printf '7\n' | "$bin/backprop" >/dev/null &
trainer=$!
while kill -0 $trainer 2>/dev/null && [ "$(stat -c %s backprop.out 2>/dev/null || echo 0)" -lt 100000000 ]; do
  sleep 0.05
done
kill -TERM $trainer 2>/dev/null
wait $trainer
size=$(stat -c %s backprop.out)
[ "$size" -ge 100000000 ] || fail "the long run stopped at $size bytes"
# The peak resident size in KiB of the program and of gnuplot, its child (GNU time's own
# size is below either).
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
for option in --data ""; do
  small=$(cd "$sample" && peak "$bin/backprop-plot" $option) || fail "peak size of the sample run"
  large=$(peak "$bin/backprop-plot" $option) || fail "peak size of the long run"
  echo "peak resident size ${option:---png}: sample run $small KiB, $((size / 1000000)) MB run $large KiB"
  [ "$large" -lt $((small + 4096)) ] || fail "${option:---png}: $large KiB for the long run, $small for the sample"
done
mv backprop-error.tsv file-error.tsv
# shellcheck disable=SC2002 # cat: standard input must be a pipe, not the file
piped=$(cat backprop.out | peak "$bin/backprop-plot" --data -) || fail "peak size of the long run through a pipe"
echo "peak resident size --data -: $((size / 1000000)) MB run through a pipe $piped KiB"
[ "$piped" -lt $((small + 4096)) ] || fail "--data -: $piped KiB for the long run through a pipe"
cmp -s file-error.tsv backprop-error.tsv || fail "the long run through a pipe gave another table"

[ $failed -eq 0 ] && echo "backprop-plot: all checks passed"
exit $failed
