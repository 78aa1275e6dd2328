#!/usr/bin/env bash
# Builds the Debian package, build-package/neurodes_VERSION-1_ARCH.deb, as a Debian build
# would: the preset "package" compiled and linked with the flags dpkg-buildflags gives
# (with all its hardening: fortify, stack protector, relro and bindnow), then CPack.
set -eu
cd "$(dirname "$0")/.."
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CPPFLAGS CXXFLAGS LDFLAGS
rm -f build-package/neurodes_*.deb
cmake --preset package
cmake --build --preset package -j "$(nproc)"
(cd build-package && cpack -G DEB)
