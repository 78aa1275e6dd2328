#!/usr/bin/env bash
# Installs the Debian packages the project needs, where they are missing: with "run" only
# the compiler and build tools, with "test" also those of the tests, fuzzing and checks,
# with "web" also Emscripten, the three browsers, nginx and npm for the web edition and
# its browser tests.
# What it installs is told on standard output; when it cannot install (not root), one
# line on standard error names the packages, and the status is 1.
# The lists below are the project's only list of what it needs; the README points here.
set -eu
missing=()
# need_command COMMAND PACKAGE: the command may come from elsewhere than the package.
need_command() { command -v "$1" >/dev/null 2>&1 || missing+=("$2"); }
need_package() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed' || missing+=("$1")
}

# The programs' build.
need_command cmake cmake
need_command g++ g++
need_command make make
if [ "${1:-run}" = test ]; then
  test_packages=(
    libgtest-dev libbenchmark-dev      # GoogleTest, Google Benchmark
    clang libclang-rt-14-dev           # libFuzzer and the sanitizers' runtime
    clang-format clang-tidy            # the static checks of the C++
    shellcheck pyflakes3               # the static checks of the shell and Python files
    strace time                        # the injection sweep, the memory of a long plot
    lintian dpkg-dev groff-base        # the package test and its manual pages
    gnuplot-nox                        # backprop-plot's pictures
    libmpfr-dev                        # GNU MPFR, which the exponential is checked against
    g++-aarch64-linux-gnu qemu-user    # backprop built for aarch64 and 32-bit Arm, run under qemu
    g++-arm-linux-gnueabihf
    g++-12-multilib                    # i386 (not g++-multilib: it conflicts with the cross compilers)
    emscripten                         # backprop built for WebAssembly, run under node
  )
  for package in "${test_packages[@]}"; do
    need_package "$package"
  done
  need_command python3 python3       # the whole-program tests
fi
if [ "${1:-run}" = web ]; then
  need_command emcc emscripten       # the programs compiled to WebAssembly
  need_command chromium chromium     # the browser tests
  need_command firefox-esr firefox-esr  # the browser tests in Firefox
  need_command WebKitWebDriver webkit2gtk-driver  # the browser tests in WebKit (MiniBrowser)
  need_command xvfb-run xvfb         # the display WebKit's MiniBrowser needs
  need_command xauth xauth           # xvfb-run's own need (Xvfb only recommends it)
  need_package libgl1-mesa-dri       # Mesa's drivers, without which MiniBrowser aborts under Xvfb
  need_command /usr/sbin/nginx nginx # the site served as a school's host serves it
  need_command npm npm               # xterm.js, xterm-pty, playwright-core, puppeteer-core (npm ci)
  need_command python3 python3       # the native side of the browser tests, run.sh's server
fi
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing: install these Debian packages first (as root): ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
