#!/usr/bin/env bash
# A damaged wav file as the alarm's sound takes nothing down: a 22 kHz PCM
# file whose smpl chunk claims 0xFFFFFFFF loops (the mixer's decoder reads
# far past the chunk) or whose channel count is 0 (the decoder divides by
# it). The program lives through the alarm: the tones ring in the file's
# place, the error box says why, and once it is confirmed the program ends as
# the alarm says and saves its place.
# usage: e2e_damaged_sound.sh <Zieh> <tone_report> smpl|channels
source "$(dirname "$0")/lib.sh"
zieh=$1
tone_report=$2
damage=$3

le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() {
    le16 $(($1 & 65535))
    le16 $((($1 >> 16) & 65535))
}
# damaged_wav <path> smpl|channels: one second of a 441 Hz square wave.
damaged_wav() {
    local frames=22050 smpl=0
    [[ "$2" == smpl ]] && smpl=44
    {
        printf 'RIFF'
        le32 $((4 + 24 + smpl + 8 + 2 * frames))
        printf 'WAVEfmt '
        le32 16; le16 1; le16 1; le32 22050; le32 44100; le16 2; le16 16
        if [[ "$2" == smpl ]]; then
            printf 'smpl'
            le32 36
            le32 0; le32 0; le32 45351; le32 60; le32 0; le32 0; le32 0
            le32 4294967295 # the number of loops, none of which follows
            le32 0
        fi
        printf 'data'
        le32 $((2 * frames))
        for _ in $(seq 441); do
            printf '\x00\x30%.0s' {1..25}
            printf '\x00\xd0%.0s' {1..25}
        done
    } >"$1"
    if [[ "$2" == channels ]]; then
        printf '\x00\x00' | dd of="$1" bs=1 seek=22 conv=notrunc status=none
    fi
}

start_xvfb
make_program_dir "$zieh"
damaged_wav "$work/gong.wav" "$damage"
printf '[Alarm]\nArt=Klang\n[Klang]\nKlang=%s\n' "$work/gong.wav" >"$work/prog/Zieh.ini"
audio="$work/audio.raw"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
start_from_preset 2
main_window=$(main_window)

deadline=$((SECONDS + 30))
box=""
while [[ -z "$box" ]]; do
    ((SECONDS < deadline)) || fail "no error box for the damaged file"
    kill -0 "$zieh_pid" 2>/dev/null || fail "the program ended at the alarm: $(tail -n 5 "$work/zieh.log")"
    box=$(visible_zieh_windows | grep -vx "$main_window" | head -n 1 || true)
    nap 0.05
done
mapfile -t tones < <("$tone_report" "$audio" 44100 2)
((${#tones[@]} == 4)) || fail "${#tones[@]} tones in the file's place instead of 4"
xdotool windowfocus --sync "$box" key Return
expect_clean_exit 20 "the program did not end after the error box"
[[ "$(ini_value Links)" =~ ^-?[0-9]+$ ]] || fail "Links is '$(ini_value Links)'"
[[ "$(ini_value Oben)" =~ ^-?[0-9]+$ ]] || fail "Oben is '$(ini_value Oben)'"
echo "e2e damaged sound ($damage): ok"
