#!/usr/bin/env bash
# Builds everything and runs every check: the test suite in the plain build, the web
# edition's tests in headless Chromium, Firefox and WebKit at once against those
# programs, the Debian package and
# its manual pages (lintian), each fuzz
# target for a bounded time, the static checks, and the test suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer. Fails when any of them fails.
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
jobs=$(nproc)

suite() {
  echo "=== $1 build"
  cmake --preset "$1"
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}

suite default
echo "=== web build"
bash scripts/build_web.sh
node --test tests/web/plots_test.mjs
node tests/web/browser_test.mjs build-web/site build/bin
bash tests/package_test.sh
bash scripts/fuzz.sh
bash scripts/static_checks.sh  # on the compile commands of the plain and fuzz builds
suite asan
