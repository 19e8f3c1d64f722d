# Shared by the benchmark scripts: their own optimised build and the way every figure is judged.
# Source after common.sh.

# Benchmarks never use the tests' Debug build.
build=${ONDRILA_BENCH_BUILD_DIR:-$root/build-bench}

# build_for_bench targets…: configures the optimised build and builds only what is named.
build_for_bench() {
  # One file a compile, as the program is built for users; unity groups are the tests' shortcut.
  local options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DONDRILA_BUILD_BENCHMARKS=ON -DONDRILA_UNITY_BUILD=OFF
    -DONDRILA_DEVSERVER_PORT="${ONDRILA_DEVSERVER_PORT:-8787}")
  if command -v ccache >/dev/null; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  configure_and_build "${options[@]}" -- "$@"
}

# print_figure "what" goal unit values…: one line with the median and the 95th percentile (nearest
# rank), as the benchmark executables print theirs. The goal is met when the 95th percentile is
# under it ("<=N": at most N); an empty goal prints the figure unjudged.
print_figure() {
  local what=$1 goal=$2 unit=$3
  shift 3
  printf '%s\n' "$@" | sort -g | awk -v what="$what" -v goal="$goal" -v unit="$unit" '
    { value[NR] = $1 }
    END {
      if (NR == 0) { printf "%-44s no samples\n", what; exit }
      median = value[int(NR * 0.5) + 1]
      i = int(NR * 0.95) + 1; if (i > NR) i = NR
      p95 = value[i]
      line = sprintf("%-44s median %8.2f %-3s p95 %8.2f %-3s", what, median, unit, p95, unit)
      if (goal ~ /^<=/) {
        limit = substr(goal, 3) + 0
        line = line sprintf(" goal <= %g %s  %s", limit, unit, p95 <= limit ? "met" : "MISSED")
      } else if (goal != "") {
        line = line sprintf(" goal < %g %s  %s", goal, unit, p95 < goal + 0 ? "met" : "MISSED")
      }
      print line
    }'
}
