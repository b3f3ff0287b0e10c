#!/usr/bin/env bash
# Benchmark, not a test: what reading a 10 MB settings file at start-up costs
# (SettingsFile::read, every key in order), against a yardstick measured in
# the same run on the same file: QFile::readAll and a split into lines. Each
# measurement runs in a fresh process; the median of five is shown, in
# milliseconds and peak resident memory above the process's start, and as
# ratios to the yardstick and to the file's size.
# With Xvfb and xdotool at hand it also times the program from its start to
# its first window, with the 10 MB file against no settings file.
# usage: bash tools/bench-settings.sh [build folder]   (default build-bench, a release build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target bench_settings Zieh >/dev/null
bench=$build/tests/settings/bench_settings
size=$((10 * 1024 * 1024))
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# measure <what> <file>: "<median ms> <median KiB>"
measure() {
    local runs=()
    for _ in 1 2 3 4 5; do runs+=("$("$bench" "$1" "$2")"); done
    local ms kib
    ms=$(printf '%s\n' "${runs[@]}" | awk '{ print $1 }' | median)
    kib=$(printf '%s\n' "${runs[@]}" | awk '{ print $2 }' | median)
    echo "$ms $kib"
}

echo "10 MB settings files; start-up read vs. readAll+split of the same file (median of 5)"
printf '%-9s %12s %12s %8s %12s %12s %8s %10s\n' shape "read ms" "yard ms" "time" "read KiB" "yard KiB" "memory" "mem/file"
for shape in blank keys sections; do
    mkdir -p "$work/$shape"
    file="$work/$shape/Zieh.ini"
    "$bench" make "$shape" "$file" "$size"
    read -r yard_ms yard_kib < <(measure plain "$file")
    read -r read_ms read_kib < <(measure startup "$file")
    awk -v s="$shape" -v rm="$read_ms" -v ym="$yard_ms" -v rk="$read_kib" -v yk="$yard_kib" -v f="$size" 'BEGIN {
        printf "%-9s %12.1f %12.1f %7.2fx %12d %12d %7.2fx %9.2fx\n", s, rm, ym, rm / ym, rk, yk, rk / yk, rk * 1024 / f }'
done

if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    display=""
    for _ in $(seq 100); do read -r -t 0.1 -u "$fd" display && break; done
    export DISPLAY=":$display"
    unset QT_QPA_PLATFORM
    # first_window <folder>: milliseconds from the start to the window's title.
    first_window() {
        cp "$build/bin/Zieh" "$1/Zieh"
        local start pid
        start=$(date +%s%N)
        (cd "$1" && exec ./Zieh -platform xcb >/dev/null 2>&1) &
        pid=$!
        until xdotool search --name '^Zieh$' >/dev/null 2>&1; do sleep 0.005; done
        echo $((($(date +%s%N) - start) / 1000000))
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    }
    mkdir -p "$work/none"
    for folder in none keys; do
        for _ in 1 2 3; do first_window "$work/$folder"; done | median >"$work/$folder.ms"
    done
    awk -v big="$(cat "$work/keys.ms")" -v none="$(cat "$work/none.ms")" 'BEGIN {
        printf "first window: %d ms with the 10 MB file, %d ms without a settings file (%.2fx)\n", big, none, big / none }'
fi
