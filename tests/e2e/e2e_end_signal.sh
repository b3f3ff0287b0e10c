#!/usr/bin/env bash
# SIGTERM (a logout, kill), SIGINT (Ctrl+C) and SIGHUP (the terminal gone)
# end the program as a close of its window does, also in the middle of the
# alarm's tone: the window's place is saved, the desktop notification is
# withdrawn, the task-bar entry cleared, and the exit code is 0.
# usage: e2e_end_signal.sh <Zieh> <fake_notifications> <fake_dock> TERM|INT|HUP
source "$(dirname "$0")/lib.sh"
zieh=$1
fake=$2
dock=$3
signal=$4

start_xvfb
make_program_dir "$zieh"
start_session_bus
start_fake_notifications "$fake"
start_helper dock.log "the dock" "$dock"
updates() { grep -v '^ready$' "$work/dock.log" | sed 's|^application://de.ziehwart.Zieh.desktop ||' || true; }

printf '[Grundeinstellungen]\r\nMinimieren=0\r\n[Piep]\r\nAnzahl=1\r\nL\xe4nge=100000\r\n' >"$work/prog/Zieh.ini"
printf '[Voreinstellungen]\r\nTaste1Zeit=2\r\n' >>"$work/prog/Zieh.ini"
audio="$work/audio.raw"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
# A job started in the background by a script ignores SIGINT; a program
# started from a desktop or a terminal does not.
start_zieh --default-signal
wait_for_title '^Zieh  \(' 20
click_preset_until 1 '^Zieh  \(0:0[0-2]\)$'
wait_for_title '^Zieh  \(0:00\)' 20

# Well into the tone of 100 s, with the notice shown and the entry urgent.
for _ in $(seq 400); do
    [[ -e "$audio" ]] && notices | grep -q '^Notify|' && updates | grep -q ' true$' && break
    kill -0 "$zieh_pid" 2>/dev/null || fail "the program ended before the alarm"
    nap 0.05
done
[[ -e "$audio" ]] || fail "no sound within 20 s"
notices | grep -q '^Notify|' || fail "no notice at the alarm: '$(notices | paste -sd '|')'"

kill -s "$signal" "$zieh_pid"
expect_clean_exit 30 "the program did not end after SIG$signal"
[[ "$(ini_value Links)" =~ ^-?[0-9]+$ ]] || fail "the window's place was not saved (Links='$(ini_value Links)')"
[[ "$(notices | tail -n 1)" =~ ^CloseNotification\|[1-9] ]] || fail "the notice stayed: '$(notices | paste -sd '|')'"
[[ "$(updates | tail -n 1)" == "0.00 false false" ]] || fail "the entry was not cleared: '$(updates | paste -sd '|')'"
echo "e2e end signal ($signal): ok"
