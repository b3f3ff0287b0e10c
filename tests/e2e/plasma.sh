# A real KDE Plasma 5 desktop under X11 on the test's own X server (sourced
# after lib.sh): KWin, plasmashell with its panel (task manager, system tray,
# notifications), kded5 (the StatusNotifierItem watcher) and xembedsniproxy,
# on a private session bus whose only services are those Plasma starts on
# demand, with a home, configuration and runtime folder of the test's own.
# Without Plasma installed the test is skipped (exit code 77).

plasma_pids=()

require_plasma() {
    local program
    for program in kwin_x11 plasmashell kded5 xembedsniproxy; do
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

# plasma_bus_config: the session bus's configuration, with a servicedir of
# the test's own holding copies of the services Plasma activates.
plasma_bus_config() {
    mkdir -p "$work/plasma-services"
    local name
    for name in org.kde.kded5 org.kde.ActivityManager org.kde.kglobalaccel; do
        cp "/usr/share/dbus-1/services/$name.service" "$work/plasma-services/"
    done
    cat >"$work/plasma-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/plasma-bus</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$work/plasma-services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
}

# start_plasma [focus stealing prevention level, 0 to 4]: the desktop on the
# X server of start_xvfb, ready once KWin manages the screen and the system
# tray has registered as the host of StatusNotifierItems.
start_plasma() {
    require_plasma
    trap 'stop_plasma; cleanup' EXIT
    mkdir -m 700 -p "$work/run"
    mkdir -p "$work/home/.config"
    export XDG_RUNTIME_DIR="$work/run" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
        XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache" \
        XDG_CURRENT_DESKTOP=KDE XDG_SESSION_TYPE=x11 KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 \
        LIBGL_ALWAYS_SOFTWARE=1
    [[ -n "${1:-}" ]] && printf '[Windows]\nFocusStealingPreventionLevel=%d\n' "$1" >"$XDG_CONFIG_HOME/kwinrc"
    plasma_bus_config
    # Started with the desktop's environment: the services it activates inherit it.
    dbus-daemon --config-file="$work/plasma-bus.conf" --nofork >"$work/bus.log" 2>&1 &
    bus_pid=$!
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/plasma-bus"
    for _ in $(seq 200); do
        [[ -S "$work/plasma-bus" ]] && break
        nap 0.05
    done
    local started=$SECONDS program
    for program in kwin_x11 kded5 plasmashell xembedsniproxy; do
        QT_QPA_PLATFORM=xcb "$program" >"$work/$program.log" 2>&1 &
        plasma_pids+=($!)
    done
    # Plasma on a software renderer beside other tests: give it time.
    local deadline=$((SECONDS + 150))
    until [[ "$(watcher_property IsStatusNotifierHostRegistered)" == true ]] &&
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        ((SECONDS < deadline)) || fail "Plasma did not come up: $(tail -n 5 "$work/plasmashell.log")"
        nap 0.1
    done
    echo "Plasma ready after $((SECONDS - started)) s"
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

# active_window: the window KWin has made active (_NET_ACTIVE_WINDOW), in decimal.
active_window() {
    xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p' |
        xargs -r printf '%d\n' 2>/dev/null || true
}
