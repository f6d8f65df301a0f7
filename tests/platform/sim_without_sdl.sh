#!/usr/bin/env bash
# The headless sim takes nothing from the SDL backend: none of its own sources includes a
# header of the backend's folder, nothing it links includes an SDL header, and it needs no
# SDL library to run. Read from the build's recorded header dependencies.
# Usage: sim_without_sdl.sh NINJA BUILD_DIR SIM
set -uo pipefail
ninja=$1 build=$2 sim=$3
case "$(basename "$ninja")" in
    ninja*) ;;
    *) echo "header dependencies are read from Ninja; this build uses $ninja"; exit 77 ;;
esac
sim=$(realpath "$sim") || exit 1
needed=$(readelf -d "$sim") || { echo "FAIL: cannot read $sim"; exit 1; }
cd "$build" || exit 1
objects=$("$ninja" -t inputs app/sim/sim | grep '\.o$')
[ -n "$objects" ] || { echo "FAIL: no objects found for app/sim/sim"; exit 1; }
failures=0
for o in $objects; do
    headers=$("$ninja" -t deps "$o" | tail -n +2)
    [ -n "$headers" ] || { echo "FAIL: no recorded headers for $o"; failures=$((failures + 1)); continue; }
    if grep -q -e '/SDL2/' -e '/SDL\.h$' <<<"$headers"; then
        echo "FAIL: $o includes SDL: $(grep -m1 -e '/SDL2/' -e '/SDL\.h$' <<<"$headers")"
        failures=$((failures + 1))
    fi
    case "$o" in
        app/sim/*)
            if grep -q '/runtime/platform/sdl/' <<<"$headers"; then
                echo "FAIL: $o includes the SDL backend's $(grep -m1 '/runtime/platform/sdl/' <<<"$headers")"
                failures=$((failures + 1))
            fi
            ;;
    esac
done
if grep -qi 'NEEDED.*SDL' <<<"$needed"; then
    echo "FAIL: the sim needs an SDL library: $(grep -i 'NEEDED.*SDL' <<<"$needed")"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "sim: $(wc -w <<<"$objects") objects, none takes anything from SDL"
exit "$failures"
