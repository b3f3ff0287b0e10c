#!/usr/bin/env bash
# Clicks on the notification-area icon under a window manager: a single left
# or middle click leaves the minimized window where it is, a double click
# brings it back.
# usage: e2e_tray_clicks.sh <Zieh>
source "$(dirname "$0")/lib.sh"
zieh=$1

start_xvfb
start_window_manager
start_tray_host

make_program_dir "$zieh"
# The start minimizes the window (the default).
start_zieh SDL_AUDIODRIVER=dummy 210
wait_for_title '^Zieh  \(3:[23][0-9]\)$' 20

read -r x y <<<"$(tray_icon_centre)"
xdotool mousemove "$x" "$y"

# expect_state <state> <seconds> <what>
expect_state() {
    local deadline=$((SECONDS + $2))
    while [[ "$(wm_state)" != "$1" ]]; do
        ((SECONDS < deadline)) || fail "$3 (state '$(wm_state)')"
        nap 0.05
    done
}

expect_state Iconic 5 "the start did not minimize the window"
xdotool click 1
nap 1
[[ "$(wm_state)" == Iconic ]] || fail "a single left click restored the window"
xdotool click 2
nap 1
[[ "$(wm_state)" == Iconic ]] || fail "a single middle click restored the window"

xdotool click --repeat 2 --delay 100 1
expect_state Normal 3 "a double click did not restore the window"
echo "e2e tray clicks: ok"
