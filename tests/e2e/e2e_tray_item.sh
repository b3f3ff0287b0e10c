#!/usr/bin/env bash
# A notification area that shows StatusNotifierItems over the session bus
# (a watcher with a host), on an X server that has no area of the embedding
# kind: the program's icon registers there, and nothing is said about a
# missing notification area; where the watcher turns the registration down,
# the program says so on stderr in one German line.
# usage: e2e_tray_item.sh <Zieh> <fake_watcher> accept|accept-at|refuse
source "$(dirname "$0")/lib.sh"
zieh=$1
fake_watcher=$2
answer=$3

start_xvfb
start_session_bus
start_helper watcher.log "the fake watcher" "$fake_watcher" "$answer"

make_program_dir "$zieh"
start_zieh SDL_AUDIODRIVER=dummy
wait_for_title '^Zieh' 30
deadline=$((SECONDS + 20))
until grep -qE '^(registered|refused) :' "$work/watcher.log"; do
    ((SECONDS < deadline)) || fail "the icon did not try to register: $(cat "$work/watcher.log")"
    nap 0.05
done
notice='Zieh: Das Symbol ließ sich im Infobereich nicht anmelden; das Programm läuft ohne Symbol dort.'
if [[ "$answer" == refuse ]]; then
    deadline=$((SECONDS + 20))
    until grep -qxF "$notice" "$work/zieh.log"; do
        ((SECONDS < deadline)) || fail "no notice of the refused icon"
        nap 0.05
    done
else
    # No notice comes within the program's own wait (5 s) for the watcher to
    # list or announce the icon: the wait is what is tested here.
    nap 6
fi
lines=$(grep -c '^Zieh: ' "$work/zieh.log" || true)
((lines == ($([[ "$answer" == refuse ]] && echo 1 || echo 0)))) || fail "$lines notices on stderr"
if grep -E 'Infobereich;|failed to register' "$work/zieh.log" | grep -vxF "$notice"; then
    fail "the program says something else about the notification area"
fi
echo "e2e tray item ($answer): ok"
