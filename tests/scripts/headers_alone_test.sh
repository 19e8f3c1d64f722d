#!/usr/bin/env bash
# The headers compiled alone, on a small project: each unit starts from the precompiled base its
# header would include anyway, and exactly the headers that lean on what they do not include fail,
# their bases in use.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/ondrila-headers-alone-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cmake -S "$root/tests/scripts/headers_alone_sample" -B "$scratch" -G Ninja -DONDRILA_CMAKE_DIR="$root/cmake" >/dev/null

declare -A bases=([text]=strings [owner]=objects [string_leaning_on_object]=strings
                  [owner_leaning_on_widget]=objects [bytes_leaning_on_string]=bytes)
for header in "${!bases[@]}"; do
  unit="sample_headers_alone_${bases[$header]}.dir/headers_alone/sample/$header.h.cpp.o"
  grep -q "$unit" "$scratch/build.ninja" || fail "$header.h does not start from the ${bases[$header]} base"
done

targets=$(ninja -C "$scratch" -t targets all | grep -o '^sample_headers_alone_[a-z_]*' | sort -u)
# shellcheck disable=SC2086
if ninja -C "$scratch" -k 0 $targets >"$scratch/build.log" 2>&1; then
  fail "every header compiled alone"
fi
failed=$(grep -o '^FAILED: .*/headers_alone/sample/[a-z_]*\.h' "$scratch/build.log" | sed 's|.*/||' | sort | tr '\n' ' ')
expected="bytes_leaning_on_string.h owner_leaning_on_widget.h string_leaning_on_object.h "
[[ "$failed" == "$expected" ]] || fail "the headers that failed: ${failed:-none}; expected: $expected
$(cat "$scratch/build.log")"
echo "headers alone: the three that lean on others failed, the two that include what they use passed"
