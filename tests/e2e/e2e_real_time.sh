#!/usr/bin/env bash
# The countdown keeps real time: a program stopped for 8 s (SIGSTOP) takes
# them all off at its first tick after it goes on, where held-back ticks not
# made up would take off one, and no more than them; then its alarm comes and
# it ends as usual.
# usage: e2e_real_time.sh <Zieh>
source "$(dirname "$0")/lib.sh"
zieh=$1

start_xvfb
make_program_dir "$zieh"
printf '[Grundeinstellungen]\nMinimieren=0\n[Piep]\nAnzahl=1\n' >"$work/prog/Zieh.ini"
start_zieh SDL_AUDIODRIVER=dummy 15

# title_seconds: the run time left that the main window's title shows, in
# seconds (empty without such a title).
title_seconds() {
    zieh_titles | sed -nE 's/^Zieh  \(([0-9]+):([0-9]{2})\)$/\1 \2/p' | awk 'NR == 1 { print $1 * 60 + $2 }'
}

wait_for_title '^Zieh  \(0:1[0-4]\)$' 15
kill -STOP "$zieh_pid"
# What the title shows now; a tick just before the stop may still change it
# to one second less.
stopped_at=$(title_seconds)
[[ -n "$stopped_at" ]] && ((stopped_at >= 9)) || fail "stopped at '$stopped_at' s, not at 0:09 or later"
nap 8 # at least
kill -CONT "$zieh_pid"

# The first title after the stop that lies beyond that tick: it must have
# taken off the whole stop at once.
deadline=$((SECONDS + 30))
while now=$(title_seconds); [[ -z "$now" ]] || ((now > stopped_at - 2)); do
    ((SECONDS < deadline)) || fail "the countdown did not go on after the stop (title '$(zieh_titles | paste -sd '|')')"
    nap 0.05
done
echo "stopped for 8 s at ${stopped_at} s left; the next tick showed ${now} s"
((now <= stopped_at - 8)) || fail "after 8 s stopped at ${stopped_at} s left, the countdown showed ${now} s"
# And no more than passed: the stop, up to a second to the next tick, and what
# a busy machine adds.
((now >= stopped_at - 12)) || fail "after 8 s stopped at ${stopped_at} s left, the countdown took off $((stopped_at - now)) s"

wait_for_title '^Zieh  \(0:00\)$' 30
expect_clean_exit 30 "the program did not end after its alarm"
echo "e2e real time: ok"
