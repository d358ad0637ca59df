#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs each for SECONDS (default 30), all of them or those named:
#   scripts/fuzz.sh [SECONDS] [prefab|text_table|settings|playtest|profile_import|player_db ...]
# Each run starts from the regression inputs in fuzz/corpus/NAME (every fault found gets one
# there), the shipped files the reader takes, and what earlier runs learnt (build-fuzz/corpus).
# A fault stops the run with a non-zero exit; the input is saved as build-fuzz/artifacts/NAME-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
dir="${FUZZ_BUILD_DIR:-build-fuzz}"
jobs="${JOBS:-$(nproc)}"
# No debug information: clang 14 cannot emit it for some coroutines ("cannot represent a
# difference across sections"); reports still name functions, files and lines come from the
# symbolizer where it can.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DPP_FUZZ=ON -DPP_BUILD_TESTS=OFF -DPP_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$jobs" -- -l"$jobs"

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  names=(prefab text_table settings playtest profile_import player_db)
fi
seeds_for() {
  case "$1" in
    prefab) echo assets/Levels assets/Prefabs assets/Scenes ;;
    text_table) echo assets/Localization ;;
    settings) echo assets/Settings ;;
    *) echo "fuzz/seeds/$1" ;;
  esac
}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
status=0
for name in "${names[@]}"; do
  mkdir -p "$dir/corpus/$name" "$dir/artifacts" "fuzz/corpus/$name"
  # shellcheck disable=SC2046
  if ! "$dir/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
      -print_final_stats=1 -artifact_prefix="$dir/artifacts/$name-" \
      "$dir/corpus/$name" "fuzz/corpus/$name" $(seeds_for "$name") \
      >"$dir/$name.log" 2>&1; then
    echo "fuzz_$name: FAULT (see $dir/$name.log and $dir/artifacts/)" >&2
    tail -40 "$dir/$name.log" >&2
    status=1
  else
    echo "fuzz_$name: clean, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$dir/$name.log" | grep -o '[0-9]*$') runs in ${seconds}s"
  fi
done
exit $status
