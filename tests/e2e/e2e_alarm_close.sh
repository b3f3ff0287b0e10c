#!/usr/bin/env bash
# A close during the alarm's tones ends the alarm at once: the main window's
# close (its closing step writes the window's place) or the tray menu's
# "&Close" (no closing step), during a tone of 100 s or during a pause of
# 2147483647 ms. The program must end well before the tone or pause would.
# usage: e2e_alarm_close.sh <Zieh> <x_close_window> window|tray tone|pause
source "$(dirname "$0")/lib.sh"
zieh=$1
close_window=$2
how=$3
when=$4

start_xvfb
[[ "$how" == tray ]] && start_tray_host
make_program_dir "$zieh"
if [[ "$when" == tone ]]; then
    printf '[Piep]\r\nAnzahl=2\r\nL\xe4nge=100000\r\nPause=100\r\n' >"$work/prog/Zieh.ini"
else
    printf '[Piep]\r\nAnzahl=2\r\nL\xe4nge=50\r\nPause=2147483647\r\n' >"$work/prog/Zieh.ini"
fi

audio="$work/audio.raw"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
start_from_preset 1

# The device opens as the first tone starts.
for _ in $(seq 400); do
    [[ -e "$audio" ]] && break
    kill -0 "$zieh_pid" 2>/dev/null || fail "the program ended before any sound"
    nap 0.05
done
[[ -e "$audio" ]] || fail "no sound within 20 s"
nap 0.5 # well into the tone, or into the pause after the short one

if [[ "$how" == window ]]; then
    closed=${EPOCHREALTIME/./}000
    "$close_window" "Zieh  (" || fail "no window to close"
else
    open_tray_menu
    closed=${EPOCHREALTIME/./}000
    click_tray_menu_close
fi

# Within 0.5 s on a quiet machine; the bound is wide for a busy one.
expect_clean_exit 30 "the program did not end after the close during the $when"
ended_ms=$(( (${EPOCHREALTIME/./}000 - closed) / 1000000 ))
echo "ended ${ended_ms} ms after the close"

if [[ "$how" == window ]]; then
    [[ "$(ini_value Links)" =~ ^-?[0-9]+$ ]] || fail "the closing step wrote no place (Links='$(ini_value Links)')"
else
    [[ -z "$(ini_value Links)" ]] || fail "\"&Close\" ran the closing step (Links=$(ini_value Links))"
fi
echo "e2e alarm close ($how, $when): ok"
