#!/usr/bin/env bash
# Clicks on the notification-area icon under a window manager: a single left
# or middle click leaves the minimized window where it is, a single right
# click opens the icon's menu and nothing else, and a double click of any of
# the three buttons brings the window back. The right button's double click
# never reaches the menu that its first press opened: the program goes on,
# and no menu stays open.
# usage: e2e_tray_clicks.sh <Zieh> <x_ping>
source "$(dirname "$0")/lib.sh"
zieh=$1
x_ping=$2

start_xvfb
start_window_manager
start_tray_host

make_program_dir "$zieh"
# The start minimizes the window (the default).
start_zieh SDL_AUDIODRIVER=dummy 210
wait_for_title '^Zieh  \(3:[23][0-9]\)$' 20

# The single clicks land a few pixels beside the double clicks, farther than
# a double click's two presses may lie apart: no press of the one pairs with
# one of the other, however soon it follows.
read -r x y <<<"$(tray_icon_centre)"
single_x=$((x - 4)) double_x=$((x + 4))
xdotool mousemove "$single_x" "$y"

# caught_up <what>: the program has handled the clicks so far and the window
# manager what the program asked of it meanwhile.
caught_up() {
    program_caught_up "$x_ping" "Zieh  (" || fail "$1"
    wm_caught_up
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

wait_for_state Iconic 5 "the start did not minimize the window"
xdotool click 1
caught_up "the program did not answer after a single left click"
[[ "$(wm_state)" == Iconic ]] || fail "a single left click restored the window"
xdotool click 2
caught_up "the program did not answer after a single middle click"
[[ "$(wm_state)" == Iconic ]] || fail "a single middle click restored the window"
xdotool click 3
expect_menu shown 5 "a single right click did not open the menu"
wm_caught_up
[[ "$(wm_state)" == Iconic ]] || fail "a single right click restored the window"
xdotool key Escape
expect_menu gone 5 "Escape did not close the menu"

xdotool mousemove "$double_x" "$y"
for button in 1 2 3; do
    xdotool click --repeat 2 --delay 100 "$button"
    wait_for_state Normal 5 "a double click of button $button did not restore the window"
    # The last release has been handled.
    program_caught_up "$x_ping" "Zieh  (" && kill -0 "$zieh_pid" 2>/dev/null ||
        fail "a double click of button $button ended the program"
    ! tray_menu_shown || fail "a double click of button $button left the menu open"
    xdotool windowminimize "$(main_window)"
    wait_for_state Iconic 5 "the window did not minimize again after button $button"
done
echo "e2e tray clicks: ok"
