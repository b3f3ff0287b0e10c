#!/usr/bin/env bash
# On a desktop with a window manager, a start minimizes the window to the task
# bar; the alarm brings it back, and its message is on screen while the tone
# still sounds.
# usage: e2e_alarm_restore.sh <Zieh> <x_count_colour> <x_close_window>
source "$(dirname "$0")/lib.sh"
zieh=$1
count_colour=$2
close_window=$3

start_xvfb
start_window_manager

make_program_dir "$zieh"
printf '[Grundeinstellungen]\nBeenden=0\nMeldung=Der Tee ist fertig!\n[Piep]\nAnzahl=1\nL\xe4nge=2000\n' \
    >"$work/prog/Zieh.ini"
audio="$work/audio.raw"
start_zieh SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" 15

wait_for_title '^Zieh  \(0:1[0-4]\)$' 20
wait_for_state Iconic 20 "the start did not minimize the window"
[[ "$("$count_colour" "Zieh  (" 800000 2>/dev/null || echo 0)" == 0 ]] || fail "the message shows before the alarm"

while [[ ! -e "$audio" ]]; do
    kill -0 "$zieh_pid" 2>/dev/null || fail "the program ended before the alarm"
    nap 0.01
done
wait_for_state Normal 20 "the alarm did not restore the window"
maroon=$(wait_for_colour_count "$count_colour" "Zieh  (" 800000 300 20)
# The message is on the screen while the tone still sounds: the sound device
# (the disk driver, which takes samples no faster than a sound card) has not
# yet taken the lead-in of 40 ms and the tone's 2 s, 44100 frames of 4 bytes
# a second. Once the tone is over it has taken all of it.
taken=$(stat -c %s "$audio")
echo "maroon pixels of the message: $maroon, after $((taken / 176)) ms of sound"
((taken < 2040 * 44100 * 4 / 1000)) || fail "the message showed only after the tone ($((taken / 176)) ms of sound)"

wait_for_title '^Zieh  \(0:00\)$' 5
"$close_window" "Zieh  (" || fail "no window to close"
expect_clean_exit 30 "the program did not end after its window was closed"
echo "e2e alarm restore: ok"
