#!/usr/bin/env bash
# The alarm as a desktop notification: a one-click start of 15 seconds with a
# notification service on a private session bus, then without the service
# and without any bus (which the program tells in one line on stderr). The alarm runs and the program ends with exit code 0
# each time; only the first run leaves a notice, and it stays after the end.
# usage: e2e_notification.sh <Zieh> <fake_notifications>
source "$(dirname "$0")/lib.sh"
zieh=$1
fake=$2

start_xvfb
make_program_dir "$zieh"
export SDL_AUDIODRIVER=dummy
start_session_bus
start_fake_notifications "$fake"

run_one_click() {
    (cd "$work/prog" && exec ./Zieh 15 >"$work/zieh.log" 2>&1) &
    zieh_pid=$!
    expect_clean_exit 30 "the program did not end by itself after the alarm"
}

run_one_click
expected='Notify|Zieh|0|de.ziehwart.Zieh|Zieh-Wart|Der Tee ist fertig!|default,Anzeigen|urgency=2|-1'
[[ "$(notices)" == "$expected" ]] || fail "the notices were '$(notices)', not '$expected'"
! grep -q 'Desktop-Benachrichtigung' "$work/zieh.log" || fail "a complaint about the notification"

kill "$notices_pid"
wait "$notices_pid" 2>/dev/null || true
notices_pid=""
run_one_click
# The service's refusal may come only after the program has ended.
(($(grep -c 'Desktop-Benachrichtigung' "$work/zieh.log") <= 1)) || fail "more than one line about the missing service"

kill "$bus_pid"
bus_pid=""
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
run_one_click
(($(grep -c 'Desktop-Benachrichtigung' "$work/zieh.log") == 1)) || fail "not one line about the missing bus"
echo "e2e notification: ok"
