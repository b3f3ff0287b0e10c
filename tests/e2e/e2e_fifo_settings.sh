#!/usr/bin/env bash
# A FIFO named Zieh.ini reads as a missing settings file: the program starts
# with its defaults within seconds instead of waiting on the FIFO for ever,
# and leaves it be.
# usage: e2e_fifo_settings.sh <Zieh>
source "$(dirname "$0")/lib.sh"

start_xvfb
make_program_dir "$1"
mkfifo "$work/prog/Zieh.ini"
start_zieh -platform xcb
wait_for_title '^Zieh  \(3:00\)$' 10 # started up with the defaults
kill -0 "$zieh_pid" 2>/dev/null || fail "the program ended"
[[ -p "$work/prog/Zieh.ini" ]] || fail "Zieh.ini is no longer the FIFO"
echo "e2e FIFO settings: ok"
