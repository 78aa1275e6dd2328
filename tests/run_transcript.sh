#!/usr/bin/env bash
# Runs one whole-program transcript case: the program in a fresh scratch folder with the
# case's scripted standard input, then its standard output, standard error, exit status
# and the files it leaves compared byte for byte with what the case expects.
#
# A case folder holds:
#   input    standard input
#   args     the program's arguments, one a line (optional)
#   stdout   the expected standard output
#   status   the expected exit status
#   stderr   the expected standard error (if absent, standard error must be empty)
#   from     files put into the scratch folder before the run from elsewhere in the
#            repository, "NAME PATH" a line, PATH from the repository's root; each must
#            be there unchanged afterwards, unless expect/ holds NAME (optional)
#   files/   files put into the scratch folder before the run (optional)
#   expect/  files that must be in the scratch folder afterwards, as given (optional)
#   absent   names of files that must not exist afterwards, one a line (optional)
# tools/record_transcript.sh writes stdout, stderr, status and expect/ from a run.
set -u
program=$1
case_dir=$2
# shellcheck source=transcript_case.sh
source "$(dirname "$0")/transcript_case.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
run_case "$program" "$case_dir" "$scratch" || status=$?

failed=0
fail() { echo "FAIL: $*"; failed=1; }

if ! cmp -s "$case_dir/stdout" "$scratch/.stdout"; then
  fail "standard output differs (expected, then actual):"
  diff "$case_dir/stdout" "$scratch/.stdout" | head -40
fi
if [ -f "$case_dir/stderr" ]; then
  cmp -s "$case_dir/stderr" "$scratch/.stderr" || fail "standard error: $(cat -A "$scratch/.stderr")"
elif [ -s "$scratch/.stderr" ]; then
  fail "unexpected standard error: $(cat -A "$scratch/.stderr")"
fi
expected_status=$(cat "$case_dir/status")
[ "$status" = "$expected_status" ] || fail "exit status $status, expected $expected_status"
if [ -d "$case_dir/expect" ]; then
  for expected in "$case_dir/expect"/*; do
    name=$(basename "$expected")
    if [ ! -f "$scratch/$name" ]; then
      fail "file $name was not left"
    elif ! cmp -s "$expected" "$scratch/$name"; then
      fail "file $name differs (expected, then actual):"
      diff "$expected" "$scratch/$name" | head -40
    fi
  done
fi
if [ -f "$case_dir/from" ]; then
  while read -r name path; do
    [ -z "$name" ] || [ -f "$case_dir/expect/$name" ] || grep -qx "$name" "$case_dir/absent" 2>/dev/null ||
      cmp -s "$transcript_root/$path" "$scratch/$name" || fail "file $name was changed"
  done <"$case_dir/from"
fi
if [ -f "$case_dir/absent" ]; then
  while read -r name; do
    [ -z "$name" ] || [ ! -e "$scratch/$name" ] || fail "file $name should not exist"
  done <"$case_dir/absent"
fi
exit $failed
