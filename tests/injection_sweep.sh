#!/usr/bin/env bash
# Write failures injected with strace: for every N, the Nth write to one file and every
# write after it fail with ENOSPC, through a whole sample session. Swept over the writes
# to backprop.out and to standard output (a file) of backprop, and to standard output of
# outstar and adaline: every run must end with status 1 and its error line, never with
# success and never by a signal.
set -u
bin=$1
examples=$2
command -v strace >/dev/null || { echo "FAIL: strace is missing (Debian package strace)"; exit 1; }
# LeakSanitizer cannot run under strace; the sanitizer build still checks all else.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
file_error_end=$'\n error in writing output file!\n\n Program terminating with file error'
runs=0

# run PROGRAM INPUT TARGET [N]: the program on the sample files with INPUT typed and its
# standard output in console.txt; with N, writes to TARGET fail from the Nth on. The
# writes to TARGET are listed in trace.txt.
run() {
  local program=$1 input=$2 target=$scratch/$3 when=${4:-}
  rm -f backprop.out console.txt kelscript
  cp "$examples"/* .
  local inject=()
  [ -n "$when" ] && inject=(-e "inject=write:error=ENOSPC:when=$when+")
  printf '%s' "$input" | strace -qq -o trace.txt -P "$target" -e trace=write "${inject[@]}" \
    "$bin/$program" >console.txt 2>errors.txt
  status=$?
}

sweep() {
  local program=$1 input=$2 target=$3
  run "$program" "$input" "$target"
  local count
  count=$(grep -c '^write(' trace.txt)
  [ "$status" -eq 0 ] || fail "$program: the plain session ends with status $status"
  [ "$count" -gt 0 ] || fail "$program: no write to $target seen"
  for n in $(seq "$count"); do
    run "$program" "$input" "$target" "$n"
    runs=$((runs + 1))
    local where="$program, writes to $target failing from the ${n}th of $count"
    if [ "$status" -ne 1 ]; then
      fail "$where: exit status $status"
    elif [ "$target" = console.txt ]; then
      [ "$(cat errors.txt)" = "$program: write error on standard output: No space left on device" ] ||
        fail "$where: error stream '$(cat errors.txt)'"
    else
      [[ $(cat console.txt) == *"$file_error_end" ]] || fail "$where: console ends '$(tail -c 80 console.txt)'"
      [ -s errors.txt ] && fail "$where: error stream '$(cat errors.txt)'"
    fi
  done
  echo "$program: $count injected failures of the writes to $target"
}

sweep backprop $'1\n' backprop.out
sweep backprop $'1\n' console.txt
sweep outstar $'1\n0\n0\n1\n40\n2\n5\n3\n-30\n3\n4\n-1\n0\n' console.txt
sweep adaline $'1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n' console.txt
echo "$runs runs"
exit $failed
