#!/usr/bin/env bash
# Scripts that cannot be committed as text: huge lines, binary bytes, a NUL, a byte-order
# mark, a folder. Each must give its status, and any message must stay short and plain
# ASCII whatever it quotes. Usage: generated_inputs.sh SIM ASSETS
set -uo pipefail
sim=$1 assets=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
max_message=400  # bytes of standard error allowed for one error

big=$(head -c 5000000 /dev/zero | tr '\0' a)
# Terminal control sequences and random bytes, written as they are (not through printf).
{ printf '\x1b[2J\x1b]0;title\x07'; head -c 2000 /dev/urandom; } >"$dir/binary.bytes"
# name | expected status | script text (printf %b; @FILE: those bytes) | the message holds
rows=(
  "nul_in_word|2|wait 1\\0junk\\n|control character '\\x00'"
  "nul_in_setting|2|seed 1\\0\\n|line 1"
  "huge_line|2|$big\\n|line 1: unknown command 'aaaa"
  "huge_value|2|wait 1\\nset global.score $big\\n|line 2: field 'score'"
  "huge_expect|2|expect global.world_vsp == x$big\\n|line 1"
  "huge_failed_expectation|1|expect global.world_vsp == 1 #$big\\n|line 1: expectation failed"
  "binary|2|@binary.bytes|line 1"
  "byte_order_mark|0|\\xef\\xbb\\xbfwait 1\\nexpect global.world_vsp == 0\\n|"
  "byte_order_mark_only_first|2|wait 1\\n\\xef\\xbb\\xbfwait 1\\n|line 2"
  "crlf_lines|0|wait 1\\r\\nexpect global.score == 0\\r\\n|"
)
for row in "${rows[@]}"; do
    IFS='|' read -r name want text must <<<"$row"
    if [ "${text:0:1}" = @ ]; then
        cp "$dir/${text:1}" "$dir/$name.sim"
    else
        printf '%b' "$text" >"$dir/$name.sim"
    fi
    "$sim" --assets "$assets" "$dir/$name.sim" >/dev/null 2>"$dir/err"
    got=$?
    size=$(wc -c <"$dir/err")
    if [ "$got" != "$want" ]; then
        echo "FAIL $name: status $got, expected $want"; failures=$((failures + 1))
    fi
    if [ "$size" -gt "$max_message" ]; then
        echo "FAIL $name: $size bytes of message"; failures=$((failures + 1))
    fi
    if LC_ALL=C grep -q '[^[:print:]]' "$dir/err"; then
        echo "FAIL $name: the message holds bytes outside printable ASCII"; failures=$((failures + 1))
    fi
    if [ -n "$must" ] && ! grep -qF -- "$must" "$dir/err"; then
        echo "FAIL $name: the message lacks \"$must\": $(head -c 300 "$dir/err")"
        failures=$((failures + 1))
    fi
done

# A folder given as the script cannot be read: an error, not an empty script.
mkdir "$dir/folder.sim"
"$sim" --assets "$assets" "$dir/folder.sim" >/dev/null 2>"$dir/err"
got=$?
if [ "$got" != 2 ] || ! grep -q 'cannot read' "$dir/err"; then
    echo "FAIL folder: status $got: $(cat "$dir/err")"; failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "generated inputs: every status and message as expected"
exit "$failures"
