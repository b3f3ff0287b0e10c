#!/usr/bin/env bash
# Clicks on the notification-area icon under a window manager: a single left
# or middle click leaves the minimized window where it is, a double click
# brings it back.
# usage: e2e_tray_clicks.sh <Zieh>
source "$(dirname "$0")/lib.sh"
zieh=$1

start_xvfb
start_openbox
trayer --edge top --align right --widthtype pixel --width 100 --height 32 >"$work/trayer.log" 2>&1 &
tray_pid=$!
trap 'kill $tray_pid $wm_pid 2>/dev/null || true; cleanup' EXIT
panel=""
for _ in $(seq 100); do
    panel=$(xwininfo -root -tree | awk '/\("panel" "trayer"\)/ { print $1; exit }')
    [[ -n "$panel" ]] && break
    sleep 0.05
done
[[ -n "$panel" ]] || fail "the tray host did not start"

make_program_dir "$zieh"
# The start minimizes the window (the default).
(cd "$work/prog" && SDL_AUDIODRIVER=dummy exec ./Zieh 210 >"$work/zieh.log" 2>&1) &
zieh_pid=$!
wait_for_title '^Zieh  \(3:[23][0-9]\)$' 10

icon=""
for _ in $(seq 100); do
    icon=$(xwininfo -id "$panel" -tree | awk '/\("Zieh" "Zieh"\)/ { print; exit }')
    [[ -n "$icon" ]] && break
    sleep 0.05
done
[[ -n "$icon" ]] || fail "no icon in the notification area"
read -r w h x y <<<"$(sed -E 's/.* ([0-9]+)x([0-9]+)[+-][0-9]+[+-][0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\1 \2 \3 \4/' <<<"$icon")"
xdotool mousemove $((x + w / 2)) $((y + h / 2))

# expect_state <state> <seconds> <what>
expect_state() {
    local deadline=$((SECONDS + $2))
    while [[ "$(wm_state)" != "$1" ]]; do
        ((SECONDS < deadline)) || fail "$3 (state '$(wm_state)')"
        sleep 0.05
    done
}

expect_state Iconic 5 "the start did not minimize the window"
xdotool click 1
sleep 1
[[ "$(wm_state)" == Iconic ]] || fail "a single left click restored the window"
xdotool click 2
sleep 1
[[ "$(wm_state)" == Iconic ]] || fail "a single middle click restored the window"

xdotool click --repeat 2 --delay 100 1
expect_state Normal 3 "a double click did not restore the window"
echo "e2e tray clicks: ok"
