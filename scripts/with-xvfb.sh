#!/usr/bin/env bash
# Runs a command under a virtual X server and exits with the command's status.
#
# usage: scripts/with-xvfb.sh COMMAND [ARGS...]
#
# The server chooses its display itself (-displayfd): it takes the first
# number whose lock it can create, so runs started at the same moment, from
# one checkout or several, never share a server. (xvfb-run -a guesses a free
# number first and starts the server after, and two runs can guess alike.)
# The command starts once the server has written its number, that is once
# it accepts clients; the server is stopped when the command ends.
set -euo pipefail

[ $# -gt 0 ] || {
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
}
command -v Xvfb >/dev/null || {
  echo "$0: Xvfb is not installed" >&2
  exit 127
}

work=$(mktemp -d "${TMPDIR:-/tmp}/with-xvfb.XXXXXX")
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" >/dev/null 2>"$work/server.log" &
server=$!
# Blocks until the server has written its number; a server that fails
# closes the pipe first and the read finds nothing.
number=""
read -r number <"$work/display" || true
if ! [[ "$number" =~ ^[0-9]+$ ]]; then
  echo "$0: the X server did not start:" >&2
  cat "$work/server.log" >&2
  exit 1
fi

status=0
DISPLAY=":$number" env -u WAYLAND_DISPLAY "$@" || status=$?
exit "$status"
