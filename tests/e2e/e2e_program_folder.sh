#!/usr/bin/env bash
# A program folder whose name is not UTF-8 ("café" in Latin-1): the program
# still finds its folder, keeps Zieh.ini beside itself and loads its own sound
# module from there, never a library planted in the current folder or beside it.
# usage: e2e_program_folder.sh <Zieh> <x_close_window> <planted library>
source "$(dirname "$0")/lib.sh"
zieh=$1
close_window=$2
planted=$3

start_xvfb
make_program_dir "$zieh"
folder="$work/caf"$'\xe9'
mv "$work/prog" "$folder"
printf '[Grundeinstellungen]\nMinimieren=0\n' >"$folder/Zieh.ini"
# The places a relative lookup would reach from the current folder.
mkdir -p "$work/cwd" "$work/lib/ziehwart" "$work/home"
for place in "$work/cwd" "$work/lib/ziehwart"; do
    cp "$planted" "$place/zieh-sound-sdl.so"
done
mark="$work/planted-ran"
zieh_folder="$work/cwd" zieh_program="$folder/Zieh" start_zieh HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/.config" PLANTED_MARK="$mark" SDL_AUDIODRIVER=dummy 180

wait_for_title '^Zieh  \(2:5[0-9]\)$' 15
[[ ! -e "$mark" ]] || fail "a library planted outside the program's folder was loaded"
grep -q 'Tonmodul ist nicht verfügbar' "$work/zieh.log" && fail "the program's own sound module was not loaded"
grep -q '^Voreinstellung=12' "$folder/Zieh.ini" || fail "the start was not saved in Zieh.ini beside the program"
[[ ! -e "$work/home/.config/Ziehwart" ]] || fail "the settings went to the per-user place"
"$close_window" "Zieh  (" || fail "no window to close"
expect_clean_exit 30 "the program did not end after its window was closed"
grep -q '^Links=' "$folder/Zieh.ini" || fail "closing did not save the window's place beside the program"
echo "e2e program folder: ok"
