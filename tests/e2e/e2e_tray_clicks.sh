#!/usr/bin/env bash
# Clicks on the notification-area icon under a window manager: a single left
# or middle click leaves the minimized window where it is, a single right
# click opens the icon's menu and nothing else, and a double click of any of
# the three buttons brings the window back. The right button's double click
# never reaches the menu that its first press opened: the program goes on,
# and no menu stays open.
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

# expect_menu <shown|gone> <seconds> <what>
expect_menu() {
    local deadline=$((SECONDS + $2))
    while true; do
        if tray_menu_shown; then [[ "$1" == shown ]] && return 0; else [[ "$1" == gone ]] && return 0; fi
        ((SECONDS < deadline)) || fail "$3"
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
xdotool click 3
expect_menu shown 5 "a single right click did not open the menu"
[[ "$(wm_state)" == Iconic ]] || fail "a single right click restored the window"
xdotool key Escape
expect_menu gone 5 "Escape did not close the menu"

for button in 1 2 3; do
    xdotool click --repeat 2 --delay 100 "$button"
    expect_state Normal 5 "a double click of button $button did not restore the window"
    nap 1 # the last release has come and gone
    kill -0 "$zieh_pid" 2>/dev/null || fail "a double click of button $button ended the program"
    ! tray_menu_shown || fail "a double click of button $button left the menu open"
    xdotool windowminimize "$(main_window)"
    expect_state Iconic 5 "the window did not minimize again after button $button"
done
echo "e2e tray clicks: ok"
