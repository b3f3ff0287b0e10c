#!/usr/bin/env bash
# Fuzzing the sound-file decoding: small valid seed files of every kind the
# program plays (wav in seven encodings, aiff, voc, ogg, mp3, flac, midi), made
# with sox (and the midi file by hand), each mutated FILES times (default 1000)
# and put through the decoding path as the alarm opens a file. One line a
# seed: how many files sounded, how many were said and why (among them the
# decoder's faults and hangs, each contained in the decoder's process), and
# how many neither sounded nor were said (there must be none). Builds a
# release build with the tests in build-bench (tools/setup.sh bench installs
# sox where it is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
files=${FILES:-1000}
build=${BUILD:-build-bench}
bash tools/setup.sh bench >/dev/null
# Every time: tools/bench.sh configures the same folder without the tests.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZIEHWART_TESTS=ON >/dev/null
cmake --build "$build" -j4 --target fuzz_decode zieh-sound-decode >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tone=(synth 0.3 sine 440)
sox -n -r 22050 -c 1 -e signed -b 16 "$work/pcm16.wav" "${tone[@]}"
sox -n -r 11025 -c 1 -e unsigned -b 8 "$work/pcm8.wav" "${tone[@]}"
sox -n -r 44100 -c 2 -e floating-point -b 32 "$work/float.wav" "${tone[@]}"
sox -n -r 8000 -c 1 -e u-law "$work/ulaw.wav" "${tone[@]}"
sox -n -r 8000 -c 1 -e a-law "$work/alaw.wav" "${tone[@]}"
sox -n -r 22050 -c 1 -e ima-adpcm "$work/ima-adpcm.wav" "${tone[@]}"
sox -n -r 22050 -c 1 -e ms-adpcm "$work/ms-adpcm.wav" "${tone[@]}"
sox -n -r 22050 -c 1 "$work/seed.aiff" "${tone[@]}"
sox -n -r 22050 -c 1 -e unsigned -b 8 "$work/seed.voc" "${tone[@]}"
sox -n -r 44100 -c 2 "$work/seed.ogg" "${tone[@]}"
sox -n -r 44100 -c 2 "$work/seed.mp3" "${tone[@]}"
sox -n -r 44100 -c 2 "$work/seed.flac" "${tone[@]}"
# A standard midi file: one track, a note on and off at 120 bpm.
printf 'MThd\0\0\0\6\0\0\0\1\1\xe0MTrk\0\0\0\x14\0\xff\x51\3\7\xa1\x20\0\x90\x45\x64\x83\x60\x80\x45\0\0\xff\x2f\0' \
    >"$work/seed.mid"

started=$SECONDS
printf '%s\n' "$work"/*.* | xargs -P 4 -I{} "$build/tests/sound/sdl/fuzz_decode" \
    "$build/bin/zieh-sound-decode" "$files" {}
echo "$(($(ls "$work" | wc -l) * files)) files in $((SECONDS - started)) s"
