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

require_plasma
start_xvfb
start_plasma
make_program_dir "$zieh"

# item_call <interface.method> <path> [arguments...]: a call on the program's icon.
item_call() {
    local method=$1 path=$2
    shift 2
    dbus-send --session --print-reply --dest="${zieh_item%%/*}" "$path" "$method" "$@"
}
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
    local deadline=$((SECONDS + 20))
    until [[ "$(wm_state)" == Iconic ]]; do
        ((SECONDS < deadline)) || fail "the window did not minimize"
        nap 0.1
    done
}

# The start minimizes the window (the default).
start_zieh SDL_AUDIODRIVER=dummy 210
wait_for_title '^Zieh  \(3:[0-9][0-9]\)$' 60
wait_for_zieh_item 30
echo "icon: $zieh_item"
expect_state_deadline=$((SECONDS + 20))
until [[ "$(wm_state)" == Iconic ]]; do
    ((SECONDS < expect_state_deadline)) || fail "the start did not minimize the window"
    nap 0.1
done

item_call org.kde.StatusNotifierItem.Activate "/${zieh_item#*/}" int32:0 int32:0 >/dev/null ||
    fail "Activate failed"
expect_front 20 "Activate did not bring the window back in front"

# The menu as Plasma reads it: its path, then its items' labels and ids.
menu=$(item_call org.freedesktop.DBus.Properties.Get "/${zieh_item#*/}" \
    string:org.kde.StatusNotifierItem string:Menu | sed -n 's/.*object path "\(.*\)"/\1/p')
[[ -n "$menu" ]] || fail "the icon exports no menu"
layout=$(item_call com.canonical.dbusmenu.GetLayout "$menu" int32:0 int32:-1 array:string:label)
labels=$(sed -n '/string "label"/{n;s/.*string "\(.*\)"/\1/p}' <<<"$layout" | paste -sd '|')
[[ "$labels" == "_Close|_Restore" ]] || fail "the menu's items are '$labels'"
# item_id <label>: the id of the menu item with that label.
item_id() {
    awk -v label="$1" '/int32/ { id = $2 } /string "label"/ { getline; if (index($0, "\"" label "\"")) { print id; exit } }' <<<"$layout"
}
restore_id=$(item_id _Restore)
close_id=$(item_id _Close)
[[ -n "$restore_id" && -n "$close_id" ]] || fail "no ids for the menu's items: $layout"

minimize
item_call com.canonical.dbusmenu.Event "$menu" "int32:$restore_id" string:clicked variant:int32:0 uint32:0 >/dev/null
expect_front 20 "the menu's Restore did not bring the window back in front"

item_call com.canonical.dbusmenu.Event "$menu" "int32:$close_id" string:clicked variant:int32:0 uint32:0 >/dev/null
expect_clean_exit 20 "the menu's Close did not end the program"

if grep -E 'Infobereich|failed to register' "$work/zieh.log"; then
    fail "the program said it has no icon"
fi
echo "e2e plasma tray: ok"
