#!/usr/bin/env bash
# Benchmark, not a test: what reading the largest settings file that is read
# (16 MiB, short sections before the settings, so that every key looked up
# goes through them) costs at start-up (SettingsFile::read, every key in
# order), against a yardstick measured in the same run on the same file:
# QFile::readAll and a split into lines. Each measurement runs in a fresh
# process; the median of five is shown, in milliseconds and peak resident
# memory above the process's start, and as ratios to the yardstick and to the
# file's size.
# usage: bash tools/bench-settings.sh [build folder]   (default build-bench, a release build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DZIEHWART_TESTS=ON >/dev/null
cmake --build "$build" -j2 --target bench_settings >/dev/null
bench=$build/tests/settings/bench_settings
size=$((16 * 1024 * 1024))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/Zieh.ini
"$bench" make "$file" "$size"

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# measure <what>: "<median ms> <median KiB>"
measure() {
    local runs=()
    for _ in 1 2 3 4 5; do runs+=("$("$bench" "$1" "$file")"); done
    printf '%s\n' "${runs[@]}" | awk '{ print $1 }' | median | tr '\n' ' '
    printf '%s\n' "${runs[@]}" | awk '{ print $2 }' | median
}

read -r yard_ms yard_kib < <(measure plain)
read -r read_ms read_kib < <(measure startup)
awk -v rm="$read_ms" -v ym="$yard_ms" -v rk="$read_kib" -v yk="$yard_kib" -v f="$size" 'BEGIN {
    printf "16 MiB settings file, median of 5: start-up read %.1f ms, %d KiB; readAll+split %.1f ms, %d KiB\n", rm, rk, ym, yk
    printf "ratios: time %.2fx, memory %.2fx, memory/file %.2fx\n", rm / ym, rk / yk, rk * 1024 / f }'
