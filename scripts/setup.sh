#!/usr/bin/env bash
# Installs the Debian packages the project needs, where they are missing: those to build
# and run the programs, and with "test" also those for the tests, fuzzing and checks.
set -eu
packages=(cmake g++ make libgtest-dev libbenchmark-dev)
if [ "${1:-}" = test ]; then
  packages+=(clang libclang-rt-14-dev clang-format clang-tidy)
  command -v python3 >/dev/null || packages+=(python3)
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}" >&2
if [ "$(id -u)" -ne 0 ]; then
  echo "Run as root, or install these Debian packages: ${missing[*]}" >&2
  exit 1
fi
apt-get update >&2
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >&2
