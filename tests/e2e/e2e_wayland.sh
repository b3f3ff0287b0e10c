#!/usr/bin/env bash
# The program on Wayland, under a headless weston: a one-click start of 15
# seconds with a notification service on a private session bus. The window
# has Qt's title bar and no GL stack is loaded (the program paints in shared
# memory), the alarm's notice arrives, the program ends by itself with exit
# code 0, and the window place stored for X11 ("Links"/"Oben") stays as it was.
# usage: e2e_wayland.sh <Zieh> <fake_notifications>
source "$(dirname "$0")/lib.sh"
zieh=$1
fake=$2

weston_pid=""
stop_weston() {
    [[ -n "$weston_pid" ]] && kill "$weston_pid" 2>/dev/null || true
    cleanup
}
trap stop_weston EXIT

export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --socket=zieh-test --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
    [[ -S "$XDG_RUNTIME_DIR/zieh-test" ]] && break
    nap 0.05
done
[[ -S "$XDG_RUNTIME_DIR/zieh-test" ]] || fail "weston did not start: $(tail -n 5 "$work/weston.log")"
unset DISPLAY
export WAYLAND_DISPLAY=zieh-test QT_QPA_PLATFORM=wayland SDL_AUDIODRIVER=dummy

make_program_dir "$zieh"
printf '[Grundeinstellungen]\r\nLinks=200\r\nOben=150\r\n' >"$work/prog/Zieh.ini"
start_session_bus
start_fake_notifications "$fake"

start_zieh 15
# Qt loads its title bar's plugin once the window first shows, after it has
# chosen how the window's buffers are made.
deadline=$((SECONDS + 30))
until grep -q '/libbradient\.so' "/proc/$zieh_pid/maps" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the window got no title bar"
    nap 0.05
done
gl=$(grep -oE '[^/]*(libEGL_|libGLX_|_dri\.so|libglapi|libgallium|libLLVM)[^/]*$' "/proc/$zieh_pid/maps" | sort -u | paste -sd ' ' || true)
[[ -z "$gl" ]] || fail "the program mapped a GL stack: $gl"
expect_clean_exit 60 "the program did not end by itself after the alarm"

expected='Notify|Zieh|0|de.ziehwart.Zieh|Zieh-Wart|Der Tee ist fertig!|default,Anzeigen|urgency=2|-1|image=64x64
Notify|Zieh|1|de.ziehwart.Zieh|Zieh-Wart|Der Tee ist fertig!||urgency=1|-1|image=64x64'
[[ "$(notices)" == "$expected" ]] || fail "the notices were '$(notices)', not '$expected'"
[[ "$(ini_value Links)" == 200 ]] || fail "Links is '$(ini_value Links)', not 200"
[[ "$(ini_value Oben)" == 150 ]] || fail "Oben is '$(ini_value Oben)', not 150"
[[ "$(ini_value Voreinstellung)" == 1 ]] || fail "Voreinstellung is '$(ini_value Voreinstellung)', not 1"
echo "e2e wayland: ok"
