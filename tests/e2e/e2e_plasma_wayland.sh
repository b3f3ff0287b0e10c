#!/usr/bin/env bash
# The program in a real KDE Plasma Wayland session (KWin's Wayland session,
# no XWayland; the program started as the session starts programs), seen
# through KWin's own eyes.
# Scene "alarm": a one-click start of 15 seconds, minimized. KWin lets no
# program raise itself without a token, so at 0:00 the window stays
# minimized; one left click on Plasma's banner (Plasma hands the program an
# activation token for it) brings it back, not minimized and active, in
# KWin's title bar without a maximize button.
# Scene "tray": the icon registers with Plasma's system tray, and a left click
# on it there (Plasma hands the program an activation token, then calls
# Activate) brings the minimized window back, active; the menu Plasma draws
# has "Restore" and "Close", and both work.
# usage: e2e_plasma_wayland.sh <Zieh> <alarm|tray> <x_count_colour>
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/plasma.sh"
zieh=$1
scene=$2
count_colour=$3

start_xvfb
start_plasma_wayland
make_program_dir "$zieh"
printf '[Grundeinstellungen]\r\nBeenden=0\r\n' >"$work/prog/Zieh.ini"
start_zieh -u DISPLAY -u QT_QPA_PLATFORM SDL_AUDIODRIVER=dummy 15
wait_for_kwin_window '^minimized=true active=false Zieh +\(0:(1.|0[1-9])\)$' 60 \
    "the window did not minimize for the countdown"

if [[ $scene == tray ]]; then
    wait_for_zieh_item 30
    echo "icon: $zieh_item"
    # The icon on the panel, found by a green of its leaf as Plasma draws it
    # there (the panel is the bottom strip of KWin's screen, which KWin draws
    # at the origin of its X server).
    deadline=$((SECONDS + 30))
    icon=""
    until [[ -n "$icon" ]]; do
        ((SECONDS < deadline)) || fail "the icon is not on the panel"
        nap 0.2
        read -r count x y < <("$count_colour" "KDE Wayland Compositor" 557a45 place 2>/dev/null || true)
        [[ -n "${y:-}" ]] && ((y > 700)) && icon="$x $y"
    done
    echo "icon on the panel at $icon ($count pixels)"
    # shellcheck disable=SC2086 # "x y"
    xdotool mousemove $icon click 1
    wait_for_kwin_window '^minimized=false active=true Zieh' 20 "a click on the icon did not bring the window back"
    # menu_click <1|2>: a right click on the icon, then a click on the first
    # ("Close") or second ("Restore") item of the menu Plasma draws from the
    # exported one (a window without a title, its two items one above the
    # other).
    menu_click() {
        # shellcheck disable=SC2086 # "x y"
        xdotool mousemove $icon click 3
        local place="" deadline=$((SECONDS + 20))
        until [[ -n "$place" ]]; do
            ((SECONDS < deadline)) || fail "no menu for the icon"
            nap 0.2
            place=$(kwin_script "workspace.clientList().filter(w => !w.caption && w.height < 200).forEach(w =>
                out(Math.round(w.x + w.width / 2) + ' ' + Math.round(w.y + w.height * ($1 * 2 - 1) / 4)));" | head -n 1)
        done
        # shellcheck disable=SC2086 # "x y"
        xdotool mousemove $place click 1
    }
    kwin_script "workspace.clientList().filter(w => w.pid == $zieh_pid).forEach(w => { w.minimized = true; });" >/dev/null
    wait_for_kwin_window '^minimized=true active=false Zieh' 20 "the window did not minimize"
    menu_click 2
    wait_for_kwin_window '^minimized=false active=true Zieh' 20 "the menu's Restore did not bring the window back"
    menu_click 1
    expect_clean_exit 20 "the menu's Close did not end the program"
    if grep -E 'Infobereich|failed to register' "$work/zieh.log"; then
        fail "the program said it has no icon"
    fi
    echo "e2e plasma wayland tray: ok"
    exit 0
fi

wait_for_kwin_window '^minimized=.* Zieh +\(0:00\)$' 60 "no alarm"
# The banner: Plasma's popup of a critical notification, a window of its own.
banner=""
deadline=$((SECONDS + 30))
until [[ -n "$banner" ]]; do
    ((SECONDS < deadline)) || fail "no banner on the screen"
    nap 0.2
    banner=$(kwin_script "workspace.clientList().filter(w => w.criticalNotification || w.notification)
        .forEach(w => out(Math.round(w.x + w.width / 3) + ' ' + Math.round(w.y + w.height / 2)));" | head -n 1)
done
# Past the alarm's first moments KWin still keeps the window minimized.
nap 2
[[ "$(kwin_windows)" == "minimized=true active=false Zieh (0:00)" ]] ||
    fail "KWin shows the window at 0:00 as '$(kwin_windows)' (it should keep it minimized)"
# KWin's screen is drawn at the origin of the X server it runs on, whose
# pointer is the session's.
# shellcheck disable=SC2086 # "x y"
xdotool mousemove $banner click 1
wait_for_kwin_window '^minimized=false active=true Zieh' 20 "a click on the banner did not bring the window back"
# KWin's own title bar, without a maximize button for the fixed-size window.
frame=$(kwin_script "workspace.clientList().filter(w => w.pid == $zieh_pid).forEach(w =>
    out('decorated=' + !w.noBorder + ' maximizable=' + w.maximizable));")
[[ "$frame" == "decorated=true maximizable=false" ]] || fail "the window's frame: $frame"
echo "e2e plasma wayland alarm: ok"
