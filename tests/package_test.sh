#!/usr/bin/env bash
# The Debian package: the manual pages render without a warning, the .deb built with
# Debian's flags (scripts/package.sh) passes lintian -I --pedantic with no tag but those
# its overrides justify, unpacked into a scratch root each program answers --version and
# runs its session of tests/programs.py on the installed sample files, and installed
# (as root) man -k neural finds every page of man/.
set -u
cd "$(dirname "$0")/.." || exit 1
repo=$PWD
programs="python3 $PWD/tests/programs.py"
dialogue_programs=$($programs names)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

echo "=== manual pages"
for page in man/*.[0-9]; do
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

echo "=== package"
mkdir -p build-package
log=build-package/package.log
bash scripts/package.sh >$log 2>&1 || { cat $log; exit 1; }
deb=$(ls build-package/neurodes_*.deb)
echo "$deb"
# Every tag, informational and pedantic ones too, but those the overrides justify.
# lintian warns that it runs as root; that line is about the check, not the package.
report=$(lintian -I --pedantic "$deb" 2>&1 | grep -v 'running with root privileges')
[ -z "$report" ] || fail "lintian: $report"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin
for program in $dialogue_programs backprop-plot backprop-recall; do
  [ "$("$bin/$program" --version | head -n 1)" = "$program (neurodes) 1.0.0" ] ||
    fail "$program --version: $("$bin/$program" --version 2>&1 | head -n 1)"
  zcat "$root/usr/share/man/man1/$program.1.gz" | groff -man -ww -z 2>&1 | grep . &&
    fail "$program.1.gz does not render cleanly"
done
session=$root/session
mkdir "$session"
cp "$root/usr/share/neurodes/examples/"* "$session/"
cd "$session" || exit 1
# Each session must end normally, having read the installed sample files.
for program in $dialogue_programs; do
  $programs session "$program" | "$bin/$program" >console.txt
  status=$?
  { [ $status -eq 0 ] && grep -qF "$($programs completes "$program")" console.txt &&
    ! grep -q 'error in opening' console.txt; } ||
    fail "installed $program: status $status, $(tail -c 80 console.txt)"
done
# The record of backprop's session.
[ "$("$bin/backprop-plot")" = "$(printf 'backprop-error.png\nbackprop-weights.png\nbackprop-responses.png')" ] ||
  fail "installed backprop-plot did not draw the run"
# The network of that run reads the sample letters, all but C.
{ "$bin/backprop-recall" >recall.txt && grep -qx '9 of 10 letters read right.' recall.txt; } ||
  fail "installed backprop-recall: $(tail -n 2 recall.txt)"

# Installed for real, the pages are found by what they are about. Only as root (CI's
# machine is a throw-away one), and removed again.
echo "=== installed"
if [ "$(id -u)" -eq 0 ] && command -v mandb >/dev/null; then
  if dpkg -i "$repo/$deb" >>"$repo/$log" 2>&1; then
    found=$(man -k neural)
    echo "$found"
    for page in "$repo"/man/*.[0-9]; do
      page=${page##*/}
      grep -q "^${page%.*} (${page##*.}) " <<<"$found" || fail "man -k neural does not list $page"
    done
    dpkg -r neurodes >>"$repo/$log" 2>&1 || fail "dpkg -r neurodes"
  else
    fail "dpkg -i $deb: $(tail -n 3 "$repo/$log")"
  fi
else
  echo "SKIPPED: installing the package needs root and man-db"
fi
[ $failed -eq 0 ] && echo "package clean: lintian reports nothing"
exit $failed
