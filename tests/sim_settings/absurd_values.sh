#!/usr/bin/env bash
# Absurd values never crash or hang the game: each field of every instance in the menu,
# the run and the wheel, and each global, set to a huge value, then frames run; instances created and
# touches made far away; each instance destroyed. Each run must end with status 0 (the game carried on) or 2 (the
# value was refused, with a message): never a sanitizer's abort, a failed expectation or a
# hang. Usage: absurd_values.sh SIM ASSETS
set -uo pipefail
sim=$1 assets=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

# One of each kind on the slope, apart, so that their fields are set too.
slope='create objTree 60 500\ncreate objRock 200 500\ncreate objSnowman 300 500\ncreate objLake 450 700\ncreate objYeti 100 900\ncreate objDeer 300 900\ncreate objSkier 500 900\n'
export slope
for room in rm_menu rm_mountain rm_wheel; do
    printf "goto %s\n$slope""wait 2\n" "$room" >"$dir/probe.sim"
    if ! "$sim" --assets "$assets" --dump "$dir/$room.json" "$dir/probe.sim"; then
        echo "FAIL $room: no dump"; failures=$((failures + 1)); continue
    fi
    # One script per field and value, since a refused value ends its script.
    python3 - "$dir" "$room" <<'PY'
import json, os, sys
folder, room = sys.argv[1], sys.argv[2]
slope = os.environ["slope"].replace("\\n", "\n")
dump = json.load(open(f"{folder}/{room}.json"))
builtins = ["x", "y", "depth", "image_index", "image_speed", "image_xscale", "image_yscale",
            "image_angle", "image_alpha"]
def numeric(fields):
    return [n for n, v in fields.items() if isinstance(v, (int, float)) and not isinstance(v, bool)]
targets = [("global", numeric(dump["globals"]))]
seen = {}
for i in dump["instances"]:
    k = seen.get(i["object"], 0)
    seen[i["object"]] = k + 1
    targets.append((f"{i['object']}#{k}", builtins + numeric(i["fields"])))
after = "wait 30\ntouch down 0 100 100\nwait 5\ntouch up 0\nwait 5\n"
for target, fields in targets:
    for name in fields:
        for n, value in enumerate(["1e300", "-1e300"]):
            with open(f"{folder}/{room}.{target}.{name}.{n}.sim", "w") as f:
                f.write(f"goto {room}\n{slope}wait 1\nset {target}.{name} {value}\n{after}")
for target, _ in targets[1:]:
    with open(f"{folder}/{room}.destroy.{target}.sim", "w") as f:
        f.write(f"goto {room}\n{slope}wait 1\ndestroy {target}\n{after}")
types = sorted({i["object"] for i in dump["instances"]} | {"objPlayer", "objCoin"})
for t in types:
    with open(f"{folder}/{room}.create.{t}.sim", "w") as f:
        f.write(f"goto {room}\nwait 1\ncreate {t} 1e300 -1e300\ncreate {t} -1e300 1e300\n{after}")
with open(f"{folder}/{room}.touch.sim", "w") as f:
    f.write(f"goto {room}\nwait 1\ntouch down 0 1e300 -1e300\nwait 5\n"
            "touch move 0 -1e300 1e300\nwait 5\ntouch up 0\nwait 5\n")
PY
done

export sim assets
ls "$dir"/rm_*.sim | xargs -P 4 -I{} bash -c '
    timeout 120 "$sim" --assets "$assets" "{}" >/dev/null 2>"{}.err"
    got=$?
    if [ "$got" != 0 ] && [ "$got" != 2 ]; then
        echo "FAIL $(basename "{}"): status $got: $(head -c 600 "{}.err")"
    fi' >"$dir/failures"
cat "$dir/failures"
failures=$((failures + $(grep -c '^FAIL' "$dir/failures")))
echo "$(ls "$dir"/rm_*.sim | wc -l) runs"
[ "$failures" -eq 0 ] && echo "absurd values: the game carried on or refused, every time"
exit "$failures"
