#!/usr/bin/env bash
# The game on a data folder it cannot write, and on a save file it cannot read, as a
# player without the rights (root reads and writes anything, so as root the game runs as
# the user nobody). Cannot write: the game plays on and says so once, on the console and
# on screen. Cannot read: every file stays as it was, nothing loads in its place, the
# player is told, and the file reads again as soon as the rights come back.
# Usage: data_folder_test.sh SIM SAVE_TOOL ASSETS. Exit 77: skipped.
set -uo pipefail
sim=$1 tool=$2 assets=$3
as_player=()
if [ "$(id -u)" -eq 0 ]; then
    if ! command -v runuser >/dev/null || ! id nobody >/dev/null 2>&1; then
        echo "SKIPPED: running as root without runuser or the user nobody"
        exit 77
    fi
    as_player=(runuser -u nobody --)
fi
work=$(mktemp -d)
trap 'chmod -R u+rwX "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
# A clone under a private folder (a 0700 home, a mktemp -d) is out of the player's reach:
# the game then plays from a copy in the work folder, and only where that is out of reach
# too is the test skipped.
reachable() { "${as_player[@]}" test -x "$sim" -a -r "$assets/rooms/rooms.txt"; }
if ! reachable; then
    mkdir "$work/game"
    cp "$sim" "$work/game/sim" && cp -R "$assets" "$work/game/assets" &&
        chmod -R a+rX "$work/game"
    sim=$work/game/sim assets=$work/game/assets
    if ! reachable; then
        echo "SKIPPED: the user nobody cannot reach the game, even copied to $work"
        exit 77
    fi
fi
failures=0
check() {  # check NAME EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; failures=$((failures + 1))
    fi
}
play() {  # play DATA: two seconds of the game; the dump on stdout, the console in $work/err
    "${as_player[@]}" "$sim" --assets "$assets" --data "$1" --frames 120 --dump - 2>"$work/err"
}
listing() { (cd "$1" && ls -la --time-style=+%s.%N . && sha1sum -- * 2>/dev/null); }

# --- A folder the player cannot write ---
ro=$work/read-only
mkdir "$ro"
chmod 555 "$ro"
dump=$(play "$ro")
check "read-only: plays on" 0 "$?"
notice="Your progress cannot be saved: the folder $ro cannot be written (Permission denied)."
check "read-only: console, once" 1 "$(grep -cF "sim: $notice" "$work/err")"
check "read-only: on screen, once" 1 "$(grep -cF "\"messages\": [\"$notice" <<<"$dump")"
check "read-only: nothing written" "" "$(ls -A "$ro")"

# --- A save file the player cannot read ---
d=$work/unreadable
mkdir "$d"
for coins in 100 200; do "$tool" set "$d/gamedata.ini" save1 coins "$coins" >/dev/null; done
chmod 000 "$d/gamedata.ini"
[ "${#as_player[@]}" -gt 0 ] && chown nobody "$d"  # the player could move anything here
before=$(listing "$d")
dump=$(play "$d")
check "unreadable: plays on" 0 "$?"
notice="Your saved game $d/gamedata.ini could not be read (Permission denied)."
check "unreadable: console, once" 1 "$(grep -cF "sim: $notice" "$work/err")"
check "unreadable: on screen" 1 "$(grep -cF "\"messages\": [\"$notice" <<<"$dump")"
check "unreadable: the backup did not load" 1 "$(grep -c '"total_coins": 0,' <<<"$dump")"
check "unreadable: every file as it was" "$before" "$(listing "$d")"
chmod 644 "$d/gamedata.ini"
check "readable again: the last save" 1 "$("$tool" show "$d/gamedata.ini" | grep -c '"save1:coins": "200"')"

[ "$failures" -eq 0 ] && echo "data folder: all checks passed"
exit "$failures"
