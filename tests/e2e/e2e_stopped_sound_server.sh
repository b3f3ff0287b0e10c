#!/usr/bin/env bash
# A sound server that stops answering (PulseAudio stopped with SIGSTOP, as a
# wedged Bluetooth sink does) freezes nothing: stopped before the alarm, the
# window answers all along, the alarm keeps its rhythm in silence, says that
# the sound server does not answer, and the program ends by itself; stopped
# during a tone, the window answers, the program says so once the stream has
# taken nothing for a while, and a close of the window (during) or SIGTERM
# (term) ends it at once.
# usage: e2e_stopped_sound_server.sh <Zieh> <x_ping> <x_close_window> before|during|term
source "$(dirname "$0")/lib.sh"
zieh=$1
x_ping=$2
close_window=$3
when=$4

start_xvfb
make_program_dir "$zieh"
mkdir -m 0700 "$work/runtime"
mkdir "$work/home"
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home"
unset SDL_AUDIODRIVER
pulseaudio -n --daemonize=no --exit-idle-time=-1 -L "module-null-sink sink_name=nullsink" \
    -L module-native-protocol-unix -L module-always-sink >"$work/pulse.log" 2>&1 &
pulse_pid=$!
# A stopped server ends only once it goes on.
trap 'kill -CONT "$pulse_pid" 2>/dev/null; kill -9 "$pulse_pid" 2>/dev/null; cleanup' EXIT
for _ in $(seq 200); do
    pactl info >/dev/null 2>&1 && break
    nap 0.05
done
pactl info >/dev/null 2>&1 || fail "the sound server did not start: $(cat "$work/pulse.log")"

# answers_for <seconds>: the window answers a window manager's ping within
# 1 s, again and again for that long (or until the program ends).
answers_for() {
    local deadline=$((SECONDS + $1)) status
    while ((SECONDS < deadline)) && kill -0 "$zieh_pid" 2>/dev/null; do
        status=0
        "$x_ping" "Zieh  (" 1000 2>/dev/null || status=$?
        ((status != 1)) || fail "the window did not answer a ping within 1 s"
        nap 0.2
    done
}

silent='Zieh: Kein Audiogerät verfügbar (der Soundserver antwortet nicht); der Alarm bleibt stumm.'
stalled='Zieh: Kein Ton (der Soundserver antwortet nicht); der Alarm bleibt stumm.'
if [[ "$when" == before ]]; then
    start_from_preset 3
    kill -STOP "$pulse_pid"
    answers_for 8
    expect_clean_exit 30 "the program did not end by itself after the alarm"
    grep -qxF "$silent" "$work/zieh.log" || fail "no line saying the sound server does not answer"
else
    printf '[Grundeinstellungen]\nBeenden=0\n[Piep]\nAnzahl=2\nL\xe4nge=100000\nPause=100\n' >"$work/prog/Zieh.ini"
    start_from_preset 1
    # The tone plays: the sound server mixes it into the sink, whose monitor
    # carries samples other than silence.
    parec -d nullsink.monitor --raw --format=s16le --channels=1 --latency-msec=20 >"$work/monitor.raw" 2>"$work/parec.log" &
    parec_pid=$!
    deadline=$((SECONDS + 20))
    while cmp -s -n "$(stat -c %s "$work/monitor.raw")" "$work/monitor.raw" /dev/zero; do
        ((SECONDS < deadline)) || fail "the sound server played no tone within 20 s: $(cat "$work/parec.log")"
        nap 0.05
    done
    kill "$parec_pid"
    wait "$parec_pid" 2>/dev/null || true
    kill -STOP "$pulse_pid"
    answers_for 1
    grep -qxF "$stalled" "$work/zieh.log" && fail "the stream was taken for stalled while it played"
    for _ in $(seq 30); do
        grep -qxF "$stalled" "$work/zieh.log" && break
        answers_for 1
    done
    grep -qxF "$stalled" "$work/zieh.log" || fail "no line saying the sound server does not answer"
    answers_for 1
    closed=${EPOCHREALTIME/./}
    if [[ "$when" == term ]]; then
        kill -TERM "$zieh_pid"
        expect_clean_exit 10 "the program did not end after SIGTERM"
    else
        "$close_window" "Zieh  (" || fail "no window to close"
        expect_clean_exit 10 "the program did not end after its window closed"
    fi
    ended_ms=$(((${EPOCHREALTIME/./} - closed) / 1000))
    echo "ended ${ended_ms} ms after the close"
    # Within 0.5 s on a quiet machine; the bound is wide for a busy one, and
    # far below the sound server's own timeouts of 30 s.
    ((ended_ms < 5000)) || fail "the program ended ${ended_ms} ms after the close"
fi
echo "e2e stopped sound server ($when): ok"
