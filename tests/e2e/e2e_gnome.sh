#!/usr/bin/env bash
# The alarm on a real GNOME Shell, headless, in its Wayland session (the
# program started as the session starts programs: WAYLAND_DISPLAY and DISPLAY
# set, no platform asked for) or its X11 session; a one-click start of 15
# seconds, minimized. Everything is seen through the shell's own eyes.
# Scene "alarm": at 0:00 the window is back, focused and not minimized; the
# banner is there with the program's icon; the title bar the user sees has no
# maximize button; minimized again by the user, one click on the banner
# brings the window back. Scene "behind": not minimized ("Minimieren"=0) but
# behind another program's window, the window comes to the front at 0:00.
# Scene "end": with "Beenden" the program ends by itself, and its banner
# stays as a record that offers no action.
# Scene "tray": with the AppIndicator extension (Ubuntu's default session),
# the icon shows on the top bar; a left double click there (the extension
# calls Activate) brings the minimized window back, focused; the menu's
# Restore and Close work.
# usage: e2e_gnome.sh <Zieh> <wayland|x11> <alarm|behind|end|tray> [folder for a screenshot]
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/gnome.sh"
source "$(dirname "$0")/plasma.sh" # the StatusNotifierItem watcher's view
zieh=$1
session=$2
scene=$3

start_gnome "$session"
make_program_dir "$zieh"
export SDL_AUDIODRIVER=dummy
if [[ $scene == behind ]]; then
    # Another program's window (a second timer of its own folder) takes the
    # front while the countdown runs in a window that stays open.
    cp -r "$work/prog" "$work/other"
    printf '[Grundeinstellungen]\r\nBeenden=0\r\nMinimieren=0\r\n' >"$work/prog/Zieh.ini"
    start_zieh 15
    wait_for_zieh_window 'focused=true minimized=false title=Zieh  \(0:(1.|0[1-9])\)' 60 "the window did not show"
    (cd "$work/other" && exec ./Zieh >"$work/other.log" 2>&1) &
    other_pid=$!
    trap 'kill -9 $other_pid 2>/dev/null || true; gnome_cleanup' EXIT
    deadline=$((SECONDS + 60))
    until [[ "$(shell_eval 'global.display.focus_window && global.display.focus_window.get_pid()')" == "$other_pid" ]]; do
        ((SECONDS < deadline)) || fail "the other window did not come to the front"
        nap 0.1
    done
    wait_for_zieh_window 'focused=false minimized=false title=Zieh  \(0:(1.|0[1-9])\)' 20 "the countdown's window kept the front"
    wait_for_zieh_window 'focused=true minimized=false title=Zieh  \(0:00\)' 60 \
        "the window did not come to the front from behind another at 0:00"
    echo "e2e gnome $session behind: ok"
    exit 0
fi
if [[ $scene == tray ]]; then
    shell_eval "global.settings.set_strv('enabled-extensions', ['ubuntu-appindicators@ubuntu.com'])" >/dev/null
    deadline=$((SECONDS + 30))
    until [[ "$(watcher_property IsStatusNotifierHostRegistered)" == true ]]; do
        ((SECONDS < deadline)) || fail "the AppIndicator extension did not start: $(tail -n 5 "$work/gnome.log")"
        nap 0.2
    done
fi
[[ $scene == end ]] || printf '[Grundeinstellungen]\r\nBeenden=0\r\n' >"$work/prog/Zieh.ini"
if [[ $scene == tray ]]; then
    # Qt 6.4 leaves, with this watcher, the meta object it builds from the
    # watcher's introspection at its probe for a host unfreed (QtDBus), and
    # with it the XInput devices of the shell's virtual pointer (Qt's xcb
    # plugin): allocations of those two libraries are not the program's.
    cp "$(dirname "$0")/../lsan.supp" "$work/lsan.supp"
    printf 'leak:libQt6DBus.so\nleak:libQt6XcbQpa.so\n' >>"$work/lsan.supp"
    start_zieh "LSAN_OPTIONS=suppressions=$work/lsan.supp:print_suppressions=0" 15
else
    start_zieh 15
fi
wait_for_zieh_window 'minimized=true title=Zieh  \(0:(1.|0[1-9])\)' 60 "the window did not minimize for the countdown"

# The program's notices as the shell's notification daemon holds them:
# "<urgency> [<actions>] <icon>" each, the icon "image <w>x<h>" for an image
# that came with the notice, else what the shell took instead (the icon's
# name, which from the build folder names no icon it has).
notices_in_shell() {
    shell_eval "Object.values(Main.notificationDaemon._fdoNotificationDaemon._notifications)
        .filter(n => n.appName == 'Zieh' && n.notification).map(n => {
            const g = n.notification.gicon;
            const icon = !g ? 'none' : g instanceof imports.gi.GdkPixbuf.Pixbuf
                ? 'image ' + g.get_width() + 'x' + g.get_height()
                : g.to_string();
            return n.hints.urgency + ' [' + n.actions.join(',') + '] ' + icon; }).join('|')" | tr -d '"'
}

if [[ $scene == tray ]]; then
    wait_for_zieh_item 30
    # The extension's button for the icon on the top bar: "x y" of its
    # middle once it shows the icon, else "none".
    button_js="Object.entries(Main.panel.statusArea).filter(([k, b]) => k.startsWith('appindicator-') && b &&
        b._indicator && b._indicator.busName == '${zieh_item%%/*}').map(([k, b]) => b)[0]"
    deadline=$((SECONDS + 30))
    until [[ "${place:=none}" != none ]]; do
        ((SECONDS < deadline)) || fail "the icon does not show on the top bar"
        nap 0.2
        place=$(shell_eval "(() => { const b = $button_js;
            if (!b || !b.visible || !b.mapped || !b.get_stage()) return 'none';
            const [x, y] = b.get_transformed_position(), [w, h] = b.get_transformed_size();
            return Math.round(x + w / 2) + ' ' + Math.round(y + h / 2); })()" | tr -d '"')
    done
    echo "icon on the top bar at $place"
    if [[ -n "${4:-}" ]]; then
        gdbus call --session --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
            --method org.gnome.Shell.Screenshot.Screenshot false false "$4/gnome-tray.png" >/dev/null
    fi
    # A left double click.
    # shellcheck disable=SC2086 # "x y"
    shell_click $place 2
    wait_for_zieh_window 'focused=true minimized=false' 20 "a double click on the icon did not bring the window back"
    shell_eval "Main.panel.menuManager.activeMenu && Main.panel.menuManager.activeMenu.close()" >/dev/null || true

    # The menu as the extension reads it, and its items clicked as it does.
    read_item_menu
    shell_eval "$(zieh_window_js).minimize()" >/dev/null
    wait_for_zieh_window 'focused=false minimized=true' 20 "the window did not minimize"
    click_menu_item _Restore
    wait_for_zieh_window 'focused=true minimized=false' 20 "the menu's Restore did not bring the window back"
    click_menu_item _Close
    expect_clean_exit 20 "the menu's Close did not end the program"
    if grep -E 'Infobereich|failed to register' "$work/zieh.log"; then
        fail "the program said it has no icon"
    fi
    echo "e2e gnome $session tray: ok"
    exit 0
fi

if [[ $scene == end ]]; then
    expect_clean_exit 90 "the program did not end by itself after the alarm"
    notices=$(notices_in_shell)
    # Urgency 1 (normal), no actions: its click would need the program.
    [[ "$notices" == "1 [] image 64x64" ]] || fail "after the end the shell holds the notices '$notices'"
    echo "e2e gnome $session end: ok"
    exit 0
fi

wait_for_zieh_window 'focused=true minimized=false title=Zieh  \(0:00\)' 60 \
    "the window is not back in front at 0:00"
deadline=$((SECONDS + 20))
until [[ -n "$(notices_in_shell)" ]] || ((SECONDS >= deadline)); do nap 0.1; done
notices=$(notices_in_shell)
[[ "$notices" == "2 "*" image 64x64" ]] || fail "the banner is '$notices', not the alarm's with the program's icon"
# Mutter's own title bar, which has no maximize button on a window that
# cannot be resized (under Wayland Qt would draw one of its own, with one).
# The top bar names the program as its window does (the window's icon beside
# it), not by an id for which the shell has no desktop entry.
frame=$(shell_eval "(() => { const w = $(zieh_window_js);
    return 'decorated=' + w.decorated + ' resizable=' + w.resizeable + ' maximizable=' + w.can_maximize() +
        ' app=' + imports.gi.Shell.WindowTracker.get_default().get_window_app(w).get_name(); })()" | tr -d '"')
[[ "$frame" == "decorated=true resizable=false maximizable=false app=Zieh" ]] || fail "the window's frame: $frame"

# The user minimizes the window and clicks the banner.
shell_eval "$(zieh_window_js).minimize()" >/dev/null
wait_for_zieh_window 'focused=false minimized=true' 20 "the window did not minimize"
deadline=$((SECONDS + 20))
until [[ "$(banner_place Zieh-Wart)" != none ]]; do
    ((SECONDS < deadline)) || fail "no banner on the screen to click"
    nap 0.1
done
# shellcheck disable=SC2046 # "x y"
shell_click $(banner_place Zieh-Wart)
wait_for_zieh_window 'focused=true minimized=false' 20 "a click on the banner did not bring the window back"
echo "e2e gnome $session alarm: ok"
