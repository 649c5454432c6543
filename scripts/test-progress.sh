#!/usr/bin/env bash
# Reads ctest's output (with --output-on-failure) and shows what a person
# needs of it: one line of progress, each failing test with its output as it
# comes, and the summary at the end. The callers keep the whole output in a
# log. On a terminal the progress line is rewritten in place; elsewhere a
# line is printed at every tenth of the tests.
#
# usage: ctest --output-on-failure ... 2>&1 | scripts/test-progress.sh
terminal=0
[ -t 1 ] && terminal=1
exec awk -v terminal="$terminal" -v most=150 '
  function clear() { if (terminal && shown) { printf "\r\033[K"; shown = 0 } }
  function progress() {
    if (terminal) { printf "\r\033[KTesting: %d of %d, %d failed", done, total, failed; shown = 1; fflush() }
    else if (int(done * 10 / total) > step) {
      step = int(done * 10 / total)
      printf "Tests: %d of %d done, %d failed\n", done, total, failed; fflush()
    }
  }
  # A result: "  15/1108 Test  #294: Name ....   Passed    0.78 sec".
  /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
    split($1, count, "/"); done = count[1]; total = count[2]
    name = $0; sub(/^[^:]*: /, "", name); sub(/ \.\.\..*$/, "", name); sub(/ +$/, "", name)
    status = $0; sub(/^.*\.\.\. */, "", status)
    telling = 0
    bad = status ~ /^\*\*\*/ && status !~ /Not Run \(Disabled\)/
    if (bad) failed++
    progress()
    if (bad) {
      clear()
      sub(/ +[0-9.]+ sec$/, "", status); sub(/^\*\*\*/, "", status)
      printf "FAILED (%s): %s\n", status, name; fflush()
      telling = 1; told = 0
    }
    next
  }
  /^ +Start +[0-9]+: / { telling = 0; next }
  # The summary: the share that passed, the time, and the list of failures.
  /^[0-9]+% tests passed/ { telling = 0; clear(); print; summary = 1; next }
  summary && (/^Total Test time/ || /^The following tests (FAILED|did not run):/ || /^\t/ || /^Errors while running/) { print; next }
  telling {
    if (told < most) { clear(); print "    " $0; fflush() }
    else if (told == most) { clear(); print "    ... (the rest is in the log)" }
    told++
  }
  END { clear() }
'
