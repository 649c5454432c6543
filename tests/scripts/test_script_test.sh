#!/usr/bin/env bash
# What ./test.sh shows of a ctest run (scripts/test-progress.sh over the
# output of a real run, cut short): progress, each failing test with its
# output, and the summary; not the passing tests' lines.
set -euo pipefail
source_dir=$1
fail() { echo "FAIL: $*"; exit 1; }
out=$("$source_dir/scripts/test-progress.sh" <"$source_dir/tests/scripts/ctest-output.txt")
has() { grep -qF -- "$1" <<<"$out" || fail "\"$1\" is not shown:"$'\n'"$out"; }
has "FAILED (Failed): DiscoveryTest.ForgedAnswersNeitherStandInForTheOwnRoomNorFillTheLog"
has "DiscoveryTest.cpp:205: Failure"
has "actual: 358 vs 500"
has "Tests: 4 of 4 done, 1 failed"
has "75% tests passed, 1 tests failed out of 4"
has "918 - DiscoveryTest.ForgedAnswersNeitherStandInForTheOwnRoomNorFillTheLog (Failed)"
# The failure's output follows its name, before the next progress line.
after=$(sed -n '/^FAILED (Failed)/{n;p;q}' <<<"$out")
[[ "$after" == "    "* ]] || fail "the failure's output does not follow its name: $after"
for quiet in XQPgnFileTest.BadMoveEndsItsLine "Start  467" "Label Time Summary" "......"; do
  grep -qF -- "$quiet" <<<"$out" && fail "\"$quiet\" is shown:"$'\n'"$out"
done
longest=$(awk '{ if (length($0) > n) n = length($0) } END { print n }' <<<"$out")
[ "$longest" -le 120 ] || fail "a line of $longest characters"
# A disabled test (the third) is not a failure.
has "Tests: 3 of 4 done, 1 failed"
echo "ok"
