#!/usr/bin/env bash
# Command lines that must be refused before anything starts: status 2, a message that
# stays short whatever it quotes, and for the game nothing written in its data folder (no
# gamedata.ini, no running.lock). The game runs under SDL's offscreen driver, so that one
# that wrongly starts does write there and fails the row.
# Usage: command_line_test.sh SNOWRIDER SIM ASSETS BUILD_ASSETS SCRIPTS
set -uo pipefail
game=$1 sim=$2 assets=$3 build_assets=$4 scripts=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
failures=0
max_message=400  # bytes of standard error allowed for one refusal
long_room=$(head -c 100000 /dev/zero | tr '\0' r)
mkdir "$work/a folder"
printf 'wait 1\ndump %s\nwait 1\n' "$work/mid-run.json" >"$work/mid-run.sim"

# tool | arguments, split on blanks | the message holds
rows=(
  "game|--room rm_nowhere|unknown room 'rm_nowhere'"
  "game|--room $long_room|unknown room 'rrrr"
  "game|--set objNope.x=1|--set: no instance of 'objNope'"
  "game|--set objControl.world_y=1e400|--set 'objControl.world_y=1e400': "
  "game|--set objControl.world_y|--set needs TARGET=VALUE"
  "game|--room rm_mountain --set objControl.nothing=1|--set 'objControl.nothing=1': "
  "game|--frames 2 --screenshot /nonexistent/x.png|cannot write '/nonexistent/x.png': No such file or directory"
  "game|--frames 2 --screenshot $work/a folder|Is a directory"
  "game|--record /nonexistent/x.sim|cannot write '/nonexistent/x.sim': No such file or directory"
  "sim|--dump /nonexistent/x.json $work/mid-run.sim|cannot write '/nonexistent/x.json': No such file or directory"
  "sim|--dump $work/a folder|Is a directory"
  "web|--port 99999999999999999999|--port needs a number from 1 to 65535, not '99999999999999999999'"
  "web|--port 0|--port needs a number from 1 to 65535"
  "web|--port 65536|--port needs a number from 1 to 65535"
  "web|--port -1|--port needs a number from 1 to 65535"
)
n=0
for row in "${rows[@]}"; do
    IFS='|' read -r tool opts must <<<"$row"
    n=$((n + 1))
    data=$work/data-$n
    mkdir "$data"
    # A path with a blank stays one word.
    opts=${opts//a folder/a@folder}
    read -ra args <<<"$opts"
    args=("${args[@]//a@folder/a folder}")
    case "$tool" in
        game) cmd=("$game" --mute --assets "$assets" --build-assets "$build_assets" --data "$data") ;;
        sim) cmd=("$sim" --assets "$assets" --data "$data") ;;
        web) cmd=("$scripts/web") ;;
    esac
    "${cmd[@]}" "${args[@]}" >/dev/null 2>"$work/err"
    got=$?
    label="$tool ${opts:0:60}"
    if [ "$got" != 2 ]; then
        echo "FAIL $label: status $got, expected 2: $(head -c 300 "$work/err")"; failures=$((failures + 1))
    fi
    if ! grep -qF -- "$must" "$work/err"; then
        echo "FAIL $label: the message lacks \"$must\": $(head -c 300 "$work/err")"
        failures=$((failures + 1))
    fi
    if [ "$(wc -c <"$work/err")" -gt "$max_message" ]; then
        echo "FAIL $label: $(wc -c <"$work/err") bytes of message"; failures=$((failures + 1))
    fi
    if [ -n "$(ls -A "$data")" ]; then
        echo "FAIL $label: wrote in the data folder: $(ls -A "$data" | tr '\n' ' ')"
        failures=$((failures + 1))
    fi
done
# The sim's dump place is refused before the run: the script's own dump never came.
if [ -e "$work/mid-run.json" ]; then
    echo "FAIL sim --dump: the run went ahead before the dump's place was refused"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "command lines: every refusal before the start"
exit "$failures"
