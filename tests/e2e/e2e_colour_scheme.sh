#!/usr/bin/env bash
# The heading in a light and in a dark colour scheme, as the desktop gives
# them (Qt's KDE platform theme reads the scheme from kdeglobals): maroon on
# the light background; on the dark one, where maroon does not read, a colour
# of the same hue that stands out by at least 4.5:1. The alarm's message
# takes the heading's colour.
# usage: e2e_colour_scheme.sh <Zieh> <x_contrast> <x_count_colour> [folder for screenshots, with <x_screenshot>]
source "$(dirname "$0")/lib.sh"
zieh=$1
contrast=$2
count_colour=$3
shots=${4:-}
screenshot=${5:-}

start_xvfb
start_window_manager
make_program_dir "$zieh"

# write_scheme <folder> <window background> <window text> <view background> <view text> <button background>
write_scheme() {
    mkdir -p "$1"
    cat >"$1/kdeglobals" <<KDE
[Colors:Button]
BackgroundNormal=$6
ForegroundNormal=$3

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252

[Colors:View]
BackgroundNormal=$4
BackgroundAlternate=$4
ForegroundNormal=$5

[Colors:Window]
BackgroundNormal=$2
ForegroundNormal=$3
KDE
}
write_scheme "$work/light" 239,240,241 35,38,41 252,252,252 35,38,41 239,240,241
write_scheme "$work/dark" 49,54,59 239,240,241 35,38,41 239,240,241 49,54,59

# heading_colours <scheme>: sets background, text and ratio to the colours of
# the heading of a program started in the scheme and their contrast; checks
# that the alarm's message (of a preset of 1 second, clicked) looks the same.
heading_colours() {
    printf '[Grundeinstellungen]\r\nMinimieren=0\r\nBeenden=0\r\n[Voreinstellungen]\r\nTaste1Zeit=1\r\n' >"$work/prog/Zieh.ini"
    start_zieh QT_QPA_PLATFORMTHEME=kde KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$work/$1" SDL_AUDIODRIVER=dummy
    wait_for_title '^Zieh  \(' 20
    local id height=""
    id=$(main_window)
    eval "$(xdotool getwindowgeometry --shell "$id" | grep '^HEIGHT=')"
    # The heading: 505 x 35 pixels at (4, 0) of the client area of 514 x 258
    # pixels, which fills the window below its menu bar.
    local heading=(4 $((HEIGHT - 258)) 505 35) colours=""
    for _ in $(seq 100); do
        colours=$("$contrast" 'Zieh  (' "${heading[@]}") && [[ "$colours" != *" 1.00" ]] && break
        nap 0.1
    done
    echo "$1 heading: $colours"
    [[ -n "$shots" ]] && "$screenshot" "$shots/heading-$1.png"
    # The message, "Der Tee ist fertig!", has twice as many letters as the
    # heading, "Zieh-Wart": it is on screen once its colour covers half as
    # much again.
    local text_colour heading_pixels
    read -r _ text_colour _ <<<"$colours"
    heading_pixels=$("$count_colour" 'Zieh  (' "$text_colour") || fail "$1: no window on screen"
    click_preset 1
    wait_for_title '^Zieh  \(0:00\)$' 20
    wait_for_colour_count "$count_colour" 'Zieh  (' "$text_colour" $((heading_pixels * 3 / 2)) 20 >/dev/null
    local message
    message=$("$contrast" 'Zieh  (' "${heading[@]}")
    echo "$1 alarm message: $message"
    [[ -n "$shots" ]] && "$screenshot" "$shots/message-$1.png"
    [[ "${message% *}" == "${colours% *}" ]] || fail "$1: the alarm message ($message) is not drawn as the heading ($colours)"
    kill "$zieh_pid"
    wait "$zieh_pid" 2>/dev/null || true
    zieh_pid=""
    read -r background text ratio <<<"$colours"
}

heading_colours light
[[ "$background" == EFF0F1 ]] || fail "light scheme: background $background"
[[ "$text" == 800000 ]] || fail "light scheme: the heading is #$text, not maroon"

heading_colours dark
[[ "$background" == 31363B ]] || fail "dark scheme: background $background"
red=$((16#${text:0:2})) green=$((16#${text:2:2})) blue=$((16#${text:4:2}))
((red > green && green == blue)) || fail "dark scheme: the heading #$text is not of maroon's hue"
awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }' || fail "dark scheme: the heading #$text has a contrast of $ratio"
echo "e2e colour scheme: ok"
