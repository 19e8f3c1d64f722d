# Shared by the scripts: where things are, and the one build they use.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${ONDRILA_BUILD_DIR:-$root/build}

configure_and_build() {
  local type=()
  [[ -f "$build/CMakeCache.txt" ]] || type=(-DCMAKE_BUILD_TYPE=Debug)
  cmake -S "$root" -B "$build" -G Ninja "${type[@]}" "$@" >/dev/null
  cmake --build "$build"
}
