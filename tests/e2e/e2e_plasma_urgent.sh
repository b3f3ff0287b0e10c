#!/usr/bin/env bash
# On a real KDE Plasma (X11) whose KWin prevents focus stealing at its
# highest level, the alarm finds another window active: KWin keeps that one
# in front and flags the program's window as demanding attention. The
# task-bar entry stays urgent all that while, and stops being urgent once
# the window really is in front.
# usage: e2e_plasma_urgent.sh <Zieh> <fake_dock>
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/plasma.sh"
zieh=$1
fake_dock=$2

start_xvfb
start_plasma 4 # "Extreme"

start_helper dock.log "the fake dock" "$fake_dock"
last_urgent() { grep -E ' (true|false)$' "$work/dock.log" | tail -n 1 | awk '{ print $4 }'; }

xmessage -name other "another window" >/dev/null 2>&1 &
plasma_pids+=($!)
other=""
for _ in $(seq 400); do
    other=$(xdotool search --name '^other$' 2>/dev/null | head -n 1 || true)
    [[ -n "$other" && "$(active_window)" == "$other" ]] && break
    [[ -n "$other" ]] && xdotool windowactivate "$other" 2>/dev/null
    nap 0.05
done
[[ "$(active_window)" == "$other" ]] || fail "the other window did not become active"

make_program_dir "$zieh"
printf '[Grundeinstellungen]\nBeenden=0\n[Piep]\nAnzahl=1\n' >"$work/prog/Zieh.ini"
start_zieh SDL_AUDIODRIVER=dummy 1 # the alarm 15 s after the start
wait_for_title '^Zieh  \(0:00\)$' 60
deadline=$((SECONDS + 20))
until grep -q ' true$' "$work/dock.log"; do
    ((SECONDS < deadline)) || fail "the entry did not become urgent: $(tail -n 3 "$work/dock.log" | paste -sd '|')"
    nap 0.05
done
# Past the alarm's tone and stillness, KWin keeps the other window in front.
deadline=$((SECONDS + 5))
while ((SECONDS < deadline)); do
    [[ "$(last_urgent)" == true ]] || fail "the entry stopped being urgent while another window is active"
    nap 0.1
done
[[ "$(active_window)" == "$other" ]] || fail "KWin made the program's window active"
xprop -id "$(main_window)" _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION ||
    fail "KWin does not show the window demanding attention: $(xprop -id "$(main_window)" _NET_WM_STATE)"

# The user brings the window to the front (as a click on its task-bar entry does).
xdotool windowactivate "$(main_window)"
deadline=$((SECONDS + 20))
until [[ "$(last_urgent)" == false ]]; do
    ((SECONDS < deadline)) || fail "the entry stayed urgent with the window in front"
    nap 0.05
done
[[ "$(active_window)" == "$(main_window)" ]] || fail "the window is not active"
echo "e2e plasma urgent: ok"
