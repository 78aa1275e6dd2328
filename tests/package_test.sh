#!/usr/bin/env bash
# The Debian package: the manual pages render without a warning, the .deb built by
# CPack (preset "package") passes lintian with no error or warning, and unpacked into a
# scratch root each program answers --version and runs a short scripted session on the
# installed sample files.
set -u
cd "$(dirname "$0")/.."
failed=0
fail() { echo "FAIL: $*"; failed=1; }

echo "=== manual pages"
for page in man/*.[0-9]; do
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

echo "=== package"
mkdir -p build-package
rm -f build-package/neurodes_*.deb
log=build-package/package.log
{ cmake --preset package && cmake --build --preset package -j "$(nproc)" &&
  (cd build-package && cpack -G DEB); } >$log 2>&1 || { cat $log; exit 1; }
deb=$(ls build-package/neurodes_*.deb)
echo "$deb"
# lintian warns that it runs as root; that line is about the check, not the package.
report=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges')
[ -z "$report" ] || fail "lintian: $report"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin
for program in adaline outstar backprop backprop-plot; do
  [ "$("$bin/$program" --version | head -n 1)" = "$program (neurodes) 1.0.0" ] ||
    fail "$program --version: $("$bin/$program" --version 2>&1 | head -n 1)"
  zcat "$root/usr/share/man/man1/$program.1.gz" | groff -man -ww -z 2>&1 | grep . &&
    fail "$program.1.gz does not render cleanly"
done
session=$root/session
mkdir "$session"
cp "$root/usr/share/neurodes/examples/"* "$session/"
cd "$session" || exit 1
printf '1\n' | "$bin/backprop" >console.txt
status=$?
[ $status -eq 0 ] && grep -q 'TRAINING COMPLETE after 2011 iterations' console.txt ||
  fail "installed backprop: status $status, $(tail -c 80 console.txt)"
[ "$("$bin/backprop-plot")" = "$(printf 'backprop-error.png\nbackprop-weights.png\nbackprop-responses.png')" ] ||
  fail "installed backprop-plot did not draw the run"
printf '1\n0\n0\n1\n-6\n-1\n0\n' | "$bin/outstar" >console.txt
status=$?
[ $status -eq 0 ] && grep -q 'Program complete.' console.txt && ! grep -q 'error in opening' console.txt ||
  fail "installed outstar: status $status"
yes 1 | head -n 10 | "$bin/adaline" >console.txt
status=$?
[ $status -eq 0 ] && grep -q 'Adaline program complete...' console.txt || fail "installed adaline: status $status"
[ $failed -eq 0 ] && echo "package clean: lintian reports nothing"
exit $failed
