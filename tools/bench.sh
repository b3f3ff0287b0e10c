#!/usr/bin/env bash
# Start-up time, memory and CPU of Zieh against a yardstick built beside it
# (a bare Qt window whose title and status bar count down each second), from
# the same run, under a private X server:
#   - the median over $RUNS starts of the time to the first mapped window,
#   - the peak memory (VmHWM) 3 s after the start, at rest,
#   - the CPU used while counting down for $CPU_SECONDS seconds.
# usage: bash tools/bench.sh   (RUNS=5 CPU_SECONDS=60 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-5}
CPU_SECONDS=${CPU_SECONDS:-60}

bash tools/setup.sh test
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIEHWART_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target Zieh zieh_yardstick x_time_to_map >/dev/null
zieh=$PWD/build-bench/bin/Zieh
yard=$PWD/build-bench/bench/zieh_yardstick
timer=$PWD/build-bench/bench/x_time_to_map

work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 30 -u "$fd" display
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM

# A program folder of its own for Zieh, without settings, the window not
# minimized while it counts.
mkdir -p "$work/prog"
cp "$zieh" "$work/prog/"; cp "$(dirname "$zieh")"/zieh-sound-sdl.* "$work/prog/" 2>/dev/null || true
zieh=$work/prog/Zieh
reset_settings() { printf '[Grundeinstellungen]\nMinimieren=0\n' >"$work/prog/Zieh.ini"; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

start_ms() { # <program> [arguments]: median time to the first window
    for _ in $(seq "$RUNS"); do
        reset_settings
        "$timer" "Zieh" "$@"
    done | median
}

peak_kb() { # <program> [arguments]: VmHWM 3 s after the start
    reset_settings
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 3
    awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status"
    kill "$pid"; wait "$pid" 2>/dev/null || true
}

cpu_percent() { # <program> [arguments]: CPU while counting down
    reset_settings
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 2
    # schedstat's first field: a thread's CPU time in nanoseconds, finer
    # than /proc/PID/stat's clock ticks; summed over the process's threads.
    cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'; }
    local before after
    before=$(cpu_ns)
    sleep "$CPU_SECONDS"
    after=$(cpu_ns)
    kill "$pid"; wait "$pid" 2>/dev/null || true
    awk -v d="$((after - before))" -v s="$CPU_SECONDS" 'BEGIN { printf "%.4f", 100 * d / 1e9 / s }'
}

zieh_start=$(start_ms "$zieh"); yard_start=$(start_ms "$yard")
zieh_mem=$(peak_kb "$zieh"); yard_mem=$(peak_kb "$yard")
# Both count down side by side, Zieh from 10:00 like the yardstick.
zieh_cpu_file=$work/zieh.cpu; yard_cpu_file=$work/yard.cpu
cpu_percent "$zieh" 600 >"$zieh_cpu_file" &
zieh_cpu_pid=$!
cpu_percent "$yard" >"$yard_cpu_file" &
wait "$zieh_cpu_pid" $!
zieh_cpu=$(cat "$zieh_cpu_file"); yard_cpu=$(cat "$yard_cpu_file")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "n/a"; else printf "%.2f", a / b }'; }
printf '%-28s %12s %12s %8s\n' "" "Zieh" "yardstick" "ratio"
printf '%-28s %12s %12s %8s\n' "first window (ms, median)" "$zieh_start" "$yard_start" "$(ratio "$zieh_start" "$yard_start")"
printf '%-28s %12s %12s %8s\n' "peak memory at rest (KiB)" "$zieh_mem" "$yard_mem" "$(ratio "$zieh_mem" "$yard_mem")"
printf '%-28s %12s %12s %8s\n' "CPU counting (% of a core)" "$zieh_cpu" "$yard_cpu" "$(ratio "$zieh_cpu" "$yard_cpu")"
printf 'memory difference: %d KiB\n' "$((zieh_mem - yard_mem))"
