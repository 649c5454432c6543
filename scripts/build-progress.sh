#!/usr/bin/env bash
# Reads ninja's output and keeps one line of progress, "LABEL: done of
# total", rewritten in place on a terminal; elsewhere it prints nothing (the
# callers keep the whole output in a log).
#
# usage: ... | scripts/build-progress.sh LABEL
label=${1:-Building}
if [ -t 1 ]; then
  sed -un 's/^\[\([0-9]*\)\/\([0-9]*\)\].*/\1 \2/p' | while read -r done total; do
    printf '\r\033[K%s: %s of %s' "$label" "$done" "$total"
  done
  printf '\r\033[K'
else
  cat >/dev/null
fi
