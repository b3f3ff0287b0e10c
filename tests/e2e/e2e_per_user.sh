#!/usr/bin/env bash
# The program run by a user who may not write in its folder, as after an
# installation: the file beside the program is read as a preset and copied,
# with every line, to the user's own Zieh.ini on the first write; a user's
# folder that refuses too gets the error box, and closing still ends the
# program. A program folder the user may write in keeps the file beside the
# program.
# usage: e2e_per_user.sh <Zieh> <x_close_window>
source "$(dirname "$0")/lib.sh"
zieh=$1
close_window=$2

start_xvfb
make_program_dir "$zieh"
open_work_to_nobody
export SDL_AUDIODRIVER=dummy
own_ini="$work/home/.config/Ziehwart/Zieh.ini"

# close_and_expect_end <what>: closes the main window as a window manager
# would; the program must end by itself with exit code 0.
close_and_expect_end() {
    "$close_window" "Zieh  (" || fail "no window to close ($1)"
    expect_clean_exit 30 "the program did not end after its window was closed ($1)"
}

# 1. A read-only program folder with a preset beside the program.
printf '; Vorgabe des Systems\r\n[Grundeinstellungen]\r\nMinimieren=0\r\nTitel=Teestube\r\n\r\n[Laufzeit]\r\nVoreinstellung=4\r\n' \
    >"$work/prog/Zieh.ini"
cp "$work/prog/Zieh.ini" "$work/preset.orig"
start_as_nobody "$work/prog/Zieh" -platform xcb
wait_for_title '^Zieh  \(1:00\)$' 10 # position 4 from the preset
[[ ! -e "$own_ini" ]] || fail "reading made a file of the user's own"
close_and_expect_end "with a preset"
[[ -f "$own_ini" ]] || fail "closing made no file of the user's own"
while IFS= read -r line; do
    grep -qxF -- "$line" "$own_ini" || fail "the preset's line '${line%$'\r'}' is missing in the user's file"
done <"$work/preset.orig"
grep -qE '^Links=-?[0-9]+'$'\r''$' "$own_ini" || fail "no position in the user's file: $(cat -A "$own_ini")"
cmp -s "$work/prog/Zieh.ini" "$work/preset.orig" || fail "the preset was changed"
echo "per-user file made from the preset: ok"

# 2. The user's folder refuses as well: the error box names the user's file
#    (checked on the window itself in the unit tests); after it the program
#    ends, and no file appears anywhere.
mkdir -p "$work/locked"
rm -f "$work/prog/Zieh.ini"
XDG_CONFIG_HOME="$work/locked/config" start_as_nobody "$work/prog/Zieh" -platform xcb
wait_for_title '^Zieh  \(3:00\)$' 20
main_window=$(visible_zieh_windows)
[[ $(wc -l <<<"$main_window") == 1 ]] || fail "not one main window: $main_window"
"$close_window" "Zieh  (" || fail "no window to close (refused)"
confirm_error_box "$main_window" 10 "after the refused write"
expect_clean_exit 30 "the program did not end after the error box was confirmed"
[[ ! -e "$work/locked/config" ]] || fail "something was made in the refusing folder"
[[ ! -e "$work/prog/Zieh.ini" ]] || fail "a file was written beside the program"
echo "refused per-user folder: error box, then the end: ok"

# 3. A program folder this user may write in: portable use, nothing per user.
chown "$nobody_uid:$nobody_uid" "$work/prog"
rm -rf "$work/home/.config"
start_as_nobody "$work/prog/Zieh" -platform xcb 180
wait_for_title '^Zieh  \(3:00\)$' 20
close_and_expect_end "portable"
[[ "$(ini_value Voreinstellung)" == 12 ]] || fail "no Voreinstellung=12 beside the program"
[[ "$(ini_value Links)" =~ ^-?[0-9]+$ ]] || fail "no position beside the program"
[[ ! -e "$work/home/.config" ]] || fail "a writable program folder still made a per-user folder"
echo "e2e per user: ok"
