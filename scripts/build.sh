#!/usr/bin/env bash
# Configures and builds one build tree. Usage: scripts/build.sh [BUILD_DIR] [extra cmake args...]
# BUILD_TARGET=NAME builds only that target (and what it needs); by default, every target.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"; shift || true
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
# -l keeps parallel builds from starting jobs while the machine is already loaded.
cmake --build "$dir" ${BUILD_TARGET:+--target "$BUILD_TARGET"} -j"$(nproc)" -- -l"$(nproc)"
