#!/usr/bin/env bash
# The tray icon on a real KDE Plasma (X11): it registers as a
# StatusNotifierItem and says nothing about a missing notification area; the
# system tray's left click (Activate, called here as Plasma calls it) brings
# the minimized window back in front, as KWin sees it; the menu that Plasma
# draws from the exported one has "Close" and "Restore", and both work.
# usage: e2e_plasma_tray.sh <Zieh>
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/plasma.sh"
zieh=$1

start_xvfb
start_plasma
make_program_dir "$zieh"

# expect_front <seconds> <what>: KWin shows the window normal and active.
expect_front() {
    local deadline=$((SECONDS + $1))
    until [[ "$(wm_state)" == Normal && "$(active_window)" == "$(main_window)" ]]; do
        ((SECONDS < deadline)) || fail "$2 (state '$(wm_state)', active $(active_window), window $(main_window))"
        nap 0.1
    done
}
# minimize: the window minimized, as its title bar's button does.
minimize() {
    xdotool windowminimize "$(main_window)"
    wait_for_state Iconic 20 "the window did not minimize"
}

# The start minimizes the window (the default).
start_zieh SDL_AUDIODRIVER=dummy 210
wait_for_title '^Zieh  \(3:[0-9][0-9]\)$' 60
wait_for_zieh_item 30
echo "icon: $zieh_item"
wait_for_state Iconic 20 "the start did not minimize the window"

item_call org.kde.StatusNotifierItem.Activate "/${zieh_item#*/}" int32:0 int32:0 >/dev/null ||
    fail "Activate failed"
expect_front 20 "Activate did not bring the window back in front"

# The menu as Plasma reads it, and its items clicked as Plasma does.
read_item_menu
minimize
click_menu_item _Restore
expect_front 20 "the menu's Restore did not bring the window back in front"

click_menu_item _Close
expect_clean_exit 20 "the menu's Close did not end the program"

if grep -E 'Infobereich|failed to register' "$work/zieh.log"; then
    fail "the program said it has no icon"
fi
echo "e2e plasma tray: ok"
