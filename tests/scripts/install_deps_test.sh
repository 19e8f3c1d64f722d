#!/usr/bin/env bash
# scripts/install-deps --program for a user without root or sudo rights, with packages of both
# lists missing: it installs nothing and prints the one command root runs, naming only the
# program's missing packages, in the order of its list.
# Runs as root, which it leaves for another user; elsewhere it says it skipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAILED: $*" >&2; exit 1; }

if ((EUID != 0)); then
  echo "skipped: needs root to run the script as a user without sudo rights"
  exit 0
fi

stubs=$(mktemp -d "${TMPDIR:-/tmp}/ondrila-install-deps-test.XXXXXX")
trap 'rm -rf "$stubs"' EXIT
chmod 755 "$stubs"
# dpkg as it answers with two of the program's packages and one of the tests' not installed.
cat >"$stubs/dpkg-query" <<'EOF'
#!/bin/sh
for p; do :; done
case "$p" in
  xdg-utils|pocketsphinx-en-us|pulseaudio) echo "unknown ok not-installed" ;;
  *) printf 'install ok installed' ;;
esac
EOF
chmod 755 "$stubs/dpkg-query"

if output=$(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=/nonexistent PATH="$stubs:$PATH" \
  "$root/scripts/install-deps" --program 2>&1); then
  fail "install-deps went ahead without rights: $output"
fi
expected="  su -c 'apt-get update && apt-get install --no-install-recommends xdg-utils pocketsphinx-en-us'"
grep -qxF "$expected" <<<"$output" || fail "not the command for root: $output"
echo "without sudo rights it names the command for root: $expected"
