#!/usr/bin/env bash
# The install into a scratch prefix: exactly the files scripts/uninstall knows, a valid desktop
# entry that handles the program's links, a user unit systemd accepts, a program that counts as
# installed (its first launch, under a private home, writes its autostart entry), and an uninstall
# that removes all of it and keeps the user's settings.
# Arguments: the build folder and the program's URL scheme.
set -euo pipefail
build=$1
scheme=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib/installed.sh"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/ondrila-install-test.XXXXXX")
program=
cleanup() {
  if [[ -n "$program" ]]; then kill "$program" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

expected=$(printf '%s\n' "${installed_files[@]}" | sort)
found=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
[[ "$found" == "$expected" ]] || fail "installed files differ from scripts/lib/installed.sh's list:
$(diff <(echo "$expected") <(echo "$found") || true)"

entry=$prefix/share/applications/com.ondrila.app.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
grep -qx "Exec=$prefix/bin/ondrila %u" "$entry" || fail "the entry does not start the installed program: $(grep ^Exec= "$entry")"
grep -qx "MimeType=x-scheme-handler/$scheme;" "$entry" || fail "the entry does not handle $scheme: links"

service=$prefix/share/systemd/user/$unit
systemd-analyze verify "$service" || fail "systemd-analyze verify rejects the unit"
grep -qx "ExecStart=\"$prefix/bin/ondrila-devserver\" --port [0-9]* --state \"\${STATE_DIRECTORY}\"" "$service" \
  || fail "the unit does not start the installed server on its state folder: $(grep ^ExecStart= "$service")"
grep -qx "StateDirectory=ondrila-devserver" "$service" || fail "the unit names no state folder"

# The first launch under a private home.
home=$scratch/home
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
  XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$home/runtime
autostart=$XDG_CONFIG_HOME/autostart/ondrila.desktop
"$prefix/bin/ondrila" >"$scratch/program.log" 2>&1 &
program=$!
for _ in $(seq 300); do
  [[ -f "$autostart" ]] && break
  kill -0 "$program" 2>/dev/null || { cat "$scratch/program.log" >&2; fail "the program ended"; }
  sleep 0.1
done
[[ -f "$autostart" ]] || { cat "$scratch/program.log" >&2; fail "no autostart entry after 30 s"; }
kill "$program"
wait "$program" || true
program=
grep -qx "Exec=$prefix/bin/ondrila --login-item" "$autostart" \
  || fail "the autostart entry does not start the installed program: $(grep ^Exec= "$autostart")"
desktop-file-validate "$autostart" || fail "desktop-file-validate rejects the autostart entry"
settings=$(find "$XDG_CONFIG_HOME" -path "$XDG_CONFIG_HOME/autostart" -prune -o -type f -print)
[[ -n "$settings" ]] || fail "the program wrote no settings"

ONDRILA_PREFIX=$prefix "$root/scripts/uninstall"
for file in "${installed_files[@]}"; do
  [[ ! -e "$prefix/$file" ]] || fail "the uninstall left $file"
done
[[ ! -e "$autostart" ]] || fail "the uninstall left the autostart entry"
for file in $settings; do
  [[ -f "$file" ]] || fail "the uninstall removed the user's $file"
done
echo "installed, started, counted as installed and uninstalled in $prefix"
