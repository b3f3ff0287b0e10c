#!/usr/bin/env bash
# The notification-area icon on a desktop that has one (a tray host on the
# private X server): the icon is there, and its menu's "&Close" ends the
# program at once, without the window's closing step (no position written).
# usage: e2e_tray.sh <Zieh>
source "$(dirname "$0")/lib.sh"
zieh=$1

start_xvfb
trayer --edge top --align right --widthtype pixel --width 100 --height 32 >"$work/trayer.log" 2>&1 &
tray_pid=$!
trap 'kill $tray_pid 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do
    xwininfo -root -children | grep -q '("panel" "trayer")' && break
    sleep 0.05
done
panel=$(xwininfo -root -children | awk '/\("panel" "trayer"\)/ { print $1; exit }')
[[ -n "$panel" ]] || fail "the tray host did not start"

make_program_dir "$zieh"
(cd "$work/prog" && SDL_AUDIODRIVER=dummy exec ./Zieh 210 >"$work/zieh.log" 2>&1) &
zieh_pid=$!
wait_for_title '^Zieh  \(3:[23][0-9]\)$' 10
grep -q 'keinen Infobereich' "$work/zieh.log" && fail "the program found no notification area"

# The icon: the program's window inside the tray host's panel.
icon=""
for _ in $(seq 100); do
    icon=$(xwininfo -id "$panel" -tree | awk '/\("Zieh" "Zieh"\)/ { print; exit }')
    [[ -n "$icon" ]] && break
    sleep 0.05
done
[[ -n "$icon" ]] || fail "no icon in the notification area"
read -r w h x y <<<"$(sed -E 's/.* ([0-9]+)x([0-9]+)[+-][0-9]+[+-][0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\1 \2 \3 \4/' <<<"$icon")"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3

# Its own menu opens: "&Close" is the first item.
menu=""
for _ in $(seq 100); do
    menu=$(xwininfo -root -children | awk '/"Zieh": \("Zieh" "Zieh"\)/ { print; exit }')
    [[ -n "$menu" ]] && break
    sleep 0.05
done
[[ -n "$menu" ]] || fail "the icon's menu did not open"
read -r mx my <<<"$(sed -E 's/.* +\+(-?[0-9]+)\+(-?[0-9]+) *$/\1 \2/' <<<"$menu")"
sleep 0.3
xdotool mousemove $((mx + 30)) $((my + 10)) click 1

expect_clean_exit 5 "\"&Close\" did not end the program"
[[ "$(ini_value Voreinstellung)" == 14 ]] || fail "Voreinstellung is '$(ini_value Voreinstellung)'"
[[ -z "$(ini_value Links)" ]] || fail "\"&Close\" ran the closing step (Links=$(ini_value Links))"
echo "e2e tray: ok"
