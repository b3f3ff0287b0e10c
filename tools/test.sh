#!/usr/bin/env bash
# Installs what is missing, builds Ziehwart with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test
bash tools/check-format.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DZIEHWART_SANITIZE=ON
cmake --build build-test -j"$(nproc)"
# Most tests spend their time waiting for a countdown or a sound, each with
# its own X server, bus and folders: three at a time per core.
ctest --test-dir build-test --output-on-failure -j"$(($(nproc) * 3))"
