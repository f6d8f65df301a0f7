#!/usr/bin/env bash
# A damaged install: every shipped sound file and the first page of both atlases spoilt in
# the middle, as a bad copy or a failing disk leaves them. The game decodes only what the
# build's manifests record, so it starts, plays and ends as usual, and names each file it
# lost on the console.
# Usage: damaged_assets_test.sh SNOWRIDER ASSETS BUILD_ASSETS
set -uo pipefail
game=$1 assets=$2 build_assets=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if [ ! -f "$build_assets/sounds/manifest.txt" ] || [ ! -f "$build_assets/gfx/manifest.txt" ] ||
    [ ! -f "$build_assets/gfx-2x/manifest.txt" ]; then
    echo "SKIPPED: no generated sounds and atlas with their manifests in $build_assets"
    exit 77
fi
mkdir -p "$work/build-assets" "$work/data"
cp -R "$build_assets/sounds" "$build_assets/gfx" "$build_assets/gfx-2x" "$work/build-assets/"
for f in "$work"/build-assets/sounds/*.ogg "$work"/build-assets/sounds/*.adpcm \
    "$work/build-assets/gfx/page0.png" "$work/build-assets/gfx-2x/page0.png"; do
    size=$(stat -c %s "$f")
    # 64 bytes of noise from the middle on: the packets, not the headers.
    head -c 64 /dev/urandom | dd of="$f" bs=1 seek=$((size / 2)) conv=notrunc status=none
done
# A sound is loaded from one file (the .ogg, else the .adpcm): one line a sound.
spoilt=$(cd "$work/build-assets/sounds" && ls ./*.ogg ./*.adpcm | sed 's/\.[a-z]*$//' | sort -u | wc -l)
# Once with a picture taken (which decodes no sound) in a window drawn from the 2x atlas,
# once playing with sound for 60 frames in one 2.5 times the picture, drawn from the 3x
# atlas: the sounds are decoded one a picture after the first, so every one is tried.
"$game" --assets "$assets" --build-assets "$work/build-assets" --data "$work/data" \
    --frames 30 --room rm_mountain --scale 1 --screenshot "$work/shot.png" >/dev/null 2>"$work/shot-err"
status=$?
failures=0
if [ "$status" != 0 ] || [ ! -s "$work/shot.png" ]; then
    echo "FAIL: status $status: $(grep -v "damaged sound file" "$work/shot-err" | head -c 500)"
    failures=$((failures + 1))
fi
"$game" --assets "$assets" --build-assets "$work/build-assets" --data "$work/data" \
    --frames 60 --room rm_mountain --scale 2.5 >/dev/null 2>"$work/err"
status=$?
if [ "$status" != 0 ]; then
    echo "FAIL: playing with sound: status $status: $(head -c 500 "$work/err")"
    failures=$((failures + 1))
fi
# Damaged in its packets, a file is refused by the manifest; where the noise fell in its
# header, by the header read: either way it is named.
told=$(grep -c '^snowrider: audio: .*/sounds/[A-Za-z0-9_]*\.[a-z]* .*; it plays as silence$' "$work/err")
if [ "$told" != "$spoilt" ]; then
    echo "FAIL: $told lines for $spoilt damaged files:"; head -c 800 "$work/err"
    failures=$((failures + 1))
fi
# Each run names the damaged page of the atlas it draws with, and only that one.
for run in "shot-err gfx-2x" "err gfx"; do
    read -r err atlas <<<"$run"
    page=$(grep -c "^snowrider: gl: .*/$atlas/page0.png is not what the build wrote (damaged: " "$work/$err")
    pages=$(grep -c "^snowrider: gl: .*/page0.png is not what the build wrote" "$work/$err")
    if [ "$page" != 1 ] || [ "$pages" != 1 ]; then
        echo "FAIL: $page lines for the damaged page of $atlas, $pages for any page"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] &&
    echo "damaged assets: $spoilt sounds and a page of each atlas lost, one line each, the game played on"
exit "$failures"
