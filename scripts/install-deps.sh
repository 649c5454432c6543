#!/usr/bin/env bash
# Installs the Debian packages the game needs that this machine lacks.
# Packages already present are skipped, so a ready machine does no apt work
# and prints nothing. Otherwise it names the packages it installs and those
# already installed that apt must upgrade for them, before it starts; shows
# one line of progress; and keeps apt's own output in a log
# ($XQ_SETUP_LOG, by default build/install-deps.log).
set -euo pipefail

packages=(
  build-essential cmake ninja-build clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libfreetype-dev libpng-dev libjpeg-dev rapidjson-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-wqy-microhei xvfb sox espeak-ng python3 clang-format-14
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

log=${XQ_SETUP_LOG:-build/install-deps.log}
mkdir -p "$(dirname "$log")"
: >"$log"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# A list of names, wrapped and indented.
listed() { printf '%s\n' "$*" | fold -s -w 96 | sed 's/^/  /'; }

# apt's status lines ("dlstatus:…" and "pmstatus:…" on its status descriptor)
# as one line rewritten in place on a terminal; nothing elsewhere.
progress() {
  if [ -t 1 ]; then
    awk -F: -v what="$1" '
      /^dlstatus:/ { printf "\r\033[K%s: downloading, %d%%", what, $3; fflush() }
      /^pmstatus:/ { printf "\r\033[K%s: %d%% (%s)", what, $3, substr($2, 1, 40); fflush() }
      END { printf "\r\033[K"; fflush() }'
  else
    cat >/dev/null
  fi
}

failed() {
  echo "$1 failed; the end of $log:"
  tail -n 20 "$log"
  exit 1
}

echo "Missing Debian packages (${#missing[@]}):"
listed "${missing[*]}"
[ -t 1 ] || echo "Reading the package lists (apt-get update) ..."
$sudo apt-get -o APT::Status-Fd=1 update 2>>"$log" | tee -a "$log" | progress "Reading the package lists" ||
  failed "apt-get update"

# What apt will do, from a dry run: "Inst NAME (NEW …)" for a new package,
# "Inst NAME [OLD] (NEW …)" for an upgrade of one already installed.
apt_install=(env DEBIAN_FRONTEND=noninteractive apt-get -y --no-install-recommends --no-upgrade)
plan=$(apt-get -s -y --no-install-recommends --no-upgrade install "${missing[@]}" 2>>"$log") ||
  failed "Planning the installation"
printf '%s\n' "$plan" >>"$log"
new=$(printf '%s\n' "$plan" | awk '/^Inst / && $3 !~ /^\[/ { n++ } END { print n + 0 }')
upgrades=$(printf '%s\n' "$plan" | awk '/^Inst / && $3 ~ /^\[/ { printf "%s%s", sep, $2; sep = " " }')
echo "apt installs $new packages: these $((${#missing[@]})) and $((new - ${#missing[@]})) they need."
if [ -n "$upgrades" ]; then
  echo "It also upgrades $(wc -w <<<"$upgrades") packages already installed, which the new ones need newer:"
  listed "$upgrades"
fi

[ -t 1 ] || echo "Installing (apt's output goes to $log) ..."
$sudo "${apt_install[@]}" -o APT::Status-Fd=1 install "${missing[@]}" 2>>"$log" | tee -a "$log" |
  progress "Installing" || failed "Installing the packages"
if [ -n "$upgrades" ]; then
  echo "Installed $new packages and upgraded the $(wc -w <<<"$upgrades") listed above (apt's output: $log)."
else
  echo "Installed $new packages; nothing already installed was upgraded (apt's output: $log)."
fi
