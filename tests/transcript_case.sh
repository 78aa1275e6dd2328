# Runs one transcript case, for run_transcript.sh and record_transcript.sh (sourced by
# both): the program in the scratch folder given, which starts with the case's files/,
# with the case's args (one argument a line) and scripted standard input. Leaves
# standard output and standard error in .stdout and .stderr there; sets run_status.
run_case() {
  local program=$1 case_dir=$2 scratch=$3
  local -a args=()
  if [ -d "$case_dir/files" ]; then cp -R "$case_dir/files/." "$scratch/"; fi
  if [ -f "$case_dir/args" ]; then mapfile -t args <"$case_dir/args"; fi
  run_status=0
  (cd "$scratch" && timeout 60 "$program" "${args[@]}" <"$case_dir/input" \
    >"$scratch/.stdout" 2>"$scratch/.stderr") || run_status=$?
}
