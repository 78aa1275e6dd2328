#!/usr/bin/env bash
# Records a transcript case from a run of the built program: writes the case's stdout,
# stderr (removed when empty), status and the files of expect/ (those it already holds,
# and the FILEs named here) from what the run leaves. Review the change with git diff and
# check every line by hand before committing it.
#
#   bash tests/tools/record_transcript.sh PROGRAM CASE [FILE...]
#   bash tests/tools/record_transcript.sh PROGRAM --all    every case of PROGRAM
#   bash tests/tools/record_transcript.sh --all            every case of every program
#
# The case folder tests/transcripts/PROGRAM/CASE/ must hold its input (and may hold args
# and files/); the program is taken from build/bin/, or from $NEURODES_BIN. After a
# deliberate change, --all records every case again, and git diff shows what changed.
set -eu
shopt -s nullglob
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ "${1:-}" = --all ] || [ "${2:-}" = --all ]; then
  case $# in
    1) set -- "$root"/tests/transcripts/*/*/input ;;
    2) set -- "$root/tests/transcripts/$1"/*/input ;;
    *) set -- ;;
  esac
  if [ $# -eq 0 ]; then
    echo "usage: $0 [PROGRAM] --all" >&2
    exit 2
  fi
  for input in "$@"; do
    case_dir=$(dirname "$input")
    bash "$0" "$(basename "$(dirname "$case_dir")")" "$(basename "$case_dir")" >/dev/null
  done
  echo "recorded $# cases; read git diff before committing them"
  exit 0
fi
if [ $# -lt 2 ]; then
  echo "usage: $0 PROGRAM CASE [FILE...]" >&2
  exit 2
fi
program=${NEURODES_BIN:-$root/build/bin}/$1
case_dir=$root/tests/transcripts/$1/$2
shift 2
[ -x "$program" ] || { echo "$program is not built" >&2; exit 1; }
[ -f "$case_dir/input" ] || { echo "$case_dir/input is missing" >&2; exit 1; }
# shellcheck source=../transcript_case.sh
source "$root/tests/transcript_case.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run_status=0
run_case "$program" "$case_dir" "$scratch" || run_status=$?

cp "$scratch/.stdout" "$case_dir/stdout"
if [ -s "$scratch/.stderr" ]; then cp "$scratch/.stderr" "$case_dir/stderr"; else rm -f "$case_dir/stderr"; fi
echo "$run_status" >"$case_dir/status"
kept=()
if [ -d "$case_dir/expect" ]; then
  for file in "$case_dir/expect"/*; do kept+=("$(basename "$file")"); done
fi
for name in ${kept[@]+"${kept[@]}"} "$@"; do
  [ -f "$scratch/$name" ] || { echo "the run left no file $name" >&2; exit 1; }
  mkdir -p "$case_dir/expect"
  cp "$scratch/$name" "$case_dir/expect/$name"
done
echo "recorded $case_dir (status $run_status)"
