#!/usr/bin/env bash
# Configures and builds the checked tree: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, every test, and the libFuzzer harnesses (fuzz/), all from one set
# of objects. -O1 with line tables only: the sanitizers' reports name files and lines, and the
# build costs far less than a full debug build. Asserts stay on.
# Usage: scripts/build-sanitized.sh [BUILD_DIR] [extra cmake args...]; BUILD_TARGET as for
# scripts/build.sh (pp_fuzzers builds only the harnesses).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-asan}"; shift || true
BUILD_TYPE=Debug scripts/build.sh "$dir" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DPP_FUZZ=ON -DPP_BUILD_BENCH=OFF "$@"
