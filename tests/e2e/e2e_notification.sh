#!/usr/bin/env bash
# The alarm as a desktop notification: a preset of 3 seconds with a
# notification service on a private session bus. The alarm runs, its notice
# arrives with the program's icon as its image, and stays after the program
# has ended by itself with exit code 0, as a record without an action.
# (Without the service or without a bus the program says so once on stderr:
# the notifier's own test.)
# usage: e2e_notification.sh <Zieh> <fake_notifications>
source "$(dirname "$0")/lib.sh"
zieh=$1
fake=$2

start_xvfb
make_program_dir "$zieh"
export SDL_AUDIODRIVER=dummy
start_session_bus
start_fake_notifications "$fake"

start_from_preset 3
expect_clean_exit 60 "the program did not end by itself after the alarm"
expected='Notify|Zieh|0|de.ziehwart.Zieh|Zieh-Wart|Der Tee ist fertig!|default,Anzeigen|urgency=2|-1|image=64x64
Notify|Zieh|1|de.ziehwart.Zieh|Zieh-Wart|Der Tee ist fertig!||urgency=1|-1|image=64x64'
[[ "$(notices)" == "$expected" ]] || fail "the notices were '$(notices)', not '$expected'"
! grep -q 'Desktop-Benachrichtigung' "$work/zieh.log" || fail "a complaint about the notification"
echo "e2e notification: ok"
