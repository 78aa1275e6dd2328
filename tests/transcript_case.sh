# shellcheck shell=bash
# Runs one transcript case, for run_transcript.sh and tools/record_transcript.sh
# (sourced by both): the program in the scratch folder given, which starts with the
# files named in the case's from (NAME PATH a line, PATH from the repository's root) and
# then its files/, with the case's args (one argument a line) and scripted standard
# input. Leaves standard output and standard error in .stdout and .stderr there; its
# status is the program's.
transcript_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

run_case() {
  local program=$1 case_dir=$2 scratch=$3 name path
  local -a args=()
  if [ -f "$case_dir/from" ]; then
    while read -r name path; do
      [ -z "$name" ] || cp "$transcript_root/$path" "$scratch/$name"
    done <"$case_dir/from"
  fi
  if [ -d "$case_dir/files" ]; then cp -R "$case_dir/files/." "$scratch/"; fi
  if [ -f "$case_dir/args" ]; then mapfile -t args <"$case_dir/args"; fi
  (cd "$scratch" && timeout 60 "$program" "${args[@]}" <"$case_dir/input" \
    >"$scratch/.stdout" 2>"$scratch/.stderr")
}
