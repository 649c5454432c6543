#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DXQ_BENCH=OFF >/dev/null
cmake --build build-release --parallel
host=build-release/desktop/xiangqi
if [ ! -x "$host" ]; then
  echo "The desktop host is not built yet: the libraries and tools are in build-release/."
  exit 0
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$host" "$@"
fi
# No display (a server, a fresh container): a short scripted session on a
# virtual one, and the screenshots it took.
shots="$PWD/build-release/screenshots"
mkdir -p "$shots"
echo "No display (\$DISPLAY and \$WAYLAND_DISPLAY are unset): running a short scripted session under Xvfb."
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" xvfb-run -a "$host" --script desktop/scripts/tour.script \
  --output-dir "$shots" "$@"
echo "Screenshots of the session are in $shots:"
ls -1 "$shots"/*.png | sed 's/^/  /'
