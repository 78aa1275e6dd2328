#!/usr/bin/env bash
# Builds everything and runs every check: the test suite in the plain build, the web
# edition's tests in headless Chromium, Firefox and WebKit against those programs, the
# Debian package and its manual pages (lintian), each fuzz target for a bounded time,
# the static checks, and the test suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer. Fails when any of them fails; each check runs even where
# one before it failed.
#
# The builds come first, then the checks other than the browser tests, in two lanes at
# once, then the browser tests, whose engines and longest groups run at once: some of
# their checks are timed (a Stop acted on within 0.3 s, a first prompt within 0.5 s),
# and those want a machine that no other check loads.
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
jobs=$(nproc)
started=$SECONDS

build() {
  echo "=== $1 build"
  cmake --preset "$1"
  cmake --build --preset "$1" -j "$jobs"
}

build default
echo "=== web build"
bash scripts/build_web.sh
build asan

# Runs a check with its lines in the log of its lane (shown when the lanes have ended);
# a failure is told there.
check() {
  local log=$1
  shift
  echo "=== $*" >>"$log"
  "$@" >>"$log" 2>&1 || { echo "FAIL: $*" >>"$log"; return 1; }
}
suites=build/suites.log
others=build/others.log
rm -f "$suites" "$others"
status=0
{
  failed=0
  check "$suites" ctest --preset default -j "$jobs" || failed=1
  check "$suites" ctest --preset asan -j "$jobs" || failed=1
  exit $failed
} &
suites_lane=$!
check "$others" node --test tests/web/plots_test.mjs tests/web/trace_reader_test.mjs || status=1
check "$others" bash scripts/fuzz.sh || status=1
check "$others" bash scripts/static_checks.sh || status=1  # on the plain and fuzz builds' compile commands
check "$others" bash tests/package_test.sh || status=1
wait "$suites_lane" || status=1
cat "$suites" "$others"
echo "=== browser tests"
node tests/web/browser_test.mjs build-web/site build/bin || status=1
echo "=== all checks in $((SECONDS - started)) s"
exit $status
