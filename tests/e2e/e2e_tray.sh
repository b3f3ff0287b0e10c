#!/usr/bin/env bash
# The notification-area icon on a desktop that has one (a tray host on the
# private X server): the icon is there, and its menu's "&Close" ends the
# program at once, without the window's closing step (no position written).
# usage: e2e_tray.sh <Zieh>
source "$(dirname "$0")/lib.sh"
zieh=$1

start_xvfb
start_tray_host

make_program_dir "$zieh"
start_zieh SDL_AUDIODRIVER=dummy 210
wait_for_title '^Zieh  \(3:[23][0-9]\)$' 20
grep -q 'keinen Infobereich' "$work/zieh.log" && fail "the program found no notification area"

# Its own menu opens: "&Close" is the first item.
open_tray_menu
click_tray_menu_close

expect_clean_exit 30 "\"&Close\" did not end the program"
[[ "$(ini_value Voreinstellung)" == 14 ]] || fail "Voreinstellung is '$(ini_value Voreinstellung)'"
[[ -z "$(ini_value Links)" ]] || fail "\"&Close\" ran the closing step (Links=$(ini_value Links))"
echo "e2e tray: ok"
