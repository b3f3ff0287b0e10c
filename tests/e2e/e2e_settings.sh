#!/usr/bin/env bash
# The settings dialog as a user works it, on a desktop with a window manager:
# "&Einstellungen" clicked in the menu, values typed, the help window opened
# and closed, "&Speichern" clicked. The settings file then holds the typed
# values in Windows-1252 beside its other lines, and the preset buttons run
# their new times, also after a new start.
# With ZIEHWART_SCREENSHOTS=<folder> it leaves pictures of the dialog and the
# help window there.
# usage: e2e_settings.sh <Zieh> <x_close_window> <x_screenshot>
source "$(dirname "$0")/lib.sh"
zieh=$1
close_window=$2
screenshot=$3

start_xvfb
# A German keyboard, as the program's users have: the umlauts then have keys
# of their own, and xdotool need not map one for the moment (a mapping that a
# busy machine let lapse before the key arrived).
setxkbmap de
start_window_manager

make_program_dir "$zieh"
printf '[Grundeinstellungen]\nMinimieren=0\nBeenden=0\nLinks=100\nOben=80\n[Fremd]\nSchl\xfcssel=bleibt\n' \
    >"$work/prog/Zieh.ini"

# wait_until_gone <title regex> <seconds>
wait_until_gone() {
    local deadline=$((SECONDS + $2))
    while [[ -n "$(visible_window "$1")" ]]; do
        ((SECONDS < deadline)) || fail "the window '$1' is still there"
        nap 0.05
    done
}

# type_over <window> <x> <y> <text>: clicks into an edit and types over its
# text, slowly enough for a busy program to keep up.
type_over() {
    click "$1" "$2" "$3"
    wait_for_focus "$1" 10
    xdotool key --clearmodifiers ctrl+a BackSpace
    # xdotool types what is not ASCII ("Kräutertee") only in a UTF-8 locale.
    LC_ALL=C.UTF-8 xdotool type --delay 150 -- "$4"
}

# frame_extents <window>: "left right top bottom" of the frame the window
# manager puts around the window, once it has put one.
frame_extents() {
    local deadline=$((SECONDS + 3)) extents=""
    until extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,) && [[ -n "$extents" ]]; do
        ((SECONDS < deadline)) || fail "no frame around window $1"
        nap 0.05
    done
    echo "$extents"
}

# frame_place <window>: "left,top" of the window's frame on the screen.
frame_place() {
    local x y left top
    x=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$1" | sed -n 's/.*Absolute upper-left Y: *//p')
    read -r left _ top _ <<<"$(frame_extents "$1")"
    echo "$((x - left)),$((y - top))"
}

# expect_frame_place <window> <left,top> <what>: the window manager may
# still be placing the window when it becomes visible.
expect_frame_place() {
    local deadline=$((SECONDS + 3))
    until [[ "$(frame_place "$1")" == "$2" ]]; do
        ((SECONDS < deadline)) || fail "$3's frame is at $(frame_place "$1"), not $2"
        nap 0.05
    done
}

shot() {
    [[ -n "${ZIEHWART_SCREENSHOTS:-}" ]] || return 0
    mkdir -p "$ZIEHWART_SCREENSHOTS"
    "$screenshot" "$ZIEHWART_SCREENSHOTS/$1.png" || fail "no screenshot $1"
}

start_zieh SDL_AUDIODRIVER=dummy
wait_for_title '^Zieh  \(3:00\)$' 20
main=$(visible_window '^Zieh  \(')
menu_height=$(($(xwininfo -id "$main" | sed -n 's/.*Height: *//p') - 258))

click "$main" 30 $((menu_height / 2)) # "&Einstellungen"
dialog=$(wait_for_window '^Ziehwart-Einstellungen$' 5)
read -r left right top bottom <<<"$(frame_extents "$dialog")"
width=$(xwininfo -id "$dialog" | sed -n 's/.*Width: *//p')
height=$(xwininfo -id "$dialog" | sed -n 's/.*Height: *//p')
expect_frame_place "$dialog" "$(((1024 - width - left - right) / 2)),$(((768 - height - top - bottom) / 2))" \
    "the dialog"
type_over "$dialog" 116 34 "Kräutertee-Zeit"    # heading
type_over "$dialog" 88 134 "Assam"              # preset 1: label
type_over "$dialog" 206 134 "45"                # preset 1: seconds
type_over "$dialog" 206 158 "0"                 # preset 2: seconds
type_over "$dialog" 485 186 "1000"              # frequency
shot settings-dialog

click "$dialog" 533 320 # "Hilfe"
help=$(wait_for_window '^Anleitung f' 5)
expect_frame_place "$help" 298,106 "the help window"
shot settings-dialog-with-help
click "$help" 369 456 # "Schließen", beside the modal dialog
wait_until_gone '^Anleitung f' 5

click "$dialog" 449 384 # "&Speichern"
wait_until_gone '^Ziehwart-Einstellungen$' 5

ini="$work/prog/Zieh.ini"
for line in $'Titel=Kr\xe4utertee-Zeit' 'Taste1Text=Assam' 'Taste1Zeit=45' 'Taste2Zeit=0' 'Frequenz=1000' \
    $'L\xe4nge=250' 'Art=Piep' 'Beenden=0' 'Minimieren=0' 'Links=100' 'Oben=80' '[Fremd]' $'Schl\xfcssel=bleibt'; do
    LC_ALL=C grep -qxF -- "$line" <(tr -d '\r' <"$ini") || fail "the settings file has no line '$line': $(cat -v "$ini")"
done

# The preset buttons follow: preset 1 runs 45 seconds, preset 2 is hidden.
click "$main" 82 $((menu_height + 86))
wait_for_title '^Zieh  \(0:4[0-5]\)$' 5
click "$main" 82 $((menu_height + 111))
nap 0.3
zieh_titles | grep -qE '^Zieh  \(0:4[0-5]\)$' || fail "a click where preset 2 was changed the run ($(zieh_titles))"

"$close_window" "Zieh  (" || fail "no window to close"
expect_clean_exit 30 "the program did not end after its window was closed"

# A new start reads them back.
start_zieh SDL_AUDIODRIVER=dummy
wait_for_title '^Zieh  \(0:45\)$' 20
main=$(visible_window '^Zieh  \(')
click "$main" 82 $((menu_height + 86))
wait_for_title '^Zieh  \(0:44\)$' 5
"$close_window" "Zieh  (" || fail "no window to close"
expect_clean_exit 30 "the program did not end after its window was closed"
echo "e2e settings: ok"
