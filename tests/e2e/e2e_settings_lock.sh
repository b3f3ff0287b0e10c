#!/usr/bin/env bash
# Another process holds the settings file's lock (as a program stopped in the
# middle of a save would, or any user who can read the lock file): the window
# keeps answering while a save waits for it; a lock that comes free lets the
# save through, one that does not gets the error box after a few seconds, and
# closing then still ends the program, also a close while the one-click
# start's save waits.
# usage: e2e_settings_lock.sh <Zieh> <x_close_window> <x_ping>
source "$(dirname "$0")/lib.sh"
zieh=$1
close_window=$2
ping_window=$3

start_xvfb
make_program_dir "$zieh"
export SDL_AUDIODRIVER=dummy
ini="$work/prog/Zieh.ini"
printf '[Grundeinstellungen]\nMinimieren=0\n' >"$ini"
lock="$work/prog/.Zieh.ini.lock"

holder_pid=""
# hold_lock: another process takes the lock and keeps it until release_lock
# (one process: the shell that took it becomes the sleep that holds it).
hold_lock() {
    (
        exec {fd}<>"$lock"
        flock --exclusive "$fd"
        exec sleep 300
    ) </dev/null >/dev/null 2>&1 &
    holder_pid=$!
    local deadline=$((SECONDS + 20))
    while flock --nonblock "$lock" true; do
        ((SECONDS < deadline)) || fail "the lock holder did not take the lock"
        nap 0.05
    done
}
release_lock() {
    [[ -n "$holder_pid" ]] || return 0
    kill "$holder_pid" 2>/dev/null || true
    wait "$holder_pid" 2>/dev/null || true
    holder_pid=""
}
trap 'release_lock; cleanup' EXIT

# 1. The one-click start's first save finds the lock held: the title shows
#    the run time, and the window answers a window manager's ping while the
#    save waits (no error box yet). Once the lock is free, the countdown runs.
hold_lock
start_zieh -platform xcb 75
wait_for_title '^Zieh  \(1:15\)$' 20
"$ping_window" "Zieh  (" 2000 || fail "the window did not answer while its save waited for the lock"
[[ $(visible_zieh_windows | wc -l) == 1 ]] || fail "the save gave up before the window answered"
[[ "$(ini_value Voreinstellung)" == "" ]] || fail "the save did not wait for the lock"
release_lock
wait_for_title '^Zieh  \(1:1[0-4]\)$' 20
[[ "$(ini_value Voreinstellung)" == 5 ]] || fail "the start's save did not go through once the lock was free"
echo "the window answers while a save waits: ok"

# 2. A lock that is not let go: closing waits a few seconds, shows the error
#    box, and the program ends; the place is not written.
hold_lock
main_window=$(main_window)
"$close_window" "Zieh  (" || fail "no window to close"
confirm_error_box "$main_window" 30 "while the lock was held"
expect_clean_exit 20 "the program did not end after the error box"
[[ "$(ini_value Links)" == "" ]] || fail "the place was written in spite of the lock"
echo "a lock that is not let go: error box, then the program ends: ok"

# 3. (The lock still held.) Closed while the one-click start's save waits,
#    before the event loop runs: the closing save's error box, then the
#    program ends.
start_zieh -platform xcb 75
wait_for_title '^Zieh  \(1:15\)$' 20
main_window=$(main_window)
"$close_window" "Zieh  (" || fail "no window to close during start-up"
confirm_error_box "$main_window" 30 "for the close during start-up"
expect_clean_exit 20 "the program did not end after a close during start-up"
echo "closed while the start-up's save waits: the program ends: ok"
