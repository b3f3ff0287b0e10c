#!/usr/bin/env bash
# Under a window manager, "Links" and "Oben" are the outer frame's place: a
# stored place is where the frame appears, closing writes the same place back
# (two runs in a row leave it unchanged), and without a settings file the
# frame is centred on the screen.
# usage: e2e_window_place.sh <Zieh> <x_close_window>
source "$(dirname "$0")/lib.sh"
zieh=$1
close_window=$2

start_xvfb # 1024 x 768
start_window_manager
make_program_dir "$zieh"

# run_until_placed <condition on "x y w h">: starts the program, waits until
# its frame satisfies the condition (the place may still settle right after
# the window appears), then closes it through its closing step.
run_until_placed() {
    start_zieh SDL_AUDIODRIVER=dummy
    wait_for_title '^Zieh  \(3:00\)$' 20
    local deadline=$((SECONDS + 5)) frame=""
    while ((SECONDS < deadline)); do
        frame=$(frame_geometry || true)
        if [[ -n "$frame" ]] && awk -v f="$frame" "BEGIN { split(f, g, \" \"); x = g[1]; y = g[2]; w = g[3]; h = g[4]; exit !($1) }"; then
            placed="$frame"
            "$close_window" "Zieh  (" || fail "no window to close"
            expect_clean_exit 30 "the program did not end after its window was closed"
            return 0
        fi
        nap 0.1
    done
    fail "the frame never met '$1' (last seen: '$frame')"
}

printf '[Grundeinstellungen]\r\nLinks=200\r\nOben=150\r\n' >"$work/prog/Zieh.ini"
for run in 1 2; do
    run_until_placed 'x >= 199 && x <= 201 && y >= 149 && y <= 151'
    echo "run $run: frame at ${placed}"
    [[ "$(ini_value Links)" == 200 && "$(ini_value Oben)" == 150 ]] ||
        fail "run $run wrote Links=$(ini_value Links), Oben=$(ini_value Oben) for a frame at 200, 150"
done

rm "$work/prog/Zieh.ini"
run_until_placed '(x + w / 2 - 512) ^ 2 <= 1 && (y + h / 2 - 384) ^ 2 <= 1'
echo "without a settings file: frame at ${placed} (screen 1024 x 768)"
read -r x y _ <<<"$placed"
[[ "$(ini_value Links)" == "$x" && "$(ini_value Oben)" == "$y" ]] ||
    fail "the closing step wrote Links=$(ini_value Links), Oben=$(ini_value Oben) for a frame at $x, $y"
echo "e2e window place: ok"
