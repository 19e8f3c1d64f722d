#!/usr/bin/env bash
# scripts/install and scripts/uninstall as a user runs them, with the packages present, from the
# tests' build (ONDRILA_INSTALL_BUILD_DIR), in private homes: the refusals that come before anything
# is copied (under sudo, into another user's home, into a prefix the desktop and systemd do not
# search); in a plain home, xdg-mime naming the entry through the desktop's cache; in a home whose
# path holds a space, the files, the desktop entry and the unit, the unit enabled, the desktop's
# cache and GIO naming the entry, the first launch (its autostart entry), a link opened through
# GIO reaching the program, and an uninstall that removes exactly what was installed. (Debian 12's
# xdg-mime reads no entry below a path with a space, quoted or not.)
# Arguments: the build folder and the program's URL scheme.
set -euo pipefail
build=$1
scheme=$2
root=$(cd "$(dirname "$0")/../.." && pwd)

scratch=$(mktemp -d "${TMPDIR:-/tmp}/ondrila-install-test.XXXXXX")
program=
cleanup() {
  if [[ -n "$program" ]]; then kill "$program" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

home="$scratch/home with space"
mkdir -p "$home/runtime"
chmod 700 "$home/runtime"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
  XDG_STATE_HOME=$home/.local/state XDG_DATA_DIRS=/usr/local/share:/usr/share
unset ONDRILA_PREFIX ONDRILA_DEVSERVER_PORT
source "$root/scripts/lib/installed.sh" # prefix: $HOME/.local

# The scripts never reach a user manager, nor the session bus the program gets: with no manager
# they enable the unit on its files, as on a machine without one.
scripts_env=(env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$home/runtime" ONDRILA_INSTALL_BUILD_DIR="$build")
# refused <what> <expected message> <command…>: the command fails saying so, and nothing is copied.
refused() {
  local what=$1 message=$2 output
  shift 2
  if output=$("$@" 2>&1); then fail "$what: the install went ahead"; fi
  grep -qF "$message" <<<"$output" || fail "$what: not refused for its reason: $output"
  [[ ! -e "$prefix" && ! -e "$XDG_CONFIG_HOME" ]] || fail "$what: files were written before the refusal"
}
# Root, or root of a user namespace of its own, where the user's files are root's and the system's
# belong to nobody.
as_root() {
  if ((EUID == 0)); then "$@"; else unshare -r "$@"; fi
}

refused "under sudo" "without sudo" as_root "${scripts_env[@]}" SUDO_USER=someone "$root/scripts/install"
if ((EUID == 0)); then
  other=$scratch/other
  mkdir "$other"
  chown 65534:65534 "$other"
else
  other=/ondrila-install-test-absent
fi
refused "into another user's home" "belongs to" as_root "${scripts_env[@]}" HOME="$other" XDG_CONFIG_HOME="$other/.config" \
  XDG_DATA_HOME="$other/.local/share" "$root/scripts/install"
[[ ! -e "$other/.local" && ! -e "$other/.config" ]] || fail "another user's home was written"
# A plain home: xdg-mime, which the browsers' xdg-open asks, finds the entry through the desktop's
# cache before the program ever ran.
plain=$scratch/plain
mkdir "$plain"
in_plain=(env HOME="$plain" XDG_CONFIG_HOME="$plain/.config" XDG_DATA_HOME="$plain/.local/share")
"${scripts_env[@]}" "${in_plain[@]}" "$root/scripts/install" >"$scratch/install.log" 2>&1 \
  || { cat "$scratch/install.log" >&2; fail "the install into a plain home failed"; }
[[ "$("${in_plain[@]}" xdg-mime query default "x-scheme-handler/$scheme")" == com.ondrila.app.desktop ]] \
  || fail "xdg-mime does not name the installed entry for $scheme: links"
"${scripts_env[@]}" "${in_plain[@]}" "$root/scripts/uninstall" >/dev/null

refused "into a prefix nothing searches" "does not look for programs in $scratch/elsewhere/share" \
  "${scripts_env[@]}" ONDRILA_PREFIX="$scratch/elsewhere" "$root/scripts/install"
[[ ! -e "$scratch/elsewhere" ]] || fail "the refused prefix was written"

# The user's own files beside the installed ones.
mkdir -p "$prefix/bin" "$prefix/share/applications"
printf '#!/bin/sh\n' >"$prefix/bin/mine"
printf '[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n' >"$prefix/share/applications/mine.desktop"
ours=(bin/mine share/applications/mine.desktop share/applications/mimeinfo.cache)

"${scripts_env[@]}" "$root/scripts/install" >"$scratch/install.log" 2>&1 || { cat "$scratch/install.log" >&2; fail "the install failed"; }
grep -q "starts with your next login" "$scratch/install.log" || fail "the install's closing words: $(cat "$scratch/install.log")"

expected=$(printf '%s\n' "${installed_files[@]}" "${ours[@]}" | sort)
found=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
[[ "$found" == "$expected" ]] || fail "installed files differ from scripts/lib/installed.sh's list:
$(diff <(echo "$expected") <(echo "$found") || true)"

entry=$prefix/share/applications/com.ondrila.app.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
grep -qxF "Exec=\"$prefix/bin/ondrila\" %u" "$entry" || fail "the entry does not start the installed program: $(grep ^Exec= "$entry")"
grep -qx "MimeType=x-scheme-handler/$scheme;" "$entry" || fail "the entry does not handle $scheme: links"
grep -qx "x-scheme-handler/$scheme=com.ondrila.app.desktop;" "$prefix/share/applications/mimeinfo.cache" \
  || fail "the desktop's cache does not name the entry for $scheme: links"
handlers=$(gio mime "x-scheme-handler/$scheme" 2>&1) || true
grep -q "com.ondrila.app.desktop" <<<"$handlers" || fail "GIO finds no handler of $scheme: links: $handlers"

service=$prefix/share/systemd/user/$unit
systemd-analyze verify "$service" || fail "systemd-analyze verify rejects the unit"
grep -qxF "ExecStart=\"$prefix/bin/ondrila-devserver\" --port $(grep -oP '(?<=127\.0\.0\.1:)[0-9]+' "$service") --state \"\${STATE_DIRECTORY}\"" "$service" \
  || fail "the unit does not start the installed server on its state folder: $(grep ^ExecStart= "$service")"
grep -qx "StateDirectory=ondrila-devserver" "$service" || fail "the unit names no state folder"
enabled=$XDG_CONFIG_HOME/systemd/user/default.target.wants/$unit
[[ "$(readlink "$enabled")" == "$service" ]] || fail "the unit is not enabled: $(ls -l "$enabled" 2>&1)"

# The first launch.
export XDG_RUNTIME_DIR=$home/runtime
autostart=$XDG_CONFIG_HOME/autostart/ondrila.desktop
"$prefix/bin/ondrila" >"$scratch/program.log" 2>&1 &
program=$!
for _ in $(seq 300); do
  [[ -f "$autostart" ]] && break
  kill -0 "$program" 2>/dev/null || { cat "$scratch/program.log" >&2; fail "the program ended"; }
  sleep 0.1
done
[[ -f "$autostart" ]] || { cat "$scratch/program.log" >&2; fail "no autostart entry after 30 s"; }
grep -qxF "Exec=\"$prefix/bin/ondrila\" --login-item" "$autostart" \
  || fail "the autostart entry does not start the installed program: $(grep ^Exec= "$autostart")"
desktop-file-validate "$autostart" || fail "desktop-file-validate rejects the autostart entry"

# A link through GIO, as a browser hands it on, reaches the running program.
link="$scheme://install-test/link"
gio open "$link" || fail "gio open $link failed"
for _ in $(seq 300); do
  grep -qF "$link" "$scratch/program.log" && break
  sleep 0.1
done
grep -qF "$link" "$scratch/program.log" || { cat "$scratch/program.log" >&2; fail "$link did not reach the program in 30 s"; }
kill "$program"
wait "$program" || true
program=
settings=$(find "$XDG_CONFIG_HOME" \( -path "$XDG_CONFIG_HOME/autostart" -o -path "$XDG_CONFIG_HOME/systemd" \) -prune -o -type f -print)
[[ -n "$settings" ]] || fail "the program wrote no settings"

# Exactly the installed files go; the user's, and what the program wrote (its cache), stay.
before=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
"${scripts_env[@]}" "$root/scripts/uninstall" >"$scratch/uninstall.log" 2>&1 || { cat "$scratch/uninstall.log" >&2; fail "the uninstall failed"; }
found=$(cd "$prefix" && find . -type f -printf '%P\n' | sort)
expected=$(comm -23 <(echo "$before") <(printf '%s\n' "${installed_files[@]}" | sort))
[[ "$found" == "$expected" ]] || fail "the uninstall did not remove exactly the installed files:
$(diff <(echo "$expected") <(echo "$found") || true)"
grep -q "$scheme" "$prefix/share/applications/mimeinfo.cache" && fail "the desktop's cache still names the entry"
[[ ! -e "$enabled" && ! -L "$enabled" ]] || fail "the uninstall left the unit enabled"
[[ ! -e "$autostart" ]] || fail "the uninstall left the autostart entry"
while IFS= read -r file; do
  [[ -f "$file" ]] || fail "the uninstall removed the user's $file"
done <<<"$settings"
echo "installed, enabled, started, opened a link and uninstalled in $prefix; xdg-mime found the entry in $plain"
