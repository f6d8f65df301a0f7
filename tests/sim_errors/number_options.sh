#!/usr/bin/env bash
# The number options of every tool, read by one parser: the same rules and the same
# message, status 2 for a value that is no number or out of range.
# Usage: number_options.sh ASSETS SIM [SNOWRIDER]
set -uo pipefail
assets=$1 sim=$2 snowrider=${3:-}
failures=0
# tool | options | expected status | the message holds
rows=(
  "sim|--frames 99999999999999999999999|2|--frames needs a whole number from 0 to 2147483647, not '99999999999999999999999'"
  "sim|--frames -1|2|--frames needs a whole number from 0 to 2147483647, not '-1'"
  "sim|--frames 1e3|2|--frames needs a whole number"
  "sim|--frames|2|--frames needs a whole number from 0 to 2147483647, not ''"
  "sim|--seed -1|2|--seed needs a whole number from 0 to 18446744073709551615, not '-1'"
  "sim|--seed 18446744073709551616|2|--seed needs a whole number from 0 to 18446744073709551615"
  "sim|--display 99999999999x5|2|--display needs WxH, each a whole number from 1 to 16384"
  "sim|--display 1080x1920x3|2|--display needs WxH"
  "sim|--fps-real 0|2|--fps-real needs a whole number from 1 to 10000, not '0'"
  "sim|--fps-real 60.5|2|--fps-real needs a whole number from 1 to 10000"
  "sim|--seed 18446744073709551615 --display 16384x1 --fps-real 10000 --frames 1|0|"
  "sim|--display 1x16384 --frames 1|0|"
  "snowrider|--frames 99999999999999999999999|2|--frames needs a whole number from 1 to 2147483647, not '99999999999999999999999'"
  "snowrider|--frames 0|2|--frames needs a whole number from 1 to 2147483647, not '0'"
  "snowrider|--seed -1|2|--seed needs a whole number from 0 to 18446744073709551615, not '-1'"
  "snowrider|--display 99999999999x5|2|--display needs WxH, each a whole number from 1 to 16384"
  "snowrider|--scale 0|2|--scale needs a number above 0 and up to 8, not '0'"
  "snowrider|--scale nan|2|--scale needs a number above 0 and up to 8, not 'nan'"
  "snowrider|--scale 8.5|2|--scale needs a number above 0 and up to 8"
)
for row in "${rows[@]}"; do
    IFS='|' read -r tool opts want must <<<"$row"
    if [ "$tool" = sim ]; then
        cmd=("$sim" --assets "$assets")
    elif [ -n "$snowrider" ]; then
        cmd=("$snowrider")
    else
        continue
    fi
    read -ra args <<<"$opts"
    err=$("${cmd[@]}" "${args[@]}" 2>&1 >/dev/null)
    got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL $tool $opts: status $got, expected $want: $err"; failures=$((failures + 1))
    elif [ -n "$must" ] && ! grep -qF -- "$must" <<<"$err"; then
        echo "FAIL $tool $opts: the message lacks \"$must\": $err"; failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] && echo "number options: every status and message as expected"
exit "$failures"
