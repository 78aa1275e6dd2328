#!/usr/bin/env bash
# The transcript harness itself, on a stand-in program that echoes its arguments and
# input: args reach the program one line an argument, a wrong status or file fails the
# case, a file brought by from reaches the program and must be left unchanged, and a
# recorded case passes and re-records to the same bytes, and --all records every case,
# or every case of one program, again.
set -u
tests=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

mkdir -p "$work/bin" "$work/case"
cat >"$work/bin/echo_args" <<'PROGRAM'
#!/usr/bin/env bash
for argument in "$@"; do printf '[%s]\n' "$argument"; done
cat
echo made >made.txt
exit 3
PROGRAM
chmod +x "$work/bin/echo_args"
printf '%s\n' '--help' 'two words' '' '-x' >"$work/case/args"
printf 'typed\n' >"$work/case/input"
printf '[--help]\n[two words]\n[]\n[-x]\ntyped\n' >"$work/case/stdout"
echo 3 >"$work/case/status"
mkdir "$work/case/expect"
echo made >"$work/case/expect/made.txt"

bash "$tests/run_transcript.sh" "$work/bin/echo_args" "$work/case" >/dev/null ||
  fail "a case with args does not pass"
echo 0 >"$work/case/status"
bash "$tests/run_transcript.sh" "$work/bin/echo_args" "$work/case" >/dev/null &&
  fail "a wrong exit status passes"
echo 3 >"$work/case/status"
echo other >"$work/case/expect/made.txt"
bash "$tests/run_transcript.sh" "$work/bin/echo_args" "$work/case" >/dev/null &&
  fail "a wrong file passes"

# A file brought from the repository reaches the program, and changing it fails the case.
echo "brought.txt examples/pattern" >"$work/case/from"
printf '#!/usr/bin/env bash\ncmp -s brought.txt %s/../examples/pattern || exit 9\ncat >/dev/null\n' \
  "$tests" >"$work/bin/reader"
printf '#!/usr/bin/env bash\necho changed >>brought.txt\ncat >/dev/null\n' >"$work/bin/changer"
chmod +x "$work/bin/reader" "$work/bin/changer"
mkdir "$work/quiet"
cp "$work/case/from" "$work/case/input" "$work/quiet/"
: >"$work/quiet/stdout"
echo 0 >"$work/quiet/status"
bash "$tests/run_transcript.sh" "$work/bin/reader" "$work/quiet" >/dev/null ||
  fail "a file of from does not reach the program"
bash "$tests/run_transcript.sh" "$work/bin/changer" "$work/quiet" >/dev/null &&
  fail "a file of from that the program changes passes"
rm "$work/case/from"

# The recorder works on tests/transcripts/PROGRAM/CASE of a tree; give it one.
mkdir -p "$work/tree/tests/transcripts/echo_args" "$work/tree/tests/tools"
cp "$tests/transcript_case.sh" "$work/tree/tests/"
cp "$tests/tools/record_transcript.sh" "$work/tree/tests/tools/"
recorded=$work/tree/tests/transcripts/echo_args/case
cp -R "$work/case" "$recorded"
rm "$recorded/stdout" "$recorded/status"
NEURODES_BIN=$work/bin bash "$work/tree/tests/tools/record_transcript.sh" echo_args case >/dev/null ||
  fail "recording fails"
cp -R "$recorded" "$work/first"
NEURODES_BIN=$work/bin bash "$work/tree/tests/tools/record_transcript.sh" echo_args case >/dev/null
diff -r "$work/first" "$recorded" >/dev/null || fail "re-recording changes the case"
[ "$(cat "$recorded/expect/made.txt")" = made ] || fail "the expected file is not re-recorded"
cmp -s "$work/case/args" "$recorded/args" || fail "recording changes args"
bash "$tests/run_transcript.sh" "$work/bin/echo_args" "$recorded" >/dev/null ||
  fail "a recorded case does not pass"

other=$work/tree/tests/transcripts/echo_again/case
mkdir -p "$(dirname "$other")"
cp -R "$recorded" "$other"
cp "$work/bin/echo_args" "$work/bin/echo_again"
echo stale | tee "$recorded/stdout" >"$other/stdout"
NEURODES_BIN=$work/bin bash "$work/tree/tests/tools/record_transcript.sh" --all >/dev/null ||
  fail "recording --all fails"
{ diff -r "$work/first" "$recorded" && diff -r "$work/first" "$other"; } >/dev/null ||
  fail "--all does not record every case again"
echo stale | tee "$recorded/stdout" >"$other/stdout"
NEURODES_BIN=$work/bin bash "$work/tree/tests/tools/record_transcript.sh" echo_again --all >/dev/null
{ diff -r "$work/first" "$other" && [ "$(cat "$recorded/stdout")" = stale ]; } >/dev/null ||
  fail "PROGRAM --all does not record exactly that program's cases again"
exit $failed
