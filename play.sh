#!/usr/bin/env bash
# Installs what is missing, builds the game (the desktop host and what it
# needs, in Release) and starts it. Without a display it plays a short
# scripted session on a virtual one instead and says where its screenshots are.
set -euo pipefail
cd "$(dirname "$0")"
build=build-release
mkdir -p "$build"
XQ_SETUP_LOG="$build/install-deps.log" ./scripts/install-deps.sh
log="$build/build.log"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DXQ_BENCH=OFF >"$log" 2>&1 || {
  tail -n 30 "$log"
  exit 1
}
# One line of progress; the whole output is kept in the log for when the
# build fails.
[ -t 1 ] || echo "Building the game (the log is in $log) ..."
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if ! cmake --build "$build" --target desktop --parallel "$jobs" 2>&1 | tee -a "$log" | scripts/build-progress.sh "Building the game"; then
  echo "The build failed; the end of $log:"
  tail -n 30 "$log"
  exit 1
fi
host="$build/desktop/xiangqi"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$host" "$@"
fi
# No display (a server, a fresh container): a short scripted session on a
# virtual one, with a data directory of its own so the player's saved games
# and settings stay as they are.
shots="$PWD/$build/screenshots"
rm -rf "$shots"
mkdir -p "$shots"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "No display (\$DISPLAY and \$WAYLAND_DISPLAY are unset): a short scripted session under Xvfb."
status=0
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" scripts/with-xvfb.sh "$host" --script desktop/scripts/tour.script \
  --data-dir "$data" --output-dir "$shots" "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "The scripted session failed (exit code $status); ./play.sh --verbose prints the whole log."
  exit "$status"
fi
echo "Screenshots of the session (welcome, main menu, a game, a move, the computer's reply, ...) in $shots:"
(cd "$shots" && ls -1 ./*.png | sed 's|^\./||' | tr '\n' ' ' | fold -s -w 96 | sed 's/^/  /')
echo
