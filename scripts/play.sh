#!/usr/bin/env bash
# Installs what is needed, builds the game (only the game: scripts/test.sh builds the tests and
# benchmarks), and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD_TARGET=pencilpuzzle scripts/build.sh build
exec build/pencilpuzzle "$@"
