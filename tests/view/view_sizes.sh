#!/usr/bin/env bash
# The view is 800 high and as wide as the display's shape; the interface layer, the
# render surface and the window take the same size. A menu room centres its 600-wide
# design area; the run room's camera follows the rider inside the room.
# Usage: view_sizes.sh SIM ASSETS
set -uo pipefail
sim=$1 assets=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0

# display    width  menu view x
rows="
1080x2340    369    115.5
1080x1920    450    75
750x1334     450    75
1536x2048    600    0
1920x1080    450    75
2340x1080    369    115.5
1000x1000    800    -100
"
while read -r display width menu_x; do
    [ -z "$display" ] && continue
    cat >"$dir/view.sim" <<SIM
display $display
goto rm_menu
# Sized one frame after the room starts, not before.
expect view.w == 450
wait 1
expect view.w == $width
expect view.h == 800
expect view.x == $menu_x
expect view.y == 0
expect gui.w == $width
expect gui.h == 800
expect surface.w == $width
expect surface.h == 800
expect window.w == $width
expect window.h == 800
goto rm_mountain
wait 1
expect view.w == $width
expect objCamera.ideal_width == $width
expect gui.w == $width
SIM
    if ! "$sim" --assets "$assets" "$dir/view.sim"; then
        echo "view sizes: display $display" >&2
        status=1
    fi
done <<<"$rows"

# A forced ratio sizes the menu rooms but not the camera, which always reads the display.
cat >"$dir/forced.sim" <<'SIM'
display 1080x1920
set global.force_ratio 0.5
goto rm_menu
wait 1
expect view.w == 400
expect view.x == 100
# Above 1 a forced ratio is turned over, as a landscape display is.
set global.force_ratio 2
goto rm_menu
wait 1
expect view.w == 400
set global.force_ratio 0.5
goto rm_mountain
wait 1
expect view.w == 450
expect objCamera.aspect_ratio == 0.5625
SIM
"$sim" --assets "$assets" "$dir/forced.sim" || { echo "view sizes: forced ratio" >&2; status=1; }
exit $status
