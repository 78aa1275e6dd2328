#!/usr/bin/env bash
# Builds the web edition (preset web, in build-web/, its site in build-web/site/): installs
# Emscripten, the browsers and npm where they are missing (as setup.sh does), runs npm ci
# in web/ whenever its lock file changed since the last one (no package may download a
# browser of its own: the tests drive Debian's), and builds. The build is quiet:
# its output goes to build-web/build.log, shown only when a step fails.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
mkdir -p build-web
log=$root/build-web/build.log
bash scripts/setup.sh web >"$log"
if ! cmp -s web/package-lock.json web/node_modules/.neurodes-lock 2>/dev/null; then
  (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund && cp package-lock.json node_modules/.neurodes-lock) \
    >>"$log" 2>&1 || { cat "$log" >&2; echo "npm ci failed; its log is $log" >&2; exit 1; }
fi
if ! { cmake --preset web && cmake --build --preset web -j "$(nproc)"; } >>"$log" 2>&1; then
  cat "$log" >&2
  echo "The build of the web edition failed; its log is $log" >&2
  exit 1
fi
