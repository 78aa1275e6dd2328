#!/usr/bin/env bash
# Installs the Debian packages the project needs, where they are missing: with "run" only
# the compiler and build tools, with "test" also those of the tests, fuzzing and checks,
# with "web" also Emscripten, Chromium and npm for the web edition and its browser tests.
# What it installs is told on standard output; when it cannot install (not root), one
# line on standard error names the packages, and the status is 1.
set -eu
missing=()
need_command() { command -v "$1" >/dev/null 2>&1 || missing+=("$2"); }
need_package() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed' || missing+=("$1")
}

need_command cmake cmake
need_command g++ g++
need_command make make
if [ "${1:-run}" = test ]; then
  for package in libgtest-dev libbenchmark-dev clang libclang-rt-14-dev clang-format clang-tidy \
    strace lintian dpkg-dev groff-base gnuplot-nox time g++-aarch64-linux-gnu \
    g++-arm-linux-gnueabihf g++-12-multilib qemu-user libmpfr-dev emscripten; do
    need_package "$package"
  done
  need_command python3 python3
fi
if [ "${1:-run}" = web ]; then
  need_command emcc emscripten
  need_command chromium chromium
  need_command npm npm
  need_command python3 python3
fi
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing: install these Debian packages first (as root): ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
