# A real KDE Plasma 5 desktop (sourced after lib.sh): under X11 on the test's
# own X server, KWin, plasmashell with its panel (task manager, system tray,
# notifications), kded5 (the StatusNotifierItem watcher) and xembedsniproxy;
# under Wayland, KWin's Wayland session drawn into a window on the test's X
# server, with kded5 and plasmashell as its clients. Each on a private session
# bus whose only services are those Plasma starts on demand, with a home,
# configuration and runtime folder of the test's own.
# Without Plasma installed the test is skipped (exit code 77).

plasma_pids=()

# require_plasma [wayland]: skips the test without the session's programs.
require_plasma() {
    local program programs=(kwin_x11 plasmashell kded5 xembedsniproxy)
    [[ "${1:-}" == wayland ]] && programs=(kwin_wayland plasmashell kded5)
    for program in "${programs[@]}"; do
        command -v "$program" >/dev/null || {
            echo "SKIP: $program is not installed"
            exit 77
        }
    done
}

stop_plasma() {
    local pid name
    # Services the bus started on demand end with their own processes.
    for name in org.kde.ActivityManager org.kde.kglobalaccel; do
        pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null | awk '/uint32/ { print $2 }')
        [[ -n "$pid" ]] && plasma_pids+=("$pid")
    done
    for pid in "${plasma_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}

# plasma_services: a service folder of the test's own, with copies of the
# services Plasma activates on its session bus.
plasma_services() {
    mkdir -p "$work/plasma-services"
    local name
    for name in org.kde.kded5 org.kde.ActivityManager org.kde.kglobalaccel; do
        cp "/usr/share/dbus-1/services/$name.service" "$work/plasma-services/"
    done
}

# plasma_session <x11|wayland>: the desktop's environment and settings, and
# its session bus, started with that environment (the services it activates
# inherit it).
plasma_session() {
    trap 'stop_plasma; cleanup' EXIT
    mkdir -m 700 -p "$work/run"
    mkdir -p "$work/home/.config"
    export XDG_RUNTIME_DIR="$work/run" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache" \
        XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=$1 KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 \
        LIBGL_ALWAYS_SOFTWARE=1
    # Without it the Wayland session starts behind its lock screen.
    printf '[Daemon]\nAutolock=false\nLockOnResume=false\n' >"$XDG_CONFIG_HOME/kscreenlockerrc"
    # The services Plasma activates on the bus are the session's clients too.
    [[ $1 == wayland ]] && export WAYLAND_DISPLAY=wayland-plasma QT_QPA_PLATFORM=wayland
    plasma_services
    bus_pid=$(start_bus_daemon session "$work/plasma-bus" "$work/plasma-services")
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/plasma-bus"
}

# wait_for_plasma <command>: waits until the system tray has registered as the
# host of StatusNotifierItems and the command holds.
wait_for_plasma() {
    local started=$SECONDS
    # Plasma on a software renderer beside other tests: give it time.
    local deadline=$((SECONDS + 150))
    until [[ "$(watcher_property IsStatusNotifierHostRegistered)" == true ]] && "$@"; do
        ((SECONDS < deadline)) || fail "Plasma did not come up: $(tail -n 5 "$work/plasmashell.log")"
        nap 0.1
    done
    echo "Plasma ready after $((SECONDS - started)) s"
}

# start_plasma [focus stealing prevention level, 0 to 4]: the desktop on the
# X server of start_xvfb, ready once KWin manages the screen and the system
# tray has registered as the host of StatusNotifierItems.
start_plasma() {
    require_plasma
    plasma_session x11
    [[ -n "${1:-}" ]] && printf '[Windows]\nFocusStealingPreventionLevel=%d\n' "$1" >"$XDG_CONFIG_HOME/kwinrc"
    local program
    for program in kwin_x11 kded5 plasmashell xembedsniproxy; do
        QT_QPA_PLATFORM=xcb "$program" >"$work/$program.log" 2>&1 &
        plasma_pids+=($!)
    done
    wait_for_plasma eval "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"
}

# start_plasma_wayland: KWin's Wayland session, its screen a window on the X
# server of start_xvfb (whose pointer is the session's), without XWayland;
# ready once the system tray has registered. Afterwards WAYLAND_DISPLAY is the
# session's and DISPLAY the server KWin draws into, which a program in the
# session does not see.
start_plasma_wayland() {
    require_plasma wayland
    plasma_session wayland
    # Debian's kwin_wayland carries a file capability that a sandbox may not
    # grant (its start fails): a copy runs without it. The copy keeps the
    # name: KWin's own Qt platform plugin works only in a program file named
    # kwin_wayland (else "could not load wayland-org.kde.kwin.qpa").
    cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
    local size
    size=$(xdpyinfo | awk '/dimensions:/ { print $2 }')
    "$work/kwin_wayland" --x11-display "$DISPLAY" --width "${size%x*}" --height "${size#*x}" \
        --socket "$WAYLAND_DISPLAY" >"$work/kwin.log" 2>&1 &
    plasma_pids+=($!)
    local deadline=$((SECONDS + 60))
    until [[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]]; do
        ((SECONDS < deadline)) || fail "kwin_wayland did not start: $(tail -n 5 "$work/kwin.log")"
        nap 0.05
    done
    local program
    for program in kded5 plasmashell; do
        "$program" >"$work/$program.log" 2>&1 &
        plasma_pids+=($!)
    done
    wait_for_plasma true
}

# kwin_script <javascript>: what the script, run in KWin, passes to out()
# (it prints to KWin's output), a line each.
kwin_script() {
    # Named by the time: a call in $(...) cannot count in this shell.
    local name id
    name="zieh$(date +%s%N)"
    printf '%s\nprint("%s end");\n' "${1//out(/print(\"$name \" + }" "$name" >"$work/$name.js"
    id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting org.kde.kwin.Scripting.loadScript \
        "string:$work/$name.js" "string:$name" | awk '/int32/ { print $2 }')
    [[ -n "$id" ]] && dbus-send --session --print-reply --dest=org.kde.KWin "/$id" \
        org.kde.kwin.Script.run >/dev/null || return 1
    local deadline=$((SECONDS + 10))
    until grep -q "^js: $name end$" "$work/kwin.log"; do
        ((SECONDS < deadline)) || return 1
        nap 0.05
    done
    dbus-send --session --print-reply --dest=org.kde.KWin "/$id" org.kde.kwin.Script.stop >/dev/null
    sed -n "/^js: $name end$/d; s/^js: $name //p" "$work/kwin.log"
}

# kwin_windows: "minimized=<bool> active=<bool> <caption>" of each of the
# program's windows, as KWin sees them.
kwin_windows() {
    kwin_script "workspace.clientList().filter(w => w.pid == $zieh_pid).forEach(w =>
        out('minimized=' + w.minimized + ' active=' + w.active + ' ' + w.caption));"
}

# wait_for_kwin_window <regex> <seconds> <what failed>: waits until a line of
# kwin_windows matches.
wait_for_kwin_window() {
    local deadline=$((SECONDS + $2)) seen=""
    until grep -qE "$1" <<<"$seen"; do
        ((SECONDS < deadline)) || fail "$3 (KWin sees: $(paste -sd '|' <<<"$seen"))"
        nap 0.2
        seen=$(kwin_windows 2>/dev/null || true)
    done
}

# watcher_property <name>: a property of the StatusNotifierItem watcher, as
# dbus-send prints its value (true, or the items one a line).
watcher_property() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher "string:$1" 2>/dev/null |
        sed -n 's/.*boolean //p; s/.*string "\(.*\)"/\1/p'
}

# zieh_item: the program's StatusNotifierItem ("service/path") as the
# watcher lists it; empty while there is none.
zieh_item() {
    local item pid
    while read -r item; do
        [[ -n "$item" ]] || continue
        item=${item/@\//\/} # "service@/path" (GNOME's AppIndicator extension)
        pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.GetConnectionUnixProcessID "string:${item%%/*}" 2>/dev/null | awk '/uint32/ { print $2 }')
        [[ "$pid" == "$zieh_pid" ]] && echo "$item" && return 0
    done <<<"$(watcher_property RegisteredStatusNotifierItems)"
    return 0
}

# wait_for_zieh_item <seconds>: waits until the program's icon has
# registered, and sets zieh_item.
wait_for_zieh_item() {
    local deadline=$((SECONDS + $1))
    zieh_item=""
    until [[ -n "$zieh_item" ]]; do
        ((SECONDS < deadline)) || fail "the icon did not register (items: $(watcher_property RegisteredStatusNotifierItems | paste -sd ' '))"
        nap 0.1
        zieh_item=$(zieh_item)
    done
}

# item_call <interface.method> <path> [arguments...]: a call on the program's
# icon (wait_for_zieh_item first).
item_call() {
    local method=$1 path=$2
    shift 2
    dbus-send --session --print-reply --dest="${zieh_item%%/*}" "$path" "$method" "$@"
}

# read_item_menu: the icon's menu as a tray reads it: sets item_menu, its
# path, and item_layout, its items' ids and labels; fails unless the items
# are "Close" and "Restore".
read_item_menu() {
    item_menu=$(item_call org.freedesktop.DBus.Properties.Get "/${zieh_item#*/}" \
        string:org.kde.StatusNotifierItem string:Menu | sed -n 's/.*object path "\(.*\)"/\1/p')
    [[ -n "$item_menu" ]] || fail "the icon exports no menu"
    item_layout=$(item_call com.canonical.dbusmenu.GetLayout "$item_menu" int32:0 int32:-1 array:string:label)
    local labels
    labels=$(sed -n '/string "label"/{n;s/.*string "\(.*\)"/\1/p}' <<<"$item_layout" | paste -sd '|')
    [[ "$labels" == "_Close|_Restore" ]] || fail "the menu's items are '$labels'"
}

# click_menu_item <label>: a click on the item of the menu read_item_menu read
# that has that label, as a tray sends it.
click_menu_item() {
    local id
    id=$(awk -v label="$1" '/int32/ { id = $2 } /string "label"/ { getline; if (index($0, "\"" label "\"")) { print id; exit } }' <<<"$item_layout")
    [[ -n "$id" ]] || fail "no id for the menu's item $1: $item_layout"
    item_call com.canonical.dbusmenu.Event "$item_menu" "int32:$id" string:clicked variant:int32:0 uint32:0 >/dev/null
}

# active_window: the window KWin has made active (_NET_ACTIVE_WINDOW), in decimal.
active_window() {
    xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p' |
        xargs -r printf '%d\n' 2>/dev/null || true
}
