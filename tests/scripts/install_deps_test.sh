#!/usr/bin/env bash
# scripts/install-deps.sh on a machine where apt is a stand-in: a machine
# that has everything does no apt work and prints nothing; one that lacks
# packages is told which it gets and which installed ones apt upgrades,
# before apt runs, in a few lines, with apt's own (long) output in the log.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
fail() { echo "FAIL: $*"; exit 1; }

# dpkg-query: every package installed but those listed in $work/missing.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
name=${@: -1}
grep -qx "$name" "$STUB_DIR/missing" 2>/dev/null && exit 1
printf 'install ok installed'
STUB
# apt-get: a dry run plans the two missing packages, one dependency and the
# upgrade of an installed library; the real runs print a few hundred lines
# and, on the status descriptor, their progress.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STUB_DIR/calls"
case " $* " in
  *" -s "*)
    echo "NOTE: This is only a simulation!"
    echo "Inst libdep1 (1.0 Debian:12/stable [amd64])"
    echo "Inst libc6 [2.36-9] (2.36-9+deb12u14 Debian-Security:12/stable-security [amd64])"
    for i in $(seq "${STUB_UPGRADES:-0}"); do echo "Inst libsystem-part$i [1.0] (1.1 Debian:12/stable [amd64])"; done
    while read -r p; do echo "Inst $p (2.0 Debian:12/stable [amd64])"; done <"$STUB_DIR/missing"
    exit 0 ;;
esac
for i in $(seq 300); do echo "Unpacking package number $i of the installer's chatter ..."; done
echo "pmstatus:libdep1:50.0:Installing libdep1"
echo "pmstatus:xvfb:100.0:Installed xvfb"
STUB
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" STUB_DIR="$work" XQ_SETUP_LOG="$work/logs/install.log"

# A ready machine.
: >"$work/missing"
out=$("$source_dir/scripts/install-deps.sh") || fail "a ready machine: exit $?"
[ -z "$out" ] || fail "a ready machine printed: $out"
[ ! -e "$work/calls" ] || fail "a ready machine ran apt: $(cat "$work/calls")"

# A machine without two packages.
printf 'xvfb\nlibsdl2-dev\n' >"$work/missing"
out=$("$source_dir/scripts/install-deps.sh") || fail "exit $?: $out"
lines=$(printf '%s\n' "$out" | wc -l)
[ "$lines" -le 8 ] || fail "$lines lines: $out"
for word in xvfb libsdl2-dev libc6 "$XQ_SETUP_LOG"; do
  grep -qF -- "$word" <<<"$out" || fail "\"$word\" is not named: $out"
done
grep -q "installs 3 packages" <<<"$out" || fail "the count of new packages: $out"
grep -qi "upgrade" <<<"$out" || fail "the upgrade is not told: $out"
# Told before apt installs: the upgrade is named above the last line.
printf '%s\n' "$out" | head -n -1 | grep -q libc6 || fail "the upgrade is told only afterwards: $out"
grep -q "installer's chatter" "$XQ_SETUP_LOG" || fail "the log lacks apt's output"
grep -q "chatter" <<<"$out" && fail "apt's output reached the screen"
grep -E "install( |$)" "$work/calls" | grep -v -- " -s " | grep -q -- "--no-upgrade" ||
  fail "apt was not told to leave installed packages alone: $(cat "$work/calls")"
# A fresh machine: every package missing, and apt upgrading 40 more of the
# installed ones; ./play.sh adds 8 lines of its own to these, within 30.
sed -n '/^packages=(/,/^)/p' "$source_dir/scripts/install-deps.sh" | sed '1d;$d' | tr ' ' '\n' | sed '/^$/d' >"$work/missing"
out=$(STUB_UPGRADES=40 "$source_dir/scripts/install-deps.sh") || fail "exit $?: $out"
lines=$(printf '%s\n' "$out" | wc -l)
[ "$lines" -le 20 ] || fail "a fresh machine: $lines lines: $out"
grep -q "upgrades 41 packages" <<<"$out" || fail "the upgrades are not counted: $out"
grep -q "libsystem-part40" <<<"$out" || fail "an upgrade is not named: $out"
echo "ok"
