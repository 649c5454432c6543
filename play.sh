#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DXQ_BENCH=OFF >/dev/null
cmake --build build-release --parallel
if [ -x build-release/desktop/xiangqi ]; then
  exec build-release/desktop/xiangqi "$@"
fi
echo "The desktop host is not built yet: the libraries and tools are in build-release/."
