#!/usr/bin/env bash
# Installs what is missing, builds Ziehwart and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIEHWART_TESTS=OFF
cmake --build build -j"$(nproc)"
exec build/bin/Zieh "$@"
