#!/usr/bin/env bash
# The timer window as assistive technology reads it over AT-SPI, with
# accessibility turned on for the session as a desktop does: the menu's "&?"
# is named by what it opens, not "?", and the slider by its purpose.
# usage: e2e_accessibility_tree.sh <Zieh> <atspi_tree>
source "$(dirname "$0")/lib.sh"
zieh=$1
tree=$2

start_xvfb
start_accessibility_bus
"$tree" --enable || fail "could not turn assistive technology on"

make_program_dir "$zieh"
start_zieh SDL_AUDIODRIVER=dummy
wait_for_title '^Zieh  \(' 20

# The program registers on the accessibility bus soon after its window shows.
deadline=$((SECONDS + 30))
until "$tree" Zieh >"$work/tree.txt" 2>"$work/tree.err" && grep -q 'menu item' "$work/tree.txt"; do
    ((SECONDS < deadline)) || fail "the program's menu is not on the accessibility bus: $(cat "$work/tree.err" "$work/tree.txt")"
    nap 0.2
done
items=$(sed -n 's/^ *menu item: //p' "$work/tree.txt" | paste -sd '|')
[[ "$items" == "Einstellungen|Über Ziehwart" ]] || fail "the menu items read '$items'"
grep -qE '^ *spin box: Laufzeit$' "$work/tree.txt" || fail "no slider named Laufzeit: $(cat "$work/tree.txt")"
echo "e2e accessibility tree: ok"
