#!/usr/bin/env bash
# Runs save_tool on a temporary folder: set, show (decoded and raw), delete, music.ini,
# and the errors that must exit with status 2. Usage: save_tool_test.sh SAVE_TOOL
set -uo pipefail
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
check() {  # check NAME EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; failures=$((failures + 1))
    fi
}
status() { "$@" >/dev/null 2>&1; echo $?; }

g=$dir/gamedata.ini
check "set" 0 "$(status "$tool" set "$g" save1 coins 250)"
check "set number" 0 "$(status "$tool" set "$g" save1 "total meters" 12.3456)"
check "set raw" 0 "$(status "$tool" set --raw "$g" save1 note plain)"
expected='{
  "KELSAVE:ENCODING": "1",
  "save1:coins": "250",
  "save1:total meters": "12.3456"
}'
# The tool stores the text it is given. The raw note was never encoded, so it decodes to
# noise: leave its line out here and look at it in the raw view.
check "show" "$expected" "$("$tool" show "$g" | grep -v '"save1:note"')"
raw=$("$tool" show --raw "$g")
check "raw note unencoded" 1 "$(grep -c '"save1:note": "plain"' <<<"$raw")"
check "raw coins encoded" 0 "$(grep -c '"save1:coins": "250"' <<<"$raw")"
check "delete" 0 "$(status "$tool" delete "$g" save1 coins)"
check "deleted" 0 "$("$tool" show "$g" | grep -c coins)"
check "backup kept" 1 "$(ls "$dir" | grep -c '^gamedata.ini.bak$')"

m=$dir/music.ini
check "music set" 0 "$(status "$tool" set "$m" save1 "sfx volume" 0)"
check "music file" "$(printf '[save1]\nsfx volume=0')" "$(cat "$m")"
check "music show" '{
  "save1:sfx volume": "0"
}' "$("$tool" show "$m")"

check "no args" 2 "$(status "$tool")"
check "unknown command" 2 "$(status "$tool" frobnicate "$g")"
check "missing operand" 2 "$(status "$tool" set "$g" save1 coins)"
check "show missing file" 2 "$(status "$tool" show "$dir/none.ini")"
check "delete missing key" 2 "$(status "$tool" delete "$g" save1 nothing)"
check "encoding flag" 2 "$(status "$tool" set "$g" KELSAVE ENCODING 0)"
check "encoding flag message" 1 "$("$tool" set "$g" KELSAVE ENCODING 0 2>&1 | grep -c -- --raw)"

# --raw edits the map as stored, the store's own flag included: a file of the old
# encoding made by hand, as a player's old save is made again for a bug report.
o=$dir/old/gamedata.ini
mkdir -p "$dir/old"
check "raw set flag" 0 "$(status "$tool" set --raw "$o" KELSAVE ENCODING 0)"
check "raw flag stored" 1 "$("$tool" show --raw "$o" | grep -c '"KELSAVE:ENCODING": "0"')"
check "old-encoding set" 0 "$(status "$tool" set "$o" save1 coins 7)"
check "old encoding kept" 1 "$("$tool" show --raw "$o" | grep -c '"KELSAVE:ENCODING": "0"')"
check "stored as base64 alone" 1 "$("$tool" show --raw "$o" | grep -c '"save1:coins": "Nw=="')"
check "old encoding decoded" 1 "$("$tool" show "$o" | grep -c '"save1:coins": "7"')"
check "raw set value" 0 "$(status "$tool" set --raw "$o" save1 coins OTk=)"
check "raw value decoded" 1 "$("$tool" show "$o" | grep -c '"save1:coins": "99"')"
check "raw delete flag" 0 "$(status "$tool" delete --raw "$o" KELSAVE ENCODING)"
check "flag gone" 0 "$("$tool" show --raw "$o" | grep -c KELSAVE)"
check "no flag reads old" 1 "$("$tool" show "$o" | grep -c '"save1:coins": "99"')"
check "raw delete missing key" 2 "$(status "$tool" delete --raw "$o" KELSAVE ENCODING)"
check "raw delete music" 0 "$(status "$tool" delete --raw "$dir/music.ini" save1 "sfx volume")"
check "bad ini key" 2 "$(status "$tool" set "$m" save1 "a=b" 1)"
# A key the game reads as a number takes a number; --raw stores any text, as it is.
# file | section | key | value | expected status
rows=(
  "$g|save1|coins|TEXT|2"
  "$g|save1|coins|12abc|2"
  "$g|save1|coins||2"
  "$g|save1|board_item3|owned|2"
  "$g|save1|coins|-12.5|0"
  "$g|save1|notes|any text|0"
  "$m|save1|sfx volume|loud|2"
)
for row in "${rows[@]}"; do
    IFS='|' read -r file section key value want <<<"$row"
    before=$("$tool" show --raw "$file" 2>/dev/null)
    check "number for $key=$value" "$want" "$(status "$tool" set "$file" "$section" "$key" "$value")"
    [ "$want" = 2 ] && check "refused $key=$value leaves the file" "$before" "$("$tool" show --raw "$file" 2>/dev/null)"
done
check "refusal names --raw" 1 "$("$tool" set "$g" save1 coins TEXT 2>&1 | grep -c -- --raw)"
check "raw takes text" 0 "$(status "$tool" set --raw "$g" save1 coins TEXT)"
check "no folder" 2 "$(status "$tool" set "$dir/no/such/gamedata.ini" save1 coins 1)"
printf 'garbage' >"$dir/broken.ini"
check "show damaged" 2 "$(status "$tool" show "$dir/broken.ini")"
check "set damaged" 2 "$(status "$tool" set "$dir/broken.ini" save1 coins 1)"
check "damaged untouched" garbage "$(cat "$dir/broken.ini")"
msg=$("$tool" show "$dir/broken.ini" 2>&1 >/dev/null)
check "message" 1 "$(grep -c 'broken.ini: damaged' <<<"$msg")"

# A file of a newer version (its format's version byte raised) is neither shown nor edited,
# and stays byte for byte as it was, its backup too.
n=$dir/newer/gamedata.ini
mkdir -p "$dir/newer"
for coins in 1 2; do "$tool" set "$n" save1 coins "$coins" >/dev/null 2>&1; done
printf '\x02' | dd of="$n" bs=1 seek=4 conv=notrunc status=none
before=$(sha1sum "$n" "$n.bak")
check "newer show" 2 "$(status "$tool" show "$n")"
check "newer set" 2 "$(status "$tool" set "$n" save1 coins 3)"
check "newer raw set" 2 "$(status "$tool" set --raw "$n" save1 coins 3)"
check "newer message" 1 "$("$tool" set "$n" save1 coins 3 2>&1 | grep -c 'newer version of the game')"
check "newer untouched" "$before" "$(sha1sum "$n" "$n.bak")"

[ "$failures" -eq 0 ] && echo "save_tool: all checks passed"
exit "$failures"
