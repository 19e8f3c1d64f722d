# Shared by the benchmark scripts: their own optimised build and the way every figure is judged.
# Source after common.sh.

# Benchmarks never use the tests' Debug build.
build=${ONDRILA_BENCH_BUILD_DIR:-$root/build-bench}
# Where a run that ends well leaves its results file: benchmarks/results/ for the table's runs,
# another folder for later runs to cite beside it (benchmarks/later-runs/) or for trials.
results_dir=${ONDRILA_BENCH_RESULTS_DIR:-$root/benchmarks/results}

# build_for_bench targets…: configures the optimised build and builds only what is named; nothing
# when ONDRILA_BENCH_BUILT=1 (scripts/bench-lanes builds each lane's build before its runs).
build_for_bench() {
  [[ "${ONDRILA_BENCH_BUILT:-}" == 1 ]] && return

  # One file a compile, as the program is built for users; unity groups are the tests' shortcut.
  local options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DONDRILA_BUILD_BENCHMARKS=ON -DONDRILA_UNITY_BUILD=OFF
    -DONDRILA_DEVSERVER_PORT="${ONDRILA_DEVSERVER_PORT:-8787}")
  if command -v ccache >/dev/null; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  configure_and_build "${options[@]}" -- "$@"
}

# start_results script arguments…: the run's results file, kept in the runtime folder while the run
# lasts (keep_results moves it to the results folder once it has ended well): the run, the commit,
# the machine and its load, then every figure, one a line, as the executables and print_figure add
# them (benchmarks/results/README.md).
start_results() {
  export ONDRILA_BENCH_RESULTS="$runtime/results.tsv"
  results_started=$(date -u +%Y%m%dT%H%M%SZ)
  results_script=$1
  local commit changes=""
  commit=$(git -C "$root" rev-parse HEAD 2>/dev/null || echo unknown)
  git -C "$root" diff --quiet HEAD 2>/dev/null || changes=" with changes"
  {
    printf 'run\tscripts/%s\n' "$*"
    printf 'commit\t%s%s\n' "$commit" "$changes"
    printf 'started\t%s\n' "$results_started"
    printf 'machine\t%s, %s cores, %s GB\n' "$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)" \
      "$(nproc --all)" "$(awk '/^MemTotal/ { printf "%.0f", $2 / 1048576 }' /proc/meminfo)"
    printf 'cores\t%s\n' "$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)"
    printf 'load\t%s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
  } >"$ONDRILA_BENCH_RESULTS"
}

keep_results() {
  printf 'load at the end\t%s\n' "$(cut -d' ' -f1-3 /proc/loadavg)" >>"$ONDRILA_BENCH_RESULTS"
  local name="$results_started-$results_script-$$.tsv"
  mkdir -p "$results_dir"
  mv "$ONDRILA_BENCH_RESULTS" "$results_dir/$name"
  echo "results: ${results_dir#"$root"/}/$name"
}

# print_figure "what" goal unit values…: one line with the median and the 95th percentile (of n
# samples in order, the one of rank floor(0.95 n) + 1), as the benchmark executables print theirs,
# and the figure added to the results file. The goal is met when the 95th percentile is under it
# ("<=N": at most N); an empty goal prints the figure unjudged.
print_figure() {
  local what=$1 goal=$2 unit=$3
  shift 3
  printf '%s\n' "$@" | sort -g | awk -v what="$what" -v goal="$goal" -v unit="$unit" \
    -v results="${ONDRILA_BENCH_RESULTS:-}" '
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
      if (results != "") {
        printf "figure\t%s\t%s\t%d\t%.6g\t%.6g\t-\t-\t%s\n", what, unit == "" ? "-" : unit, NR, median, p95,
          goal == "" ? "-" : (goal ~ /^</ ? goal : "<" goal) >>results
      }
    }'
}
