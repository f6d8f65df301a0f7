#!/usr/bin/env bash
# Every dump is valid JSON in valid UTF-8, whatever bytes a save holds: the store logs the
# values it reads, and the dump lists the log and the decoded files. A byte that is not
# UTF-8 shows as \u00XX. Usage: dump_is_strict_json.sh SIM SAVE_TOOL ASSETS
set -uo pipefail
sim=$1 tool=$2 assets=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
fail() { echo "FAIL $1"; failures=$((failures + 1)); }

# Each value is read at launch (the wallet and a counter) or only lies in the file. The
# two numbers are stored as they are (--raw: the tool refuses a non-number otherwise), so
# the log's line of each stored value holds these bytes.
"$tool" set --raw "$dir/gamedata.ini" save1 coins $'12\xff\xe9' || fail "save_tool set coins"
"$tool" set --raw "$dir/gamedata.ini" save1 "play time" $'\xc3\x28\xed\xa0\x80\xf4\x90\x80\x80\x01' ||
    fail "save_tool set play time"
"$tool" set "$dir/gamedata.ini" save1 $'note\x80' $'\xe2\x82' || fail "save_tool set note"
"$sim" --assets "$assets" --data "$dir" --frames 5 --dump "$dir/dump.json" ||
    fail "sim exit status $?"

# Strict: the bytes must decode as UTF-8 (no surrogates), and the text must parse as JSON
# with no NaN or Infinity.
python3 - "$dir/dump.json" <<'PY' || fail "not strict JSON in UTF-8"
import json, sys
raw = open(sys.argv[1], "rb").read()
def no_constant(name):
    raise ValueError("not JSON: " + name)
dump = json.loads(raw.decode("utf-8", errors="strict"), parse_constant=no_constant)
log = "\n".join(dump["log"])
# The byte values stay readable, each as the code point of the same number.
assert "12\u00ff\u00e9" in log, log
assert "\u00c3(\u00ed\u00a0\u0080\u00f4\u0090\u0080\u0080\u0001" in log, log
files = dump["files"]["gamedata.ini"]
assert files["save1:note\u0080"] == "\u00e2\u0082", files
PY
[ "$failures" -eq 0 ] && echo "dump: strict JSON for any bytes"
exit "$failures"
