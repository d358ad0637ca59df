#!/usr/bin/env bash
# Builds the libFuzzer harnesses (scripts/build-sanitized.sh) and runs each for SECONDS
# (default 30), all of them or those named, as many at a time as there are cores:
#   scripts/fuzz.sh [SECONDS] [prefab|text_table|settings|playtest|profile_import|player_db ...]
# Each run starts from the regression inputs in fuzz/corpus/NAME (every fault found gets one
# there), the shipped files the reader takes (fuzz/seeds/NAME for those that are not files of
# assets/), and what earlier runs learnt (BUILD_DIR/fuzz/corpus/NAME, where new inputs go).
# A fault fails the script; the input is saved as BUILD_DIR/fuzz/NAME-crash-* (or -leak-,
# -timeout-, -oom-) and the report is in BUILD_DIR/fuzz/NAME.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
dir="${FUZZ_BUILD_DIR:-build-asan}"
jobs="$(nproc)"
BUILD_TARGET=pp_fuzzers scripts/build-sanitized.sh "$dir" >/dev/null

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
out="$dir/fuzz"
mkdir -p "$out"
# One harness: 0 when clean. The first folder given is where libFuzzer adds what it learns.
fuzz_one() {
  local name="$1" harness="$dir/fuzz_$1"
  [ -x "$harness" ] || { echo "fuzz_$name: no such harness" >&2; return 1; }
  mkdir -p "$out/corpus/$name" "fuzz/corpus/$name"
  # shellcheck disable=SC2046
  "$harness" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$out/$name-" "$out/corpus/$name" "fuzz/corpus/$name" $(seeds_for "$name") \
    >"$out/$name.log" 2>&1
}
status=0
pids=()
report() {  # waits for the oldest run still going and says how it ended
  local name="${pids[0]%%:*}" pid="${pids[0]#*:}"
  pids=("${pids[@]:1}")
  if wait "$pid"; then
    echo "fuzz_$name: clean, $(grep -m1 -o 'number_of_executed_units: *[0-9]*' "$out/$name.log" |
      grep -o '[0-9]*$') runs in ${seconds} s"
  else
    echo "fuzz_$name: FAULT (report: $out/$name.log, input: $out/$name-*)" >&2
    grep -a -m1 -B3 -A25 -E '^==[0-9]+==|runtime error' "$out/$name.log" >&2 || tail -30 "$out/$name.log" >&2
    status=1
  fi
}
for name in "${names[@]}"; do
  fuzz_one "$name" &
  pids+=("$name:$!")
  if [ ${#pids[@]} -ge "$jobs" ]; then report; fi
done
while [ ${#pids[@]} -gt 0 ]; do report; done
exit $status
