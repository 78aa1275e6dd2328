#!/usr/bin/env bash
# backprop-plot on the sample run (seed 1 on examples/alphabet), end to end with gnuplot:
# the tables against checked files, the PNG and SVG pictures checked as images, the
# character pictures on a fixed width, a record cut short, gnuplot missing or failing
# (no file left behind), and a run of 100 MB drawn in flat memory, from a file and from
# a pipe. The checked files are re-made by scripts/record_sample_run.sh.
#
#   bash tests/plot_test.sh BIN_DIR EXAMPLES_DIR
set -u
bin=$(cd "$1" && pwd)
examples=$(cd "$2" && pwd)
checked=$(cd "$(dirname "$0")" && pwd)/fixtures/plot
failed=0
fail() { echo "FAIL: $*"; failed=1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The files of a folder, hidden ones too, one a line.
files_of() { find "$1" -mindepth 1 -maxdepth 1 -printf '%P\n' | sort; }

# --- the sample run
sample=$scratch/sample
mkdir "$sample"
cp "$examples/alphabet" "$sample/"
(cd "$sample" && printf '1\n' | "$bin/backprop" >/dev/null) || fail "backprop did not complete"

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
CHECKED=$checked python3 - <<'PYTHON' || fail "the pictures are not what they should be"
import os, re, struct, sys, zlib
import xml.etree.ElementTree as tree

def check_png(name, size):
    data = open(name, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", name + ": no PNG signature"
    at, kinds, image = 8, [], b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert zlib.crc32(kind + body) == crc, f"{name}: bad CRC in {kind}"
        kinds.append(kind)
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
            assert (width, height) == size, f"{name}: {width} by {height}, not {size}"
        if kind == b"IDAT":
            image += body
        at += 12 + length
    assert kinds[0] == b"IHDR" and kinds[-1] == b"IEND", f"{name}: chunks {kinds}"
    zlib.decompress(image)  # the pixels are a whole zlib stream

SVG = "{http://www.w3.org/2000/svg}"

def check_svg(name, size, title, texts):
    root = tree.parse(name).getroot()  # fails on XML that is not well-formed
    assert root.tag == SVG + "svg", f"{name}: root {root.tag}"
    assert (root.get("width"), root.get("height")) == size, f"{name}: {root.attrib}"
    assert root.find(SVG + "title").text == title, f"{name}: title {root.find(SVG + 'title').text}"
    drawn = "".join(root.itertext())
    for words in [title] + texts:
        assert words in drawn, f"{name}: {words!r} is not drawn"

# The run's own numbers, from its checked tables: passes, iterations, each layer's
# largest weight and a final output.
def rows(name):
    lines = open(os.path.join(os.environ["CHECKED"], "sample-" + name)).read().split("\n")
    return [line.split("\t") for line in lines[1:] if line]

passes = rows("backprop-error.tsv")
weights = rows("backprop-weights.tsv")
largest = {layer: max(abs(float(row[5])) for row in weights if row[0] == layer)
           for layer in ("middle", "output")}
error_title = (f"Error of each pass: {len(passes)} passes, training complete after "
               f"{int(passes[-1][1]) + 1} iterations")
final_output = f"{float(rows('backprop-responses.tsv')[-1][3]):.2f}"
# The completion bound, from backprop's shape header.
shape = open(os.path.join(os.environ["CHECKED"], "..", "..", "..", "backprop", "shape.hpp")).read()
completion_bound = re.search(r"#define BACKPROP_COMPLETION_BOUND (\S+)", shape).group(1)

try:
    check_png("backprop-error.png", (1200, 800))
    check_png("backprop-weights.png", (1500, 640))
    check_png("backprop-responses.png", (1200, 800))
    check_svg("backprop-error.svg", ("1200", "800"),
              error_title,
              ["pass total", "pattern 0 (A)", "pattern 9 (J)", f"completion bound ({completion_bound} a pattern)"])
    check_svg("backprop-weights.svg", ("1500", "640"),
              "backprop: the final weights (white positive, black negative; a square's area "
              "is the weight's size)",
              ["middle neurode 3", f"largest weight in this layer: {largest['middle']:.3f}",
               f"largest weight in this layer: {largest['output']:.3f}"])
    check_svg("backprop-responses.svg", ("1200", "800"),
              "backprop: the final response to each pattern (a square's darkness is the "
              "output, from white 0 to black 1)",
              ["pattern 0 (A)", "pattern 9 (J)", "desired outputs", "final outputs", final_output])
except (AssertionError, tree.ParseError, zlib.error) as problem:
    print(problem)
    sys.exit(1)
PYTHON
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
