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
(cd "$work/prog" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" exec ./Zieh -platform xcb 210 >"$work/zieh.log" 2>&1) &
zieh_pid=$!

wait_for_title '^Zieh  \(3:30\)$' 20
wait_for_title '^Zieh  \(3:2[0-9]\)$' 5

# A countdown costs next to nothing: no audio device is open while no sound
# is due, and the process sleeps between its ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$zieh_pid/stat"; }
before=$(cpu_ticks)
nap 4
after=$(cpu_ticks)
cpu_percent=$(awk -v d="$((after - before))" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", 100 * d / hz / 4 }')
echo "CPU while counting down: ${cpu_percent} % of one core"
awk -v p="$cpu_percent" 'BEGIN { exit !(p < 2.0) }' || fail "the countdown used ${cpu_percent} % of a core"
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
