#!/usr/bin/env bash
# Started where there is no window system at all, the program says so in
# German and ends with code 1 (Qt itself would abort with an English message);
# the same when a display is named that nobody serves. Qt's offscreen
# platform, asked for on the command line, still runs.
# usage: e2e_no_display.sh <Zieh>
source "$(dirname "$0")/lib.sh"
make_program_dir "$1"

# run_bare <display or empty> <arguments…>: the program with no window system
# in its environment, unless a display is given.
run_bare() {
    local display=$1
    shift
    (cd "$work/prog" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
        ${display:+DISPLAY=$display} timeout 30 ./Zieh "$@" >"$work/zieh.log" 2>&1)
}

unused_display=""
for n in $(seq 90 190); do
    [[ -e /tmp/.X11-unix/X$n ]] || { unused_display=":$n"; break; }
done

for display in "" "$unused_display"; do
    for args in "" "210"; do
        status=0
        run_bare "$display" $args || status=$?
        what="DISPLAY='$display', arguments '$args'"
        ((status == 1)) || fail "$what: exit code $status, not 1"
        grep -q '^Zieh: Keine grafische Oberfläche gefunden' "$work/zieh.log" || fail "$what: no German message"
        ! grep -qi 'reinstall' "$work/zieh.log" || fail "$what: Qt's own message"
        [[ ! -e "$work/prog/Zieh.ini" ]] || fail "$what: the settings file was written"
    done
done

# Offscreen, as asked for: the one-click start runs and writes its slider position.
start_zieh -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" -platform offscreen 15
for _ in $(seq 200); do
    [[ "$(ini_value Voreinstellung 2>/dev/null)" == 1 ]] && break
    nap 0.05
done
[[ "$(ini_value Voreinstellung 2>/dev/null)" == 1 ]] || fail "offscreen: the countdown did not start"
! grep -q 'Keine grafische' "$work/zieh.log" || fail "offscreen: taken for no window system"
echo "e2e no display: ok"
