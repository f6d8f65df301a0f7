#!/usr/bin/env bash
# Under a file size limit (ulimit -f 0: every write of a byte fails) the game and the sim
# play on and say that nothing can be saved, instead of dying of SIGXFSZ (status 153) at
# the first save; an output asked for (a dump, a screenshot, a recording) fails with
# status 2 and leaves no cut file, and an older one where it was stays whole. Then the
# same outputs on a full disk (a 4 KB tmpfs, where one can be mounted).
# Usage: file_size_limit_test.sh SIM ASSETS [SNOWRIDER BUILD_ASSETS]
set -uo pipefail
sim=$1 assets=$2 game=${3:-} build_assets=${4:-}
work=$(mktemp -d)
disk=
trap '[ -n "$disk" ] && umount "$disk"; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
notice="Your progress cannot be saved: there is no room for it in the folder"
echo "an older dump" >"$work/old.json"

# tool | arguments | expected status | the output that must not be there cut ("-": none)
rows=(
  "sim|--frames 30|0|-"
  "sim|--frames 2 --dump @/dump.json|2|dump.json"
  "sim|--frames 2 --dump @/old.json|2|old.json"
  "game|--frames 2|0|-"
  "game|--frames 2 --screenshot @/shot.png|2|shot.png"
  "game|--frames 2 --record @/run.sim|2|run.sim"
)
n=0
for row in "${rows[@]}"; do
    IFS='|' read -r tool opts want out <<<"$row"
    n=$((n + 1))
    case "$tool" in
        sim) cmd=("$sim" --assets "$assets") ;;
        game) [ -n "$game" ] || continue
              cmd=("$game" --mute --assets "$assets" --build-assets "$build_assets") ;;
    esac
    data=$work/data-$n
    mkdir "$data"
    read -ra args <<<"${opts//@/$work}"
    # The messages come through a pipe: under the limit a file cannot take them either.
    err=$(ulimit -f 0; exec "${cmd[@]}" --data "$data" "${args[@]}" 2>&1 >/dev/null)
    got=$?
    printf '%s\n' "$err" >"$work/err"
    label="$tool $opts"
    [ "$got" = "$want" ] || fail "$label: status $got, expected $want: $(head -c 300 "$work/err")"
    grep -qF "$notice" "$work/err" || fail "$label: no notice that nothing can be saved"
    if [ "$out" = old.json ]; then
        [ "$(cat "$work/old.json")" = "an older dump" ] || fail "$label: the older file changed"
    elif [ "$out" != - ] && [ -e "$work/$out" ]; then
        fail "$label: left $out ($(wc -c <"$work/$out") bytes)"
    fi
    leftovers=$(cd "$work" && ls -A | grep '\.tmp')
    [ -z "$leftovers" ] || fail "$label: left $leftovers"
    grep -q "cannot write" "$work/err" || [ "$want" = 0 ] || fail "$label: no 'cannot write'"
done
mkdir "$work/disk"
if mount -t tmpfs -o size=4k tmpfs "$work/disk" 2>/dev/null; then
    disk=$work/disk
    # tool | arguments (@: the full disk) | the output
    rows=(
      "sim|--frames 30 --dump @/dump.json|dump.json"
      "game|--frames 2 --screenshot @/shot.png|shot.png"
    )
    for row in "${rows[@]}"; do
        IFS='|' read -r tool opts out <<<"$row"
        case "$tool" in
            sim) cmd=("$sim" --assets "$assets") ;;
            game) [ -n "$game" ] || continue
                  cmd=("$game" --mute --assets "$assets" --build-assets "$build_assets") ;;
        esac
        rm -rf "${disk:?}"/*
        echo "an older output" >"$disk/$out"
        mkdir -p "$work/data-$tool-disk"
        read -ra args <<<"${opts//@/$disk}"
        "${cmd[@]}" --data "$work/data-$tool-disk" "${args[@]}" >/dev/null 2>"$work/err"
        got=$?
        label="full disk: $tool $opts"
        [ "$got" = 2 ] || fail "$label: status $got, expected 2: $(head -c 300 "$work/err")"
        grep -q "No space left on device" "$work/err" || fail "$label: no reason: $(head -c 300 "$work/err")"
        [ "$(cat "$disk/$out")" = "an older output" ] || fail "$label: the older file changed"
        [ "$(ls -A "$disk")" = "$out" ] || fail "$label: left $(ls -A "$disk" | tr '\n' ' ')"
    done
else
    echo "full disk: no tmpfs can be mounted here (not root?): those rows are skipped"
fi
[ "$failures" -eq 0 ] && echo "file size limit and full disk: plays on, says so, and leaves no cut file"
exit "$failures"
