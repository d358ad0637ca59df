#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the plain build (GCC) and its tests, the
# level check, then the checked build (clang with AddressSanitizer and
# UndefinedBehaviorSanitizer), every test again under it, and each fuzzer for PP_FUZZ_SECONDS
# (default 30). SKIP_SANITIZERS=1 stops after the level check. Each stage says how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
# Runs one stage (a command) and reports its wall time.
stage() {
  local name="$1" start=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}
stage "dependencies" scripts/install-deps.sh
scripts/check-format.sh
scripts/check-rooms.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Without debug information (-O2 as RelWithDebInfo): CI reads test reports, not a debugger.
BUILD_TYPE=Release stage "plain build" scripts/build.sh build -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
stage "plain tests" ctest --test-dir build --output-on-failure -j"$(nproc)"
# Every shipped level: it loads and can be won, natural drawings of each answer pass and common
# wrong shapes do not, its texts exist in every language and its icon is up to date.
stage "level check" build/pencilpuzzle --check-levels
if [ "${SKIP_SANITIZERS:-0}" != "1" ]; then
  stage "checked build" scripts/build-sanitized.sh build-asan
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    stage "checked tests" ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
  stage "fuzzing" scripts/fuzz.sh "${PP_FUZZ_SECONDS:-30}"
fi
echo "== all: $SECONDS s"
