#!/usr/bin/env bash
# Builds everything and runs every check: the test suite in the plain build, the web
# edition's tests in headless Chromium, Firefox and WebKit at once against those
# programs, the Debian package and its manual pages (lintian), each fuzz target for a
# bounded time, the static checks, and the test suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer. Fails when any of them fails.
#
# The browser tests take longest, and some of their checks are timed (a Stop acted on
# within 0.3 s, a first prompt within 0.5 s): they run beside the other checks, which
# run at the lowest priority so that they take only what the browsers leave.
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
suite() {
  echo "=== $1 suite"
  ctest --preset "$1" -j "$jobs"
}

build default
echo "=== web build"
bash scripts/build_web.sh
build asan
browser_log=build-web/browser_test.log
echo "=== browser tests (their lines in $browser_log, shown when they end)"
node tests/web/browser_test.mjs build-web/site build/bin >"$browser_log" 2>&1 &
browser=$!
# The other checks, one after another, each run even where one before failed.
checks() {
  renice -n 19 -p "$BASHPID" >/dev/null
  local failed=0
  suite default || failed=1
  node --test tests/web/plots_test.mjs || failed=1
  bash tests/package_test.sh || failed=1
  bash scripts/fuzz.sh || failed=1
  bash scripts/static_checks.sh || failed=1  # on the compile commands of the plain and fuzz builds
  suite asan || failed=1
  return $failed
}
others=0
(checks) || others=1
browser_status=0
wait "$browser" || browser_status=1
echo "=== browser tests"
cat "$browser_log"
echo "=== all checks in $((SECONDS - started)) s"
[ "$others" -eq 0 ] && [ "$browser_status" -eq 0 ]
