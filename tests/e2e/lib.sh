# Shared steps of the end-to-end tests: a private X server, a program folder
# of its own with a copy of the built program, and waiting for window titles.
set -euo pipefail

work=$(mktemp -d)

# No test reaches the session bus of the desktop it is run from: a test that
# needs a bus starts its own (start_session_bus).
unset DBUS_SESSION_BUS_ADDRESS

# nap <seconds>: a pause without starting a process (sleep would start one),
# for the many short waits of the polling loops: it keeps their cost low on
# a busy machine.
exec {nap_fd}<> <(:)
nap() {
    read -r -t "$1" -u "$nap_fd" _ || true
}
xvfb_pid=""
wm_pid=""
zieh_pid=""
bus_pid=""
helper_pids=()
reader_pid=""
reader_lock_fd=""

cleanup() {
    [[ -n "$zieh_pid" ]] && kill -9 "$zieh_pid" 2>/dev/null || true
    [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
    local pid
    for pid in "${helper_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    if [[ -n "$reader_pid" ]] && kill "$reader_pid" 2>/dev/null; then
        # It ends the screen reader, giving it 5 s before it kills it.
        for _ in $(seq 200); do
            kill -0 "$reader_pid" 2>/dev/null || break
            nap 0.05
        done
    fi
    [[ -n "$reader_lock_fd" ]] && flock -u "$reader_lock_fd" || true
    [[ -n "$bus_pid" ]] && kill "$bus_pid" 2>/dev/null || true
    if [[ -n "$xvfb_pid" ]]; then
        # Under the servers' lock, until the server is gone: one still
        # shutting down would remove the socket of a server that has just
        # taken the same number.
        take_xvfb_lock
        if kill "$xvfb_pid" 2>/dev/null; then
            for _ in $(seq 100); do
                kill -0 "$xvfb_pid" 2>/dev/null || break
                nap 0.05
            done
            kill -9 "$xvfb_pid" 2>/dev/null || true
        fi
        release_xvfb_lock
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -f "$work/zieh.log" ]] && sed 's/^/  zieh: /' "$work/zieh.log" >&2
    [[ -s "$work/xvfb.log" ]] && sed 's/^/  xvfb: /' "$work/xvfb.log" >&2
    exit 1
}

# Tests run side by side, each with an X server of its own. A server is
# started, and stopped, only under a lock that all of them share, so two
# servers never pick a display number at the same time, and a server shutting
# down never removes the socket of one starting on the number it frees.
xvfb_lock_fd=""
take_xvfb_lock() {
    [[ -z "$xvfb_lock_fd" ]] || return 0 # held already (a failed start)
    exec {xvfb_lock_fd}>>"${TMPDIR:-/tmp}/ziehwart-tests-xvfb.lock"
    flock "$xvfb_lock_fd"
}
release_xvfb_lock() {
    [[ -n "$xvfb_lock_fd" ]] || return 0
    flock -u "$xvfb_lock_fd"
    exec {xvfb_lock_fd}>&-
    xvfb_lock_fd=""
}

start_xvfb() {
    take_xvfb_lock
    start_xvfb_locked
    release_xvfb_lock
}

start_xvfb_locked() {
    # The server is the test's own and listens on no network: -ac lets the
    # program in also when it runs as another user (nobody). -noreset keeps
    # it from resetting when its last client leaves (the probe below, or a
    # first run of the program): a program connecting during such a reset
    # is turned away ("could not connect to display").
    # A server that gave its number but takes no connection is replaced by a
    # new one.
    local try
    for try in 1 2 3; do
        exec {fd}<> <(:)
        Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp -ac -noreset >"$work/xvfb.log" 2>&1 {xvfb_lock_fd}>&- &
        xvfb_pid=$!
        # The number and its newline may come in two writes; a read that times
        # out in between keeps what it got.
        local display="" part=""
        for _ in $(seq 300); do # up to 30 s on a busy machine
            if read -r -t 0.1 -u "$fd" part; then
                display+=$part
                break
            fi
            display+=$part
            part=""
        done
        [[ -n "$display" ]] || fail "Xvfb did not start"
        for _ in $(seq 50); do # up to 10 s
            if xdpyinfo -display ":$display" >/dev/null 2>&1; then
                export DISPLAY=":$display"
                unset QT_QPA_PLATFORM
                return 0
            fi
            nap 0.2
        done
        echo "Xvfb on :$display takes no connection (try $try)" >&2
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    done
    fail "Xvfb takes no connection"
}

# A window manager (openbox) on the private X server: frames, stacking,
# minimizing to the task bar as on a desktop. It is at work once it has named
# its check window on the root window (_NET_SUPPORTING_WM_CHECK).
start_window_manager() {
    openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 400); do # up to 20 s on a busy machine
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "$wm_pid" 2>/dev/null || fail "openbox ended: $(cat "$work/openbox.log")"
        nap 0.05
    done
    fail "openbox did not take over the screen: $(cat "$work/openbox.log")"
}

# make_program_dir <built Zieh>: the program, its modules (sound, Wayland
# buffers) and the sound decoder, as the build folder has them, and nothing
# else in $work/prog.
make_program_dir() {
    mkdir -p "$work/prog"
    cp "$1" "$work/prog/Zieh"
    cp "$(dirname "$1")"/zieh-sound-sdl.* "$(dirname "$1")"/zieh-wayland-buffers.* "$(dirname "$1")"/zieh-sound-decode "$work/prog/"
}

# start_zieh [NAME=value | -u NAME | --default-signal]... [argument...]: starts
# the program in the background as a user would, ./Zieh in $work/prog, with
# those variables set in (or, -u, taken out of) its environment and those
# arguments; sets zieh_pid. --default-signal gives it the signals' default
# handling, which a script's background job does not have for SIGINT.
# Its output goes to $work/zieh.log, in place of an earlier run's. Set for the
# call, zieh_program names another program file, zieh_folder another working
# folder, and zieh_as_nobody=1 runs it as the user nobody.
start_zieh() {
    local environment=()
    while (($#)); do
        case $1 in
        -u)
            environment+=("$1" "$2")
            shift 2
            ;;
        --default-signal)
            environment+=("$1")
            shift
            ;;
        [A-Za-z_]*=*)
            environment+=("$1")
            shift
            ;;
        *) break ;;
        esac
    done
    local as_user=()
    [[ "${zieh_as_nobody:-}" == 1 ]] && as_user=("${as_nobody[@]}")
    (cd "${zieh_folder:-$work/prog}" &&
        exec "${as_user[@]}" env "${environment[@]}" "${zieh_program:-./Zieh}" "$@" >"$work/zieh.log" 2>&1) &
    zieh_pid=$!
}

# The titles of the program's windows (the main window's is "Zieh" or
# "Zieh  (m:ss)"), one a line.
zieh_titles() {
    xdotool search --name '^Zieh' getwindowname %@ 2>/dev/null | grep '^Zieh' || true
}

# wait_for_title <regex> <seconds>
wait_for_title() {
    local deadline=$((SECONDS + $2))
    while ((SECONDS < deadline)); do
        if zieh_titles | grep -qE "$1"; then
            return 0
        fi
        nap 0.05
    done
    fail "no window title matching '$1' (seen: $(zieh_titles | paste -sd '|'))"
}

# expect_clean_exit <seconds> <what failed>: the program ends within that
# time, by itself, with exit code 0.
expect_clean_exit() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$zieh_pid" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "$2"
        nap 0.05
    done
    local status=0
    wait "$zieh_pid" || status=$?
    zieh_pid=""
    ((status == 0)) || fail "exit code $status"
}

# ini_value <key>: the value of a key in the program's settings file.
ini_value() {
    sed -n "s/^$1=//p" "$work/prog/Zieh.ini" | tr -d '\r' | head -n 1
}

# main_window: the X window id of the program's main window, whose title
# shows the run time once it has started up.
main_window() {
    xdotool search --name '^Zieh  \(' 2>/dev/null | head -n 1
}

# click_preset <n>: clicks preset button n (1 to 6) of the main window, as a
# user does. The buttons have fixed places in the window's client area of
# 514 x 258 pixels, which fills the window below its menu bar.
click_preset() {
    local id tops=(27 52 77 102 127 151)
    id=$(main_window)
    [[ -n "$id" ]] || fail "no main window to click preset $1 in"
    local WIDTH="" HEIGHT="" X="" Y="" WINDOW="" SCREEN=""
    eval "$(xdotool getwindowgeometry --shell "$id")"
    ((WIDTH == 514)) || fail "the main window is $WIDTH pixels wide, not 514"
    # The preset panel lies at (4, 48) in the client area, a button is 141 x 22.
    local x=$((4 + 8 + 141 / 2)) y=$((HEIGHT - 258 + 48 + tops[$1 - 1] + 22 / 2))
    xdotool mousemove --window "$id" "$x" "$y" click 1
}

# start_from_preset <seconds>: the program started without a run time, in a
# program folder whose settings file gives preset 1 that many seconds (up to
# 9; besides whatever $work/prog/Zieh.ini holds already), and that preset
# clicked: an alarm after a few seconds without a one-click start. Its output
# goes to $work/zieh.log.
start_from_preset() {
    printf '[Voreinstellungen]\nTaste1Zeit=%d\n' "$1" >>"$work/prog/Zieh.ini"
    start_zieh
    wait_for_title '^Zieh  \(' 20
    click_preset_until 1 "^Zieh  \\(0:0[0-$1]\\)\$"
}

# wm_state: the main window's WM_STATE ("Normal", "Iconic").
wm_state() {
    xprop -id "$(main_window)" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p'
}

# wait_for_state <state> <seconds> <what failed>: waits until wm_state is that.
wait_for_state() {
    local deadline=$((SECONDS + $2))
    until [[ "$(wm_state)" == "$1" ]]; do
        ((SECONDS < deadline)) || fail "$3 (state '$(wm_state)')"
        nap 0.05
    done
}

# frame_geometry: "x y width height" of the main window's outer frame: the
# client's place on the screen widened by the window manager's frame extents.
frame_geometry() {
    local id info extents left right top bottom
    id=$(main_window)
    [[ -n "$id" ]] || return 1
    info=$(xwininfo -id "$id") || return 1
    extents=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    [[ -n "$extents" ]] || return 1
    IFS=, read -r left right top bottom <<<"$extents"
    local x y w h
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# start_tray_host: a notification area (trayer's panel) on the private X
# server; sets $tray_panel. Pass the other helpers' pids to end with it.
start_tray_host() {
    trayer --edge top --align right --widthtype pixel --width 100 --height 32 >"$work/trayer.log" 2>&1 &
    tray_pid=$!
    trap 'kill $tray_pid 2>/dev/null || true; cleanup' EXIT
    tray_panel=""
    for _ in $(seq 100); do
        # (Under a window manager the panel may sit in a frame of its own.)
        tray_panel=$(xwininfo -root -tree | awk '/\("panel" "trayer"\)/ && !found { print $1; found = 1 }')
        [[ -n "$tray_panel" ]] && return 0
        nap 0.05
    done
    fail "the tray host did not start"
}

# tray_icon_centre: "x y" of the middle of the program's icon in the tray.
tray_icon_centre() {
    local icon=""
    for _ in $(seq 100); do
        icon=$(xwininfo -id "$tray_panel" -tree | awk '/\("Zieh" "Zieh"\)/ && !found { print; found = 1 }')
        [[ -n "$icon" ]] && break
        nap 0.05
    done
    [[ -n "$icon" ]] || fail "no icon in the notification area"
    local w h x y
    read -r w h x y <<<"$(sed -E 's/.* ([0-9]+)x([0-9]+)[+-][0-9]+[+-][0-9]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\1 \2 \3 \4/' <<<"$icon")"
    echo "$((x + w / 2)) $((y + h / 2))"
}

# open_tray_menu: right-clicks the program's icon in the notification area
# and waits for the icon's own menu; sets $menu_x and $menu_y, the place of
# its upper left corner on the screen.
open_tray_menu() {
    local x y menu=""
    read -r x y <<<"$(tray_icon_centre)"
    xdotool mousemove "$x" "$y" click 3
    for _ in $(seq 100); do
        menu=$(xwininfo -root -children | awk '/"Zieh": \("Zieh" "Zieh"\)/ { print; exit }')
        [[ -n "$menu" ]] && break
        nap 0.05
    done
    [[ -n "$menu" ]] || fail "the icon's menu did not open"
    read -r menu_x menu_y <<<"$(sed -E 's/.* +\+(-?[0-9]+)\+(-?[0-9]+) *$/\1 \2/' <<<"$menu")"
    # It takes clicks once it is on the screen.
    for _ in $(seq 100); do
        tray_menu_shown && return 0
        nap 0.05
    done
    fail "the icon's menu did not come on the screen"
}

# tray_menu_shown: whether the icon's menu is on the screen (a window of the
# program's own on the root window, as open_tray_menu finds it, that is mapped).
tray_menu_shown() {
    local id
    for id in $(xwininfo -root -children | awk '/"Zieh": \("Zieh" "Zieh"\)/ { print $1 }'); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
    done
    return 1
}

# click_tray_menu_close: clicks "&Close", the first item of the icon's menu
# that open_tray_menu opened.
click_tray_menu_close() {
    xdotool mousemove $((menu_x + 30)) $((menu_y + 10)) click 1
}

# popup_menus: the ids of the program's popup menus on the screen, one a
# line: windows of the program's class that no window manager frames (they
# lie straight on the root window), other than tooltips.
popup_menus() {
    local id
    for id in $(xdotool search --onlyvisible --maxdepth 1 --class '^Zieh$' 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q TOOLTIP || echo "$id"
    done
}

# wait_for_popup_menu <seconds>: waits until a popup menu of the program is
# on the screen.
wait_for_popup_menu() {
    local deadline=$((SECONDS + $1))
    until [[ -n "$(popup_menus)" ]]; do
        ((SECONDS < deadline)) || fail "no popup menu of the program"
        nap 0.05
    done
}

# visible_window <title regex>: the id of the visible window with that title.
visible_window() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

# wait_for_window <title regex> <seconds>: waits for a visible window with
# that title and prints its id.
wait_for_window() {
    local deadline=$((SECONDS + $2))
    while [[ -z "$(visible_window "$1")" ]]; do
        ((SECONDS < deadline)) || fail "no visible window '$1'"
        nap 0.05
    done
    visible_window "$1"
}

# click <window> <x> <y>: a left click at a place of the window's client area.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# wait_for_focus <window> <seconds>: waits until the window has the keyboard
# (a window manager gives it to a new window a moment after it shows, and to
# a clicked one once it has seen the click). Keys sent from then on reach the
# window in the order they are sent.
wait_for_focus() {
    local deadline=$((SECONDS + $2))
    until [[ "$(xdotool getwindowfocus -f 2>/dev/null)" == "$1" ]]; do
        ((SECONDS < deadline)) || fail "window $1 did not get the keyboard (it is at $(xdotool getwindowfocus -f))"
        nap 0.05
    done
}

# Running the program as the unprivileged user nobody (tests run as root).
source "$(dirname "${BASH_SOURCE[0]}")/../support/nobody.sh"

# open_work_to_nobody: nobody may reach $work and read what is in it, and has
# a home of its own there, $work/home. Folders made in $work later belong to
# root: nobody cannot write in them.
open_work_to_nobody() {
    share_with_nobody "$work"
    mkdir -p "$work/home"
    chown "$nobody_uid:$nobody_uid" "$work/home"
}

# start_as_nobody <program> [arguments...]: starts the program in the
# background as nobody, with HOME in $work/home and XDG_CONFIG_HOME as set
# (by default $work/home/.config); its output goes to $work/zieh.log.
start_as_nobody() {
    local program=$1
    shift
    zieh_as_nobody=1 zieh_folder=$work zieh_program=$program \
        start_zieh HOME="$work/home" XDG_CONFIG_HOME="${XDG_CONFIG_HOME:-$work/home/.config}" "$@"
}

# visible_zieh_windows: the ids of the program's visible windows, one a line.
visible_zieh_windows() {
    xdotool search --onlyvisible --name '^Zieh' 2>/dev/null || true
}

# start_session_bus: a private session bus for the program and the fake
# notification service. It activates only the services whose files a test puts
# in $work/services, never those the system has installed (a desktop's
# notification server would answer in place of the fake one, or where a test
# expects none).
start_session_bus() {
    mkdir -p "$work/services"
    printf '<busconfig><include>%s</include><servicedir>%s</servicedir></busconfig>\n' \
        "$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)/session-bus.conf" "$work/services" >"$work/bus.conf"
    dbus-daemon --config-file="$work/bus.conf" --nofork --print-address >"$work/bus.address" 2>"$work/bus.log" &
    bus_pid=$!
    for _ in $(seq 100); do
        [[ -s "$work/bus.address" ]] && break
        nap 0.05
    done
    [[ -s "$work/bus.address" ]] || fail "dbus-daemon did not start: $(cat "$work/bus.log")"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus.address")
    export DBUS_SESSION_BUS_ADDRESS
}

# start_bus_daemon <session|system> <socket> <service folder>: a bus daemon of
# that type with the policy of tests/support/session-bus.conf, on that socket
# too, activating only the services in that folder; its process number on
# stdout.
start_bus_daemon() {
    printf '<busconfig><include>%s</include><type>%s</type><listen>unix:path=%s</listen><servicedir>%s</servicedir></busconfig>\n' \
        "$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)/session-bus.conf" "$1" "$2" "$3" >"$work/$1.conf"
    dbus-daemon --config-file="$work/$1.conf" --nofork --nopidfile >"$work/$1-bus.log" 2>&1 &
    local pid=$!
    for _ in $(seq 200); do
        [[ -S "$2" ]] && break
        nap 0.05
    done
    [[ -S "$2" ]] || fail "the $1 bus did not start: $(cat "$work/$1-bus.log")"
    echo "$pid"
}

# start_helper <log> <what> <program> [argument...]: a helper program in the
# background, its output in $work/<log>, ended with the test; waits until it
# has said "ready" on a line of its own.
start_helper() {
    local log=$work/$1 what=$2
    shift 2
    "$@" >"$log" 2>&1 &
    helper_pids+=($!)
    local deadline=$((SECONDS + 20))
    until grep -q '^ready$' "$log" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "$what did not start: $(cat "$log")"
        nap 0.05
    done
}

# start_fake_notifications <fake_notifications>: the notification service on
# the private bus, writing each call to $work/notices.log.
start_fake_notifications() {
    start_helper notices.log "the fake notification service" "$1"
}

# The calls the fake notification service received, one a line.
notices() {
    grep -v '^ready$' "$work/notices.log" || true
}

# start_accessibility_bus: a private session bus, and a runtime folder and a
# home of the test's own, where the accessibility bus (AT-SPI: its launcher,
# its own bus and the registry) starts when first asked for, as on a desktop;
# that session bus may start the launcher and the settings service (dconf,
# which keeps the launcher's "on" in $work/home), and nothing else;
# all of it ends with the session bus.
start_accessibility_bus() {
    mkdir -m 700 -p "$work/run" "$work/home" "$work/services"
    export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
    cp /usr/share/dbus-1/services/{org.a11y.Bus,ca.desrt.dconf}.service "$work/services/"
    start_session_bus
}

# start_screen_reader <pty_log>: the screen reader Orca on the accessibility
# bus (start_accessibility_bus first), logging what it would say to
# $work/orca.log as it says it (through a terminal: to a plain file the log
# comes in blocks, long after the speech), in English. No speech server is
# started (none is needed for the log, and none is left behind): SPEECHD_CMD
# names none. Orca refuses to start beside another Orca of the same user:
# tests that use it run one after the other.
start_screen_reader() {
    # Orca runs once per user: tests side by side take turns.
    exec {reader_lock_fd}>>"${TMPDIR:-/tmp}/ziehwart-tests-orca.lock"
    flock -w 180 "$reader_lock_fd" || fail "another test's Orca did not end"
    LC_ALL=C.UTF-8 SPEECHD_CMD="$work/no-speech-server" "$1" "$work/orca.log" orca --debug-file '{pty}' {reader_lock_fd}>&- \
        >"$work/orca.out" 2>&1 &
    reader_pid=$!
    local deadline=$((SECONDS + 60))
    until spoken | grep -q '^Screen reader on'; do
        kill -0 "$reader_pid" 2>/dev/null || fail "Orca ended: $(tail -n 20 "$work/orca.out")"
        ((SECONDS < deadline)) || fail "Orca did not start: $(tail -n 20 "$work/orca.out")"
        nap 0.1
    done
}

# spoken: what the screen reader has said so far, one utterance a line.
spoken() {
    [[ -f "$work/orca.log" ]] || return 0
    sed -n "s/^.* - SPEECH OUTPUT: '\(.*\)'\( voice=[a-z]*\)\? *{[^{}]*}\$/\1/p" "$work/orca.log"
}

# expect_spoken <after> <regex> <seconds> <what>: waits until one of the
# utterances after the first <after> ones matches the regular expression.
expect_spoken() {
    local deadline=$((SECONDS + $3))
    until spoken | tail -n +$(($1 + 1)) | grep -qE -- "$2"; do
        ((SECONDS < deadline)) || fail "$4 (said since: $(spoken | tail -n +$(($1 + 1)) | paste -sd '|'))"
        nap 0.1
    done
}

# confirm_error_box <main window> <seconds> <when>: waits for a window of the
# program beside its main window, its error box, while the program runs, and
# confirms it with Return.
confirm_error_box() {
    local deadline=$((SECONDS + $2)) box=""
    while [[ -z "$box" ]]; do
        ((SECONDS < deadline)) || fail "no error box $3"
        kill -0 "$zieh_pid" 2>/dev/null || fail "the program ended without showing the error"
        box=$(visible_zieh_windows | grep -vx "$1" | head -n 1 || true)
        nap 0.05
    done
    xdotool windowfocus --sync "$box" key Return
}

# wait_for_colour_count <x_count_colour> <title prefix> <RRGGBB> <more than> <seconds>:
# waits until more than that many pixels of the window have that colour, and
# prints how many.
wait_for_colour_count() {
    local deadline=$((SECONDS + $5)) count=""
    until count=$("$1" "$2" "$3" 2>/dev/null) && ((count > $4)); do
        ((SECONDS < deadline)) || fail "no more than $4 pixels of #$3 in the window '$2' (${count:-none on screen})"
        nap 0.05
    done
    echo "$count"
}

# click_preset_until <n> <title regex>: clicks preset button n until the
# title matches (a click before the window is on the screen goes nowhere).
click_preset_until() {
    for _ in $(seq 20); do
        click_preset "$1"
        for _ in $(seq 20); do
            zieh_titles | grep -qE "$2" && return 0
            nap 0.05
        done
    done
    fail "preset $1 did not start the countdown (seen: $(zieh_titles | paste -sd '|'))"
}

# program_caught_up <x_ping> <title prefix>: waits until the program has
# handled the X events sent to it so far, and what they made it do: it answers
# a window manager's ping (x_ping) after the events that came before it, and a
# second ping, sent once the first is answered, after what those events set
# going. Fails (status 1) when the window does not answer, or is gone.
program_caught_up() {
    "$1" "$2" 20000 && "$1" "$2" 20000
}

# wm_caught_up: waits until the window manager has handled what was asked of
# it so far: it takes requests in the order they come, and this one (a
# desktop more, seen on the root window) after them.
wm_caught_up() {
    local count deadline=$((SECONDS + 20))
    count=$(xdotool get_num_desktops)
    xdotool set_num_desktops $((count + 1))
    until (($(xdotool get_num_desktops) == count + 1)); do
        ((SECONDS < deadline)) || fail "the window manager did not take one desktop more"
        nap 0.05
    done
}
