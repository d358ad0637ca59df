#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test (the plain build, then the sanitizer build).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
scripts/check-rooms.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)"
# Every shipped level: it loads and can be won, natural drawings of each answer pass and common
# wrong shapes do not, its texts exist in every language and its icon is up to date.
build/pencilpuzzle --check-levels
if [ "${SKIP_SANITIZERS:-0}" != "1" ]; then
  BUILD_TYPE=Debug scripts/build.sh build-asan -DPP_SANITIZE=ON -DPP_BUILD_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
fi
# The libFuzzer harnesses (scripts/fuzz.sh), each for PP_FUZZ_SECONDS seconds; off unless set.
if [ "${PP_FUZZ_SECONDS:-0}" != "0" ]; then
  scripts/fuzz.sh "$PP_FUZZ_SECONDS"
fi
