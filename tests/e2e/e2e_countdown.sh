#!/usr/bin/env bash
# The built program as a user starts it: a one-click start of 210 seconds in a
# folder with no settings file, counting down in the window title; closing the
# window writes its position. Qt's own options do not count as arguments.
# usage: e2e_countdown.sh <Zieh> <x_close_window>
source "$(dirname "$0")/lib.sh"
zieh=$1
close_window=$2

start_xvfb
make_program_dir "$zieh"
audio="$work/audio.raw"
start_zieh SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" -platform xcb 210

wait_for_title '^Zieh  \(3:30\)$' 20

# A countdown costs next to nothing: no audio device is open while no sound
# is due, and the process sleeps between its ticks. Both are counted per
# second of the countdown's own clock, its title, in what a busy machine
# leaves as it is: the CPU time the program used, and how often its threads
# went to sleep (each sleep ends in a wake-up). A tick wakes a few threads
# for a few milliseconds; a program that polled, redrew or spun would show
# many times as much.
cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{ print int(($14 + $15) * 1000 / hz) }' "/proc/$zieh_pid/stat"; }
sleeps() { cat /proc/"$zieh_pid"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n }'; }
# title_seconds: the run time left that the title shows, in seconds.
title_seconds() {
    zieh_titles | sed -nE 's/^Zieh  \(([0-9]+):([0-9]{2})\)$/\1 \2/p' | awk 'NR == 1 { print $1 * 60 + $2 }'
}
wait_for_title '^Zieh  \(3:25\)$' 20
cpu_before=$(cpu_ms) sleeps_before=$(sleeps)
wait_for_title '^Zieh  \(3:(20|1[0-9])\)$' 30
cpu_used=$(($(cpu_ms) - cpu_before)) wake_ups=$(($(sleeps) - sleeps_before))
# The countdown seconds in between: at most those from 3:25 to what the title
# shows now, and one.
seconds=$((205 - $(title_seconds) + 1))
echo "over at most ${seconds} s of the countdown: ${cpu_used} ms CPU, ${wake_ups} wake-ups"
((cpu_used <= 50 * seconds)) || fail "the countdown used ${cpu_used} ms CPU in ${seconds} s"
((wake_ups <= 20 * seconds)) || fail "the countdown woke ${wake_ups} times in ${seconds} s"
[[ ! -e "$audio" ]] || fail "an audio device was opened although no sound was due"
[[ "$(ini_value Voreinstellung)" == 14 ]] || fail "Voreinstellung is '$(ini_value Voreinstellung)', not 14"
[[ -z "$(ini_value Links)" ]] || fail "the position was written before closing"

"$close_window" "Zieh  (" || fail "no window to close"
expect_clean_exit 30 "the program did not end after its window was closed"
[[ "$(ini_value Links)" =~ ^-?[0-9]+$ ]] || fail "Links is '$(ini_value Links)'"
[[ "$(ini_value Oben)" =~ ^-?[0-9]+$ ]] || fail "Oben is '$(ini_value Oben)'"
# Xvfb has no notification area: the program runs without its icon and says so once.
notices=$(grep -c 'keinen Infobereich' "$work/zieh.log" || true)
[[ "$notices" == 1 ]] || fail "$notices notices about the missing notification area"
echo "e2e countdown: ok (Links=$(ini_value Links), Oben=$(ini_value Oben))"
