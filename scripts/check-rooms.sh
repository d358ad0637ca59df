#!/usr/bin/env bash
# Fails when the folders of src/game include each other, directly or round a loop. The files at
# the top of src/game (the loader, the composition root) and tools/ may include any folder;
# every other folder only the ones below it.
set -euo pipefail
cd "$(dirname "$0")/.."
# One "from to" line per include that crosses from one folder of src/game to another.
git ls-files 'src/game/*/*.h' 'src/game/*/*.cpp' 'src/game/*/*/*.h' 'src/game/*/*/*.cpp' |
  while read -r file; do
    from=${file#src/game/}; from=${from%%/*}
    sed -n 's|^#include "game/\([a-z_]*\)/.*|\1|p' "$file" | sort -u |
      while read -r to; do if [ "$to" != "$from" ]; then echo "$from $to $file"; fi; done
  done | sort -u |
  awk '
    { if (!(($1, $2) in edge)) { edge[$1, $2] = $3 }; node[$1]; node[$2] }
    END {
      for (k in node) for (i in node) for (j in node)
        if (!((i, j) in edge) && ((i, k) in edge) && ((k, j) in edge)) edge[i, j] = edge[i, k]
      bad = 0
      for (i in node) if (i != "tools" && (i, i) in edge) {
        print "src/game/" i "/ reaches itself through other folders (first include: " edge[i, i] ")"
        bad = 1
      }
      exit bad
    }'
