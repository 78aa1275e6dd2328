#!/usr/bin/env bash
# Builds one program (adaline, outstar or backprop: NEURODES_DIALOGUE_PROGRAMS of the root
# CMakeLists.txt) and runs it in a fresh scratch folder that holds the sample input
# files. The build is quiet: its output goes to build-run/build.log, shown only when the
# build fails. Needs only cmake, make and g++.
# With backprop, backprop-plot and backprop-recall are built too, and the last lines tell
# how to draw the run and how to ask the trained network.
# With web, builds the web edition (preset web, in build-web/; Emscripten, and xterm.js
# from npm) and serves its site, build-web/site/, on 127.0.0.1 only, port NEURODES_PORT
# (8000 unless set), until Ctrl-C.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
# The programs, as the root CMakeLists.txt lists them.
programs=$(sed -n 's/^set(NEURODES_DIALOGUE_PROGRAMS \(.*\))$/\1/p' "$root/CMakeLists.txt")
choices=${programs// /|}
if [ $# -ne 1 ] || ! [[ $1 =~ ^($choices|web)$ ]]; then
  echo "usage: $0 $choices|web" >&2
  exit 2
fi
program=$1
cd "$root"
if [ "$program" = web ]; then
  bash scripts/build_web.sh
  port=${NEURODES_PORT:-8000}
  echo "Serving the web edition at http://127.0.0.1:$port/ (Ctrl-C stops it)" >&2
  cd build-web/site
  exec python3 -m http.server --bind 127.0.0.1 "$port"
fi
mkdir -p build-run
log=$root/build-run/build.log
bash scripts/setup.sh run >"$log"
targets=("$program")
[ "$program" = backprop ] && targets+=(backprop-plot backprop-recall)
if ! { cmake --preset run && cmake --build --preset run -j "$(nproc)" --target "${targets[@]}"; } >>"$log" 2>&1; then
  cat "$log" >&2
  echo "The build of $program failed; its log is $log" >&2
  exit 1
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/neurodes-$program.XXXXXX")
cp -R examples/. "$scratch/"
echo "Running $program in $scratch" >&2
cd "$scratch"
status=0
"$root/build-run/bin/$program" || status=$?
echo >&2
echo "$program ended with status $status; its files are in $scratch" >&2
if [ "$program" = backprop ]; then
  echo "Draw the run with: cd $scratch && $root/build-run/bin/backprop-plot" >&2
  echo "Ask the trained network with: cd $scratch && $root/build-run/bin/backprop-recall" >&2
fi
exit $status
