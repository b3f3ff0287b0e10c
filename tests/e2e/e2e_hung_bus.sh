#!/usr/bin/env bash
# A session bus that never answers holds nothing: the window comes at once,
# the alarm sounds and the window closes, whether the bus hangs from the start
# (a socket that takes connections and never answers) or only after the
# program has started (its daemon stopped: the sound library then makes a
# connection of its own as it opens the audio device). The desktop
# notification gives up with one line on stderr.
# usage: e2e_hung_bus.sh <Zieh> <hung_bus> <x_close_window> start|later
source "$(dirname "$0")/lib.sh"
zieh=$1
hung_bus=$2
close_window=$3
when=$4

start_xvfb
make_program_dir "$zieh"
if [[ "$when" == start ]]; then
    start_helper hung.log "the hung bus" "$hung_bus" "$work/bus"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
else
    start_session_bus
    # A stopped daemon ends only once it goes on.
    trap 'kill -CONT "$bus_pid" 2>/dev/null || true; cleanup' EXIT
fi

audio="$work/audio.raw"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
started=${EPOCHREALTIME/./}
start_from_preset 3
window_ms=$(((${EPOCHREALTIME/./} - started) / 1000))
echo "countdown running ${window_ms} ms after the start"
# Within 2 s on a quiet machine (a bus that answers not at all is given 1 s);
# the bound is wide for a busy one, and far below a connection's wait.
((window_ms < 15000)) || fail "the window came ${window_ms} ms after the start"

[[ "$when" == later ]] && kill -STOP "$bus_pid"

# The alarm sounds: half a second of it has been played (44100 frames of
# 4 bytes a second).
played() { (($(stat -c %s "$audio" 2>/dev/null || echo 0) >= 88200)); }
for _ in $(seq 400); do
    played && break
    kill -0 "$zieh_pid" 2>/dev/null || fail "the program ended before any sound"
    nap 0.05
done
played || fail "no half second of sound within 20 s of the countdown's start"

closed=${EPOCHREALTIME/./}
"$close_window" "Zieh  (" || fail "no window to close"
expect_clean_exit 30 "the program did not end when its window closed"
echo "ended $(((${EPOCHREALTIME/./} - closed) / 1000)) ms after the close"
if [[ "$when" == start ]]; then
    lines=$(grep -c 'Sitzungsbus' "$work/zieh.log" || true)
    ((lines == 1)) || fail "$lines lines about the bus on stderr"
    grep -qx 'Zieh: Keine Desktop-Benachrichtigung (der Sitzungsbus antwortet nicht).' "$work/zieh.log" ||
        fail "no line saying the bus does not answer"
fi
echo "e2e hung bus ($when): ok"
