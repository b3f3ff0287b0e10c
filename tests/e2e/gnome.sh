# A real GNOME Shell for the end-to-end tests, headless, sourced after
# lib.sh: start_gnome wayland starts a Wayland session (with XWayland, as a
# user's session has it), start_gnome x11 an X11 session on the test's own
# Xvfb. Each runs on a session bus and a system bus of the test's own, whose
# only services are those of the shell (from the test's own service folder).
# The shell runs in unsafe mode: shell_eval asks it what it shows.

gnome_pid=""
system_bus_pid=""
gnome_cleanup() {
    [[ -n "$zieh_pid" ]] && kill -9 "$zieh_pid" 2>/dev/null || true
    if [[ -n "$gnome_pid" ]] && kill "$gnome_pid" 2>/dev/null; then
        for _ in $(seq 200); do # it ends its XWayland first
            kill -0 "$gnome_pid" 2>/dev/null || break
            nap 0.05
        done
        kill -9 "$gnome_pid" 2>/dev/null || true
    fi
    [[ -n "$system_bus_pid" ]] && kill "$system_bus_pid" 2>/dev/null || true
    cleanup
}
trap gnome_cleanup EXIT

# shell_eval <javascript>: the shell's answer (its JSON), or a failure.
shell_eval() {
    local answer
    answer=$(gdbus call --session --timeout 20 --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.gnome.Shell.Eval "$1" 2>&1) || {
        echo "Eval failed: $answer" >&2
        return 1
    }
    [[ "$answer" == "(true, "* ]] || {
        echo "Eval refused: $answer" >&2
        return 1
    }
    # (true, '"text"') -> "text"
    answer=${answer#(true, \'}
    echo "${answer%\')}"
}

# start_gnome <wayland|x11>: the shell, up and answering; its sources of
# banners (the root session's "privileged user" and others) cleared.
# Afterwards WAYLAND_DISPLAY (Wayland) and DISPLAY (both) are those of the
# session, as a program started in it has them; QT_QPA_PLATFORM is unset.
start_gnome() {
    mkdir -m 700 -p "$work/run" "$work/home" "$work/services" "$work/system-services"
    cp /usr/share/dbus-1/services/org.gnome.Shell.Notifications.service "$work/services/"
    export XDG_RUNTIME_DIR="$work/run" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
    export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome XDG_SESSION_TYPE=$1
    export LIBGL_ALWAYS_SOFTWARE=1 GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    system_bus_pid=$(start_bus_daemon system "$work/system.sock" "$work/system-services")
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system.sock"
    bus_pid=$(start_bus_daemon session "$work/session.sock" "$work/services")
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session.sock"
    local started=$SECONDS
    if [[ $1 == wayland ]]; then
        unset DISPLAY
        gnome-shell --unsafe-mode --sm-disable --wayland --headless --wayland-display="wayland-zieh" \
            --virtual-monitor 1280x800 >"$work/gnome.log" 2>&1 &
    else
        start_xvfb
        gnome-shell --unsafe-mode --sm-disable --x11 --replace -d "$DISPLAY" >"$work/gnome.log" 2>&1 &
    fi
    gnome_pid=$!
    local deadline=$((SECONDS + 90)) # llvmpipe on a busy machine
    until [[ "$(shell_eval 'Main.layoutManager._startingUp' 2>/dev/null)" == false ]]; do
        kill -0 "$gnome_pid" 2>/dev/null || fail "gnome-shell ended: $(tail -n 20 "$work/gnome.log")"
        ((SECONDS < deadline)) || fail "gnome-shell did not come up: $(tail -n 20 "$work/gnome.log")"
        nap 0.2
    done
    if [[ $1 == wayland ]]; then
        export WAYLAND_DISPLAY=wayland-zieh
        # XWayland's display and its key, as the shell hands them to programs.
        DISPLAY=$(shell_eval 'GLib.getenv("DISPLAY")' | tr -d '"')
        XAUTHORITY=$(shell_eval 'GLib.getenv("XAUTHORITY")' | tr -d '"')
        [[ "$DISPLAY" == :* ]] || fail "the Wayland session has no XWayland display ($DISPLAY)"
        export DISPLAY XAUTHORITY
    fi
    # The shell's notification service, which it starts itself.
    until gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.freedesktop.Notifications 2>/dev/null | grep -q true; do
        ((SECONDS < deadline)) || fail "the shell's notification service did not start: $(cat "$work/session-bus.log")"
        nap 0.2
    done
    # The shell starts in its overview, where no window comes to the front:
    # closed, as the user's first step on the desktop does.
    until [[ "$(shell_eval 'Main.overview.hide(); Main.overview.visible || Main.overview.animationInProgress')" == false ]]; do
        ((SECONDS < deadline)) || fail "the shell's overview stays open"
        nap 0.2
    done
    echo "gnome-shell ($1) up in $((SECONDS - started)) s" >&2
    clear_banners
}

# clear_banners: every source of banners in the shell's message tray gone.
clear_banners() {
    shell_eval 'Main.messageTray.getSources().forEach(s => s.destroy()); Main.messageTray.getSources().length' \
        >/dev/null || fail "the banners could not be cleared"
}

# zieh_window_js: a JavaScript expression for the program's main window, as
# the shell knows it (null while there is none).
zieh_window_js() {
    echo "global.display.list_all_windows().find(w => w.get_pid() == $zieh_pid && (w.get_title() || '').startsWith('Zieh'))"
}

# zieh_window_state: "focused=<bool> minimized=<bool> title=<title>" of the
# program's main window as the shell sees it, or "none".
zieh_window_state() {
    shell_eval "(() => { const w = $(zieh_window_js); if (!w) return 'none';
        return 'focused=' + (global.display.focus_window === w) + ' minimized=' + w.minimized +
            ' title=' + w.get_title(); })()" | tr -d '"'
}

# wait_for_zieh_window <regex> <seconds> <what failed>: waits until
# zieh_window_state matches.
wait_for_zieh_window() {
    local deadline=$((SECONDS + $2)) state=""
    until [[ "$state" =~ $1 ]]; do
        ((SECONDS < deadline)) || fail "$3 (the shell sees: $state)"
        nap 0.1
        state=$(zieh_window_state 2>/dev/null || true)
    done
}

# shell_click <x> <y> [clicks]: a left click (or that many, 2 a double click)
# at that place of the screen, from a virtual pointer inside the shell, as the
# user's mouse gives it.
shell_click() {
    shell_eval "(() => { const Clutter = imports.gi.Clutter;
        if (!global.ziehPointer)
            global.ziehPointer = Clutter.get_default_backend().get_default_seat()
                .create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        const p = global.ziehPointer, t = GLib.get_monotonic_time();
        p.notify_absolute_motion(t, $1, $2);
        for (let i = 0; i < ${3:-1}; ++i) {
            p.notify_button(t + 1000 + i * 2000, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);
            p.notify_button(t + 2000 + i * 2000, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);
        }
        return true; })()" >/dev/null
}

# banner_place <title>: "x y" of a point in the banner of that title on the
# screen, left of its middle (away from its close button), once it is shown;
# "none" while it is not.
banner_place() {
    shell_eval "(() => { const b = Main.messageTray._banner;
        if (!b || b.notification.title != '$1' || !Main.messageTray.visible ||
            Main.messageTray._bannerBin.opacity < 255) return 'none';
        const [x, y] = b.get_transformed_position(), [w, h] = b.get_transformed_size();
        return Math.round(x + w / 3) + ' ' + Math.round(y + h / 2); })()" | tr -d '"'
}
