#!/usr/bin/env bash
# Two builds of an unchanged tree make the same site, byte for byte: a redeploy of the same
# game must not make every installed player download it again (the service worker's
# version is a hash of the files). Assembles the built site again and compares.
# Usage: tests/web/same_site_twice.sh   (after scripts/web --no-serve)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
site="$root/build/web/site"
[ -f "$site/index.html" ] || { echo "same_site_twice: no site in $site (run scripts/web --no-serve)" >&2; exit 2; }
first=$(mktemp -d)
trap 'rm -rf "$first"' EXIT
cp -a "$site/." "$first/"
NODE_PATH=/usr/share/nodejs cmake --build "$root/build/web" --target snow_site >/dev/null
if ! diff -r "$first" "$site" >&2; then
  echo "same_site_twice: the second build of the same tree differs (above)" >&2
  exit 1
fi
echo "same_site_twice: both builds gave the same $(find "$site" -type f | wc -l) files"
