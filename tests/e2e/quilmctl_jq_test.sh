#!/usr/bin/env bash
# quilmctl's JSON through jq: the decode of a nested Array that holds every
# value type a packed text can carry reads back in jq unchanged, follows the
# README's mapping, and gives scripts what they pick out of it.
#   quilmctl_jq_test.sh WINE QUILMCTL.EXE
set -uo pipefail
wine=$1 ctl=$2
failed=0

check() {  # check NAME GOT EXPECTED
  if [ "$2" == "$3" ]; then echo "ok   $1"; else
    echo "FAIL $1"; echo "  got:      $2"; echo "  expected: $3"; failed=1
  fi
}

# {0: Int -7, 1: Str C:\a/b, 2: Timer 5,6 adjust, 3: Point, 4: Rect, 5: Label,
#  6: Item (with an Array), 7: Array {Str k: Array {0: 1}}, 8: Unk, 9: Nul}
packed='QlmPack:176Ary1Int02Int-71Int16StrC:\a/b1Int25Tmr5,6,11Int33Pnt1,21Int47Rct1,2,3,41Int51Lbl71Int640Itm1Strn1Int31Int91Stro10Ary1Int01Strx1Int21Int720Ary1Strk10Ary1Int01Int11Int80Unk1Int90Nul'
expected='[{"key":0,"value":-7},{"key":1,"value":"C:\\a/b"},{"key":2,"value":{"type":"Timer","first":5,"second":6,"adjust":1}},{"key":3,"value":{"type":"Point","x":1,"y":2}},{"key":4,"value":{"type":"Rect","left":1,"top":2,"right":3,"bottom":4}},{"key":5,"value":{"type":"Label","number":7}},{"key":6,"value":{"type":"Item","name":"n","label":3,"value":9,"option":"o","array":[{"key":0,"value":"x"}],"flags":2}},{"key":7,"value":[{"key":"k","value":[{"key":0,"value":1}]}]}]'

out=$("$wine" "$ctl" --json decode "$packed" 2>&1 | tr -d '\r')
check "one line, as the README maps it (Unk and Nul entries are dead)" "$out" "$expected"
again=$(jq -c . <<<"$out" 2>&1)
check "jq reads it and writes it back unchanged" "$again" "$out"
check "a value inside an Item" "$(jq -r '.[] | select(.key == 6) | .value.array[0].value' <<<"$out" 2>&1)" "x"
check "from_entries makes an object of it" "$(jq -c 'map(.key |= tostring) | from_entries | ."3"' <<<"$out" 2>&1)" '{"type":"Point","x":1,"y":2}'
check "a Str key in a nested Array" "$(jq -r '.[7].value[0].key' <<<"$out" 2>&1)" "k"

packed=$("$wine" "$ctl" encode play --json 2>&1 | tr -d '\r')
check "encode" "$(jq -r .packed <<<"$packed" 2>&1)" "QlmPack:22Ary1Int04Strplay1Int10Str"

[ $failed -eq 0 ]
