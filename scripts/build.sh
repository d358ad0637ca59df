#!/usr/bin/env bash
# Configures and builds one build tree. Usage: scripts/build.sh [BUILD_DIR] [extra cmake args...]
# BUILD_TARGET=NAME builds only that target (and what it needs); by default, every target.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"; shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
# Every core the build may use (nproc honours the CPU affinity), whatever else the machine runs.
cmake --build "$dir" ${BUILD_TARGET:+--target "$BUILD_TARGET"} -j"$(nproc)"
