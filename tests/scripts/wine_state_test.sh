#!/usr/bin/env bash
# The Wine states of the README's commands: scripts/wine (and so scripts/run
# and a second terminal) use build/wine, the tests always build/wine-test;
# a second scripts/run leaves the first alone; stop ends only the parts named.
# No Wine program runs: stand-in processes play the Xvfb, the wineserver and
# a first scripts/run.
#   wine_state_test.sh SOURCE_DIR EMULATOR
set -uo pipefail
repo=$1 emulator=$2
failed=0
tmp=$(mktemp -d)
holders=()
trap 'kill "${holders[@]}" 2>/dev/null; rm -rf "$tmp"' EXIT

check() {  # check NAME GOT EXPECTED
  if [ "$2" == "$3" ]; then echo "ok   $1"; else
    echo "FAIL $1"; echo "  got:      $2"; echo "  expected: $3"; failed=1
  fi
}
# Waits up to 10 s for a command to succeed.
until_true() {
  local deadline=$((SECONDS + 10))
  until "$@"; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.05; done
}
alive() { kill -0 "$1" 2>/dev/null; }
ended() { ! alive "$1"; }
lock_held() { ! flock -n "$1" true; }
prefix_of() {  # prefix_of QUILM_WINE_DIR|- COMMAND...: the WINEPREFIX it would use
  local dir=$1; shift
  if [ "$dir" = - ]; then env -u QUILM_WINE_DIR "$@" env; else QUILM_WINE_DIR=$dir "$@" env; fi |
    sed -nE "s/^export WINEPREFIX=([^ ]+) .*/\1/p"
}

# 1. Which state each command uses.
while IFS='|' read -r name dir cmd expected; do
  check "$name" "$(prefix_of "$dir" "$cmd")" "$expected"
done <<TABLE
scripts/wine, by default: build/wine|-|$repo/scripts/wine|$repo/build/wine/prefix
scripts/wine, QUILM_WINE_DIR moves it|$tmp/own|$repo/scripts/wine|$tmp/own/prefix
ctest's emulator, by default: build/wine-test|-|$emulator|$repo/build/wine-test/prefix
ctest's emulator ignores QUILM_WINE_DIR|$tmp/own|$emulator|$repo/build/wine-test/prefix
TABLE

# 2. A second scripts/run while a first holds the state's lock: exit 0, says
# so, leaves the first running and starts nothing.
state=$tmp/run
mkdir -p "$state"
(exec 7>"$state/run.lock" && flock 7 && exec sleep 600) </dev/null >/dev/null 2>&1 &
first=$!
holders+=("$first")
until_true lock_held "$state/run.lock" || { echo "FAIL the stand-in never took the lock"; exit 1; }
out=$(QUILM_WINE_DIR=$state "$repo/scripts/run" 2>&1)
check "second scripts/run exits 0" "$?" 0
check "second scripts/run says the first runs" "$(grep -c 'already runs' <<<"$out")" 1
check "the first run is left alone" "$(alive "$first" && echo alive)" alive
check "nothing started in its state" "$(ls "$state")" run.lock

# 3. running names the parts that run; stop ends the parts named, and only them.
state=$tmp/parts
mkdir -p "$state"
sleep 600 >/dev/null 2>&1 & xvfb=$!
sleep 600 >/dev/null 2>&1 & server=$!
holders+=("$xvfb" "$server")
printf 'XVFB_PID=%s\nXVFB_DISPLAY=:99\n' "$xvfb" >"$state/xvfb.env"
echo "$server" >"$state/wineserver.pid"
w() { QUILM_WINE_DIR=$state "$repo/scripts/wine" "$@"; }
check "running: both" "$(w running | tr '\n' ' ')" "xvfb wineserver "
w stop bogus >/dev/null 2>&1
check "stop of an unknown part: exit 2" "$?" 2
w stop xvfb
until_true ended "$xvfb"
check "stop xvfb ends the Xvfb" "$(alive "$xvfb" || echo ended)" ended
check "and leaves the wineserver" "$(alive "$server" && echo alive)" alive
check "running: the wineserver only" "$(w running)" wineserver
w stop wineserver
until_true ended "$server"
check "stop wineserver ends it" "$(alive "$server" || echo ended)" ended
w running >/dev/null
check "running: exit 1 once the wineserver ended" "$?" 1

[ $failed -eq 0 ]
