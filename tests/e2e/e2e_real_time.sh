#!/usr/bin/env bash
# The countdown keeps real time: a program stopped for 8 s (SIGSTOP) catches
# up at its next tick, and a 15-second countdown still rings after about 15 s,
# not 23.
# usage: e2e_real_time.sh <Zieh>
source "$(dirname "$0")/lib.sh"
zieh=$1

start_xvfb
make_program_dir "$zieh"
printf '[Grundeinstellungen]\nMinimieren=0\n[Piep]\nAnzahl=1\n' >"$work/prog/Zieh.ini"
(cd "$work/prog" && SDL_AUDIODRIVER=dummy exec ./Zieh 15 >"$work/zieh.log" 2>&1) &
zieh_pid=$!

wait_for_title '^Zieh  \(0:1[0-4]\)$' 15
started=$SECONDS
kill -STOP "$zieh_pid"
nap 8
kill -CONT "$zieh_pid"
# Real time left: at most 7 s. Held-back ticks not made up would leave 15.
wait_for_title '^Zieh  \(0:0[0-7]\)$' 3
wait_for_title '^Zieh  \(0:00\)$' 12
elapsed=$((SECONDS - started))
echo "alarm ${elapsed} s after the first tick, with 8 s stopped"
((elapsed <= 18)) || fail "the alarm came ${elapsed} s after the first tick"
expect_clean_exit 30 "the program did not end after its alarm"
echo "e2e real time: ok"
