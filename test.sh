#!/usr/bin/env bash
# Installs what is missing, builds every target and runs every test. It
# shows one line of progress for the build and for the tests, and each
# failure with its output; the whole output is in $build/build.log and
# $build/test.log. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"
build=${XQ_BUILD_DIR:-build}
mkdir -p "$build"
XQ_SETUP_LOG="$build/install-deps.log" ./scripts/install-deps.sh
log="$build/build.log"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1 || {
  echo "Configuring failed; the end of $log:"
  tail -n 30 "$log"
  exit 1
}
[ -t 1 ] || echo "Building (the log is in $log) ..."
if ! cmake --build "$build" --parallel 2>&1 | tee -a "$log" | scripts/build-progress.sh "Building"; then
  echo "The build failed; from $log:"
  # ninja's "FAILED:" lines start each failed step's command and errors.
  if grep -q '^FAILED: ' "$log"; then sed -n '/^FAILED: /,$p' "$log" | head -n 60; else tail -n 30 "$log"; fi
  exit 1
fi
tests="$build/test.log"
echo "Testing (the whole output is in $tests) ..."
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@" 2>&1 | tee "$tests" | scripts/test-progress.sh
