#!/usr/bin/env bash
# Benchmark, not a test: the settings dialog's "Speichern" on a 5 MB settings
# file, as one replacement against the same keys written one replacement
# each, in the same run (median of 5, in milliseconds, and their ratio).
# usage: bash tools/bench-save.sh [build folder]   (default build-bench, a release build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target bench_save >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tests/settings/bench_save" "$work" $((5 * 1024 * 1024)) 5
