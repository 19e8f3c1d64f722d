# Shared by the scripts: where things are, and the one build they use.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${ONDRILA_BUILD_DIR:-$root/build}

# configure_and_build [cmake options…] [-- targets…]: everything unless targets are named.
configure_and_build() {
  local options=() targets=()
  while (($#)) && [[ "$1" != "--" ]]; do options+=("$1"); shift; done
  [[ "${1:-}" == "--" ]] && shift
  (($#)) && targets=(--target "$@")
  local type=()
  [[ -f "$build/CMakeCache.txt" ]] || type=(-DCMAKE_BUILD_TYPE=Debug)
  cmake -S "$root" -B "$build" -G Ninja "${type[@]}" "${options[@]}" >/dev/null
  # Qt's moc step can miss headers added since the last build; make it scan again.
  find "$build" -path '*_autogen/timestamp' -delete 2>/dev/null || true
  cmake --build "$build" "${targets[@]}"
}
