#!/usr/bin/env bash
# Without its sound module (renamed away) the program still times the tea:
# the alarm comes on time with its message on screen, stderr says why it is
# silent, and the program ends as usual.
# usage: e2e_no_sound_module.sh <Zieh> <x_count_colour>
source "$(dirname "$0")/lib.sh"
zieh=$1
count_colour=$2

start_xvfb
make_program_dir "$zieh"
for module in "$work"/prog/zieh-sound-sdl.*; do
    mv "$module" "$module.weg"
done
printf '[Grundeinstellungen]\nMinimieren=0\n[Piep]\nAnzahl=2\nPause=1200\n' >"$work/prog/Zieh.ini"
export SDL_AUDIODRIVER=dummy
# The preset runs for 6 seconds: time to count the heading's pixels first.
start_from_preset 6
# The heading, "Zieh-Wart", is maroon; the message that replaces it at the
# alarm, "Der Tee ist fertig!", is twice as long.
heading=$(wait_for_colour_count "$count_colour" "Zieh  (" 800000 0 20)
wait_for_title '^Zieh  \(0:00\)$' 20
# The tones keep their time in silence: the message is on screen meanwhile.
maroon=$(wait_for_colour_count "$count_colour" "Zieh  (" 800000 $((heading * 3 / 2)) 20)
echo "maroon pixels: heading $heading, alarm message $maroon"
expect_clean_exit 30 "the program did not end after its alarm"
grep -q 'Tonmodul ist nicht verfügbar' "$work/zieh.log" || fail "stderr does not say why the alarm is silent"
echo "e2e without the sound module: ok ($maroon maroon pixels of the message)"
