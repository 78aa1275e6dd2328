#!/usr/bin/env bash
# The static checks: every shell file ShellCheck clean (with .shellcheckrc), every Python
# file pyflakes clean, every JavaScript file ESLint clean with web/eslint.config.js (ESLint
# from web/node_modules, as npm ci installs it from web/package-lock.json), every C++ file
# formatted as .clang-format says, and clang-tidy clean with the checks of .clang-tidy,
# over the compile commands of the default build (the programs, tests and benchmark) and
# of the fuzz build (the fuzz targets), which it configures itself.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
for tool in shellcheck pyflakes3 clang-format clang-tidy run-clang-tidy clang++; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "FAIL: $tool is missing; install the Debian packages shellcheck, pyflakes3, clang," \
      "clang-format and clang-tidy (bash scripts/setup.sh test)" >&2
    exit 1
  fi
done

# The files git holds whose name ends in $1 or whose first line runs the interpreter $2.
sources() {
  { git ls-files "*$1"
    # shellcheck disable=SC2016 # $0 is awk's
    git ls-files -z | xargs -0 awk -v first="^#!.*[/ ]$2\$" \
      'FNR == 1 && $0 ~ first { print FILENAME } { nextfile }'
  } | sort -u
}
echo "=== shellcheck"
mapfile -t shell_files < <(sources .sh '(ba)?sh')
shellcheck "${shell_files[@]}"
echo "=== pyflakes"
mapfile -t python_files < <(sources .py 'python3?')
pyflakes3 "${python_files[@]}"

eslint=web/node_modules/.bin/eslint
if ! [ -x "$eslint" ]; then
  echo "FAIL: ESLint is missing; run npm ci in web/ (scripts/build_web.sh does)" >&2
  exit 1
fi
echo "=== eslint"
git ls-files '*.js' '*.mjs' | xargs "$eslint" -c web/eslint.config.js --max-warnings 0
echo "=== clang-format"
git ls-files '*.cpp' '*.hpp' | xargs clang-format --dry-run -Werror
echo "=== clang-tidy"
cmake --preset default >/dev/null
cmake --preset fuzz >/dev/null
# Every file the default build compiles, and of the fuzz build its own targets (the rest
# it compiles again, with clang); headers through the .clang-tidy's header filter.
run-clang-tidy -quiet -p build -j "$(nproc)" \
  >build/clang-tidy.log 2>&1 || { grep -E 'error:|warning:' build/clang-tidy.log; exit 1; }
run-clang-tidy -quiet -p build-fuzz -j "$(nproc)" "$root/fuzz/" \
  >build-fuzz/clang-tidy.log 2>&1 || { grep -E 'error:|warning:' build-fuzz/clang-tidy.log; exit 1; }
echo "clean"
