#!/usr/bin/env bash
# Start-up time, memory and CPU of Zieh against a yardstick built beside it
# (a bare Qt window whose title and status bar count down each second), from
# the same run, under a private X server, for both ways the program starts:
# at rest, and the one-click start (`Zieh 75`, counting down at once):
#   - the median over $RUNS starts of the time to the first mapped window,
#   - the median over $RUNS starts of the peak memory (VmHWM) 3 s after the
#     start, the one-click countdown then still 72 s from its end (one start
#     varies by some 100 KiB),
#   - the CPU used while counting down for $CPU_SECONDS seconds;
# and at rest under a headless weston (Wayland), against the yardstick on the
# same compositor and against Zieh under X11:
#   - the median over $RUNS starts of the time to the first frame (the first
#     buffer the window commits, from the client's own Wayland log),
#   - the median over $RUNS starts of the peak memory 3 s after the start,
#   - the GL, EGL and LLVM libraries Zieh has mapped there (none is the goal).
# The yardstick counts down from its start, so it is the same for both rows;
# its starts are taken in turn with Zieh's, so that a machine that gets busier
# during the run weighs on both.
# usage: bash tools/bench.sh   (RUNS=7 CPU_SECONDS=60 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=${RUNS:-7}
CPU_SECONDS=${CPU_SECONDS:-60}

bash tools/setup.sh bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIEHWART_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target Zieh zieh_yardstick x_time_to_map >/dev/null
zieh=$PWD/build-bench/bin/Zieh
yard=$PWD/build-bench/bench/zieh_yardstick
timer=$PWD/build-bench/bench/x_time_to_map

work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
read -r -t 30 -u "$fd" display
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM
# The compositor, beside the X server, for the Wayland rows.
mkdir -m 700 "$work/run"
XDG_RUNTIME_DIR=$work/run weston --backend=headless-backend.so --socket=zieh-bench --idle-time=0 >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    [[ -S "$work/run/zieh-bench" ]] && break
    kill -0 "${pids[-1]}" 2>/dev/null || break
    sleep 0.05
done
[[ -S "$work/run/zieh-bench" ]] || {
    echo "bench: weston opened no socket (it ended, or 10 s went by):" >&2
    cat "$work/weston.log" >&2
    exit 1
}
# (env runs the program in its own process: the pid of "${on_wayland[@]}" PROGRAM & is the program's.)
on_wayland=(env -u DISPLAY XDG_RUNTIME_DIR="$work/run" WAYLAND_DISPLAY=zieh-bench QT_QPA_PLATFORM=wayland)

# A program folder of its own for Zieh, without settings, the window not
# minimized while it counts.
mkdir -p "$work/prog"
cp "$zieh" "$work/prog/"; cp "$(dirname "$zieh")"/zieh-{sound-sdl,wayland-buffers}.* "$(dirname "$zieh")"/zieh-sound-decode "$work/prog/" 2>/dev/null || true
zieh=$work/prog/Zieh
reset_settings() { printf '[Grundeinstellungen]\nMinimieren=0\n' >"$work/prog/Zieh.ini"; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

start_ms() { # <program> [arguments]: time to the first window, one start
    reset_settings
    "$timer" "Zieh" "$@"
}

start_medians() { # <out prefix> <program> [arguments]: medians of Zieh's and the yardstick's starts, in turn
    local out=$1
    shift
    : >"$out.zieh"; : >"$out.yard"
    for _ in $(seq "$RUNS"); do
        start_ms "$@" >>"$out.zieh"
        start_ms "$yard" >>"$out.yard"
    done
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

start_medians "$work/rest" "$zieh"
start_medians "$work/click" "$zieh" 75
zieh_start=$(median <"$work/rest.zieh"); yard_start=$(median <"$work/rest.yard")
zieh_click=$(median <"$work/click.zieh"); yard_click=$(median <"$work/click.yard")
peak_medians() { # <out prefix>: medians of the peak memory at rest, one-click and of the yardstick, in turn
    local out=$1
    : >"$out.rest"; : >"$out.click"; : >"$out.yard"
    for _ in $(seq "$RUNS"); do
        peak_kb "$zieh" >>"$out.rest"
        peak_kb "$yard" >>"$out.yard"
        peak_kb "$zieh" 75 >>"$out.click"
    done
}

peak_medians "$work/mem"
zieh_mem=$(median <"$work/mem.rest"); zieh_click_mem=$(median <"$work/mem.click")
yard_mem=$(median <"$work/mem.yard"); yard_click_mem=$yard_mem
# Both count down side by side, Zieh from 10:00 like the yardstick.
zieh_cpu_file=$work/zieh.cpu; yard_cpu_file=$work/yard.cpu
cpu_percent "$zieh" 600 >"$zieh_cpu_file" &
zieh_cpu_pid=$!
cpu_percent "$yard" >"$yard_cpu_file" &
wait "$zieh_cpu_pid" $!
zieh_cpu=$(cat "$zieh_cpu_file"); yard_cpu=$(cat "$yard_cpu_file")

frame_ms() { # <program> [arguments]: under Wayland, time to the first frame, one start
    reset_settings
    local log=$work/wayland.log start
    # The client's log stamps each request in microseconds of the real-time
    # clock, modulo 2^32, printed as milliseconds.
    start=$((${EPOCHREALTIME/./} % 4294967296))
    "${on_wayland[@]}" WAYLAND_DEBUG=client "$@" >/dev/null 2>"$log" &
    local pid=$! frame=""
    for _ in $(seq 600); do
        frame=$(grep -m 1 -A 3 'attach(wl_buffer' "$log" | grep -m 1 'commit()' | sed -E 's/^\[ *([0-9]+)\.([0-9]+)\].*/\1\2/') || true
        [[ -n "$frame" ]] && break
        sleep 0.05
    done
    kill "$pid"; wait "$pid" 2>/dev/null || true
    [[ -n "$frame" ]] || {
        echo "bench: $* committed no frame under weston within 30 s; the end of its Wayland log:" >&2
        tail -n 5 "$log" >&2
        exit 1
    }
    awk -v f="$frame" -v s="$start" 'BEGIN { d = f - s; if (d < 0) d += 4294967296; printf "%.1f\n", d / 1000 }'
}

wayland_medians() { # <out prefix>: first frames and peak memory of Zieh and the yardstick under Wayland, in turn
    local out=$1
    : >"$out.frame.zieh"; : >"$out.frame.yard"; : >"$out.mem.zieh"; : >"$out.mem.yard"
    for _ in $(seq "$RUNS"); do
        frame_ms "$zieh" >>"$out.frame.zieh"
        frame_ms "$yard" >>"$out.frame.yard"
        peak_kb "${on_wayland[@]}" "$zieh" >>"$out.mem.zieh"
        peak_kb "${on_wayland[@]}" "$yard" >>"$out.mem.yard"
    done
}

gl_libraries() { # <program>: the GL, EGL and LLVM libraries it maps under Wayland, 3 s after the start
    reset_settings
    "${on_wayland[@]}" "$1" >/dev/null 2>&1 &
    local pid=$!
    sleep 3
    grep -oE '[^/]*(libEGL_|libGLX_|_dri\.so|libglapi|libgallium|libLLVM)[^/]*$' "/proc/$pid/maps" | sort -u | paste -sd ' ' || true
    kill "$pid"; wait "$pid" 2>/dev/null || true
}

wayland_medians "$work/wl"
wl_zieh_frame=$(median <"$work/wl.frame.zieh"); wl_yard_frame=$(median <"$work/wl.frame.yard")
wl_zieh_mem=$(median <"$work/wl.mem.zieh"); wl_yard_mem=$(median <"$work/wl.mem.yard")
wl_zieh_gl=$(gl_libraries "$zieh"); wl_yard_gl=$(gl_libraries "$yard")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "n/a"; else printf "%.2f", a / b }'; }
row() { printf '%-36s %12s %12s %8s\n' "$1" "$2" "$3" "$(ratio "$2" "$3")"; }
printf '%-36s %12s %12s %8s\n' "" "Zieh" "yardstick" "ratio"
row "first window at rest (ms, median)" "$zieh_start" "$yard_start"
row "first window, one-click (ms, median)" "$zieh_click" "$yard_click"
row "peak memory at rest (KiB)" "$zieh_mem" "$yard_mem"
row "peak memory, one-click (KiB)" "$zieh_click_mem" "$yard_click_mem"
row "CPU counting (% of a core)" "$zieh_cpu" "$yard_cpu"
awk -v r="$zieh_mem" -v c="$zieh_click_mem" -v y="$yard_mem" \
    'BEGIN { printf "memory difference at rest: %d KiB, one-click: %d KiB\n", r - y, c - y }'

echo
printf '%-36s %12s %12s %8s\n' "under Wayland (headless weston)" "Zieh" "yardstick" "ratio"
row "first frame at rest (ms, median)" "$wl_zieh_frame" "$wl_yard_frame"
row "peak memory at rest (KiB)" "$wl_zieh_mem" "$wl_yard_mem"
printf '%-36s %12s %12s %8s\n' "Zieh" "Wayland" "X11" "ratio"
row "first frame / first window (ms)" "$wl_zieh_frame" "$zieh_start"
row "peak memory at rest (KiB)" "$wl_zieh_mem" "$zieh_mem"
awk -v w="$wl_zieh_mem" -v x="$zieh_mem" 'BEGIN { printf "Zieh, memory Wayland - X11: %d KiB (goal: at most 2048)\n", w - x }'
echo "GL libraries mapped under Wayland: Zieh: ${wl_zieh_gl:-none}; yardstick: ${wl_yard_gl:-none}"
