#!/usr/bin/env bash
# The countdown on the task-bar entry: a dock on a private session bus sees the
# progress of a 2-second preset, the entry urgent at the alarm, and cleared when
# the window closes. Without a bus the same run ends as usual.
# usage: e2e_launcher_entry.sh <Zieh> <fake_dock> <x_close_window> <x_ping>
source "$(dirname "$0")/lib.sh"
zieh=$1
dock=$2
close_window=$3
x_ping=$4

start_xvfb
make_program_dir "$zieh"
export SDL_AUDIODRIVER=dummy
start_session_bus
start_helper dock.log "the dock" "$dock"

updates() { grep -v '^ready$' "$work/dock.log" | sed 's|^application://de.ziehwart.Zieh.desktop ||' || true; }

# run_preset: starts the program with a 2-second first preset, presses it and
# waits for the alarm (the heading then shows the message; the window stays).
run_preset() {
    printf '[Grundeinstellungen]\nMinimieren=0\nBeenden=0\n[Voreinstellungen]\nTaste1Text=Kurz\nTaste1Zeit=2\n' \
        >"$work/prog/Zieh.ini"
    start_zieh
    wait_for_title '^Zieh  \(' 20
    # With no window manager the keys go to the window under the pointer, in
    # the middle of the screen; once the window is there and the program has
    # taken that in, they reach the Start button, which the start-up gave the
    # focus.
    wait_for_window '^Zieh  \(' 20 >/dev/null
    program_caught_up "$x_ping" "Zieh  (" || fail "the window did not answer"
    # The first preset button follows the Start button.
    xdotool key Tab space
    wait_for_title '^Zieh  \(0:00\)' 20
    nap 3 # the alarm's stillness
}

run_preset
# Every line names the program's desktop entry.
[[ -z "$(grep -v '^ready$' "$work/dock.log" | grep -v '^application://de.ziehwart.Zieh.desktop ')" ]] ||
    fail "an update for another entry: $(cat "$work/dock.log")"
expected=$'0.00 true false\n0.50 true false\n0.50 false true'
# After the urgent state the window, brought to the front, may end it at once.
seen=$(updates | head -n 3)
[[ "$seen" == "$expected" ]] || fail "the dock saw '$(updates | paste -sd '|')', not '${expected//$'\n'/|}' first"
"$close_window" "Zieh  ("
expect_clean_exit 30 "the program did not end when its window closed"
[[ "$(updates | tail -n 1)" == "0.00 false false" ]] || fail "not cleared at the end: '$(updates | paste -sd '|')'"
(($(updates | grep -c ' true$') == 1)) || fail "urgent more than once: '$(updates | paste -sd '|')'"

# Without a session bus the countdown and the alarm run all the same.
kill "$bus_pid"
bus_pid=""
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
run_preset
"$close_window" "Zieh  ("
expect_clean_exit 30 "without a bus, the program did not end when its window closed"
echo "e2e launcher entry: ok"
