#!/usr/bin/env bash
# Every picture README.md shows or links (docs/....png) is one scripts/pictures draws, so
# that no picture in the README is left for nobody to redraw. Usage: readme_pictures_test.sh ROOT
set -euo pipefail
root=$1
drawn=$("$root/scripts/pictures" --list)
shown=$(grep -o 'docs/[A-Za-z0-9_./-]*\.png' "$root/README.md" | sort -u)
[ -n "$shown" ] || { echo "README.md shows no docs/*.png: the pattern is stale"; exit 1; }
missing=0
while read -r png; do
  found=0
  while read -r source; do
    # shellcheck disable=SC2053  # a line of the list may be a glob (the contact sheets)
    if [[ "$png" == $source ]]; then found=1; break; fi
  done <<<"$drawn"
  if [ "$found" -eq 0 ]; then
    echo "README.md shows $png, which scripts/pictures does not draw"
    missing=1
  fi
done <<<"$shown"
exit "$missing"
