#!/usr/bin/env bash
# A close at any moment of the alarm ends it at once: the main window's close
# (its closing step writes the window's place) or the tray menu's "&Close"
# (no closing step), during a tone of 100 s, during a pause of 2147483647 ms,
# at an alarm of 2147483647 tones without length or pause (the program must
# not spin through them), or in the stillness of two seconds after a sound
# file has started (the window's close only: the tray's menu may take longer
# to open on a busy machine). The program must end well before the tone, the
# pause or the stillness would.
# usage: e2e_alarm_close.sh <Zieh> <x_close_window> <make_wav> window|tray tone|pause|empty|still
source "$(dirname "$0")/lib.sh"
zieh=$1
close_window=$2
make_wav=$3
how=$4
when=$5

start_xvfb
[[ "$how" == tray ]] && start_tray_host
make_program_dir "$zieh"
case "$when" in
tone) printf '[Piep]\r\nAnzahl=2\r\nL\xe4nge=100000\r\nPause=100\r\n' >"$work/prog/Zieh.ini" ;;
pause) printf '[Piep]\r\nAnzahl=2\r\nL\xe4nge=50\r\nPause=2147483647\r\n' >"$work/prog/Zieh.ini" ;;
empty)
    # The window stays after the alarm: only the close may end the program.
    printf '[Grundeinstellungen]\r\nBeenden=0\r\n[Piep]\r\nAnzahl=2147483647\r\nL\xe4nge=0\r\nPause=0\r\n' \
        >"$work/prog/Zieh.ini"
    ;;
still)
    "$make_wav" "$work/gong.wav" 440 5000
    printf '[Alarm]\r\nArt=Klang\r\n[Klang]\r\nKlang=%s\r\n' "$work/gong.wav" >"$work/prog/Zieh.ini"
    ;;
*) fail "no such moment: $when" ;;
esac

audio="$work/audio.raw"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
start_from_preset 1

if [[ "$when" == empty ]]; then
    # No sound to wait for: the alarm has begun once the title shows 0:00.
    wait_for_title '^Zieh  \(0:00\)$' 20
    nap 0.5
else
    # The device opens as the first tone or the sound file starts.
    for _ in $(seq 400); do
        [[ -e "$audio" ]] && break
        kill -0 "$zieh_pid" 2>/dev/null || fail "the program ended before any sound"
        nap 0.05
    done
    [[ -e "$audio" ]] || fail "no sound within 20 s"
    sounding=${EPOCHREALTIME/./}
    # Well into the tone, or into the pause after the short one: half a
    # second of it played (44100 frames of 4 bytes a second, silence
    # included); the sound file plays on in the stillness, which began as it
    # started.
    if [[ "$when" == still ]]; then
        nap 0.1
    else
        for _ in $(seq 400); do
            (($(stat -c %s "$audio") >= 88200)) && break
            nap 0.05
        done
        (($(stat -c %s "$audio") >= 88200)) || fail "not half a second of sound within 20 s"
    fi
fi

if [[ "$how" == window ]]; then
    closed=${EPOCHREALTIME/./}
    "$close_window" "Zieh  (" || fail "no window to close"
else
    open_tray_menu
    closed=${EPOCHREALTIME/./}
    click_tray_menu_close
fi

# Within 0.5 s on a quiet machine; the bound is wide for a busy one.
if [[ "$when" == still && "$how" == window ]]; then
    # The stillness, which began as the sound file started (at the latest
    # when its audio file was seen), would hold the close until 2 s after
    # that: the closing step, which writes the window's place, must come
    # before. Measured from the sound's start, a busy machine's late close
    # leaves the bound as wide as it can be.
    for _ in $(seq 1000); do
        grep -q "^Links=" "$work/prog/Zieh.ini" && break
        nap 0.002
    done
    now=${EPOCHREALTIME/./}
    echo "closing step $(((now - closed) / 1000)) ms after the close, $(((now - sounding) / 1000)) ms into the sound"
    (((now - sounding) / 1000 < 1900)) ||
        fail "the closing step came $(((now - sounding) / 1000)) ms into the sound: the stillness held the close"
fi
expect_clean_exit 30 "the program did not end after the close during the $when"
echo "ended $(((${EPOCHREALTIME/./} - closed) / 1000)) ms after the close"

if [[ "$how" == window ]]; then
    [[ "$(ini_value Links)" =~ ^-?[0-9]+$ ]] || fail "the closing step wrote no place (Links='$(ini_value Links)')"
else
    [[ -z "$(ini_value Links)" ]] || fail "\"&Close\" ran the closing step (Links=$(ini_value Links))"
fi
echo "e2e alarm close ($how, $when): ok"
