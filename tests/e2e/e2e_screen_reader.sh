#!/usr/bin/env bash
# The program with a real screen reader, Orca, on a desktop of the test's own
# (its accessibility bus, no sound card: Orca's log tells what it says). The
# slider is met by its purpose, "Laufzeit", and read as the run time the
# window shows, "3:00", not as its position; each arrow key is answered with
# the new time. The alarm's message is spoken, once per alarm, and last: the
# window's coming back from the task bar, which Orca speaks too, does not cut
# it short.
# usage: e2e_screen_reader.sh <Zieh> <pty_log>
source "$(dirname "$0")/lib.sh"
zieh=$1
pty_log=$2

start_xvfb
start_window_manager
start_accessibility_bus
start_screen_reader "$pty_log"

make_program_dir "$zieh"
printf '[Grundeinstellungen]\r\nBeenden=0\r\nMeldung=Der Tee ist fertig!\r\n' >"$work/prog/Zieh.ini"
printf '[Laufzeit]\r\nVoreinstellung=12\r\n[Voreinstellungen]\r\nTaste1Zeit=3\r\n' >>"$work/prog/Zieh.ini"
start_zieh SDL_AUDIODRIVER=dummy
wait_for_title '^Zieh  \(3:00\)$' 20
# Orca meets the window and its focus, Start.
expect_spoken 0 '^Start push button' 60 "Orca did not present the window"

# Start is first in the tab order and the slider last: one step back.
said=$(spoken | wc -l)
xdotool key shift+Tab
expect_spoken "$said" '^Laufzeit 3:00 ' 30 "the slider was not read by its name and run time"

for step in Right:3:15 Right:3:30 Left:3:15 Next:2:45; do
    said=$(spoken | wc -l)
    xdotool key "${step%%:*}"
    expect_spoken "$said" "^${step#*:}\$" 30 "${step%%:*} was not answered with ${step#*:}"
done
if spoken | grep -qE 'slider|^[0-9]+\.?$'; then
    fail "the slider was read by its position: $(spoken | paste -sd '|')"
fi

# alarm_count: how often the message has been spoken.
alarm_count() {
    spoken | grep -c 'Der Tee ist fertig!' || true
}
# The countdown minimizes the window; the alarm brings it back.
for alarm in 1 2; do
    click_preset 1
    deadline=$((SECONDS + 60))
    until (($(alarm_count) >= alarm)); do
        ((SECONDS < deadline)) || fail "alarm $alarm was not spoken (said: $(spoken | paste -sd '|'))"
        nap 0.1
    done
    # The tones and the stillness after them keep the keys from the window:
    # the first Tab let in comes after all the alarm does, and Orca speaks
    # the control it moves the focus to, from the clicked preset to the next
    # one, "Chinatee", after all it has to say of the alarm.
    said=$(spoken | wc -l) marker=""
    deadline=$((SECONDS + 60))
    while [[ -z "$marker" ]]; do
        ((SECONDS < deadline)) || fail "no Tab came through after alarm $alarm (said: $(spoken | paste -sd '|'))"
        xdotool key Tab
        for _ in 1 2 3 4 5; do
            marker=$(spoken | awk -v n="$said" 'NR > n && /^Chinatee/ { print NR; exit }')
            [[ -n "$marker" ]] && break
            nap 0.05
        done
    done
    # Nothing more was said of this alarm, and its message was the last word
    # (before the echo of the keys, "tab ").
    (($(alarm_count) == alarm)) || fail "after alarm $alarm the message was spoken $(alarm_count) times"
    [[ "$(spoken | head -n $((marker - 1)) | grep -v ' $' | tail -n 1)" == *'Der Tee ist fertig!'* ]] ||
        fail "alarm $alarm's message was cut short by what came after it: $(spoken | sed -n "$((marker - 4)),${marker}p" | paste -sd '|')"
done
spoken | sed "s/^/  said: /"
echo "e2e screen reader: ok"
