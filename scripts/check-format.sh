#!/usr/bin/env bash
# Fails when a C++ file under src, tests or bench is not formatted with the checked-in style.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
clang-format --dry-run -Werror "${files[@]}"
