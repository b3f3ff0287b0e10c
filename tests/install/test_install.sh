#!/usr/bin/env bash
# The install rules: the tree installed into a temporary DESTDIR with prefix
# /usr holds what a desktop needs, valid, and the program runs from there.
# usage: test_install.sh <build folder> <application id> <x_close_window>
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/tree.sh"
build=$1
app_id=$2
close_window=$3

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$work/install.log")"
check_tree "$root" "$app_id"
echo "installed tree: ok"

start_xvfb
open_work_to_nobody
export SDL_AUDIODRIVER=dummy
run_installed "$root" "$app_id" "$close_window"
echo "installed program: ok"
