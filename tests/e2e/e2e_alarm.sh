#!/usr/bin/env bash
# The built program's alarm as heard: a one-click start of 15 seconds in a
# folder with no settings file (or with the sound-file alarm), the sound
# captured by SDL's disk audio driver and measured; then the program ends by
# itself.
# usage: e2e_alarm.sh <Zieh> <tone_report> <make_wav> piep|klang
source "$(dirname "$0")/lib.sh"
zieh=$1
tone_report=$2
make_wav=$3
kind=$4

start_xvfb
make_program_dir "$zieh"
if [[ "$kind" == klang ]]; then
    "$make_wav" "$work/gong.wav" 440 5000
    printf '[Alarm]\nArt=Klang\n[Klang]\nKlang=%s\n' "$work/gong.wav" >"$work/prog/Zieh.ini"
fi

audio="$work/audio.raw"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio"
started=${EPOCHREALTIME/./}000
start_zieh 15

# While the countdown is far from its end, the sound module and the audio
# library are not loaded.
wait_for_title '^Zieh  \(0:1[0-2]\)$' 20
if grep -E 'zieh-sound-sdl|libSDL2' "/proc/$zieh_pid/maps" >/dev/null; then
    fail "the sound module was loaded with 10 s still to go"
fi

# The device is opened when the alarm sounds, and the file with it.
while [[ ! -e "$audio" ]]; do
    kill -0 "$zieh_pid" 2>/dev/null || fail "the program ended before any sound"
    (( (${EPOCHREALTIME/./}000 - started) / 1000000 < 25000 )) || fail "no sound within 25 s"
    nap 0.005
done
opened_ms=$(( (${EPOCHREALTIME/./}000 - started) / 1000000 ))

expect_clean_exit 60 "the program did not end by itself after the alarm"

mapfile -t tones < <("$tone_report" "$audio" 44100 2)
echo "device opened ${opened_ms} ms after the start; tones (start_ms length_ms Hz):"
printf '  %s\n' "${tones[@]}"

# check <value> <low> <high> <what>
check() {
    awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }' || fail "$4 is $1, not within $2 … $3"
}

if [[ "$kind" == piep ]]; then
    ((${#tones[@]} == 4)) || fail "${#tones[@]} tones instead of 4"
    previous_end=""
    for tone in "${tones[@]}"; do
        read -r start length frequency <<<"$tone"
        check "$frequency" 796 804 "a tone's frequency"
        # Placed in the audio stream: exact to the sample, but for the fades
        # at the threshold.
        check "$length" 249 251 "a tone's length"
        if [[ -n "$previous_end" ]]; then
            check "$(awk -v s="$start" -v e="$previous_end" 'BEGIN { print s - e }')" 249 251 "a pause"
        fi
        previous_end=$(awk -v s="$start" -v l="$length" 'BEGIN { print s + l }')
    done
    read -r first _ <<<"${tones[0]}"
    # A sanity bound on the wall clock only: the timing is checked above.
    check "$(awk -v o="$opened_ms" -v f="$first" 'BEGIN { print o + f }')" 14900 25000 \
        "the first tone's start after the program's start (ms)"
    [[ "$(ini_value Voreinstellung)" == 1 ]] || fail "Voreinstellung is '$(ini_value Voreinstellung)', not 1"
else
    ((${#tones[@]} == 1)) || fail "${#tones[@]} sounds instead of the one file"
    read -r start length frequency <<<"${tones[0]}"
    check "$frequency" 436 444 "the file's frequency"
    # The program holds still for two seconds and ends, and the sound with it.
    check "$length" 1500 3500 "the length of the sound before the program ended"
fi
[[ "$(ini_value Links)" =~ ^-?[0-9]+$ ]] || fail "Links is '$(ini_value Links)'"
[[ "$(ini_value Oben)" =~ ^-?[0-9]+$ ]] || fail "Oben is '$(ini_value Oben)'"
echo "e2e alarm ($kind): ok"
