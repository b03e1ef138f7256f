#!/usr/bin/env bash
# Builds the libFuzzer programs of fuzz/ with clang (address and undefined-behaviour
# sanitizers) and runs each for a while, starting from the committed corpus.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target, default 60. Targets: level_reader screen_design store_open script
# level_check puzzle_level (default: all). FUZZ_BUILD_DIR (default build/fuzz) is the build folder; new
# inputs collect in <build>/corpus/TARGET, faults in <build>/artifacts/TARGET/. Exit status 1
# when a target found a fault: replay it with <build>/fuzz/fuzz_TARGET FILE, then fix it and
# commit the input under fuzz/corpus/TARGET/ so that the test suite replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(level_reader screen_design store_open script level_check puzzle_level)
build="${FUZZ_BUILD_DIR:-build/fuzz}"

scripts/setup.sh
# libFuzzer and the sanitizer runtimes come with clang's compiler-rt.
need=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "fuzz: installing ${need[*]}"
  as_root=()
  [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWW_FUZZ=ON \
  -DWW_BUILD_TESTS=OFF -DWW_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

failed=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  echo "fuzz: $t for ${seconds}s"
  log="$build/artifacts/$t/run.log"
  if "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$t/" \
      "$build/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1; then
    echo "fuzz: $t clean: $(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$') runs," \
         "$(grep -Eo 'stat::average_exec_per_sec: *[0-9]+' "$log" | grep -Eo '[0-9]+$') per second," \
         "coverage $(grep -Eo 'cov: [0-9]+' "$log" | tail -1)"
  else
    echo "fuzz: $t FOUND A FAULT (see $log):"
    grep -E 'ERROR|broken promise|unexpected error|SUMMARY|Test unit written' "$log" | head -5
    failed+=("$t")
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: faults in ${failed[*]}"; exit 1; }
echo "fuzz: all clean"
