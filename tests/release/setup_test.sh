#!/usr/bin/env bash
# The setup under Wine, in a fresh Wine state of its own (a temporary folder,
# removed at the end): a silent install into a chosen folder (the files, the
# shortcut, the Run value, the uninstall entry); an upgrade in place while the
# installed player runs (that player ends as its menu's Exit ends it, and one
# player runs afterwards); a silent uninstall that leaves nothing of it and
# everything else; an upgrade that keeps log-on start off.
#   setup_test.sh SOURCE_DIR SETUP_EXE UNPACKED_ZIP_FOLDER
set -uo pipefail
repo=$1 setup=$2 unpacked=$3
failed=0
state=$(mktemp -d "${TMPDIR:-/tmp}/quilm-setup-test.XXXXXX")
export QUILM_WINE_DIR=$state
unset DISPLAY QUILM_WINE_SOUND
# No menu entries in the private HOME for the shortcuts.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
w() { "$repo/scripts/wine" "$@"; }
launcher=""
cleanup() {
  [ -z "$launcher" ] || kill "$launcher" 2>/dev/null
  w stop >/dev/null 2>&1
  rm -rf "$state"
}
trap cleanup EXIT

check() {  # check NAME GOT EXPECTED
  if [ "$2" == "$3" ]; then echo "ok   $1"; else
    echo "FAIL $1"; echo "  got:      $2"; echo "  expected: $3"; failed=1
  fi
}
# Waits up to 20 s for a command to succeed.
until_true() {
  local deadline=$((SECONDS + 20))
  until "$@"; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.05; done
}

w start 2>/dev/null || { echo "FAIL Wine did not start in $state"; exit 1; }
eval "$(w env)"

# The Windows processes of this Wine state whose program (argv[0], a Windows
# or a Unix path) is named $1.
procs() {
  local pid
  for pid in $(pgrep -f -- "$1"); do
    local program
    program=$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n 1)
    [[ "$program" == *"\\$1" || "$program" == *"/$1" ]] || continue
    grep -qxzF "WINEPREFIX=$WINEPREFIX" "/proc/$pid/environ" 2>/dev/null && echo "$pid"
  done
  return 0
}
players() { procs QuilmPlayer.exe; }
none_running() { [ -z "$(procs "$1")" ]; }
child_ended() { [ ! -e "/proc/$1" ] || [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ]; }
regval() {  # regval KEY NAME: the value's data as reg prints it, or nothing
  w reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -nE "s/^ +$2 +REG_[A-Z_]+ +(.*)$/\1/p"
}
has_key() { w reg query "$1" >/dev/null 2>&1 && echo present || echo absent; }
unix() { w winepath -u "$1" 2>/dev/null | tr -d '\r'; }
# The setup is done when its process has ended (Wine's launcher returns then).
install() { w "$setup" "$@" >/dev/null 2>&1; local rc=$?; until_true none_running "${setup##*/}"; return $rc; }

version=$(sed -nE 's/^#define QUILM_VERSION_TEXT "(.*)"/\1/p' "$repo/resources/Version.h")
publisher=$(sed -nE 's/^#define QUILM_COMPANY_NAME "(.*)"/\1/p' "$repo/resources/Version.h")
win_dir='C:\Quilm Test\Quilm Player'
dir=$(unix "$win_dir")
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
entry='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\QuilmPlayer'
shortcut="$(unix "$(w cmd /c 'echo %APPDATA%' | tr -d '\r')")/Microsoft/Windows/Start Menu/Programs/Quilm Player.lnk"

# What is not the setup's and must stay: a file beside the install folder and
# another program's Run value.
mkdir -p "${dir%/*}" && echo keep >"${dir%/*}/keep.txt"
w reg add "$run_key" /v 'Other Program' /d 'C:\other.exe' /f >/dev/null 2>&1

check "the setup asks for no elevation (its manifest)" \
  "$(grep -a -o 'requestedExecutionLevel level="[A-Za-z]*"' "$setup")" 'requestedExecutionLevel level="asInvoker"'

# 1. A silent install into a chosen folder. NSIS takes /D= last and unquoted:
# the path's words go as separate arguments, which Wine joins with spaces.
# shellcheck disable=SC2086
install /S /D=$win_dir
check "silent install: exit code" "$?" 0
check "the files" "$(cd "$dir" 2>/dev/null && ls | tr '\n' ' ')" "QuilmPlayer.exe README.txt Uninstall.exe quilmctl.exe "
for f in QuilmPlayer.exe quilmctl.exe README.txt; do
  check "$f is the zip's" "$(cmp "$dir/$f" "$unpacked/$f" 2>&1 && echo same)" same
done
check "the Start-menu shortcut starts the player" \
  "$(strings -a "$shortcut" 2>/dev/null | grep -cxF "$win_dir\\QuilmPlayer.exe")" 1
check "the Run value" "$(regval "$run_key" 'Quilm Player')" "\"$win_dir\\QuilmPlayer.exe\""
while IFS='|' read -r name expected; do
  check "uninstall entry: $name" "$(regval "$entry" "$name")" "$expected"
done <<TABLE
DisplayName|Quilm Player
DisplayVersion|$version
Publisher|$publisher
DisplayIcon|$win_dir\\QuilmPlayer.exe,0
InstallLocation|$win_dir
UninstallString|"$win_dir\\Uninstall.exe"
QuietUninstallString|"$win_dir\\Uninstall.exe" /S
NoModify|0x1
NoRepair|0x1
TABLE
size=$(regval "$entry" EstimatedSize)
files_kb=$(($(cat "$dir"/* | wc -c) / 1024))
check "uninstall entry: EstimatedSize is the files' size in KB (±4)" \
  "$(( ${size:-0} >= files_kb - 4 && ${size:-0} <= files_kb + 4 ))" 1
check "nothing in HKLM" "$(has_key 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\QuilmPlayer')" absent
check "a silent fresh install starts no player" "$(players)" ""

# 2. The same setup again while the installed player runs: it goes to the same
# folder, ends that player as its Exit does (exit code 0) and starts one again.
w "$win_dir\\QuilmPlayer.exe" >/dev/null 2>&1 &
launcher=$!
answered() { w "$win_dir\\quilmctl.exe" peers 2>/dev/null | grep -q kesto_quilm_player; }
until_true answered || echo "FAIL the installed player never answered"
old=$(players)
check "one player runs before the upgrade" "$(wc -w <<<"$old")" 1
install /S
check "upgrade: exit code" "$?" 0
until_true child_ended "$launcher"
wait "$launcher"
check "the old player ended with exit code 0" "$?" 0
launcher=""
one_new() { local p; p=$(players); [ "$(wc -w <<<"$p")" -eq 1 ] && [ "$p" != "$old" ]; }
until_true one_new
check "one new player runs after the upgrade" "$(one_new && echo yes)" yes
check "the old player is gone" "$(grep -cx "$old" <<<"$(players)")" 0
check "upgrade: the files" "$(cd "$dir" 2>/dev/null && ls | tr '\n' ' ')" "QuilmPlayer.exe README.txt Uninstall.exe quilmctl.exe "
check "upgrade: log-on start stays on" "$(regval "$run_key" 'Quilm Player')" "\"$win_dir\\QuilmPlayer.exe\""

# 3. The quiet uninstall command of the entry, while the player runs. The
# uninstaller runs on from a copy of itself in %TEMP%: the entry goes last.
quiet=$(regval "$entry" QuietUninstallString)
uninstaller=$(sed -nE 's/^"([^"]*)" (.*)$/\1/p' <<<"$quiet")
w "$uninstaller" /S >/dev/null 2>&1
check "uninstall: exit code" "$?" 0
entry_gone() { [ "$(has_key "$entry")" = absent ]; }
until_true entry_gone
until_true none_running Un.exe
check "uninstall: the entry is gone" "$(has_key "$entry")" absent
check "uninstall: no player runs" "$(players)" ""
check "uninstall: the install folder is gone" "$(ls -d "$dir" 2>/dev/null)" ""
check "uninstall: the shortcut is gone" "$(ls "$shortcut" 2>/dev/null)" ""
check "uninstall: the Run value is gone" "$(regval "$run_key" 'Quilm Player')" ""
check "uninstall: another program's Run value stays" "$(regval "$run_key" 'Other Program')" 'C:\other.exe'
check "uninstall: the folder around it stays" "$(ls "${dir%/*}")" keep.txt

# 4. An upgrade keeps log-on start off when the user turned it off.
install /S
w reg delete "$run_key" /v 'Quilm Player' /f >/dev/null 2>&1
install /S
check "an upgrade keeps log-on start off" "$(regval "$run_key" 'Quilm Player')" ""
check "an upgrade with no player running starts none" "$(players)" ""

[ $failed -eq 0 ]
