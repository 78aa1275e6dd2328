# shellcheck shell=bash disable=SC2034 # the sourcing test uses what this sets
# The start of the tests on the sample run, sourced by plot_test.sh and
# recall_sample_test.sh with their arguments BIN_DIR EXAMPLES_DIR: bin and examples made
# absolute, tests (this folder) and fixtures (the checked files), fail (which tells a
# failure; the test's status is then failed), a scratch folder removed at the end, and
# in it the sample run, seed 1 on examples/alphabet, in the folder sample.
set -u
bin=$(cd "$1" && pwd) || exit 1
examples=$(cd "$2" && pwd) || exit 1
tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
fixtures=$tests/fixtures
failed=0
fail() { echo "FAIL: $*"; failed=1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

sample=$scratch/sample
mkdir "$sample"
cp "$examples/alphabet" "$sample/"
(cd "$sample" && printf '1\n' | "$bin/backprop" >/dev/null) || fail "backprop did not complete"
