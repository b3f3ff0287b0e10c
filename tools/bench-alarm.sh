#!/usr/bin/env bash
# The alarm as heard on a busy desktop: Zieh plays through a real sound
# server (PulseAudio with a null sink, recorded sample by sample from its
# monitor) while two CPU-bound processes run beside it, under a private X
# server. $ALARMS alarms (one-click starts of 3 s), half 4 x 800 Hz 250/250
# and half 3 x 1000 Hz 100/100. Prints:
#   - dropouts (tones missing, broken up or added),
#   - the worst error of a tone's length and of a pause, in ms,
#   - the latency of the first tone after the 0:00 tick (worst and median),
#   - the peak memory (VmHWM) while counting down, against at rest.
# usage: bash tools/bench-alarm.sh [built Zieh]   (ALARMS=10, BUSY=2 by default)
# Without a program it builds one (release) in build-bench. KEEP=folder keeps
# the recording (raw s16le stereo 44.1 kHz), its start time, the ticks and the
# program's log there, and prints every tone's and pause's length per alarm.
set -euo pipefail
cd "$(dirname "$0")/.."
ALARMS=${ALARMS:-10}
BUSY=${BUSY:-2}
KEEP=${KEEP:-}

bash tools/setup.sh bench >/dev/null
if [[ $# -ge 1 ]]; then
    zieh=$(realpath "$1")
else
    cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZIEHWART_TESTS=OFF >/dev/null
    cmake --build build-bench -j"$(nproc)" --target Zieh >/dev/null
    zieh=$PWD/build-bench/bin/Zieh
fi

work=$(mktemp -d)
pids=()
cleanup() {
    kill "${pids[@]}" 2>/dev/null || true
    if [[ -n "$KEEP" ]]; then
        mkdir -p "$KEEP"
        cp "$work"/recording.raw "$work"/ticks "$work"/zieh.log "$work"/pulse.log "$KEEP"/ 2>/dev/null || true
        echo "${record_start_us:-}" >"$KEEP/record_start_us"
    fi
    [[ -n "${PULSE_RUNTIME_PATH:-}" ]] && pulseaudio --kill 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The private X server.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
read -r -t 30 -u "$fd" display
export DISPLAY=":$display"
unset QT_QPA_PLATFORM

# The sound server: a null sink, kept awake by a silent stream (an idle sink
# delays the first sound by a second or two), recorded from its monitor.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run PULSE_RUNTIME_PATH=$work/run/pulse
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
pulseaudio -n --daemonize=yes --exit-idle-time=-1 --log-target=file:"$work/pulse.log" \
    -L "module-null-sink sink_name=nullsink rate=44100 channels=2 format=s16le" \
    -L module-native-protocol-unix -L module-always-sink 2>/dev/null
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl set-default-sink nullsink
pacat -p --raw --format=s16le --rate=44100 --channels=2 </dev/zero &
pids+=($!)
recording=$work/recording.raw
parec -d nullsink.monitor --raw --format=s16le --rate=44100 --channels=2 --latency-msec=10 >"$recording" &
recorder_pid=$!
pids+=("$recorder_pid")
# The wall-clock time (µs) of the recording's first frame: from a moment when
# some data has arrived, less the length of that data.
while (($(stat -c %s "$recording") < 44100 * 4)); do sleep 0.01; done
now=${EPOCHREALTIME/./}
size=$(stat -c %s "$recording")
record_start_us=$((now - size / 4 * 1000000 / 44100))

# The busy processes.
for _ in $(seq "$BUSY"); do
    sh -c 'while :; do :; done' &
    pids+=($!)
done

mkdir -p "$work/prog"
cp "$zieh" "$work/prog/"
cp "$(dirname "$zieh")"/zieh-sound-sdl.* "$(dirname "$zieh")"/zieh-sound-decode "$work/prog/"
export SDL_AUDIODRIVER=pulseaudio

# settings <count> <frequency> <length> <pause>
settings() {
    printf '[Piep]\r\nAnzahl=%s\r\nFrequenz=%s\r\nL\xe4nge=%s\r\nPause=%s\r\n' "$@" >"$work/prog/Zieh.ini"
}

# The wall-clock time (µs) at which the main window's title turns to 0:00.
watch_for_zero() {
    local id=""
    for _ in $(seq 400); do
        id=$(xdotool search --name '^Zieh  \(' 2>/dev/null | head -n 1) && [[ -n "$id" ]] && break
        sleep 0.01
    done
    [[ -n "$id" ]] || { echo "no window" >&2; return 1; }
    xprop -spy -id "$id" _NET_WM_NAME 2>/dev/null | while read -r line; do
        if [[ "$line" == *'(0:00)'* ]]; then
            echo "${EPOCHREALTIME/./}"
            break
        fi
    done
}

expected=()
for i in $(seq 0 $((ALARMS - 1))); do
    if ((i % 2 == 0)); then
        settings 4 800 250 250
        expected+=("4 250 250")
    else
        settings 3 1000 100 100
        expected+=("3 100 100")
    fi
    (cd "$work/prog" && exec ./Zieh 3 >>"$work/zieh.log" 2>&1) &
    pid=$!
    tick_us=$(watch_for_zero) || tick_us=0
    echo "$tick_us" >>"$work/ticks"
    wait "$pid" || true
    sleep 0.3
done
sleep 0.5
kill "$recorder_pid" 2>/dev/null || true

# Peak memory at rest and while counting down, 3 s after the start.
peak_kb() {
    (cd "$work/prog" && exec ./Zieh "$@" >/dev/null 2>&1) &
    local pid=$!
    sleep 3
    awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}
printf '[Grundeinstellungen]\r\nMinimieren=0\r\n' >"$work/prog/Zieh.ini"
rest_kb=$(peak_kb)
counting_kb=$(peak_kb 600)

python3 - "$recording" "$record_start_us" "$work/ticks" "$rest_kb" "$counting_kb" "$KEEP" "${expected[@]}" <<'PY'
import struct, sys

path, start_us, ticks_path, rest_kb, counting_kb, verbose = sys.argv[1:7]
expected = [tuple(map(int, e.split())) for e in sys.argv[7:]]
rate = 44100
data = open(path, 'rb').read()
left = struct.unpack('<%dh' % (len(data) // 2), data[: len(data) // 2 * 2])[::2]

# The tones: stretches of loud frames (the square wave never passes zero;
# only its 3 ms fades start and end quietly).
runs, i, n = [], 0, len(left)
while i < n:
    if abs(left[i]) < 1000:
        i += 1
        continue
    j = i
    while j < n and abs(left[j]) >= 1000:
        j += 1
    runs.append((i, j))
    i = j
ticks = [int(t) for t in open(ticks_path).read().split()]
to_frame = lambda us: (us - int(start_us)) * rate / 1e6

dropouts = 0
worst_tone = worst_pause = 0.0
latencies = []
for k, (count, length, pause) in enumerate(expected):
    begin = to_frame(ticks[k]) - 0.5 * rate
    end = to_frame(ticks[k + 1]) - 0.5 * rate if k + 1 < len(ticks) else n
    mine = [r for r in runs if begin <= r[0] < end]
    if len(mine) != count:
        dropouts += abs(len(mine) - count) or 1
    for a, b in mine:
        # The fades hide about a third of a millisecond at each end.
        worst_tone = max(worst_tone, abs((b - a) * 1000 / rate + 0.6 - length))
    for (a0, b0), (a1, b1) in zip(mine, mine[1:]):
        worst_pause = max(worst_pause, abs((a1 - b0) * 1000 / rate - 0.6 - pause))
    if mine and ticks[k] > 0:
        latencies.append((mine[0][0] - to_frame(ticks[k])) * 1000 / rate)
    if verbose:
        ms = lambda frames: '%.2f' % (frames * 1000 / rate)
        print('alarm %d (%d x %d/%d): tones at frames %s, lengths %s ms, pauses %s ms'
              % (k, count, length, pause, [a for a, _ in mine], [ms(b - a) for a, b in mine],
                 [ms(a1 - b0) for (_, b0), (a1, _) in zip(mine, mine[1:])]))

latencies.sort()
print('alarms: %d, tones found: %d' % (len(expected), sum(1 for _ in runs)))
print('dropouts: %d' % dropouts)
print('worst tone length error: %.1f ms' % worst_tone)
print('worst pause error: %.1f ms' % worst_pause)
if latencies:
    print('first tone after the 0:00 tick: median %.0f ms, worst %.0f ms'
          % (latencies[len(latencies) // 2], latencies[-1]))
print('peak memory: counting %.1f MB, at rest %.1f MB (+%.1f MB)'
      % (int(counting_kb) / 1024, int(rest_kb) / 1024, (int(counting_kb) - int(rest_kb)) / 1024))
PY
