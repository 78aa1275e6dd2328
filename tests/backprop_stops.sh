#!/usr/bin/env bash
# backprop stopped from outside: an interrupt during training, and a report file that
# cannot be written (a full disk, from a link to /dev/full), early and at the close.
set -u
program=$1
examples=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
file_error_end=$'\n error in writing output file!\n\n Program terminating with file error'

# Interrupt. A desired output of 2 can never be met, and the pattern's error stays below
# 16, so training runs until it is interrupted; let it pass 32767 presentations first.
printf '5 1 1\n1\n1 1 1 1 1\n2 0 0 0 0 0 0 0\n' >alphabet
"$program" <<<1 >console.txt &
pid=$!
for _ in $(seq 600); do
  [ "$(stat -c %s backprop.out 2>/dev/null || echo 0)" -gt 12000000 ] && break
  sleep 0.1
done
kill -INT $pid
for _ in $(seq 100); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then
  kill -KILL $pid
  fail "interrupt: still running 10 seconds after SIGINT"
fi
wait $pid
status=$?
[ $status -eq 130 ] || fail "interrupt: exit status $status, expected 130"
# The file ends with a whole record: a trace block's line end or a pass total line.
last=$(tail -c 200 backprop.out | tail -n 1)
if [ "$(tail -c 1 backprop.out | od -An -c | tr -d ' ')" != '\n' ] &&
   ! [[ $last =~ ^\ Total\ error\ this\ pass\ thru\ input\ file:\ +[0-9]+\.[0-9]{3}$ ]]; then
  fail "interrupt: the file ends in the middle of a record: '$last'"
fi
# Every presentation is numbered, one after the other, past 32767.
awk '/^ Iteration # / { if ($3 != ++n) { print "presentation " n " numbered " $3; exit 1 } }
     END { if (n <= 32767) { print "only " n " presentations"; exit 1 } }' backprop.out ||
  fail "interrupt: iteration numbers"

# A full disk, met during training: the sample set writes more than a buffer per pass.
rm -f backprop.out console.txt
cp "$examples/alphabet" alphabet
ln -s /dev/full backprop.out
"$program" <<<1 >console.txt
status=$?
[ $status -eq 1 ] || fail "full disk: exit status $status, expected 1"
[[ $(cat console.txt) == *"$file_error_end" ]] || fail "full disk: console ends: $(tail -c 120 console.txt)"
grep -q 'TRAINING COMPLETE' console.txt && fail "full disk: training went on after the failure"

# A full disk met only when the file is closed: a set of no patterns writes little.
printf '5 7 1\n0\n' >alphabet
"$program" <<<1 >console.txt
status=$?
[ $status -eq 1 ] || fail "full disk at close: exit status $status, expected 1"
[[ $(cat console.txt) == *$'Posting final weights to file...'"$file_error_end" ]] ||
  fail "full disk at close: console ends: $(tail -c 120 console.txt)"

exit $failed
