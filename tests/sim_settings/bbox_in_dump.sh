#!/usr/bin/env bash
# Each instance's bounding box in the dump: its mask's box in room coordinates, around
# the instance, following its scale; null without a mask. Usage: bbox_in_dump.sh SIM ASSETS
set -uo pipefail
sim=$1 assets=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat >"$dir/bbox.sim" <<'SIM'
create objPlayer 100 200
create objPlayer 300 400
set objPlayer#1.image_xscale 2
create objShake 5 6
SIM
"$sim" --assets "$assets" --dump "$dir/dump.json" "$dir/bbox.sim" || exit 1
python3 - "$dir/dump.json" <<'PY'
import json, sys
instances = json.load(open(sys.argv[1]))["instances"]
def at(object, x):
    return next(i for i in instances if i["object"] == object and i["x"] == x)
one, two = at("objPlayer", 100), at("objPlayer", 300)
for i in (one, two):
    l, t, r, b = i["bbox"]
    assert l < i["x"] < r and t < i["y"] < b, i
assert one["bbox"][3] - one["bbox"][1] == two["bbox"][3] - two["bbox"][1], (one, two)
assert two["bbox"][2] - two["bbox"][0] == 2 * (one["bbox"][2] - one["bbox"][0]), (one, two)
shaker = at("objShake", 5)
assert shaker["sprite"] is None and shaker["bbox"] is None, shaker
print("bbox: around each instance, scaled, null without a mask")
PY
