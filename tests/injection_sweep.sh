#!/usr/bin/env bash
# Write failures injected with strace: for every N, the Nth write to one file and every
# write after it fail with ENOSPC, through a whole sample session. Swept over the writes
# to standard output (a file) of every program of tests/programs.py, with its session
# there, and to each record it writes (backprop.out): every run must end with status 1
# and its error line (for a record, the console's and the reason on the error stream),
# never with success and never by a signal.
#
#   bash tests/injection_sweep.sh BIN_DIR EXAMPLES_DIR
set -u
bin=$(cd "$1" && pwd) || exit 1
examples=$(cd "$2" && pwd) || exit 1
programs="python3 $(cd "$(dirname "$0")" && pwd)/programs.py"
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

# run PROGRAM INPUT TARGET [N]: the program on the sample files with the file INPUT typed
# and its standard output in console.txt; with N, writes to TARGET fail from the Nth on.
# The writes to TARGET are listed in trace.txt; the files of written are removed first.
run() {
  local program=$1 input=$2 target=$scratch/$3 when=${4:-}
  rm -f console.txt "${written[@]}"
  cp "$examples"/* .
  local inject=()
  [ -n "$when" ] && inject=(-e "inject=write:error=ENOSPC:when=$when+")
  strace -qq -o trace.txt -P "$target" -e trace=write "${inject[@]}" \
    "$bin/$program" <"$input" >console.txt 2>errors.txt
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
      [ "$(cat errors.txt)" = "$program: $3: No space left on device" ] ||
        fail "$where: error stream '$(cat errors.txt)'"
    fi
  done
  echo "$program: $count injected failures of the writes to $target"
}

# The sessions are kept beside the scratch folder, whose files each run replaces.
sessions=$(mktemp -d)
trap 'rm -rf "$scratch" "$sessions"' EXIT
for program in $($programs names); do
  $programs session "$program" >"$sessions/$program"
  mapfile -t written < <($programs writes "$program")
  for record in $($programs writes "$program" records); do
    sweep "$program" "$sessions/$program" "$record"
  done
  sweep "$program" "$sessions/$program" console.txt
done
echo "$runs runs"
exit $failed
