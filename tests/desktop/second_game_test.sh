#!/usr/bin/env bash
# Two desktop games on one data folder: while the first runs, a second is refused with a
# clear message and touches nothing; once the first is killed outright, a new one starts.
# Usage: second_game_test.sh SNOWRIDER ASSETS BUILD_ASSETS. Exit 77: skipped.
set -uo pipefail
game=$1 assets=$2 build_assets=$3
work=$(mktemp -d)
first=
cleanup() {
    [ -n "$first" ] && kill -KILL "$first" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=offscreen
# The GL driver's own allocations outlive the program (tests/support/gl_driver_leaks.hpp);
# what is checked here is the lock, not the driver.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
data=$work/data
mkdir -p "$data" "$work/probe"
run() { "$game" --mute --assets "$assets" --build-assets "$build_assets" "$@"; }

if ! run --data "$work/probe" --frames 1 >"$work/probe.log" 2>&1; then
    echo "SKIPPED: the desktop program cannot start here: $(head -c 300 "$work/probe.log")"
    exit 77
fi

failures=0
check() {  # check NAME EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; failures=$((failures + 1))
    fi
}

# Started directly, not through run, so that $! is the game itself.
"$game" --mute --assets "$assets" --build-assets "$build_assets" --data "$data" \
    >"$work/first.log" 2>&1 &
first=$!
# The first holds the lock once its lock file cannot be taken, and has made its launch
# save once gamedata.ini is there; the menu's first frames still read the save (each read
# is a batch, whose close saves), and then it writes nothing more until a run ends: the
# folder stays the same for half a second.
for _ in $(seq 1 300); do
    if [ -e "$data/gamedata.ini" ] && ! flock -n "$data/running.lock" true; then break; fi
    kill -0 "$first" 2>/dev/null || break
    sleep 0.1
done
listing() { ls -l --time-style=+%s.%N "$data" | sha1sum; }
for _ in $(seq 1 40); do
    a=$(listing)
    sleep 0.5
    [ "$a" = "$(listing)" ] && break
done
check "first is running" 0 "$(kill -0 "$first" 2>/dev/null; echo $?)"
before=$(listing)

run --data "$data" --frames 5 >"$work/second.out" 2>"$work/second.err"
check "second refused" 1 "$?"
check "second says why" 1 "$(grep -c "already running on the saved data in $data" "$work/second.err")"
check "second touched nothing" "$before" "$(listing)"
check "first still running" 0 "$(kill -0 "$first" 2>/dev/null; echo $?)"

kill -KILL "$first"
wait "$first" 2>/dev/null
first=
run --data "$data" --frames 5 >"$work/third.out" 2>"$work/third.err"
check "after the first is killed a new one starts" 0 "$?"
check "and says nothing of a lock" 0 "$(grep -c "already running" "$work/third.err")"

[ "$failures" -eq 0 ] && echo "second game: all checks passed"
exit "$failures"
